#pragma once

#include "Bench.h"
#include "Pipe.h"
#include "PipeElement.h"

/// A pipe on a simulated reader, and a record of what its display element has sent on.
class PipeBench : public Bench
{
public:
    explicit PipeBench(const Sim::ReaderSpec& spec = Sim::passiveReader());

    /// Appends the element of that class name and sets its properties.
    PipeElement* add(const QString& type, const QVariantMap& properties = {});
    /// Sends the state change and waits until the chain has handled it.
    void drive(void (Pipe::*step)());
    /// Hands the first element an event for that tag and waits for the chain.
    void feed(const QByteArray& tagId, int readCount = 1) { feed(eventFor(tagId, readCount)); }
    /// The same with records, such as an ANTENNA_Information.
    template <typename... Records>
    void feedWith(const QByteArray& tagId, const Records&... records)
    {
        TagEvent event = eventFor(tagId);
        (event.add(records), ...);
        feed(event);
    }
    /// Hands the first element this event and waits for the chain.
    void feed(const TagEvent& event);
    /// A read of that tag by the bench's reader, without records.
    static TagEvent eventFor(const QByteArray& tagId, int readCount = 1);

    /// The shown events as "id*count", joined by blanks.
    QString shownText() const;

    QList<TagEvent> shown;
    QStringList states;
    Pipe pipe{reader()};
};

/// A TCP port that nobody listens on at the moment.
quint16 freePort();
