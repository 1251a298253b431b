#pragma once

#include "core/ParamFwd.h"
#include "core/Singleton.h"
#include "core/StringEdict.h"

#include <map>
#include <memory>

class CLocationTransitionEffect;

// Turns an effect name into a configured effect: the factory type of that name, given the values of the settings
// section "effect/transition/<name>", made once and kept for every later switch that names it. A switch whose
// steps name the same effect so shows one object throughout. Main thread only.
class CLocationTransitionEffectManager
    : public Singleton<CLocationTransitionEffectManager, SingletonBehavior::SelfDestroy>
{
  public:
    /// Deletes the effects it made.
    ~CLocationTransitionEffectManager() override;
    /// Enters "blackout" in the factory.
    void Initialize() override;

    /// The effect of that name, owned by the manager; null for the empty name, "none" and a name that is no
    /// effect type (nothing is kept for those).
    CLocationTransitionEffect* CreateEffect(Name name);
    /// The kept effect of that name, or null; makes none.
    CLocationTransitionEffect* FindEffect(Name name) const;

  private:
    friend class Singleton<CLocationTransitionEffectManager, SingletonBehavior::SelfDestroy>;
    CLocationTransitionEffectManager() = default;

    std::map<Name, std::unique_ptr<CLocationTransitionEffect>> m_effects;
};

/// Fills `params` with the values of the merged settings section "effect/transition/<name>" (replacing entries of
/// the same names); false, leaving it, when there is no such section.
bool ReadTransitionSettings(Name name, ParamMap& params);
