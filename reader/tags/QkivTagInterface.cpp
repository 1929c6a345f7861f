/*
 * Holds a tag's id, its chip information and a weak link to its reader, and formats the
 * information as text, with fallbacks for fields that updateInformation() has not filled.
 */
#include "QkivTagInterface.h"

#include "QkivBytes.h"
#include "QkivReaderInterface.h"
#include "QkivTagManipulatorInterface.h"

namespace {

constexpr char UnknownText[] = "-";
constexpr int MinSerialDigits = 8;

QString orUnknown(const QString& text)
{
    return text.isEmpty() ? UnknownText : text;
}

} // namespace

QkivTagInterface::QkivTagInterface(QString tagId, QkivTagManipulatorInterface* manipulator, QObject* parent)
    : QObject(parent)
    , m_tagId(std::move(tagId))
{
    // Without a manipulator the link stays empty, so withReader() returns TMI_DEVICE_REMOVED from
    // the start.
    if (manipulator)
        m_reader = manipulator->getReaderInterface()->weak_from_this();
}

QByteArray QkivTagInterface::tagIdBytes() const
{
    bool ok = false;
    const QByteArray bytes = QkivGlobal::stringToBytes(m_tagId, &ok);
    return ok ? bytes : QByteArray();
}

QkivReaderInterface* QkivTagInterface::readerInterface() const
{
    // The temporary lock ends here, so the pointer does not keep the reader alive as withReader()
    // does.
    return m_reader.lock().get();
}

QkivGlobal::TMIResult QkivTagInterface::readInformations()
{
    return withReader([] { return QkivGlobal::TMI_ERROR; });
}

QString QkivTagInterface::manufacturer() const
{
    return orUnknown(m_information.manufacturer);
}

QString QkivTagInterface::model() const
{
    return orUnknown(m_information.model);
}

QString QkivTagInterface::userMemSize() const
{
    const std::optional<int> size = m_information.userMemoryBytes;
    return size ? QString::number(*size) + " Bytes" : UnknownText;
}

QString QkivTagInterface::serialNr() const
{
    // Bytes 00 00 01 2A BC become 0000012ABC, then 12ABC and finally 0x00012ABC. An empty number
    // gives 0x00000000 just like a zero one; hasSerialNr() tells them apart.
    QString digits = m_information.serialNumber.toHex().toUpper();
    while (digits.startsWith('0'))
        digits.remove(0, 1);
    return "0x" + digits.rightJustified(MinSerialDigits, '0');
}
