#pragma once

#include "core/Singleton.h"

// The game's two raw script globals, "PlaySound" and "GetMousePosition", registered on the script system's state
// when the instance is made. The game application creates it after the framework script system and deletes it at
// shut-down. The functions stay as long as the state. Main thread only.
class CGameScriptSystem : public Singleton<CGameScriptSystem, SingletonBehavior::DoNotSelfDestroy>
{
  public:
    ~CGameScriptSystem() override = default;
    /// Registers "PlaySound", then "GetMousePosition".
    void Initialize() override;

  private:
    friend class Singleton<CGameScriptSystem, SingletonBehavior::DoNotSelfDestroy>;
    CGameScriptSystem() = default;
};
