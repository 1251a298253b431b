#pragma once

#include "core/Singleton.h"
#include "core/StringEdict.h"
#include "game/locations/Fwd.h"

// Knows which location is current and which one the game starts in, and turns the location events into location
// switches: a request (25:0) queues the target's loading and begins a switch, the end of the loading phase (25:2)
// makes the target current. Created and deleted by the location manager (the command line may create it earlier,
// to hand over its start location). Main thread only.
class CLocationController : public Singleton<CLocationController, SingletonBehavior::DoNotSelfDestroy>
{
  public:
    ~CLocationController() override;

    /// Event 25:0: queues the named location (null for an empty or undescribed name) and begins a switch to it,
    /// unless the location may not be entered just now (CLocationManager::MayEnterLocation): false, doing nothing.
    /// While a switch runs: once its target is current (it is being entered), the first request is kept for the
    /// switch's end; before that, false, doing nothing.
    bool ActivateLocation(Name name);
    /// Event 25:1: the current location is left with none current, when `name` is empty or names it. False while
    /// a switch is running or when it names another location.
    bool DeactivateLocation(Name name);
    /// Event 25:2: the current location (if any) is deactivated, the scene reset, and `location` (if any) made
    /// current and activated; it stays current even when its activation fails.
    void SetCurrentLocation(const CLocationPtr& location);

    const CLocationPtr& GetCurrentLocation() const
    {
        return m_current;
    }
    /// The current location's name, or the empty name.
    Name GetCurrentLocationName() const;
    bool HasCurrentLocation() const
    {
        return m_current != nullptr;
    }

    /// The start location remembered by the player's profile.
    void SetStartLocation(Name name);
    /// The start location given on the command line; it wins over the profile's while it is described.
    void SetStartLocationOverride(Name name);
    /// The override when it is described, else the profile's when it is, else the empty name; true when there is one.
    bool ResolveStartLocation();
    /// Resolves the start location and asks for it (as event 25:0 would); false when no switch began.
    bool ActivateStartLocation();

    Name GetStartLocation() const
    {
        return m_start;
    }
    Name GetProfileStartLocation() const
    {
        return m_profileStart;
    }
    Name GetStartLocationOverride() const
    {
        return m_overrideStart;
    }

  private:
    friend class Singleton<CLocationController, SingletonBehavior::DoNotSelfDestroy>;
    CLocationController();

    CLocationPtr m_current;
    Name m_profileStart;
    Name m_overrideStart;
    Name m_start;
};

/// Asks for the current location again (event 25:0 with its name): its scene is saved and loaded anew.
void ReloadCurrentLocation();
