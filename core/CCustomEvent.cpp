/*
 * Queues game events as intrusive pointers and hands them to the event manager one at a time,
 * first in first out. Poll turns each container into its embedded SystemEvent.
 */
#include "core/CCustomEvent.h"

#include "core/CSDLEventSource.h"
#include "core/CSystemEventManager.h"

SystemEvent* CCustomEventContainer::PrepareEvent()
{
    m_event.type = GetCategory();
    m_event.flags = 0;
    m_event.w0 = GetId();
    m_event.w1 = reinterpret_cast<intptr_t>(GetHeader());
    m_event.w2 = reinterpret_cast<intptr_t>(GetPayload());
    m_event.w3 = 0;
    return &m_event;
}

CCustomEventSource::~CCustomEventSource()
{
    // Unregisters only when the manager's instance pointer is non-null.
    if (CSystemEventManager* manager = CSystemEventManager::InstancePointer())
        manager->RemoveSource(this);
}

bool CCustomEventSource::Post(const CustomEventPtr& event)
{
    if (!event)
        return false;
    m_queue.push_back(event);
    OnPosted();
    return true;
}

void CCustomEventSource::Reset()
{
    m_current.reset();
}

bool CCustomEventSource::Poll(SystemEvent** event)
{
    if (m_queue.empty())
    {
        *event = nullptr;
        return false;
    }
    // Holding the polled container keeps the header and payload addresses in w1 and w2 valid until
    // the next Poll or Reset.
    m_current = m_queue.front();
    m_queue.pop_front();
    *event = m_current->PrepareEvent();
    return true;
}

void CCommonCustomEventSource::Initialize()
{
    CSystemEventManager::Instance()->AddSource(this);
}

void CCommonCustomEventSource::OnPosted()
{
    // Events posted while the application sleeps in SDL's wait must not wait for the next input.
    CSDLEventSource::WakeWaiter();
}
