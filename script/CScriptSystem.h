#pragma once

#include "core/ListenerContainer.h"
#include "core/Singleton.h"
#include "core/StringEdict.h"

#include <string>

struct lua_State;
/// The runtime's native function type (lua_CFunction): takes the state, returns the number of results.
using ScriptNativeFunction = int (*)(lua_State* state);

class CLuaScriptSystem;
class CScriptSystem;

/// A native function to make a script global: RegisterFunction's argument.
struct ScriptFunctionEntry
{
    std::string name;
    ScriptNativeFunction function = nullptr;
};

// Told before the script state closes (a reset or the system's destruction), while it is still open: holders
// of script references (luabind objects, wrapped script objects) drop them here.
class CScriptSystemListener
{
  public:
    virtual ~CScriptSystemListener() = default;
    virtual void OnScriptStateClosing(CScriptSystem& system, lua_State* state) = 0;
};

// The one script state of the program and what can be done with it. CLuaScriptSystem is the implementation;
// Instance() creates it and opens its state. Main thread only.
class CScriptSystem : public SingletonFront<CScriptSystem, CLuaScriptSystem, SingletonBehavior::DoNotSelfDestroy>,
                      public ListenerContainer<CScriptSystemListener>
{
  public:
    /// The script system, created and opened on first use.
    static CScriptSystem* Instance();

    virtual ~CScriptSystem() = default;

    /// Closes any open state and opens a fresh one with the standard libraries, luabind and every module of
    /// the module list.
    virtual void Open() = 0;
    /// Tells the listeners, closes the state and opens a fresh one. Functions registered through
    /// RegisterFunction and the modules of other registrars are gone afterwards.
    virtual void Reset() = 0;
    /// Makes the entry's function the global of its name; ignored for an empty name or a null function.
    virtual void RegisterFunction(const ScriptFunctionEntry& entry) = 0;
    /// Runs the "resource" (raw data) resource of that name as a text chunk; false with a logged reason when it
    /// is missing, not loaded, does not compile or fails.
    virtual bool ExecuteScript(ResourceName name) = 0;
    /// A Reset that runs once the outermost call into the state has returned (scripts ask for it through
    /// system.purge: the state must not close under the running script).
    virtual void RequestReset() = 0;

    /// The open state; null while closed (also while a new state is being filled by the module list).
    lua_State* GetState() const
    {
        return m_state;
    }

  protected:
    CScriptSystem() = default;

    lua_State* m_state = nullptr; // the public handle, set once a state is fully opened
};
