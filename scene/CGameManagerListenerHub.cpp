/*
 * Routes listener joins and leaves either to an installed host or to lists kept in one static
 * state. Add and Remove choose the target by whether a host is present. SetHost hands the kept
 * lists to the host and empties them, so listeners that joined early reach the host in joining
 * order. Remove always clears a kept entry first, whatever the host.
 */
#include "scene/CGameManagerListenerHub.h"

#include "core/ListenerContainer.h"
#include "scene/CEffectManagerListener.h"
#include "scene/CLocationManagerListener.h"

namespace
{

template <class T> class Kept : public ListenerContainer<T>
{
};

struct HubState
{
    CGameManagerListenerHub::Host* host = nullptr; // not owned
    Kept<CLocationManagerListener> locationListeners;
    Kept<CEffectManagerListener> effectListeners;
};

HubState& State()
{
    // A function-local static, so the state exists on first use regardless of the order of static
    // initialisation.
    static HubState s_state;
    return s_state;
}

template <class T> using HostCall = bool (CGameManagerListenerHub::Host::*)(T*);

template <class T> bool Add(Kept<T>& kept, T* listener, HostCall<T> add)
{
    CGameManagerListenerHub::Host* host = State().host;
    // With a host, null is refused before the host is called; without one, the kept container's
    // own result is returned.
    return host ? listener && (host->*add)(listener) : kept.AddListener(listener);
}

template <class T> bool Remove(Kept<T>& kept, T* listener, HostCall<T> remove)
{
    // A listener kept here before the host came has moved to the host; one may still be here after an uninstall.
    const bool wasKept = kept.RemoveListener(listener);
    CGameManagerListenerHub::Host* host = State().host;
    return host ? listener && (host->*remove)(listener) : wasKept;
}

template <class T> void MoveTo(CGameManagerListenerHub::Host* host, Kept<T>& kept, HostCall<T> add)
{
    // Copied first because the loop removes entries from the list it would otherwise be iterating.
    const std::vector<T*> listeners = kept.Listeners();
    for (T* listener : listeners)
    {
        (host->*add)(listener);
        kept.RemoveListener(listener);
    }
}

} // namespace

bool CGameManagerListenerHub::AddLocationListener(CLocationManagerListener* listener)
{
    return Add(State().locationListeners, listener, &Host::AddLocationListener);
}

bool CGameManagerListenerHub::RemoveLocationListener(CLocationManagerListener* listener)
{
    return Remove(State().locationListeners, listener, &Host::RemoveLocationListener);
}

bool CGameManagerListenerHub::AddEffectListener(CEffectManagerListener* listener)
{
    return Add(State().effectListeners, listener, &Host::AddEffectListener);
}

bool CGameManagerListenerHub::RemoveEffectListener(CEffectManagerListener* listener)
{
    return Remove(State().effectListeners, listener, &Host::RemoveEffectListener);
}

void CGameManagerListenerHub::SetHost(Host* host)
{
    HubState& state = State();
    // Null only clears the pointer; listeners already moved stay with the old host.
    state.host = host;
    if (!host)
        return;
    MoveTo(host, state.locationListeners, &Host::AddLocationListener);
    MoveTo(host, state.effectListeners, &Host::AddEffectListener);
}

CGameManagerListenerHub::Host* CGameManagerListenerHub::GetHost()
{
    return State().host;
}

const std::vector<CLocationManagerListener*>& CGameManagerListenerHub::KeptLocationListeners()
{
    return State().locationListeners.Listeners();
}

const std::vector<CEffectManagerListener*>& CGameManagerListenerHub::KeptEffectListeners()
{
    return State().effectListeners.Listeners();
}
