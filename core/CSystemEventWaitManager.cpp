/*
 * Offers each dispatched event to the registered waits in order and reports every match to its
 * listeners. m_busy counts offers under way. While it is above 0, adds and removes queue in
 * m_pending, and they are applied in arrival order once the outermost offer ends, so the entry
 * list stays fixed under the loop.
 */
#include "core/CSystemEventWaitManager.h"

#include <algorithm>

CSystemEventWaitManager::CSystemEventWaitManager() : CSystemEventListener(0)
{
}

CSystemEventWaitManager::~CSystemEventWaitManager() = default;

void CSystemEventWaitManager::OnSystemEvent(SystemEvent& event)
{
    ++m_busy;
    const size_t count = m_entries.size();
    for (size_t i = 0; i < count && i < m_entries.size(); ++i)
    {
        SystemEventWait* wait = m_entries[i];
        if (!wait->Match(event))
            continue;
        wait->fired = true;
        wait->Fired(event);
        // Rearm undoes fired right after Fired, so the listeners below see fired false for a
        // rearmed wait.
        if (wait->rearm)
        {
            wait->fired = false;
            wait->Reset();
        }
        if (wait->removeAfterFiring)
            m_pending.push_back({1, wait});
        for (size_t l = 0; l < m_listeners.size(); ++l)
            m_listeners[l]->OnWaitFired(wait, event);
    }
    --m_busy;
    if (m_busy == 0)
        ApplyPending();
}

bool CSystemEventWaitManager::AddWait(SystemEventWait* wait)
{
    if (!wait)
        return false;
    m_pending.push_back({0, wait});
    if (m_busy == 0)
        ApplyPending();
    return true;
}

bool CSystemEventWaitManager::RemoveWait(SystemEventWait* wait)
{
    if (!wait)
        return false;
    m_pending.push_back({1, wait});
    if (m_busy == 0)
        ApplyPending();
    return true;
}

void CSystemEventWaitManager::ApplyPending()
{
    while (!m_pending.empty())
    {
        Request request = m_pending.front();
        m_pending.pop_front();
        auto it = std::find(m_entries.begin(), m_entries.end(), request.wait);
        // Kind 0 adds only when absent and kind 1 removes only when present; a duplicate add or an
        // unknown removal changes nothing and calls no hook.
        if (request.kind == 0)
        {
            if (it == m_entries.end())
            {
                m_entries.push_back(request.wait);
                request.wait->Added();
            }
        }
        else if (it != m_entries.end())
        {
            // Out of the list before it hears of it, so a wait that removes or re-adds itself from
            // Removed() finds the list as it should.
            m_entries.erase(it);
            request.wait->Removed();
        }
    }
}
