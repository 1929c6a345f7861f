#pragma once

#include "TabWidget.h"

class QkivReaderInterface;
class QkivTagInterface;

/// An engineering page that works on one tag of a reader.
class TagTabWidget : public TabWidget
{
    Q_OBJECT

public:
    using TabWidget::TabWidget;

    /// Prepares the page for the tag. The dialog enables it only if this returns true.
    virtual bool init(QkivReaderInterface* reader, QkivTagInterface* tag) = 0;
    /// Forgets the reader and the tag.
    virtual void deinit() = 0;
};
