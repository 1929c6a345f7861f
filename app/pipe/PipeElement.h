#pragma once

#include "InfoEvent.h"
#include "QkivPropertyObject.h"
#include "QkivTraceModule.h"
#include "TagEvent.h"

class Pipe;

/// One link of a pipe's chain. State changes and events arrive at its handlers; unless its hook
/// holds them back, it sends them on as signals. An event's count is the number of elements that
/// have handled it.
///
/// An element lives in its pipe's thread. The editor reaches its properties from the GUI thread, so
/// property access by name is carried out in the pipe's thread and an element needs no locks.
class PipeElement : public QkivPropertyObject, protected QkivTraceModule
{
    Q_OBJECT
    Q_CLASSINFO("Version", "1.0.0")
    Q_PROPERTY(QString type READ type)

public:
    /// Without a name, the element is named after its type and a running number.
    PipeElement(Pipe* pipe, const QString& type, const QString& name = {});

    QString type() const { return m_type; }

    QVariant property(const QString& name) const override;
    bool setProperty(const QString& name, const QVariant& value) override;
    QVariant propertyEditParams(const QString& name) const override;
    /// Whether the property is a tag password, which must not be shown.
    virtual bool isTagPassword(const QString& name) const;

    /// Adds to the event what handling it would add, without acting.
    virtual void evaluate(TagEvent& tag);

public slots:
    virtual void pipeStartedHandler();
    virtual void pipeStoppedHandler();
    virtual void pipePausedHandler();
    virtual void pipeContinuedHandler();
    virtual void tagEventHandler(uint count, TagEvent tag);
    virtual void infoEventHandler(uint count, InfoEvent info);

signals:
    void pipeStarted();
    void pipeStopped();
    void pipePaused();
    void pipeContinued();
    void tagEvent(uint count, const TagEvent& tag);
    void infoEvent(uint count, const InfoEvent& info);

protected:
    // False holds the state change or the event back.
    virtual bool start() { return true; }
    virtual bool stop() { return true; }
    virtual bool pause() { return true; }
    virtual bool doContinue() { return true; }
    virtual bool handleTagEvent(uint& count, TagEvent& tag);
    virtual bool handleInfoEvent(uint& count, InfoEvent& info);

    Pipe* pipe() const { return m_pipe; }
    void registerRange(const QString& property, int minimum, int maximum = QkivPropertyEditRange::MAX);
    void registerPort(const QString& property);

    /// Traces a line about an event. The text may be a function, called only while tracing.
    template <typename Text>
    void traceEvent(uint count, const TagEvent& tag, const Text& text) const
    {
        if (!isTracing(1))
            return;
        const QString prefix = QString("+ [%1] - [%2]").arg(count).arg(QString::fromLatin1(tag.tagIdBytes().toHex()));
        if constexpr (std::is_invocable_v<Text>)
            trc(1, prefix + text());
        else
            trc(1, prefix + text);
    }

private:
    void inOwnThread(const std::function<void()>& function) const;

    static inline std::atomic<int> _instanceCount{0};

    Pipe* const m_pipe;
    const QString m_type;
};
