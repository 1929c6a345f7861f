#pragma once

#include "SortedList.h"
#include "TagRecords.h"

#include <QDateTime>

/// One read of a tag: which reader saw which tag and when, plus a record for each further thing
/// that the reader reported with it.
class TagEvent
{
public:
    TagEvent();
    TagEvent(const QString& readerId, const QString& readerName, const QString& readerLocation, const QString& tagType,
             uint tagTypeId, const QString& tagId, const QByteArray& tagIdBytes);
    TagEvent(const TagEvent&) = default;
    TagEvent& operator=(const TagEvent&) = default;
    virtual ~TagEvent() = default;

    /// The reader's serial number, not the id under which the reader is registered.
    const QString& readerId() const { return m_readerId; }
    const QString& readerName() const { return m_readerName; }
    const QString& readerLocation() const { return m_readerLocation; }
    const QString& tagType() const { return m_tagType; }
    uint tagTypeId() const { return m_tagTypeId; }
    const QString& tagId() const { return m_tagId; }
    const QByteArray& tagIdBytes() const { return m_tagIdBytes; }
    /// The id as a person reads it.
    QString visualTagId() const;
    const QDateTime& readTime() const { return m_readTime; }
    /// The local time now, shared by all that ask within one millisecond.
    static QDateTime readTimeNow();
    qint64 readCount() const { return m_readCount; }

    void increasReadCount(quint64 reads) { m_readCount = qint64(quint64(m_readCount) + reads); }
    void setVisualTagId(const QString& visualTagId)
    {
        m_visualTagId = visualTagId;
        m_visualIsGS1Name = false;
    }
    /// The visual id becomes the GS1 name of the id bytes. It is made only when it is asked for:
    /// most reads are of tags that have a row already.
    void useGS1Name() { m_visualIsGS1Name = true; }

    bool hasInformation(uint id) const { return m_informations.contains(id); }
    QVariant getInformation(uint id) const
    {
        const TagRecords::Slot* record = m_informations.find(id);
        return record ? TagRecords::variantOf(*record) : QVariant();
    }
    /// All records, in ascending order of their ids.
    QList<QVariant> getInformations() const;
    /// Replaces the record that is present under the id.
    void addInformation(uint id, const QVariant& record);

    template <typename Record>
    void add(const Record& record)
    {
        m_informations.insert(Record::Id, TagRecords::Slot(std::in_place_type<Record>, record));
    }

    /// The record of that class, or null. It lasts until the event changes.
    template <typename Record>
    const Record* find() const
    {
        const TagRecords::Slot* record = m_informations.find(Record::Id);
        return record ? std::get_if<Record>(record) : nullptr;
    }

    /// Calls the visitor with each record as its own class, in ascending order of their ids.
    template <typename Visitor>
    void forEachRecord(Visitor visitor) const
    {
        for (const auto& information : m_informations.entries())
            TagRecords::visit(information.value, visitor);
    }

    friend QDataStream& operator<<(QDataStream& out, const TagEvent& event);
    /// Safe for bytes from a peer; CheckedStream tells what the stream's status means afterwards.
    friend QDataStream& operator>>(QDataStream& in, TagEvent& event);

private:
    /// The records by their ids, held by value: a map of variants would allocate each of them twice.
    using Informations = SortedList<uint, TagRecords::Slot>;
    static constexpr int TypicalRecords = 4;

    QString m_readerId;
    QString m_readerName;
    QString m_readerLocation;
    QDateTime m_readTime;
    qint64 m_readCount = 1;
    QString m_tagType;
    uint m_tagTypeId = 0;
    QString m_tagId;
    QByteArray m_tagIdBytes;
    QString m_visualTagId;
    bool m_visualIsGS1Name = false;
    Informations m_informations;
};

Q_DECLARE_METATYPE(TagEvent)
