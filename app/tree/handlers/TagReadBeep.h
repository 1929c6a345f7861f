#pragma once

#include "TagReadHandlerBase.h"

/// Asks for the read sound on every read, while the user has that switched on.
class TagReadBeep : public TagReadHandlerBase
{
    Q_OBJECT

public:
    TagReadBeep(QWidget* dialogParent, Application* application, QObject* parent);

    void handlingActivated(bool on) override;
    void tagEvent(const TagEvent& event) override;

private:
    uint m_soundIndex = 0;
    uint m_parallelCount = 0;
};
