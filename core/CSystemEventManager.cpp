/*
 * Keeps listeners in a doubly linked chain sorted by ascending order and hands them each event
 * that the pumps drain from the registered sources. Every listener in the chain has a
 * ListenerHolder. Dispatch works on a snapshot of holders with raised use counts, so a listener
 * removed mid-dispatch only has its holder's listener pointer cleared and is skipped. A retired
 * holder that is still counted waits in m_retiredHolders until PumpAll finds its count at 0.
 * PumpAll runs every source through every pump, and the pumps call back OnEvent, which dispatches.
 */
#include "core/CSystemEventManager.h"

#include "core/CPerfSystem.h"
#include "core/CSystemEventSource.h"
#include "core/CSystemEventWaitManager.h"

#include <algorithm>

CSystemEventManager::CSystemEventManager() = default;

CSystemEventManager::~CSystemEventManager()
{
    // Listeners still in the chain outlive us: cut them loose so their later removal finds nothing to
    // touch here, and free their holders.
    CSystemEventListener* listener = m_head;
    m_head = nullptr;
    while (listener)
    {
        CSystemEventListener* next = listener->m_next;
        if (ListenerHolder* holder = listener->m_holder)
        {
            holder->listener = nullptr;
            // A holder still counted by a snapshot is listed once rather than freed; the list is
            // freed in full below.
            if (holder->useCount == 0)
                delete holder;
            else if (std::find(m_retiredHolders.begin(), m_retiredHolders.end(), holder) == m_retiredHolders.end())
                m_retiredHolders.push_back(holder);
        }
        listener->m_holder = nullptr;
        listener->m_prev = nullptr;
        listener->m_next = nullptr;
        listener = next;
    }
    m_waitManager.reset();
    for (ListenerHolder* holder : m_retiredHolders)
        delete holder;
    m_retiredHolders.clear();
}

void CSystemEventManager::Initialize()
{
    m_waitManager = std::make_unique<CSystemEventWaitManager>();
}

bool CSystemEventManager::AddListener(CSystemEventListener* listener)
{
    if (!listener)
        return false;
    // The chain test is the head or any neighbour, the same test RemoveListener uses, so adding
    // twice keeps one link.
    if (listener == m_head || listener->m_prev || listener->m_next)
        return true;
    // The holder is what Dispatch snapshots; it stays with the listener until RemoveListener
    // retires it.
    if (!listener->m_holder)
        listener->m_holder = new ListenerHolder{listener, 0};

    if (!m_head)
    {
        m_head = listener;
        return true;
    }
    // Ties go in front. With orders 0, 5, 5 and a new 5, the walk below stops at the 0 because 5 <
    // 5 fails, so the new listener lands before both 5s.
    if (listener->m_order <= m_head->m_order)
    {
        listener->m_next = m_head;
        m_head->m_prev = listener;
        m_head = listener;
        return true;
    }
    CSystemEventListener* after = m_head;
    while (after->m_next && after->m_next->m_order < listener->m_order)
        after = after->m_next;
    listener->m_prev = after;
    listener->m_next = after->m_next;
    if (after->m_next)
        after->m_next->m_prev = listener;
    after->m_next = listener;
    return true;
}

bool CSystemEventManager::RemoveListener(CSystemEventListener* listener)
{
    if (!listener)
        return false;
    if (listener != m_head && !listener->m_prev && !listener->m_next)
        return false;

    // The holder is detached and retired before unlinking, so a dispatch under way finds a null
    // listener in its snapshot and skips it. A later AddListener gives the listener a fresh
    // holder.
    if (ListenerHolder* holder = listener->m_holder)
    {
        listener->m_holder = nullptr;
        RetireHolder(holder);
    }
    if (listener == m_head)
        m_head = listener->m_next;
    if (listener->m_prev)
        listener->m_prev->m_next = listener->m_next;
    if (listener->m_next)
        listener->m_next->m_prev = listener->m_prev;
    listener->m_prev = nullptr;
    listener->m_next = nullptr;
    return true;
}

// Clearing holder->listener is what makes snapshots skip the listener. An uncounted holder is
// freed now; a counted one is listed once and freed by DeleteRetiredHolders when its count reaches
// 0.
void CSystemEventManager::RetireHolder(ListenerHolder* holder)
{
    holder->listener = nullptr;
    if (holder->useCount == 0)
    {
        delete holder;
        return;
    }
    if (std::find(m_retiredHolders.begin(), m_retiredHolders.end(), holder) == m_retiredHolders.end())
        m_retiredHolders.push_back(holder);
}

void CSystemEventManager::Dispatch(SystemEvent& event)
{
    if (!m_head)
        return;

    // A listener may dispatch again from inside OnSystemEvent: each nesting level has its own snapshot.
    const size_t level = m_dispatchDepth;
    // Depth is read before it is raised below, so the outermost call uses slot 0, a call nested
    // inside a listener uses slot 1, and so on.
    if (m_snapshots.size() <= level)
        m_snapshots.resize(level + 1);
    std::vector<ListenerHolder*>& snapshot = m_snapshots[level];
    CPerfSystem* perf = CPerfSystem::Instance();
    perf->Start(CPerfSystem::DispatchEventCollect);
    snapshot.clear();
    snapshot.reserve(32);
    for (CSystemEventListener* listener = m_head; listener; listener = listener->m_next)
    {
        if (ListenerHolder* holder = listener->m_holder)
        {
            // The count keeps the holder alive until the decrement loop at the end, even if its
            // listener is removed during the walk.
            ++holder->useCount;
            snapshot.push_back(holder);
        }
    }
    perf->Stop(CPerfSystem::DispatchEventCollect);

    ++m_dispatchDepth;
    for (ListenerHolder* holder : snapshot)
    {
        if (holder->listener)
            holder->listener->OnSystemEvent(event);
        // The check runs even for a skipped holder, so the walk ends right after any listener
        // marks the event.
        if (event.IsHandled())
            break;
    }
    --m_dispatchDepth;

    perf->Start(CPerfSystem::DispatchEventCollect);
    // Every snapshot entry is decremented, including those past a break, matching the increments
    // above.
    for (ListenerHolder* holder : snapshot)
        --holder->useCount;
    snapshot.clear();
    perf->Stop(CPerfSystem::DispatchEventCollect);
}

void CSystemEventManager::AddSource(CSystemEventSource* source)
{
    if (source && std::find(m_sources.begin(), m_sources.end(), source) == m_sources.end())
        m_sources.push_back(source);
}

bool CSystemEventManager::RemoveSource(CSystemEventSource* source)
{
    if (!source)
        return false;
    auto it = std::find(m_sources.begin(), m_sources.end(), source);
    if (it != m_sources.end())
        m_sources.erase(it);
    return true;
}

bool CSystemEventManager::AddPump(CSystemEventPump* pump)
{
    if (!pump)
        return false;
    // The manager becomes a listener of the pump, so every event the pump drains comes back
    // through OnEvent.
    pump->AddListener(this);
    if (std::find(m_pumps.begin(), m_pumps.end(), pump) == m_pumps.end())
        m_pumps.push_back(pump);
    return true;
}

bool CSystemEventManager::RemovePump(CSystemEventPump* pump)
{
    if (!pump)
        return false;
    auto it = std::find(m_pumps.begin(), m_pumps.end(), pump);
    if (it != m_pumps.end())
    {
        m_pumps.erase(it);
        // Only a pump found in the list is unsubscribed; an unknown pump still gives true.
        pump->RemoveListener(this);
    }
    return true;
}

void CSystemEventManager::PumpAll()
{
    const size_t sourceCount = m_sources.size();
    // A source removed during the pass shortens the list: stay within it.
    for (size_t s = 0; s < sourceCount && s < m_sources.size(); ++s)
    {
        CSystemEventSource* source = m_sources[s];
        // The pump count is read again on each step, so a pump added during a drain also serves
        // the remaining sources.
        for (size_t p = 0; p < m_pumps.size(); ++p)
            m_pumps[p]->PumpSource(source);
    }
    // Apart from the destructor, retired holders are freed only here, so a holder retired
    // mid-dispatch lingers until the end of a pass.
    DeleteRetiredHolders();
}

void CSystemEventManager::DeleteRetiredHolders()
{
    // Holders still referred to by a dispatch under way (PumpAll called from inside one) wait for a later pass.
    auto keep = std::remove_if(m_retiredHolders.begin(), m_retiredHolders.end(), [](ListenerHolder* holder) {
        if (holder->useCount != 0)
            return false;
        delete holder;
        return true;
    });
    // remove_if frees as it tests, so the tail that is erased holds only freed pointers.
    m_retiredHolders.erase(keep, m_retiredHolders.end());
}

// The source is not used; a null event from the pump is dropped.
void CSystemEventManager::OnEvent(CSystemEventSource*, SystemEvent* event)
{
    if (event)
        Dispatch(*event);
}
