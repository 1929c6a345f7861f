/*
 * Represents a reader in the tree and keeps its antennas, tags, counts and read rate up to date.
 * Reader signals arrive in the slots: tagEvent() finds or creates the tag's row under an antenna
 * or the reader itself, and a changed signature rebuilds the antenna rows. The refresh tick then
 * announces the counts and moves tags between queues by the age of their last read. Tags that are
 * too old gather in a leaving queue, which is emptied separately by removeLeavingTags(). Removed
 * rows must leave the queues and the id count, which itemAboutToBeRemoved() sees to.
 */
#include "ReaderEntry.h"

#include "AntennaEntry.h"
#include "QkivCommands.h"
#include "QkivKivVornReader.h"
#include "Reader.h"
#include "ReaderProperties.h"
#include "RootItem.h"
#include "RowDisposal.h"
#include "RowStyle.h"
#include "Settings.h"
#include "TagEntry.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace Property = ReaderProperties;

namespace {

// How long the larger online picture stays after a heartbeat.
constexpr int HeartBeatPulseMs = 100;
constexpr QColor ScanningBlue(33, 158, 255);
constexpr QColor IdleYellow(255, 230, 130);

const QString readerPicture = QStringLiteral(":/icons/kiv_icon");

int pointSize(int column)
{
    if (column == TreeItem::IdColumn)
        return 13;
    return column == TreeItem::StateColumn ? 12 : 11;
}

// Only the state and action columns carry a meaning in their colour. An action that is neither
// idle nor scanning shows red.
QColor textColor(const Reader& reader, int column)
{
    if (column == TreeItem::StateColumn)
        return reader.currentState() == QkivGlobal::STATE_ONLINE ? Qt::green : Qt::red;
    if (column != TreeItem::ActionColumn)
        return Qt::white;
    if (reader.currentAction() == QkivGlobal::ACTION_IDLE)
        return IdleYellow;
    return reader.currentAction() == QkivGlobal::ACTION_SCANNING ? Qt::cyan : Qt::red;
}

} // namespace

ReaderEntry::ReaderEntry(RootItem* parent, Reader* reader)
    : TagContainer(parent)
    , m_root(parent)
    , m_reader(reader)
    , m_readerId(reader->readerId())
{
    prepareInformation(Property::layout());
    m_heartBeatTimer.setSingleShot(true);
    connect(&m_heartBeatTimer, &QTimer::timeout, this, &ReaderEntry::heartBeatDisplayTimer);
    // Connected to the row's own signals before readSignature() adds the first children, so that
    // no insertion is missed.
    connect(this, &TreeItem::inserted, this, &ReaderEntry::itemInserted);
    connect(this, &TreeItem::aboutToBeRemoved, this, &ReaderEntry::itemAboutToBeRemoved);
    connectReader();
    readSignature();
}

ReaderEntry::~ReaderEntry()
{
    // Disconnected first, so that nothing the reader emits while it is being destroyed reaches a
    // row that is half gone.
    m_reader->disconnect(this);
    m_reader->destroy();
}

QString ReaderEntry::readerName() const
{
    return m_reader->readerName();
}

QString ReaderEntry::readerSerial() const
{
    return m_reader->serialNumber();
}

bool ReaderEntry::isOffline() const
{
    return m_reader->currentState() == QkivGlobal::STATE_OFFLINE;
}

TagEntry* ReaderEntry::appendTag(const QString& tagType, const QString& tagId, const QString& visualTagId)
{
    // The null stands for the antenna: this tag hangs directly under the reader.
    return adoptTag(new TagEntry(this, this, nullptr, tagType, tagId, visualTagId));
}

void ReaderEntry::updateDynamicInfo(const QElapsedTimer& now)
{
    // Also between scans: late reads and clearing change the counts. They are announced as they
    // stand before the tick: tags that go during it are counted at the next one.
    if (!ticksItsTags())
        return updateInformation();
    // The maximum is taken from the current rate, so update() has to come before keepMaximum().
    // All parts of the tick use the same moment.
    m_rate.update(m_readCount, now);
    m_rate.keepMaximum();
    announceCells(ReadCountColumn, ReadRateColumn);
    updateInformation();
    m_lastTick = now;
    for (AntennaEntry* antenna : qAsConst(m_antennas))
        antenna->updateDynamicInfo(now);
    ageTags(now);
}

// A snapshot of the settings that decide a tag's state. Comparing it with the previous tick's
// shows whether tags must be sorted into the queues anew.
ReaderEntry::AgeingTimes ReaderEntry::AgeingTimes::current()
{
    const Settings& settings = *Settings::d;
    return {settings.ttlOn(), settings.ttlInactive(), settings.ttlOutOfRange(), settings.ttlDelete()};
}

bool ReaderEntry::AgeingTimes::operator!=(const AgeingTimes& other) const
{
    return on != other.on || inactive != other.inactive || outOfRange != other.outOfRange || remove != other.remove;
}

// Each queue holds its tags in the order of their last reads, so a tick looks only at those that
// were read and at the few that have grown old enough for another state since.
void ReaderEntry::ageTags(const QElapsedTimer& now)
{
    // Negative means that no tag is due to leave; place() lowers it to the shortest wait found.
    qint64 soonestLeaveMs = -1;
    const AgeingTimes times = AgeingTimes::current();
    // exchange() stores the new times and returns the old ones for the comparison.
    const bool timesChanged = std::exchange(m_ageingTimes, times) != times;
    // The exchange stands on the left so that it runs in any case. Behind a true timesChanged it
    // would be skipped, and the flag would cause another regrouping at the next tick.
    if (std::exchange(m_regroupDue, false) || timesChanged)
        regroup(now, soonestLeaveMs);

    QVector<TagEntry*> read = m_queues[ReadQueue].takeAll();
    // place() appends at the young end of a queue, so the tags must come to it with the oldest
    // read first.
    sortByLastRead(read);
    for (TagEntry* tag : qAsConst(read)) {
        place(tag, now, soonestLeaveMs);
        tag->updateDynamicInfo(now);
    }
    placeOldest(now, soonestLeaveMs, false);
    // A tag stays watched while its update returns true. erase() gives the next position, so the
    // loop must not advance again after it.
    for (auto watched = m_watched.begin(); watched != m_watched.end();)
        watched = (*watched)->updateWatchedInformation() ? std::next(watched) : m_watched.erase(watched);
    // The root gets only the shortest wait, in milliseconds, and hears nothing when no tag is due.
    if (soonestLeaveMs >= 0)
        m_root->tagsLeave(soonestLeaveMs);
}

// Used when the ages or their limits have changed, so that the queue a tag stands in says nothing
// about its present state. The tags are merged into one list by last read and placed again, which
// restores the order within the queues.
void ReaderEntry::regroup(const QElapsedTimer& now, qint64& soonestLeaveMs)
{
    QVector<TagEntry*> tags;
    for (const Queue queue : {ActiveQueue, InactiveQueue, OutOfRangeQueue})
        tags += m_queues[queue].takeAll();
    sortByLastRead(tags);
    for (TagEntry* tag : qAsConst(tags))
        place(tag, now, soonestLeaveMs);
}

void ReaderEntry::sortByLastRead(QVector<TagEntry*>& tags)
{
    // Stable, so tags with equal times keep their order from the queue.
    std::stable_sort(tags.begin(), tags.end(),
                     [](const TagEntry* a, const TagEntry* b) { return a->lastReadAt() < b->lastReadAt(); });
}

// Gives a tag the state that fits its age and appends it to the matching queue. A tag without a
// state is due for removal: it shows as out of range, joins the leaving queue and may shorten the
// wait in soonestLeaveMs.
void ReaderEntry::place(TagEntry* tag, const QElapsedTimer& now, qint64& soonestLeaveMs)
{
    // A tag leaves at most this long after its delete time, together with the others that are due.
    constexpr qint64 LeaveWithinMs = 1000;
    const qint64 age = tag->ageAt(now);
    const std::optional<TagEntry::TagState> state = TagEntry::stateAtAge(age);
    if (state) {
        tag->setState(*state);
        // The state serves as the queue's index, so the values of TagState and Queue must agree.
        // placeOldest() relies on this too.
        m_queues[*state].append(tag);
        return;
    }
    tag->setState(TagEntry::OutOfRange);
    m_queues[LeavingQueue].append(tag);
    // With a delete time of 5000 ms, an age of 5300 leaves 1000 - 300 = 700 ms to wait. An age of
    // 6200 gives -200, which is raised to 0, so the tag is due at once.
    const qint64 within = qBound<qint64>(0, LeaveWithinMs - (age - qint64(Settings::d->ttlDelete())), LeaveWithinMs);
    if (soonestLeaveMs < 0 || within < soonestLeaveMs)
        soonestLeaveMs = within;
}

// Lists the tags from the longest unread to the latest by following the queue's links, and leaves
// them in the queue.
QVector<TagEntry*> ReaderEntry::leavingTags() const
{
    QVector<TagEntry*> tags;
    tags.reserve(m_queues[LeavingQueue].size());
    for (TagEntry* tag = m_queues[LeavingQueue].oldest(); tag; tag = tag->queueLink().newer)
        tags << tag;
    return tags;
}

// Adds tags that have become due since the last tick, so that they can go together with those
// already waiting. Tags that would merely change to another state stay where they are.
void ReaderEntry::gatherLeavingTags(const QElapsedTimer& now)
{
    // New ageing times regroup all tags at the next tick.
    if (!ticksItsTags() || m_regroupDue || AgeingTimes::current() != m_ageingTimes)
        return;
    qint64 soonestLeaveMs = -1; // they leave now
    placeOldest(now, soonestLeaveMs, true);
}

// Moves tags on from the old end of the queues. With leavingOnly set, just those past their delete
// time are moved.
void ReaderEntry::placeOldest(const QElapsedTimer& now, qint64& soonestLeaveMs, bool leavingOnly)
{
    // The oldest first, so that a tag that skips a state still joins the next queue behind older ones.
    for (const Queue queue : {OutOfRangeQueue, InactiveQueue, ActiveQueue}) {
        while (TagEntry* tag = m_queues[queue].oldest()) {
            const std::optional<TagEntry::TagState> state = TagEntry::stateAtAge(tag->ageAt(now));
            // The first tag that may stay ends the search of this queue, because those behind it
            // were read later. This is why the order by last read must hold: one young tag at the
            // front would hide older ones.
            if (state && (leavingOnly || int(*state) == queue))
                break;
            // The loop goes on only because the tag changes to a different queue here; left at the
            // front, it would be found again without end.
            place(tag, now, soonestLeaveMs);
        }
    }
}

// Groups the due tags by parent first, so that a list gets one removeTags() call for all its tags
// instead of one call per tag.
void ReaderEntry::removeLeavingTags()
{
    // By the list that they stand in: the reader's own, or an antenna's.
    std::vector<std::pair<TagContainer*, QVector<TreeItem*>>> lists;
    for (TagEntry* tag : m_queues[LeavingQueue].takeAll()) {
        // The cast is unchecked and needs the parent of a queued tag to be a TagContainer, as the
        // reader's and the antennas' rows are.
        auto* list = static_cast<TagContainer*>(tag->parent());
        const auto found = std::find_if(lists.begin(), lists.end(), [list](const auto& l) { return l.first == list; });
        (found != lists.end() ? found->second : lists.emplace_back(list, QVector<TreeItem*>()).second) << tag;
    }
    for (auto& [list, tags] : lists)
        list->removeTags(tags);
}

void ReaderEntry::clearTags()
{
    // No tag is left under it, so their ids need not be counted down one by one.
    m_clearing = true;
    // While m_clearing is set, itemAboutToBeRemoved() still takes tags out of the queues and the
    // watched set but leaves m_tagIds alone. The ids are then taken in one go below.
    TagContainer::clearTags();
    m_clearing = false;
    // With a disposal object the taken ids are handed over to it; without one they are dropped
    // here. Either way m_tagIds is empty before the counts are announced.
    if (RowDisposal* later = disposal())
        later->empty(m_tagIds.take());
    else
        m_tagIds.take();
    updateInformation();
}

void ReaderEntry::inventoryStarted()
{
    // Reset comes before inventoryContinued(), which starts the clock; the other way round the new
    // stretch would be invalidated at once.
    m_rate.reset();
    m_readCount = 0;
    inventoryContinued();
    TagContainer::inventoryStarted();
}

void ReaderEntry::inventoryStoped()
{
    // A stop is a pause followed by the base class's own stop hook, so the rate's clock is halted
    // in one place.
    inventoryPaused();
    TagContainer::inventoryStoped();
}

void ReaderEntry::inventoryPaused()
{
    // The time run so far is kept, and inventoryContinued() counts on from it.
    m_rate.pause();
    announceCells();
    emit informationChanged(Property::Heading, Property::Heading);
    TagContainer::inventoryPaused();
}

void ReaderEntry::inventoryContinued()
{
    m_regroupDue = true; // the clocks of the tags start again
    m_rate.resume();
    announceCells();
    TagContainer::inventoryContinued();
}

QVariant ReaderEntry::data(int column, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
        return displayText(column);
    case Qt::DecorationRole:
        return decoration(column);
    case Qt::FontRole:
        return RowStyle::font(pointSize(column), QFont::Bold);
    case Qt::TextAlignmentRole:
        return column == IdColumn ? RowStyle::LeftAligned : RowStyle::Centered;
    case Qt::BackgroundRole:
        return headingBackgroundColor();
    case Qt::ForegroundRole:
        return QBrush(textColor(*m_reader, column));
    default:
        return {};
    }
}

int ReaderEntry::informationRowCount() const
{
    // Rows are numbered from 0, so the index of the firmware section is also the number of rows
    // before it. While the firmware is not running, the table ends there.
    return m_reader->currentSystem() == QkivGlobal::SYSTEM_FIRMWARE ? TagContainer::informationRowCount()
                                                                    : Property::FirmwareSection;
}

// Handles the heading's picture and the look of the value column, and leaves other requests to the
// base class, which also covers the texts.
QVariant ReaderEntry::information(int row, int column, int role) const
{
    if (role == Qt::DecorationRole && row == Property::Heading && column == NameColumn)
        return RowStyle::picture(readerPicture);
    if (role == Qt::ToolTipRole && column == ValueColumn)
        return Property::valueToolTip(*m_reader, row);
    if (role == Qt::FontRole && column == ValueColumn)
        return Property::valueFont(*m_reader, row);
    if (role == Qt::ForegroundRole && column == ValueColumn)
        return Property::valueColor(*m_reader, row);
    return TagContainer::information(row, column, role);
}

QBrush ReaderEntry::headingBackgroundColor() const
{
    // The order sets the priority: a reader that is not online shows black whatever it runs, and
    // one outside its firmware shows dark red even if a scan is noted.
    if (m_reader->currentState() != QkivGlobal::STATE_ONLINE)
        return RowStyle::fadeToWhite(Qt::black);
    if (m_reader->currentSystem() != QkivGlobal::SYSTEM_FIRMWARE)
        return RowStyle::fadeToWhite(Qt::darkRed);
    return RowStyle::fadeToWhite(isInventoryRunning() ? ScanningBlue : RowStyle::DarkBlue);
}

QString ReaderEntry::informationValue(int row) const
{
    // These rows come from what this row counts or times itself, apart from the dropped reads; the
    // remaining ones are read from the reader.
    switch (row) {
    case Property::AttachedAt:
        return m_attachedAt.toString(Qt::ISODate);
    case Property::DifferentTags:
        return QString::number(tagCount());
    case Property::ReadCount:
        return QString::number(m_readCount);
    case Property::Rate:
        return m_rate.currentText();
    case Property::MaxRate:
        return m_rate.maximumText();
    case Property::DroppedReads:
        return QString::number(m_reader->droppedReads());
    default:
        return Property::value(*m_reader, row);
    }
}

void ReaderEntry::connectReader()
{
    const auto follow = [this](auto signal, auto slot) { connect(m_reader, signal, this, slot); };
    follow(&Reader::heartBeat, &ReaderEntry::heartBeat);
    follow(&Reader::notification, &ReaderEntry::notification);
    follow(&Reader::signatureChanged, &ReaderEntry::readerChangedSignature);
    follow(&Reader::tagTypeChanged, &ReaderEntry::tagTypeChanged);
    follow(&Reader::changedAction, &ReaderEntry::readerChangedAction);
    follow(&Reader::changedState, &ReaderEntry::readerChangedState);
    follow(&Reader::changedStatusRegister, &ReaderEntry::readerChangedStatusRegister);
    follow(&Reader::changedGpioValues, &ReaderEntry::readerChangedGpioValues);
    follow(&Reader::changedRssiEnable, &ReaderEntry::changedRssiEnable);
    follow(&Reader::changedReadFrequencyEnable, &ReaderEntry::changedReadFrequencyEnable);
    follow(&Reader::changedReaderName, &ReaderEntry::readerNameChanged);
    follow(&Reader::changedReaderLocation, &ReaderEntry::readerLocationChanged);
    follow(&Reader::inventoryAboutToStart, &ReaderEntry::inventoryAboutToStart);
    follow(&Reader::inventoryStarted, &ReaderEntry::inventoryStarted);
    follow(&Reader::inventoryStoped, &ReaderEntry::inventoryStoped);
    follow(&Reader::inventoryPaused, &ReaderEntry::inventoryPaused);
    follow(&Reader::inventoryContinued, &ReaderEntry::inventoryContinued);
    follow(&Reader::tagEvent, &ReaderEntry::tagEvent);
}

// Builds the child rows from the reader's present settings. It runs at construction and again at
// each signature change, so the old children are removed first and antennas do not appear twice.
void ReaderEntry::readSignature()
{
    // First, because finding a new number of antennas brings the reader back here.
    m_reader->readSettings();
    removeAllChildren();
    if (m_reader->currentSystem() != QkivGlobal::SYSTEM_BOOTLOADER) {
        // Antenna numbers start at 1, and a reader in its bootloader gets no antenna rows.
        for (int antennaId = 1; antennaId <= m_reader->antennaCount(); ++antennaId)
            appendAntenna(antennaId);
    }
    // A scan that is already running is treated as starting now, with count and rate from zero.
    // The qualified name makes plain which version runs, also during construction.
    if (m_reader->currentAction() == QkivGlobal::ACTION_SCANNING)
        ReaderEntry::inventoryStarted();
}

void ReaderEntry::appendAntenna(uint antennaId)
{
    m_antennas.append(new AntennaEntry(this, antennaId));
    appendChild(m_antennas.last());
}

void ReaderEntry::removeAllChildren()
{
    TagContainer::clearTags();
    // Emptied before the rows are deleted, so that no slot can reach an antenna that is gone.
    m_antennas.clear();
    deleteAllChildren();
    updateInformation();
}

void ReaderEntry::tagEvent(const TagEvent& event)
{
    // After the reader went offline, reads that still arrive find no container and create no rows.
    TagContainer* container = m_wentOffline ? nullptr : containerFor(event);
    TagEntry* tag = container ? container->tag(event.tagId()) : nullptr;
    // The root counts every read, also those that find no place here.
    m_root->countRead(event, tag && tag->tagType() == event.tagType());
    if (!container)
        return;

    // The row is made at the first read and then updated like an existing one, so the first read
    // is not lost.
    if (!tag)
        tag = container->appendTag(event.tagType(), event.tagId(), event.visualTagId());
    tag->update(event);
    // One event can stand for several reads, so its own count is added rather than 1.
    m_readCount += quint64(event.readCount());
}

// Chooses the row under which a read belongs. With antenna information it is that antenna's row,
// or null if the record cannot be found or names an unknown antenna; such a read gets no row.
// Without it, a sole antenna takes the read, and otherwise the reader itself does.
TagContainer* ReaderEntry::containerFor(const TagEvent& event)
{
    if (!m_antennas.isEmpty() && event.hasInformation(ANTENNA_Information::Id)) {
        const auto* record = event.find<ANTENNA_Information>();
        return record ? antennaNumbered(record->antennaId()) : nullptr;
    }
    if (m_antennas.size() == 1)
        return m_antennas.first();
    return this;
}

void ReaderEntry::itemInserted(TreeItem* t)
{
    // Added once per tag row, and removed once per row in itemAboutToBeRemoved(). Antenna rows
    // fail the cast and do not count.
    if (const auto* tag = qobject_cast<TagEntry*>(t))
        m_tagIds.add(tag->tagId());
}

void ReaderEntry::itemAboutToBeRemoved(TreeItem* t)
{
    auto* tag = qobject_cast<TagEntry*>(t);
    if (!tag)
        return;
    // The queues and the watched set hold plain pointers, so the tag has to leave both before it
    // is deleted, or the next tick would use a dead row.
    TagQueue::unlink(tag);
    m_watched.remove(tag);
    if (!m_clearing)
        m_tagIds.remove(tag->tagId());
}

void ReaderEntry::heartBeat()
{
    // A beat that comes within the pulse restarts the timer and prolongs it.
    m_heartBeatTimer.start(HeartBeatPulseMs);
    announceCells(ActionColumn, StateColumn);
}

void ReaderEntry::heartBeatDisplayTimer()
{
    // The timer is no longer active here, so this repaint brings the small picture back.
    announceCells(ActionColumn, StateColumn);
}

void ReaderEntry::notification(uchar id, const QString&, const QVariant& value)
{
    if (!qobject_cast<QkivKivVornReader*>(m_reader->readerInterface()))
        return;
    // This value is a plain number and no byte stream, and the check that follows ends the method
    // for it.
    if (id == Kiv::Notification::AntennaChanged)
        setActiveAntenna(uchar(value.toUInt()));
    const bool reportsError = id == Kiv::Notification::ReflectedPowerError;
    if (!reportsError && id != Kiv::Notification::ReflectedPower)
        return;

    // The stream holds the antenna number in one byte, then, for the error kind only, a flag, and
    // last the power in four bytes. Antenna 2 with power -1234 makes that row show "-12.34 dBm".
    QDataStream payload(value.toByteArray());
    quint8 antennaId = 0;
    bool error = false;
    qint32 power = 0;
    payload >> antennaId;
    if (reportsError)
        payload >> error;
    payload >> power;

    AntennaEntry* antenna = antennaNumbered(antennaId);
    // Checked after the last read, because a stream that ran short keeps its error status; a
    // payload that is too short changes nothing.
    if (!antenna || payload.status() != QDataStream::Ok)
        return;
    if (reportsError)
        antenna->setReflectedPowerError(error, power);
    else
        antenna->setReflectedPowerValue(power);
}

void ReaderEntry::setActiveAntenna(uchar antennaId)
{
    // A number above the antenna count leaves the marks as they are. Zero passes, matches no
    // antenna and so clears them all.
    if (antennaId > m_antennas.size())
        return;
    for (AntennaEntry* antenna : qAsConst(m_antennas))
        antenna->setActive(antenna->antennaId() == antennaId);
}

void ReaderEntry::tagTypeChanged()
{
    // The listed tags were read under the previous type, so they go before the new type is
    // announced.
    clearTags();
    emit informationChanged(Property::TagType, Property::TagType);
    announceCells(TagTypeColumn, TagTypeColumn);
}

void ReaderEntry::readerChangedAction()
{
    emit informationChanged(Property::Action, Property::Action);
    announceCells(ActionColumn, StateColumn);
}

void ReaderEntry::readerChangedState()
{
    if (isOffline()) {
        // Set before the rows are removed. From then on tagEvent() turns reads away, and
        // displayText() shows "Offline" for type, action and state.
        m_wentOffline = true;
        m_rate.pause();
        removeAllChildren();
    }
    // The state also colours the whole row and the table's heading.
    emit informationChanged(Property::Heading, Property::State);
    announceCells();
}

void ReaderEntry::readerChangedStatusRegister()
{
    emit informationChanged(Property::StatusRegister, Property::StatusRegister);
}

void ReaderEntry::readerChangedGpioValues()
{
    emit informationChanged(Property::GpioPins, Property::GpioPins);
}

void ReaderEntry::readerChangedSignature()
{
    readSignature();
    // Announced after the rebuild, up to the last row that the new system has. The row count may
    // differ from before if the reader moved between firmware and bootloader.
    emit informationChanged(Property::Heading, informationRowCount() - 1);
}

void ReaderEntry::readerNameChanged()
{
    emit informationChanged(Property::Name, Property::Name);
    announceCells(IdColumn, IdColumn);
}

void ReaderEntry::readerLocationChanged()
{
    emit informationChanged(Property::Location, Property::Location);
    announceCells(IdColumn, IdColumn);
}

void ReaderEntry::changedRssiEnable(bool on)
{
    // Switching off removes the values already shown, as no new ones would replace them. Switching
    // on needs nothing here.
    if (!on)
        removeRSSI();
}

void ReaderEntry::changedReadFrequencyEnable(bool on)
{
    if (!on)
        removeReadFrequency();
}

void ReaderEntry::updateInformation()
{
    // Given as a range, so the rows for tags, reads, rates and drops must stay next to each other
    // between these two in the layout.
    announceInformation(Property::DifferentTags, Property::DroppedReads);
}

QVariant ReaderEntry::displayText(int column) const
{
    // The name, the read count and the rate keep their last values when the reader is offline;
    // only texts passed through here are replaced.
    const auto unlessOffline = [this](const QString& text) { return m_wentOffline ? QStringLiteral("Offline") : text; };
    switch (column) {
    case IdColumn:
        return m_reader->name();
    case TagTypeColumn:
        return unlessOffline(m_reader->tagTypeString());
    case ReadCountColumn:
        return QString::number(m_readCount);
    case ReadRateColumn:
        return m_rate.currentText();
    case ActionColumn:
        return unlessOffline(m_reader->currentActionString());
    case StateColumn:
        return unlessOffline(m_reader->currentStateString());
    default:
        return {};
    }
}

QVariant ReaderEntry::decoration(int column) const
{
    if (column == IdColumn)
        return RowStyle::picture(readerPicture);
    // The picture follows the pulse timer, which is why both heartbeat slots announce this column.
    if (column == StateColumn && m_reader->currentState() == QkivGlobal::STATE_ONLINE)
        return RowStyle::picture(m_heartBeatTimer.isActive() ? ":/icons/online_big" : ":/icons/online_small");
    return {};
}
