/*
 * Shows bytes in a line edit as dash-separated hex pairs, with an input mask cut to their number,
 * and parses them back.
 */
#include "HexField.h"

#include <QLineEdit>

void HexField::setBytes(QLineEdit* edit, const QByteArray& bytes)
{
    QString mask = QString("HH-").repeated(bytes.size());
    // Three bytes give HH-HH-HH; no bytes leave the mask empty.
    mask.chop(1);
    edit->setInputMask(mask);
    edit->setText(QString::fromLatin1(bytes.toHex('-').toUpper()));
    edit->setCursorPosition(0);
}

QByteArray HexField::bytes(const QLineEdit* edit)
{
    QByteArray bytes;
    // Splitting an empty text still yields one piece, which would come back as a zero byte.
    if (edit->inputMask().isEmpty())
        return bytes;
    for (const QString& digits : edit->text().split('-'))
        bytes.append(static_cast<char>(digits.toUShort(nullptr, 16)));
    return bytes;
}
