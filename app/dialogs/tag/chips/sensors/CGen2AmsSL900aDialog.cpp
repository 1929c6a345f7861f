/*
 * Supplies the SL900A part of the temperature demo: the base class runs the poll and the plot, and
 * calls readTemperature() for each reading. The last constructor value hides the choice between a
 * new and a kept sample.
 */
#include "CGen2AmsSL900aDialog.h"

#include "QkivSL900aTag.h"

#include <QIcon>

namespace {

constexpr QSize WindowSize(1120, 695);

} // namespace

CGen2AmsSL900aDialog::CGen2AmsSL900aDialog(QWidget* parent)
    : TemperatureDialog({tr("AMS SL900A Demo"), tr("SL900A Demo"), ":/ams logo/amsLogoSmall", false}, parent)
{
    setWindowIcon(QIcon(":/icons/ams"));
    resize(WindowSize);
}

std::unique_ptr<QkivGen2Tag> CGen2AmsSL900aDialog::copyTag(const QkivGen2Tag& tag) const
{
    return copyAs<QkivSL900aTag>(tag);
}

std::optional<double> CGen2AmsSL900aDialog::readTemperature(const QByteArray& handle, const QByteArray& password)
{
    // The cast relies on tag() being the QkivSL900aTag that copyTag() makes.
    auto* sensor = static_cast<QkivSL900aTag*>(tag());
    bool rangeError = false;
    uchar range = 0;
    ushort value = 0;
    if (sensor->getSensorValue(handle, password, QkivSL900aTag::SENSOR_TEMPERATURE, rangeError, range, value) !=
        QkivGlobal::TMI_OK)
        return std::nullopt;
    return QkivSL900aTag::toCelsius(value);
}
