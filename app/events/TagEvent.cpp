#include "TagEvent.h"

#include "InfoEvent.h"
#include "QkivGS1TagIdFactory.h"

namespace {

// This stands beside TagEvent's constructors because the linker leaves out every object file of a
// static library that nothing refers to.
void registerEventTypes()
{
    qRegisterMetaType<TagEvent>();
    qRegisterMetaType<InfoEvent>();
    TagRecords::forEachClass([](auto record) { qRegisterMetaTypeStreamOperators<decltype(record)>(); });
}
Q_CONSTRUCTOR_FUNCTION(registerEventTypes)

/// Looking up the time zone costs more than the rest of a read, so reads of one millisecond share the result.
QDateTime now()
{
    thread_local qint64 cachedAt = 0;
    thread_local QDateTime cached;
    const qint64 milliseconds = QDateTime::currentMSecsSinceEpoch();
    if (milliseconds != cachedAt) {
        cachedAt = milliseconds;
        cached = QDateTime::fromMSecsSinceEpoch(milliseconds);
    }
    return cached;
}

/// Reads the stream form of a QVariant, which must hold the record class that belongs to the id.
/// QVariant's own operator would build whatever type the bytes name.
QVariant readRecord(QDataStream& in, uint id)
{
    quint32 typeCode = 0;
    qint8 isNull = 0;
    QByteArray className;
    CheckedStream::read(in, typeCode, isNull, className);

    QVariant result;
    TagRecords::forEachClass([&](auto record) {
        using Record = decltype(record);
        if (id == Record::Id && qstrcmp(className.constData(), QMetaType::typeName(qMetaTypeId<Record>())) == 0) {
            in >> record;
            result = QVariant::fromValue(record);
        }
    });
    CheckedStream::require(in, typeCode == QMetaType::User && result.isValid());
    return result;
}

} // namespace

QDateTime TagEvent::readTimeNow()
{
    return now();
}

TagEvent::TagEvent()
    : m_readTime(now())
{
}

TagEvent::TagEvent(const QString& readerId, const QString& readerName, const QString& readerLocation,
                   const QString& tagType, uint tagTypeId, const QString& tagId, const QByteArray& tagIdBytes)
    : m_readerId(readerId)
    , m_readerName(readerName)
    , m_readerLocation(readerLocation)
    , m_readTime(now())
    , m_tagType(tagType)
    , m_tagTypeId(tagTypeId)
    , m_tagId(tagId)
    , m_tagIdBytes(tagIdBytes)
    , m_visualTagId(tagId)
{
    // Room for what a read usually brings, signal strength, antenna and frequency, in one block.
    m_informations.reserve(TypicalRecords);
}

QList<QVariant> TagEvent::getInformations() const
{
    QList<QVariant> records;
    records.reserve(m_informations.size());
    for (const auto& information : m_informations.entries())
        records << TagRecords::variantOf(information.value);
    return records;
}

void TagEvent::addInformation(uint id, const QVariant& record)
{
    m_informations.insert(id, TagRecords::slotOf(record));
}

QString TagEvent::visualTagId() const
{
    return m_visualIsGS1Name ? QkivGS1TagIdFactory::getTagIdString(m_tagIdBytes) : m_visualTagId;
}

QDataStream& operator<<(QDataStream& out, const TagEvent& event)
{
    out << event.m_readerId << event.m_readerName << event.m_readerLocation << event.m_readTime << event.m_readCount
        << event.m_tagType << event.m_tagTypeId << event.m_tagId << event.m_tagIdBytes
        << quint32(event.m_informations.size());
    // The records as Qt streams a map of them by id, from the highest id down: that is what peers and
    // stored pipes read.
    const auto& informations = event.m_informations.entries();
    for (auto information = informations.crbegin(); information != informations.crend(); ++information)
        out << information->key << TagRecords::variantOf(information->value);
    return out;
}

QDataStream& operator>>(QDataStream& in, TagEvent& event)
{
    CheckedStream::read(in, event.m_readerId, event.m_readerName, event.m_readerLocation, event.m_readTime,
                        event.m_readCount, event.m_tagType, event.m_tagTypeId, event.m_tagId, event.m_tagIdBytes);
    event.m_visualTagId.clear();
    event.m_visualIsGS1Name = false;

    event.m_informations.clear();
    for (quint32 left = CheckedStream::readCount(in, TagRecords::count); left > 0 && CheckedStream::isOk(in); --left) {
        quint32 id = 0;
        in >> id;
        event.addInformation(id, readRecord(in, id));
    }
    if (!CheckedStream::isOk(in))
        event.m_informations.clear();
    return in;
}
