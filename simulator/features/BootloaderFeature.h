#pragma once

#include "DeviceFeature.h"
#include "GeneratedImage.h"
#include "QkivUploadFrames.h"

namespace Sim {

/// Takes an upload, keeps its bytes for comparison and restarts with the new revision.
class BootloaderFeature : public DeviceFeature
{
public:
    enum class Fault {
        Repeat,    ///< drops the frame and answers OK with the old flow value
        Error,     ///< drops the frame and answers ERROR
        Reset,     ///< forgets the upload and answers RESET
        LostReply, ///< takes the frame and does not answer
        BadReply,  ///< takes the frame and answers with a wrong first byte
        Finish,    ///< takes the frame and answers FINISH, whether the image is complete or not
        Ahead,     ///< takes the frame and answers OK with a flow value one further on, as if it had the next too
    };

    explicit BootloaderFeature(SimulatedDevice& device);

    void configure(ScriptFields& fields) override;
    void reset() override { m_upload.reset(); }
    void describe(QStringList& lines) const override;

    /// Strikes the n-th frame of any kind from now on, counted from 1.
    void addFault(Fault fault, int call) { m_faults[m_calls + call] = fault; }
    void clearFaults() { m_faults.clear(); }
    /// What the data frames of the last upload brought, whether it was finished or not.
    QByteArray received() const { return m_received; }

    quint8 firstFlow = 0;                         ///< in the answer to the start frame
    quint8 lastFlow = Kiv::UploadFrames::MaxFlow; ///< followed by 0

private:
    struct Upload
    {
        quint32 softwareRevision = 0; ///< NoRevision for a bootloader image
        quint32 readerType = 0;
        quint32 bodyLength = 0;
        std::optional<GeneratedImage::Note> note;
        bool finished = false;
    };

    DeviceReply serveFrame(QkivByteReader& request);
    DeviceReply strike(Fault fault, const QByteArray& frame);
    DeviceReply takeFrame(const QByteArray& frame);
    DeviceReply takeStartFrame(const QByteArray& frame);
    void takeData(const QByteArray& data);
    void stepFlow() { m_flow = m_flow >= lastFlow ? 0 : m_flow + 1; }
    void install();
    DeviceReply answer(Kiv::UploadFrames::Flag flag) const;

    std::optional<Upload> m_upload;
    QByteArray m_received;
    quint8 m_flow = 0;
    qint64 m_calls = 0;
    std::map<qint64, Fault> m_faults; // by call
};

} // namespace Sim
