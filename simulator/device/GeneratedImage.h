#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace Sim {

/// An image file with a made-up body, for tests and the demo. It tells the simulated bootloader
/// what no upload frame does: its size, and the revision of a bootloader image.
struct GeneratedImage
{
    /// What such an image carries behind its length word.
    struct Note
    {
        quint32 uploadSize = 0; ///< the bytes that the data frames bring
        quint32 revision = 0;

        static std::optional<Note> fromBytes(const QByteArray& bytes);
    };

    static constexpr int HeadSize = 65;
    static constexpr quint32 CreationTime = 1'700'000'000;

    /// Throws a SimulatorError unless the name is like "VORN-1-220-81000001.kiv".
    explicit GeneratedImage(const QString& fileName, int size = 929, quint32 seed = 1);

    /// What a bootloader holds after the upload.
    QByteArray uploadedBytes() const { return bytes.mid(HeadSize); }
    /// Creates the folder if need be, and returns the file's path.
    QString writeTo(const QString& folder) const;

    QString fileName;
    QByteArray bytes; ///< with a trailer if there is room for one
};

} // namespace Sim
