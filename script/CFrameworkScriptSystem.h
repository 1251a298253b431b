#pragma once

#include "core/Singleton.h"

// Registers the framework functions as script globals when it is created: RandomSeed, RandomInt, RandomFloat,
// ActivateLocation, DeactivateLocation, DisableUI, EnableUI, HideUI, ShowUI and TranslateString. They are plain
// native functions that read their arguments themselves and never raise script errors: a missing or unfitting
// argument counts as 0, the empty name or nil. They live in the script state, so a reset of the script system
// removes them (the singleton does not register again). Created by the game application after the script
// system; deleted by its owner. Main thread only.
class CFrameworkScriptSystem : public Singleton<CFrameworkScriptSystem, SingletonBehavior::DoNotSelfDestroy>
{
  public:
    ~CFrameworkScriptSystem() override = default;

    /// The singleton's initialisation: registers the functions through the script system, in the order above.
    void Initialize() override
    {
        RegisterFunctions();
    }
    virtual void RegisterFunctions();

  private:
    friend class Singleton<CFrameworkScriptSystem, SingletonBehavior::DoNotSelfDestroy>;
    CFrameworkScriptSystem() = default;
};
