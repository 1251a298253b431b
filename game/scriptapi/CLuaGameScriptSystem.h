#pragma once

#include "core/Singleton.h"
#include "scene/CLocationManagerListener.h"

// Registers the game's script modules on the script system's state (cursors, the interface, the game and the main
// menu, the game inventory, the profile list) and, as a listener of the locations, collects the state's garbage
// in full whenever the scene is replaced between two locations. The game application creates it after the script
// system and deletes it before the script system goes; failing that, it goes at process exit. Main thread only.
class CLuaGameScriptSystem : public Singleton<CLuaGameScriptSystem, SingletonBehavior::SelfDestroy>,
                             public CLocationManagerListener
{
  public:
    /// Leaves the location listeners.
    ~CLuaGameScriptSystem() override;
    /// Joins the location listeners, then registers the modules in their order.
    void Initialize() override;

    /// A full collection of the script state; the collector runs on by itself afterwards.
    void OnSceneReset() override;

  private:
    friend class Singleton<CLuaGameScriptSystem, SingletonBehavior::SelfDestroy>;
    CLuaGameScriptSystem() = default;

    bool m_listening = false;
};
