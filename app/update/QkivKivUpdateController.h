#pragma once

#include "QkivResult.h"
#include "QkivTraceModule.h"

#include <QObject>
#include <QPointer>
#include <QThreadPool>

#include <optional>

class QFileInfo;
class QkivKivReader;

/// Writes an image into a reader that runs its bootloader; docs/protocol.md describes the frames.
/// An upload blocks its caller, and runs the event loop between frames and while a frame waits for
/// its reply, which another thread does. The reader may go meanwhile, but the controller must not.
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
    ~QkivKivUpdateController() override;

    Result updateReader(const QByteArray& header, const QByteArray& image);
    /// With the file's own header.
    Result updateReader(const QFileInfo& file);
    /// With these numbers in place of the file's header.
    Result updateReader(quint32 hardwareRevision, quint32 softwareRevision, quint32 readerType, const QFileInfo& file);

    /// The running upload returns before its next frame, an error frame included. The bootloader is not told.
    void stopCurrentUpdate() { m_running = false; }

signals:
    /// Before every frame: its index and that of the last data frame.
    void progressChanged(int cur, int max);

private:
    struct Upload;

    std::optional<QByteArray> readImage(const QFileInfo& file) const;

    // These return the reply, unless the exchange failed.
    std::optional<QByteArray> sendStartFrame(const Upload& upload);
    std::optional<QByteArray> sendDataFrame(Upload& upload);
    std::optional<QByteArray> exchange(const QByteArray& frame);
    QkivGlobal::Result awaitExchange(QkivKivReader& reader, QByteArray& reply, const QByteArray& frame);

    /// Moves the upload on, and returns its result if the reply ends it.
    std::optional<Result> followReply(const QByteArray& reply, Upload& upload) const;
    /// False when the flow value is ahead of the frames sent and leaves out a frame still to come,
    /// which ends the upload.
    bool followOk(quint8 receivedFlow, Upload& upload) const;

    QPointer<QkivKivReader> m_targetReader;
    bool m_running = false;
    QThreadPool m_exchanger; // one thread, kept between the frames of an upload
};
