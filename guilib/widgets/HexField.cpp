/*
 * Converts between bytes and hexadecimal digits under an input mask.
 */
#include "HexField.h"

#include <QLineEdit>

void HexField::setByteCount(QLineEdit* edit, int count)
{
    // For three bytes "-HH-HH-HH" loses its first dash.
    edit->setInputMask(QString("-HH").repeated(count).mid(1));
}

void HexField::setBytes(QLineEdit* edit, const QByteArray& bytes)
{
    setByteCount(edit, bytes.size());
    edit->setText(QString::fromLatin1(bytes.toHex('-').toUpper()));
    edit->setCursorPosition(0);
}

QByteArray HexField::bytes(const QLineEdit* edit)
{
    QByteArray bytes;
    // Without this, an empty text would split into one empty part and give a zero byte.
    if (edit->inputMask().isEmpty())
        return bytes;
    for (const QString& digits : edit->text().split('-'))
        bytes.append(static_cast<char>(digits.toUShort(nullptr, 16)));
    return bytes;
}
