#pragma once

#include "PipeElement.h"

#include <QSet>

/// Lets a tag through until one of its events has come out of the acknowledging element: the filter
/// itself unless the user chooses a later one. A start forgets all tags.
class UniqueTagIdFilter : public PipeElement
{
    Q_OBJECT
    Q_CLASSINFO("Version", "1.0.0")
    Q_PROPERTY(uint ackElementIndex READ elementIndex WRITE setElementIndex)

public:
    Q_INVOKABLE explicit UniqueTagIdFilter(Pipe* pipe);

    uint elementIndex() const { return m_ackElementIndex; }
    /// The acknowledgement stays with the element that has this index now, wherever it is moved.
    void setElementIndex(uint index);

protected:
    bool start() override;
    bool handleTagEvent(uint& count, TagEvent& tag) override;

private:
    void pipeChanged();
    void ackTag(uint count, const TagEvent& tag);

    uint m_ackElementIndex = 0;
    QMetaObject::Connection m_acknowledgement;
    QSet<QByteArray> m_acknowledged;
};
