#pragma once

#include "QkivProtocolHandler.h"
#include "QkivResult.h"
#include "QkivWlanFrameParser.h"

/// The connection to a reader's WLAN module. Each command blocks, without processing events, until
/// the module has replied or the time is up.
class QkivProtocolHandlerWLAN : public QkivProtocolHandler
{
    Q_OBJECT

public:
    QkivProtocolHandlerWLAN(QIODevice* device, QkivGlobal::DeviceType type, QObject* parent = nullptr);
    ~QkivProtocolHandlerWLAN() override;

    QkivGlobal::Result startCommandMode(quint32 baudrate);
    QkivGlobal::Result stopCommandMode();
    /// The caller adds the line end. A request of more than 255 bytes in UTF-8 is refused.
    QkivGlobal::Result sendRequest(const QString& request);
    QkivGlobal::Result switchToBootloader();
    QkivGlobal::Result doFactoryReset();
    QkivGlobal::Result switchToAdHoc();
    QkivGlobal::Result switchToUSB();

    /// Sends a frame and drops the late replies to earlier ones of its command.
    QkivGlobal::Result send2Reader(uchar command, const QByteArray& payload);

signals:
    /// Text that the module has put out. Emitted in the worker thread.
    void receivedResponse(const QString& text);

protected:
    /// Only the size: the chunk may carry a passphrase. The frames in it are traced one by one.
    QString describeReceived(const QByteArray& received) const override;
    void computeData(const QByteArray& received) override;
    void computeMessage(const QByteArray& message) override;

private:
    /// The name and the aim are for the trace.
    QkivGlobal::Result execute(const QString& name, const QString& aim, uchar command, const QByteArray& payload = {});

    QkivWlanFrameParser m_parser; // the worker's alone
};
