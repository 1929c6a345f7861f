/*
 * Builds a pipe under test, feeds it events and records what comes out at its display end. The
 * signals append to shown and states in the thread that emits them, so a test reads these lists
 * after drive or feed, which wait for the chain. A wrong element or property name ends the run at
 * once.
 */
#include "PipeBench.h"

#include "PipeElementFactory.h"

#include <QRandomGenerator>
#include <QTcpServer>

PipeBench::PipeBench(const Sim::ReaderSpec& spec)
    : Bench(spec)
{
    QObject::connect(&pipe, &Pipe::displayTagEvent, [this](const TagEvent& event) { shown << event; });
    QObject::connect(&pipe, &Pipe::displayPipeStarted, [this] { states << "started"; });
    QObject::connect(&pipe, &Pipe::displayPipeStopped, [this] { states << "stopped"; });
    QObject::connect(&pipe, &Pipe::displayPipePaused, [this] { states << "paused"; });
    QObject::connect(&pipe, &Pipe::displayPipeContinued, [this] { states << "continued"; });
}

PipeElement* PipeBench::add(const QString& type, const QVariantMap& properties)
{
    // The factory lists names such as "Filter - UniqueTagIdFilter"; value(0) yields an empty
    // string when none of them contains the type.
    const QString name = PipeElementFactory::d->availableElements().filter("- " + type).value(0);
    PipeElement* element = PipeElementFactory::d->createInstanceForPipe(name, &pipe);
    if (!element)
        qFatal("There is no element %s", qPrintable(type));
    pipe.appendPipeElement(element);
    for (auto property = properties.begin(); property != properties.end(); ++property) {
        // QObject::setProperty returns false for a name that the class does not declare, so a
        // misspelt one cannot go unnoticed.
        if (!element->setProperty(property.key(), property.value()))
            qFatal("%s does not take %s", qPrintable(type), qPrintable(property.key()));
    }
    return element;
}

void PipeBench::drive(void (Pipe::*step)())
{
    (pipe.*step)();
    pipe.settle();
}

void PipeBench::feed(const TagEvent& event)
{
    // Element 0 is the source that the pipe begins with; added elements follow from 1.
    pipe.runInPipeThread([&] { pipe.elementAt(0)->tagEventHandler(0, event); });
}

TagEvent PipeBench::eventFor(const QByteArray& tagId, int readCount)
{
    TagEvent event("00-00-00-07", "100%5 Dock", "Hall", "Gen2", QkivGlobal::TAG_GEN2, tagId, tagId);
    event.increasReadCount(readCount - 1);
    return event;
}

QString PipeBench::shownText() const
{
    QStringList texts;
    for (const TagEvent& event : shown)
        texts << event.tagId() + '*' + QString::number(event.readCount());
    return texts.join(' ');
}

quint16 freePort()
{
    // Below the ports that the system hands out, so that no other test's connection takes it meanwhile.
    constexpr int First = 20'000;
    constexpr int End = 32'000;
    QTcpServer server;
    // The upper bound is exclusive. The port is free again once the server goes out of scope, and
    // nothing reserves it.
    while (!server.listen(QHostAddress::Any, QRandomGenerator::global()->bounded(First, End))) {
    }
    return server.serverPort();
}
