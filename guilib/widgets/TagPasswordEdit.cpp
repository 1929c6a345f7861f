/*
 * Edits a password as hexadecimal digits under a mask, which also decides whether the input is
 * complete and bytes can be given out.
 */
#include "TagPasswordEdit.h"

#include "PlainMessageBox.h"

#include <QStyle>

namespace {

constexpr int PasswordSize = 4;

} // namespace

TagPasswordEdit::TagPasswordEdit(QWidget* parent)
    : QLineEdit(parent)
{
    setInputMask("HH-HH-HH-HH");
    setEchoMode(PasswordEchoOnEdit);
    reset();
}

std::optional<QByteArray> TagPasswordEdit::password() const
{
    if (!hasAcceptableInput())
        return std::nullopt;
    // The conversion skips the dashes, so "0A-FF-01-02" gives four bytes.
    return QByteArray::fromHex(text().toLatin1());
}

std::optional<QByteArray> TagPasswordEdit::passwordOrReport(const QString& errorText) const
{
    if (!hasAcceptableInput())
        PlainMessageBox::critical(window(), tr("Error"), errorText);
    // Tests the input again and so returns nothing after the report.
    return password();
}

void TagPasswordEdit::setPassword(const QByteArray& password)
{
    setText(QString::fromLatin1(password.toHex('-')));
}

void TagPasswordEdit::reset()
{
    setPassword(QByteArray(PasswordSize, '\0'));
}

QSize TagPasswordEdit::minimumSizeHint() const
{
    const QChar dot(style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, this));
    // Takes the wider of dot and digit. The mask has 11 places, so the width is 12 times that.
    const int placeWidth = qMax(fontMetrics().horizontalAdvance(dot), fontMetrics().horizontalAdvance('0'));
    // One place more makes room for the frame.
    return {(maxLength() + 1) * placeWidth, QLineEdit::minimumSizeHint().height()};
}
