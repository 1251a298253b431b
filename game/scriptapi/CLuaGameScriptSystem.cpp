/*
 * Registers the game's Lua script modules on the shared script state and, once joined to the
 * location listener hub, runs a full garbage collection of that state on each scene reset.
 * m_listening records whether joining succeeded, so the destructor leaves the hub only in that
 * case.
 */
#include "game/scriptapi/CLuaGameScriptSystem.h"

#include "game/scriptapi/GameScriptModules.h"
#include "game/scriptapi/ProfileManagerScriptApi.h"
#include "scene/CGameManagerListenerHub.h"
#include "script/CLuaScriptSystem.h"

#include <lua.hpp>

CLuaGameScriptSystem::~CLuaGameScriptSystem()
{
    if (m_listening)
        CGameManagerListenerHub::RemoveLocationListener(this);
}

void CLuaGameScriptSystem::Initialize()
{
    // The hub is joined before the state is checked, so reset handling is hooked even when no
    // state exists yet; OnSceneReset checks for the state itself.
    m_listening = CGameManagerListenerHub::AddLocationListener(this);
    CLuaScriptSystem* scripts = CLuaScriptSystem::Instance();
    lua_State* state = scripts->GetState();
    if (!state)
        return;
    GameScriptModules::RegisterCursorScriptApi(state);
    GameScriptModules::RegisterInterfaceScriptApi(state);
    GameScriptModules::RegisterGameScriptApi(state);
    GameScriptModules::RegisterMainMenuScriptApi(state);
    GameScriptModules::RegisterGameInventoryScriptApi(state);
    RegisterProfileManagerScriptApi(state);
}

void CLuaGameScriptSystem::OnSceneReset()
{
    CLuaScriptSystem* scripts = CLuaScriptSystem::InstancePointer();
    // A missing script system or state makes the reset a no-op rather than touching Lua.
    lua_State* state = scripts ? scripts->GetState() : nullptr;
    if (!state)
        return;
    lua_gc(state, LUA_GCSTOP, 0);
    lua_gc(state, LUA_GCCOLLECT, 0);
    // Lua 5.2 leaves the collector stopped after a full collection that follows a stop; it must go on running.
    lua_gc(state, LUA_GCRESTART, 0);
}
