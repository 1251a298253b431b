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
    static HubState s_state;
    return s_state;
}

} // namespace

bool CGameManagerListenerHub::AddLocationListener(CLocationManagerListener* listener)
{
    HubState& state = State();
    return state.host ? listener && state.host->AddLocationListener(listener)
                      : state.locationListeners.AddListener(listener);
}

bool CGameManagerListenerHub::RemoveLocationListener(CLocationManagerListener* listener)
{
    HubState& state = State();
    // A listener kept here before the host came has moved to the host; one may still be here after an uninstall.
    const bool kept = state.locationListeners.RemoveListener(listener);
    return state.host ? listener && state.host->RemoveLocationListener(listener) : kept;
}

bool CGameManagerListenerHub::AddEffectListener(CEffectManagerListener* listener)
{
    HubState& state = State();
    return state.host ? listener && state.host->AddEffectListener(listener)
                      : state.effectListeners.AddListener(listener);
}

bool CGameManagerListenerHub::RemoveEffectListener(CEffectManagerListener* listener)
{
    HubState& state = State();
    const bool kept = state.effectListeners.RemoveListener(listener);
    return state.host ? listener && state.host->RemoveEffectListener(listener) : kept;
}

void CGameManagerListenerHub::SetHost(Host* host)
{
    HubState& state = State();
    state.host = host;
    if (!host)
        return;
    const std::vector<CLocationManagerListener*> locations = state.locationListeners.Listeners();
    for (CLocationManagerListener* listener : locations)
    {
        host->AddLocationListener(listener);
        state.locationListeners.RemoveListener(listener);
    }
    const std::vector<CEffectManagerListener*> effects = state.effectListeners.Listeners();
    for (CEffectManagerListener* listener : effects)
    {
        host->AddEffectListener(listener);
        state.effectListeners.RemoveListener(listener);
    }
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
