/*
 * Records the quit events that the two listeners see during a pump, and answers a confirmed quit
 * query with a quit event.
 */
#include "app/CMainLoopQuit.h"

#include "core/CQueueEventSource.h"
#include "core/SystemEvent.h"

void CMainLoopQuit::QuitListener::OnSystemEvent(SystemEvent& event)
{
    if (event.type == SystemEventType::Quit)
        fired = true;
}

void CMainLoopQuit::QueryListener::OnSystemEvent(SystemEvent& event)
{
    if (event.type != SystemEventType::QuitQuery)
        return;
    // w1 carries the flag in its low byte and the confirm in the next byte; for example, 0x0103
    // gives flag 3 and confirm 1.
    flag = static_cast<uint8_t>(event.w1 & 0xFF);
    confirm = static_cast<uint8_t>((event.w1 >> 8) & 0xFF);
    received = true;
}

bool CMainLoopQuit::AfterPump()
{
    if (m_quit.fired)
        return true;
    if (m_query.received)
    {
        if (m_query.confirm != 0)
            CCommonQueueEventSource::Instance()->Push(MakeQuitEvent(SystemEventType::Quit, 1, m_query.flag));
        // Clearing the query means each query is answered at most once.
        m_query.flag = 0;
        m_query.confirm = 0;
        m_query.received = false;
    }
    return false;
}
