#pragma once

#include "core/Singleton.h"

#include <vector>

// Something that advances by a fixed time step each game update tick.
class CUpdateUnit
{
  public:
    virtual ~CUpdateUnit() = default;
    /// `dt` in seconds.
    virtual void Update(float dt) = 0;
};

// The units the game update service advances, in registration order. Main thread only.
class CUpdateManager : public Singleton<CUpdateManager, SingletonBehavior::DoNotSelfDestroy>
{
  public:
    /// False for null; a unit already registered stays in its place.
    bool RegisterUpdateUnit(CUpdateUnit* unit);
    /// False for null; true whether or not the unit was registered.
    bool UnregisterUpdateUnit(CUpdateUnit* unit);
    /// Every unit in order. A unit added during the pass is updated in the same pass; a unit removed
    /// during it is not updated afterwards, and the units behind it are still updated once each.
    void UpdateAll(float dt);

    const std::vector<CUpdateUnit*>& GetUnits() const
    {
        return m_units;
    }

  private:
    friend class Singleton<CUpdateManager, SingletonBehavior::DoNotSelfDestroy>;
    CUpdateManager() = default;

    std::vector<CUpdateUnit*> m_units; // not owned
    size_t m_next = 0;                 // index of the next unit of the pass under way
};
