/*
 * Holds copies of pushed events and hands them out first in, first out. The process-wide queue
 * joins the event manager when initialised and wakes an SDL wait on every push.
 */
#include "core/CQueueEventSource.h"

#include "core/CSDLEventSource.h"
#include "core/CSystemEventManager.h"

void CQueueEventSource::Push(const SystemEvent& event)
{
    m_queue.push_back(event);
    OnPushed();
}

bool CQueueEventSource::Poll(SystemEvent** event)
{
    if (m_queue.empty())
    {
        *event = nullptr;
        return false;
    }
    // The returned pointer refers to m_current, which the next Poll overwrites.
    m_current = m_queue.front();
    m_queue.pop_front();
    *event = &m_current;
    return true;
}

CCommonQueueEventSource::~CCommonQueueEventSource()
{
    if (CSystemEventManager* manager = CSystemEventManager::InstancePointer())
        manager->RemoveSource(this);
}

void CCommonQueueEventSource::Initialize()
{
    CSystemEventManager::Instance()->AddSource(this);
}

void CCommonQueueEventSource::OnPushed()
{
    // An inactive application sleeps in SDL's wait: a quit pushed here must wake it.
    CSDLEventSource::WakeWaiter();
}
