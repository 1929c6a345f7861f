/*
 * Exchanges settings whose layout depends on the application revision. Both directions ask
 * hasKeyboardSettings(), so the five keyboard fields are either read and written or left out of
 * both.
 */
#include "QkivKivVornPrandelAppReader.h"

using namespace QkivGlobal;

namespace {
constexpr quint16 KeyboardRevision = 2;
} // namespace

bool QkivKivVornPrandelAppReader::hasKeyboardSettings() const
{
    return applicationRevision(softwareRevision()) >= KeyboardRevision;
}

Result QkivKivVornPrandelAppReader::getSettings(SETTINGS& settings)
{
    return readApplicationSettings(settings, [this](QkivByteReader& in, SETTINGS& answer) {
        answer.appBuzzerFrequency = in.u16();
        answer.appPlayBuzz = in.u8();
        answer.appBuzzTime = in.u16();
        answer.appPlayVibr = in.u8();
        answer.appVibrTime = in.u16();
        answer.deleteTime = in.u32();
        // Reading on would overrun the shorter reply and fail the whole call. The keyboard fields
        // keep the values the caller passed in, because answer starts as a copy of them.
        if (!hasKeyboardSettings())
            return;
        answer.attenuation = in.u16();
        answer.powerSafeTime = in.u16();
        answer.prependEnter = in.flag();
        answer.appendEnter = in.flag();
        answer.hidEnabled = in.flag();
    });
}

Result QkivKivVornPrandelAppReader::setSettings(const SETTINGS& settings)
{
    QByteArray fields = QkivPayload::pack(settings.appBuzzerFrequency, settings.appPlayBuzz, settings.appBuzzTime,
                                          settings.appPlayVibr, settings.appVibrTime, settings.deleteTime);
    // Revision 1 gets the first six fields, revision 2 and above all eleven.
    if (hasKeyboardSettings()) {
        fields += QkivPayload::pack(settings.attenuation, settings.powerSafeTime, settings.prependEnter,
                                    settings.appendEnter, settings.hidEnabled);
    }
    return writeApplicationSettings(fields);
}
