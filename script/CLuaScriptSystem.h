#pragma once

#include "script/CScriptSystem.h"

#include <cstdint>

// The script system on one Lua 5.2 state with luabind. Instance() creates it and opens the state at once;
// DestroyInstance() closes it. Main thread only.
class CLuaScriptSystem : public SingletonBack<CScriptSystem>
{
  public:
    static CLuaScriptSystem* Instance();
    /// The instance, or null; never creates one.
    static CLuaScriptSystem* InstancePointer();
    static void DestroyInstance();

    ~CLuaScriptSystem() override;

    /// Opens the state (the singleton's initialisation).
    void Initialize() override;
    void Open() override;
    /// While a call into the state runs, the reset waits for the outermost call to return, as RequestReset.
    /// While the listeners are told of a closing state, a reset is that close: it does nothing.
    void Reset() override;
    void RegisterFunction(const ScriptFunctionEntry& entry) override;
    bool ExecuteScript(ResourceName name) override;
    void RequestReset() override;

    bool IsResetPending() const
    {
        return m_resetPending;
    }
    /// The state, from the start of Open on (the module registrations use it); null when closed.
    lua_State* GetLuaState() const
    {
        return m_luaState;
    }
    /// Counts the states opened: a new state has a new number, while its address may be an earlier state's.
    uint64_t GetStateGeneration() const
    {
        return m_stateGeneration;
    }

    /// The message handler of every protected call made through luabind: logs the error with where it was
    /// raised ("short_src:line (namewhat name) message") at level 4 on "script.system.lua" and returns that text.
    static int LuaErrorHandler(lua_State* state);

  private:
    friend class SingletonFront<CScriptSystem, CLuaScriptSystem, SingletonBehavior::DoNotSelfDestroy>;
    CLuaScriptSystem();

    /// Tells the listeners, turns tracing off and closes the state.
    void Close();
    static void ApplyPendingReset();

    lua_State* m_luaState = nullptr; // owned; null when closed
    bool m_resetPending = false;
    bool m_closing = false; // while the listeners are told of the closing state
    uint64_t m_stateGeneration = 0;
};
