/*
 * Rejects tags whose id is in the acknowledged set. ackTag() fills that set when the chosen
 * element emits tagEvent, so a tag that is dropped on the way there gets through here again at its
 * next read.
 */
#include "UniqueTagIdFilter.h"

#include "Pipe.h"

UniqueTagIdFilter::UniqueTagIdFilter(Pipe* pipe)
    : PipeElement(pipe, "UniqueTagIdFilter")
{
    connect(pipe, &Pipe::pipeChanged, this, &UniqueTagIdFilter::pipeChanged);
}

void UniqueTagIdFilter::setElementIndex(uint index)
{
    m_ackElementIndex = index;
    // Cutting the old connection first leaves one acknowledging element at most. The new one is
    // direct, so the id is in the set before the element's emit returns.
    disconnect(m_acknowledgement);
    if (const PipeElement* element = pipe()->elementAt(index))
        m_acknowledgement =
            connect(element, &PipeElement::tagEvent, this, &UniqueTagIdFilter::ackTag, Qt::DirectConnection);
}

bool UniqueTagIdFilter::start()
{
    m_acknowledged.clear();
    return true;
}

bool UniqueTagIdFilter::handleTagEvent(uint& count, TagEvent& tag)
{
    traceEvent(count, tag, " Filtering for unique tagIds");
    const bool accepted = !m_acknowledged.contains(tag.tagIdBytes());
    traceEvent(count, tag, accepted ? "  Accepting" : "  Rejecting");
    return accepted;
}

void UniqueTagIdFilter::pipeChanged()
{
    const int ownIndex = pipe()->elementIndex(this);
    if (ownIndex < 0)
        return;
    // Index 0 counts as no choice yet, and the filter then acknowledges its own events.
    if (m_ackElementIndex == 0)
        setElementIndex(ownIndex);
    registerRange("ackElementIndex", ownIndex, pipe()->elementCount() - 1);
}

void UniqueTagIdFilter::ackTag(uint count, const TagEvent& tag)
{
    traceEvent(count, tag, [count] { return QString("  Acknowledging after [%1]").arg(count); });
    m_acknowledged.insert(tag.tagIdBytes());
}
