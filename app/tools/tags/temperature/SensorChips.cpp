/*
 * Gets a temperature from a sensor tag in the way its chip needs. read() picks the function by
 * type and builds a tag object that lasts for this one call. Two chips have a sensor command of
 * their own; the third is read from user memory. A failed command gives a Reading that has not
 * answered.
 */
#include "SensorChips.h"

#include "QkivEM4325Tag.h"
#include "QkivSL900aTag.h"

namespace SensorChips {
namespace {

using QkivGlobal::TMI_OK;

Reading readSl900a(QkivSL900aTag&& tag)
{
    bool rangeError = false;
    uchar range = 0;
    ushort raw = 0;
    if (tag.getSensorValue(tag.noPassword(), QkivSL900aTag::SENSOR_TEMPERATURE, rangeError, range, raw) != TMI_OK)
        return {};
    return {true, QkivSL900aTag::toCelsius(raw)};
}

Reading readEm4325(QkivEM4325Tag&& tag)
{
    QByteArray uid;
    QkivEM4325Tag::SENSOR_DATA data;
    uint utc = 0;
    if (tag.getSensorData(tag.noPassword(), false, true, uid, data, utc) != TMI_OK)
        return {};
    return {true, data.temperature};
}

Reading readAndy100(QkivGen2Tag&& tag)
{
    constexpr std::pair<ushort, const char*> Configuration[] = {{16, "0017"}, {32, "0094"}};
    constexpr ushort ValueAddress = 43;
    constexpr uchar ValueSize = 4;
    constexpr double StepsPerDegree = 480;
    constexpr double CelsiusAtZero = 42.5;

    // Both words are written before each reading; nothing here records that a tag already has
    // them.
    for (const auto& [address, word] : Configuration)
        tag.writeToTag(QkivGen2Tag::BANK_USER, address, tag.noPassword(), QByteArray::fromHex(word));
    QByteArray reply;
    if (tag.readFromTag(QkivGen2Tag::BANK_USER, ValueAddress, tag.noPassword(), ValueSize, reply) != TMI_OK ||
        reply.size() < ValueSize)
        return {};
    // Each word carries one byte of the value, the low one first.
    const auto raw = qint16(uchar(reply.at(3)) << 8 | uchar(reply.at(1)));
    // The bytes 00 E0 00 01 give 0x01E0 = 480, which is 480 / 480 + 42.5 = 43.5 °C. Zero would
    // come out as 42.5 °C, but counts as an answer without a value.
    if (raw == 0)
        return {true, std::nullopt};
    return {true, raw / StepsPerDegree + CelsiusAtZero};
}

} // namespace

QString prefix(TagType type)
{
    // The names stand in the order of TagType; value() also takes an index outside the list.
    return QStringList{"AMS", "EM", "FS"}.value(type, "UNKNOWN");
}

Reading read(TagType type, const QString& tagId, QkivGen2ManipulatorInterface* manipulator)
{
    switch (type) {
    case CHIP_AMS_SL900A:
        return readSl900a(QkivSL900aTag(tagId, manipulator));
    case CHIP_EM4325:
        return readEm4325(QkivEM4325Tag(tagId, manipulator));
    case CHIP_FS_ANDY100:
        return readAndy100(QkivGen2Tag(tagId, manipulator));
    }
    return {};
}

} // namespace SensorChips
