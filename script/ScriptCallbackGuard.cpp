#include "script/ScriptCallbackGuard.h"

#include "core/Log.h"
#include "script/LuaRuntime.h"

#include <lua.hpp>

namespace ScriptCallbackGuard
{
namespace
{

// The registry key of the refused set: functions and qualified names as keys, true as values.
char s_refusedKey = 0;

/// Pushes the refused set, made on first use.
void PushRefused(lua_State* state)
{
    lua_rawgetp(state, LUA_REGISTRYINDEX, &s_refusedKey);
    if (lua_istable(state, -1))
        return;
    lua_pop(state, 1);
    lua_newtable(state);
    lua_pushvalue(state, -1);
    lua_rawsetp(state, LUA_REGISTRYINDEX, &s_refusedKey);
}

/// Marks the value at `index` refused in the set at `set`.
void Mark(lua_State* state, int set, int index)
{
    set = lua_absindex(state, set);
    lua_pushvalue(state, index);
    lua_pushboolean(state, 1);
    lua_rawset(state, set);
}

void MarkName(lua_State* state, const std::string& name)
{
    lua_pushlstring(state, name.data(), name.size());
    lua_pushboolean(state, 1);
    lua_rawset(state, -3);
}

/// Walks the table on top of the stack (the set below it, the visited set below that): every function is marked,
/// tables are walked down to `depth` more levels.
void Walk(lua_State* state, int depth)
{
    const int table = lua_gettop(state);
    const int set = table - 1;
    const int visited = table - 2;
    lua_pushvalue(state, table);
    lua_rawget(state, visited);
    const bool seen = lua_toboolean(state, -1) != 0;
    lua_pop(state, 1);
    if (seen)
        return;
    lua_pushvalue(state, table);
    lua_pushboolean(state, 1);
    lua_rawset(state, visited);

    lua_pushnil(state);
    while (lua_next(state, table) != 0)
    {
        // Stack: ... key value.
        if (lua_isfunction(state, -1))
            Mark(state, set, -1);
        else if (lua_istable(state, -1) && depth > 0)
        {
            lua_pushvalue(state, visited);
            lua_pushvalue(state, set);
            lua_pushvalue(state, -3);
            Walk(state, depth - 1);
            lua_pop(state, 3);
        }
        lua_pop(state, 1);
    }
}

/// Marks the qualified names ("os.execute") of the functions in the libraries of the globals on top of the stack
/// (the set below them).
void MarkLibraryNames(lua_State* state)
{
    const int globals = lua_gettop(state);
    const int set = globals - 1;
    lua_pushnil(state);
    while (lua_next(state, globals) != 0)
    {
        if (lua_type(state, -2) == LUA_TSTRING && lua_istable(state, -1))
        {
            const std::string library = lua_tostring(state, -2);
            const int table = lua_gettop(state);
            lua_pushnil(state);
            while (lua_next(state, table) != 0)
            {
                if (lua_type(state, -2) == LUA_TSTRING && lua_isfunction(state, -1))
                {
                    lua_pushvalue(state, set);
                    MarkName(state, library + "." + lua_tostring(state, -3));
                    lua_pop(state, 1);
                }
                lua_pop(state, 1);
            }
        }
        lua_pop(state, 1);
    }
}

/// Pushes the global's value (nil when looking it up raised an error); protected, since the globals may have a
/// metatable.
int LookUp(lua_State* state)
{
    lua_getglobal(state, lua_tostring(state, 1));
    return 1;
}

} // namespace

void CollectStandardFunctions(lua_State* state)
{
    if (!state)
        return;
    lua_newtable(state); // visited
    PushRefused(state);
    lua_pushglobaltable(state);
    MarkLibraryNames(state);
    // The globals, their library tables and the tables in those (the package loaders).
    Walk(state, 2);
    lua_pop(state, 3);
}

void CollectLoaders(lua_State* state)
{
    if (!state)
        return;
    PushRefused(state);
    for (const char* name : {"include", "loadscript"})
    {
        lua_pushglobaltable(state);
        lua_pushstring(state, name);
        lua_rawget(state, -2);
        lua_remove(state, -2);
        if (lua_isfunction(state, -1))
            Mark(state, -2, -1);
        lua_pop(state, 1);
    }
    lua_pop(state, 1);
}

bool Refuses(lua_State* state, const std::string& function, const std::string& object)
{
    if (!state || function.empty())
        return false;
    const int top = lua_gettop(state);
    bool refused = false;
    {
        LuaBinding::CallScope scope;
        lua_pushcfunction(state, &LookUp);
        lua_pushlstring(state, function.data(), function.size());
        if (lua_pcall(state, 1, 1, 0) == LUA_OK)
        {
            PushRefused(state);
            lua_pushvalue(state, -2);
            lua_rawget(state, -2);
            refused = lua_toboolean(state, -1) != 0;
            lua_pop(state, 1);
            if (!refused)
            {
                lua_pushlstring(state, function.data(), function.size());
                lua_rawget(state, -2);
                refused = lua_toboolean(state, -1) != 0;
                lua_pop(state, 1);
            }
        }
    }
    lua_settop(state, top);
    if (refused)
        LogPrint(LOG_WARN, "script", "Scene object \"%s\" names \"%s\", a function that loads or runs code: not called",
                 object.c_str(), function.c_str());
    return refused;
}

} // namespace ScriptCallbackGuard
