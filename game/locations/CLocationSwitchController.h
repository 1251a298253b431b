#pragma once

#include "core/Singleton.h"
#include "core/StringEdict.h"
#include "game/locations/Fwd.h"

// The one location switch in progress: whether one runs, the names of the location being left and of the one
// being entered, the target, and the provider the location phases ask for their transition effects. A switch runs
// from BeginSwitch until the location-enter phase ends it (EndSwitch) or it is reset. Created and deleted by the
// location manager. Main thread only.
class CLocationSwitchController : public Singleton<CLocationSwitchController, SingletonBehavior::DoNotSelfDestroy>
{
  public:
    ~CLocationSwitchController() override;

    /// False while a switch runs; otherwise records the switch from the current location to `target` (null: to
    /// none) and posts 25:3.
    bool BeginSwitch(const CLocationPtr& target);
    /// The location-enter phase's end of a switch: switching stops, the target leaves the loading controller's
    /// loaded list and is released, and 25:4 is posted, then a kept request as 25:0. Nothing when no switch runs.
    void EndSwitch();
    /// Forgets the switch (switching, names, target, a kept request); the loading controller is not touched.
    void Reset();
    /// Keeps a location request (25:0) made during the switch, posted again when the switch ends. False when no
    /// switch runs or one is kept already (the first one stands).
    bool KeepRequestForEnd(Name location);
    bool HasKeptRequest() const
    {
        return m_hasKeptRequest;
    }

    bool IsSwitching() const
    {
        return m_switching;
    }
    /// The target is being loaded or waits to be.
    bool IsTargetLocationPending() const;
    /// True without a target; otherwise whether its library has loaded.
    bool IsTargetLocationLoaded() const;

    Name GetFromName() const
    {
        return m_from;
    }
    Name GetToName() const
    {
        return m_to;
    }
    const CLocationPtr& GetTarget() const
    {
        return m_target;
    }

    /// Not owned; null: none.
    void SetProvider(ILocationTransitionEffectProvider* provider)
    {
        m_provider = provider;
    }
    ILocationTransitionEffectProvider* GetProvider() const
    {
        return m_provider;
    }

  private:
    friend class Singleton<CLocationSwitchController, SingletonBehavior::DoNotSelfDestroy>;
    CLocationSwitchController();

    bool m_switching = false;
    Name m_from;
    Name m_to;
    CLocationPtr m_target;
    bool m_hasKeptRequest = false;
    Name m_keptRequest;
    ILocationTransitionEffectProvider* m_provider = nullptr; // not owned
};

/// Ends any switch without finishing it and unloads every location loaded or loading for one; for leaving the
/// running game for the main menu.
void ResetLocationSwitching();
