/*
 * Connects the tag reads of the attached readers to the virtual tagEvent() while the handler is
 * active. Switching it on or off walks the reader list, and readerAttached() covers readers that
 * come later.
 */
#include "TagReadHandlerBase.h"

#include "Application.h"
#include "Reader.h"

TagReadHandlerBase::TagReadHandlerBase(QWidget* dialogParent, Application* application, QObject* parent)
    : QObject(parent)
    , m_application(application)
    , m_dialogParent(dialogParent)
{
    connect(application, &Application::readerAttached, this, &TagReadHandlerBase::readerAttached);
}

void TagReadHandlerBase::handlingActivated(bool on)
{
    // Without this check a second activation would connect the readers twice and deliver their
    // reads twice.
    if (on == m_active)
        return;
    m_active = on;
    for (const QString& readerId : m_application->readerList()) {
        Reader* reader = m_application->reader(readerId);
        if (on)
            readerAttached(reader);
        else
            disconnect(reader, &Reader::tagEvent, this, &TagReadHandlerBase::tagEvent);
    }
}

void TagReadHandlerBase::tagEvent(const TagEvent&) {}

void TagReadHandlerBase::readerAttached(Reader* reader)
{
    // A reader attached while inactive is left out here and is connected from the list at the next
    // activation.
    if (m_active)
        connect(reader, &Reader::tagEvent, this, &TagReadHandlerBase::tagEvent, Qt::QueuedConnection);
}
