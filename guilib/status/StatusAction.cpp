#include "StatusAction.h"

#include "StatusPane.h"

StatusAction::StatusAction(StatusPane* pane)
    : m_pane(pane)
{
    if (m_pane)
        ++m_pane->m_openActions;
}

StatusAction::~StatusAction()
{
    if (m_pane && --m_pane->m_openActions == 0)
        m_pane->m_actionFailed = false;
}

bool StatusAction::failed() const
{
    return m_pane && m_pane->m_actionFailed;
}
