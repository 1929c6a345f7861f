/*
 * Reads the configured memory of each passing Gen2 tag through the reader's manipulator and
 * attaches it to the event. The properties hold bank, word address, byte count and password;
 * handleTagEvent uses them for the read, and addMemory wraps the result. The choice of banks
 * depends on the reader's tag type.
 */
#include "MemoryReadActor.h"

#include "EPCGlobal.h"
#include "MEMORY_Information.h"
#include "Pipe.h"
#include "QkivBytes.h"
#include "QkivCommands.h"
#include "QkivReaderInterface.h"
#include "QkivTagManipulatorInterface.h"
#include "TagPasswordEdit.h"

#include <limits>

namespace {
// What the reader's command can carry.
constexpr uint MaxWordAddress = std::numeric_limits<quint16>::max();
constexpr uint MaxByteCount = std::numeric_limits<quint8>::max();
} // namespace

MemoryReadActor::MemoryReadActor(Pipe* pipe)
    : PipeElement(pipe, "MemoryReadActor")
    , m_password(Kiv::PasswordSize, '\0')
{
    registerPropertyEditInformation("memBank", EditList, QStringList(banks().values()));
    registerRange("memAddr", 0, MaxWordAddress);
    registerRange("memSize", 0, MaxByteCount);
    registerPropertyEditInformation("memPasswd", EditText, QString("HH-HH-HH-HH;_"));
}

QString MemoryReadActor::memBank() const
{
    return banks().value(m_bank);
}

void MemoryReadActor::setMemBank(const QString& name)
{
    // A name that is not among the banks selects bank 0.
    m_bank = banks().key(name, 0);
}

QString MemoryReadActor::memPasswd() const
{
    return QkivGlobal::bytesToString(m_password);
}

void MemoryReadActor::setMemPasswd(const QString& text)
{
    bool ok = false;
    const QByteArray password = QkivGlobal::stringToBytes(text, &ok);
    // Text that cannot be parsed leaves the previous password in place.
    if (ok)
        m_password = password;
}

bool MemoryReadActor::isTagPassword(const QString& name) const
{
    return name == "memPasswd";
}

void MemoryReadActor::evaluate(TagEvent& tag)
{
    // Adds the memory entry with empty data, without reading a tag.
    addMemory(tag, {});
}

bool MemoryReadActor::handleTagEvent(uint& count, TagEvent& tag)
{
    traceEvent(count, tag, [this] {
        return QString(" Read %1 bytes from bank #%2 @ %3").arg(m_byteCount).arg(m_bank).arg(m_wordAddress) +
               " with password " + TagPasswordEdit::Concealed;
    });
    QkivReaderInterface* reader = pipe()->reader();
    QkivTagManipulatorInterface* manipulator = reader->getTagManipulator();
    // The limits are tested here too, because memAddr and memSize are plain members that
    // setProperty can fill with any uint. An address of 65536, for example, no longer fits 16
    // bits, so the event passes without a read.
    if (reader->tagType() != QkivGlobal::TAG_GEN2 || !manipulator || m_wordAddress > MaxWordAddress ||
        m_byteCount > MaxByteCount)
        return true;

    QByteArray data;
    // A failed read adds nothing to the event.
    if (manipulator->readFromTag(tag.tagId(), m_bank, m_wordAddress, m_password, m_byteCount, data) ==
        QkivGlobal::TMI_OK)
        addMemory(tag, data);
    return true;
}

QMap<uint, QString> MemoryReadActor::banks() const
{
    return QkivGlobal::availableMemoryBanks(pipe()->reader()->tagType());
}

void MemoryReadActor::addMemory(TagEvent& tag, const QByteArray& data) const
{
    tag.add(MEMORY_Information(EPCGlobal::memBankToString(m_bank), m_bank, m_wordAddress, data));
}
