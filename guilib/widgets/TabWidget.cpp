/*
 * Changes the working flag before signalling, so that slots read the new state.
 */
#include "TabWidget.h"

TabWidget::TabWidget(const QString& name, QWidget* parent)
    : QWidget(parent)
    , m_name(name)
{
}

void TabWidget::setWorking()
{
    m_working = true;
    emit working();
}

void TabWidget::setIdle()
{
    m_working = false;
    emit idle();
}
