#pragma once

#include "TabWidget.h"

class QkivReaderInterface;

/// An engineering page that works on one reader.
class ReaderTabWidget : public TabWidget
{
    Q_OBJECT

public:
    using TabWidget::TabWidget;

    /// Prepares the page for the reader. The dialog enables it only if this returns true.
    virtual bool init(QkivReaderInterface* reader) = 0;
    /// Forgets the reader.
    virtual void deinit() = 0;
    /// The page's tab has become the current one.
    virtual void activated() = 0;
};
