#pragma once

#include "QkivTraceModule.h"

#include <QObject>
#include <QPointer>

#include <optional>

class QFileInfo;
class QkivKivReader;

/// Writes an image into a reader that runs its bootloader; docs/protocol.md describes the frames.
/// An upload blocks its caller and processes events between frames. The reader may go meanwhile,
/// but the controller must not.
class QkivKivUpdateController : public QObject, private QkivTraceModule
{
    Q_OBJECT

public:
    enum Result {
        Succeeded,
        FileNotOpened,
        InvalidHeader,
        Failed,
        Stopped,
    };
    Q_ENUM(Result)

    static constexpr uint _traceLevel = 6;

    explicit QkivKivUpdateController(QkivKivReader* reader, QObject* parent = nullptr);

    Result updateReader(const QByteArray& header, const QByteArray& image);
    /// With the file's own header.
    Result updateReader(const QFileInfo& file);
    /// With these numbers in place of the file's header.
    Result updateReader(quint32 hardwareRevision, quint32 softwareRevision, quint32 readerType, const QFileInfo& file);

    /// The running upload returns before its next frame. The bootloader is not told.
    void stopCurrentUpdate() { m_running = false; }

signals:
    /// Before every frame: its index and that of the last data frame.
    void progressChanged(int cur, int max);

private:
    struct Upload;

    std::optional<QByteArray> readImage(const QFileInfo& file) const;

    // These return the reply, unless the exchange failed.
    std::optional<QByteArray> sendStartFrame(const Upload& upload);
    std::optional<QByteArray> sendDataFrame(const Upload& upload);
    std::optional<QByteArray> exchange(const QByteArray& frame);

    /// Moves the upload on, and returns its result if the reply ends it.
    std::optional<Result> followReply(const QByteArray& reply, Upload& upload) const;
    void followOk(quint8 receivedFlow, Upload& upload) const;

    QPointer<QkivKivReader> m_targetReader;
    bool m_running = false;
};
