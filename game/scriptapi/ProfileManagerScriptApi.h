#pragma once

#include "core/Singleton.h"
#include "game/screens/uiProfileController.h"

struct lua_State;

// The script table "ProfileManager": "DisplayCurrentProfileName" (a text object shows the active profile's name),
// "IsProfileRequired" (no profile is active), "Invoke" (opens the profile dialog) and "IsFinished"
// (the dialog opened by "Invoke" has closed again). The game's script system registers it after its other
// modules. Main thread only.
void RegisterProfileManagerScriptApi(lua_State* state);

namespace LuaProfileManager
{

// Follows the dialog that scripts open: a listener of the profile controller from "Invoke" until the dialog
// closes. Never destroyed by the program (tests destroy it between cases).
class Manager : public Singleton<Manager, SingletonBehavior::DoNotSelfDestroy>, public uiProfileControllerListener
{
  public:
    ~Manager() override;

    /// Not finished until the controller reports the dialog closed; the dialog opens unless it is open.
    void Invoke();
    bool IsFinished() const
    {
        return m_finished;
    }

    /// Finished, and no longer a listener.
    void OnClosed() override;

  private:
    friend class Singleton<Manager, SingletonBehavior::DoNotSelfDestroy>;
    Manager() = default;

    bool m_finished = true;
};

} // namespace LuaProfileManager
