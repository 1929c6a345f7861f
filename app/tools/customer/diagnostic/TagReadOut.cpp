#include "TagReadOut.h"

#include <QSettings>
#include <QtEndian>

namespace {

constexpr int BytesPerWord = 2;
constexpr int BitsPerWord = 16;

QString hexNumber(int value)
{
    return QString("0x%1").arg(value, 4, 16, QChar('0'));
}

// The customer's programs expect bit addresses, and words whose first byte is the low one.
QVariantMap wordsOf(const QByteArray& block, int firstWord = 0)
{
    QVariantMap words;
    for (int word = 0; word < block.size() / BytesPerWord; ++word) {
        const auto value = qFromLittleEndian<quint16>(block.constData() + word * BytesPerWord);
        words.insert(hexNumber((firstWord + word) * BitsPerWord), hexNumber(value));
    }
    return words;
}

void replaceSection(QSettings& file, const QString& section, const QVariantMap& values)
{
    file.remove(section);
    for (auto value = values.begin(); value != values.end(); ++value)
        file.setValue(section + '/' + value.key(), value.value());
}

} // namespace

bool TagReadOut::save(const QString& path, const QDateTime& time) const
{
    QSettings file(path, QSettings::IniFormat);
    if (file.status() != QSettings::NoError)
        return false;

    QVariantMap epcWords = wordsOf(epc);
    epcWords.insert(wordsOf(epcTail, EpcTailWord));

    replaceSection(file, "ReadOut", {{"date", time.toString("dd.MM.yyyy")}, {"time", time.toString("hh.mm.ss")}});
    replaceSection(file, "RfidTag", {{"type", chipType}});
    replaceSection(file, "EPC", epcWords);
    replaceSection(file, "TID", wordsOf(tid));
    replaceSection(file, "UserMemory", wordsOf(userMemory));
    file.sync();
    return file.status() == QSettings::NoError;
}
