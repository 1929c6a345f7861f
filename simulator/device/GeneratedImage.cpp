#include "GeneratedImage.h"

#include "QkivBytes.h"
#include "SimulatorError.h"

#include <QDir>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSaveFile>

namespace Sim {
namespace {

constexpr quint32 NoteMark = 0x554D4953; // "SIMU"
constexpr int GapBeforeTrailer = 256;
constexpr quint32 VersionTag = 1;
constexpr quint32 CreationTimeTag = 2;

QByteArray words(std::initializer_list<quint32> values)
{
    return QkivGlobal::arrayToQByteArray(values.begin(), values.size(), false);
}

} // namespace

std::optional<GeneratedImage::Note> GeneratedImage::Note::fromBytes(const QByteArray& bytes)
{
    std::array<quint32, 3> fields{};
    if (bytes.size() >= int{sizeof fields})
        qFromLittleEndian<quint32>(bytes.constData(), fields.size(), fields.data());
    if (fields[0] != NoteMark)
        return std::nullopt;
    return Note{fields[1], fields[2]};
}

GeneratedImage::GeneratedImage(const QString& fileName, int size, quint32 seed)
    : fileName(fileName)
{
    static const QRegularExpression NamePattern(R"(^\w+-([[:xdigit:]]+)-([[:xdigit:]]+)-([[:xdigit:]]+)\.kiv$)");
    const QRegularExpressionMatch name = NamePattern.match(fileName);
    if (!name.hasMatch())
        throw SimulatorError(QString("\"%1\" is not the name of an image").arg(fileName));
    const auto number = [&](int field) { return name.captured(field).toUInt(nullptr, 16); };

    const QByteArray trailer = words({VersionTag, 1, CreationTimeTag, CreationTime});
    const quint32 uploadSize = std::max(0, size - HeadSize);
    const quint32 tailSize = GapBeforeTrailer + trailer.size();
    const bool hasTrailer = uploadSize > tailSize;
    const quint32 bodyLength = hasTrailer ? uploadSize - tailSize : uploadSize;

    bytes = words({number(1), number(2), number(3), bodyLength, NoteMark, uploadSize, number(2)});
    QRandomGenerator random(seed);
    while (bytes.size() < size)
        bytes += words({random.generate()});
    bytes.truncate(size);
    if (hasTrailer)
        bytes.replace(size - trailer.size(), trailer.size(), trailer);
}

QString GeneratedImage::writeTo(const QString& folder) const
{
    QDir().mkpath(folder);
    QSaveFile file(QDir(folder).filePath(fileName));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw SimulatorError(file.fileName() + ": " + file.errorString());
    return file.fileName();
}

} // namespace Sim
