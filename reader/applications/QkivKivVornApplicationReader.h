#pragma once

#include "QkivKivVornReader.h"

/// The base of the passive readers whose firmware application has commands of its own.
class QkivKivVornApplicationReader : public QkivKivVornReader
{
    Q_OBJECT

public:
    using QkivKivVornReader::QkivKivVornReader;

protected:
    /// The types of the fields give the layout: see QkivPayload.
    template <typename... Fields>
    QkivGlobal::Result sendApplicationCommand(uchar code, const Fields&... fields)
    {
        return send(Kiv::Command::Application, code, fields...);
    }

    QkivReply askApplication(uchar code) { return request(Kiv::Command::Application, QkivPayload::pack(code)); }

    template <typename... Fields>
    QkivGlobal::Result writeApplicationSettings(const Fields&... fields)
    {
        return sendApplicationCommand(SetSettingsCode, fields...);
    }

    /// Has `parse(QkivByteReader&, Settings&)` take the reply apart. A reply that is too short leaves
    /// the settings as they were; what a newer application appends is ignored.
    template <typename Settings, typename Parse>
    QkivGlobal::Result readApplicationSettings(Settings& settings, Parse parse)
    {
        const QkivReply reply = askApplication(GetSettingsCode);
        if (!reply.ok())
            return reply.result;
        QkivByteReader in(reply.payload);
        Settings answer = settings;
        parse(in, answer);
        if (!in.ok())
            return QkivGlobal::RES_ERROR;
        settings = answer;
        return QkivGlobal::RES_OK;
    }

    static constexpr uchar StartDetectionCode = 0x10;

private:
    static constexpr uchar GetSettingsCode = 0x00;
    static constexpr uchar SetSettingsCode = 0x01;
};
