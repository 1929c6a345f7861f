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
    void feed(const QByteArray& tagId, int readCount = 1);

    /// The shown events as "id*count", joined by blanks.
    QString shownText() const;

    QList<TagEvent> shown;
    QStringList states;
    Pipe pipe{reader()};
};

/// A TCP port that nobody listens on at the moment.
quint16 freePort();
