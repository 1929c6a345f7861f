#pragma once

#include <QStringList>

/// The wording that the about dialogs share.
namespace AboutTexts {

QString version(const QString& number);
QString rightsNotice();
/// Rich text with links.
QString contact();
/// The given credit lines, followed by those of the icons.
QString credits(const QStringList& lines);
QString disclaimer();

/// Fills the labels that both forms have under the same names.
template <typename Form>
void fillForm(const Form& form, const QString& versionNumber, const QStringList& creditLines)
{
    form.versionLabel->setText(version(versionNumber));
    form.label_4->setText(rightsNotice());
    form.label_5->setText(contact());
    form.licenseLabel->setText(credits(creditLines));
    form.label_6->setText(disclaimer());
}

} // namespace AboutTexts
