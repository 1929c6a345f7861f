/*
 * Supplies the EM4325 part of the temperature demo, which the base class polls, logs and plots;
 * here the user can also choose the sample that the tag has kept.
 */
#include "CGen2EM4325Dialog.h"

#include "QkivEM4325Tag.h"

CGen2EM4325Dialog::CGen2EM4325Dialog(QWidget* parent)
    : TemperatureDialog({tr("EM 4325 Demo"), tr("4325 Demo"), ":/em logos/emLogoSmall", true}, parent)
{
}

std::unique_ptr<QkivGen2Tag> CGen2EM4325Dialog::copyTag(const QkivGen2Tag& tag) const
{
    return copyAs<QkivEM4325Tag>(tag);
}

std::optional<double> CGen2EM4325Dialog::readTemperature(const QByteArray& handle, const QByteArray& password)
{
    constexpr bool SendUid = false;
    auto* sensor = static_cast<QkivEM4325Tag*>(tag());
    QByteArray uid;
    QkivEM4325Tag::SENSOR_DATA data;
    uint utc = 0;
    // The sample choice is looked up anew for each reading.
    if (sensor->getSensorData(handle, password, SendUid, wantsNewSample(), uid, data, utc) != QkivGlobal::TMI_OK)
        return std::nullopt;
    return data.temperature;
}
