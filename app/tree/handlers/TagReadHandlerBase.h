#pragma once

#include "TagEvent.h"

#include <QObject>

class Application;
class Reader;

/// Base of what acts on every read of every attached reader. While it is active, tagEvent() gets a
/// copy of each read from the event loop.
class TagReadHandlerBase : public QObject
{
    Q_OBJECT

public:
    TagReadHandlerBase(QWidget* dialogParent, Application* application, QObject* parent);

public slots:
    virtual void handlingActivated(bool on);
    /// Reads that were queued before the handler was switched off still arrive.
    virtual void tagEvent(const TagEvent& event);
    void readerAttached(Reader* reader);

protected:
    bool isActive() const { return m_active; }
    QWidget* dialogParent() const { return m_dialogParent; }

private:
    Application* m_application;
    QWidget* m_dialogParent;
    bool m_active = false;
};
