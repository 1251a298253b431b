/*
 * Gives the listener hub a host that forwards listener joins and leaves to the location manager
 * and effect manager singletons. Each request finds the manager that exists at the moment it is
 * made, and returns false when that manager is absent. Install points the hub at the single static
 * host, and Uninstall detaches it again.
 */
#include "game/locations/GameManagerListenerHost.h"

#include "effects/CEffectManager.h"
#include "game/locations/CLocationManager.h"
#include "scene/CGameManagerListenerHub.h"

namespace GameManagerListenerHost
{
namespace
{
// A manager that is gone (at shut-down) has no listeners left to add or remove.
class Host : public CGameManagerListenerHub::Host
{
  public:
    bool AddLocationListener(CLocationManagerListener* listener) override
    {
        // The manager is looked up on each call rather than cached, so a manager created or
        // destroyed later is handled.
        CLocationManager* locations = CLocationManager::InstancePointer();
        return locations && locations->AddListener(listener);
    }
    bool RemoveLocationListener(CLocationManagerListener* listener) override
    {
        CLocationManager* locations = CLocationManager::InstancePointer();
        return locations && locations->RemoveListener(listener);
    }
    bool AddEffectListener(CEffectManagerListener* listener) override
    {
        CEffectManager* effects = CEffectManager::InstancePointer();
        return effects && effects->AddListener(listener);
    }
    bool RemoveEffectListener(CEffectManagerListener* listener) override
    {
        CEffectManager* effects = CEffectManager::InstancePointer();
        return effects && effects->RemoveListener(listener);
    }
};

// One static instance, alive for the whole program, so the pointer given to the hub never dangles.
Host s_host;
} // namespace

void Install()
{
    CGameManagerListenerHub::SetHost(&s_host);
}

void Uninstall()
{
    // Detaches only when the hub still points at this host, so another host installed since is
    // left in place.
    if (CGameManagerListenerHub::GetHost() == &s_host)
        CGameManagerListenerHub::SetHost(nullptr);
}
} // namespace GameManagerListenerHost
