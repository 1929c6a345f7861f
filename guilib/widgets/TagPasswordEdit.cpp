#include "TagPasswordEdit.h"

#include "PlainMessageBox.h"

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
    return QByteArray::fromHex(text().toLatin1());
}

std::optional<QByteArray> TagPasswordEdit::passwordOrReport(const QString& errorText) const
{
    if (!hasAcceptableInput())
        PlainMessageBox::critical(window(), tr("Error"), errorText);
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
