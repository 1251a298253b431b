// Chunk loading for scripts: text chunks only, no native libraries. A precompiled chunk is refused on every path
// (malformed bytecode can crash Lua 5.2's loader, and a crafted one can do anything), and require finds Lua files
// only. The loaders are our own functions rather than wrappers around the runtime's: a wrapper would keep the
// original in an upvalue, where the debug library reaches it.
// No C++ object with a destructor lives in these frames: the runtime leaves them by longjmp on errors.
#include "script/LuaRuntime.h"

#include <lua.hpp>

namespace
{

constexpr const char* kTextMode = "t";

// load(chunk [, chunkname [, mode [, env]]]): the slots of its arguments, and the slot that keeps the piece a
// reader function returned alive while the runtime reads it.
constexpr int kChunkSlot = 1;
constexpr int kModeSlot = 3;
constexpr int kEnvSlot = 4;
constexpr int kPieceSlot = 5;

/// The function on top, or nil and the message on top: load's results. `envSlot` (0 for none) becomes the
/// function's first upvalue, its _ENV.
int LoadResults(lua_State* state, int status, int envSlot)
{
    if (status != LUA_OK)
    {
        lua_pushnil(state);
        lua_insert(state, -2);
        return 2;
    }
    if (envSlot != 0)
    {
        lua_pushvalue(state, envSlot);
        if (!lua_setupvalue(state, -2, 1))
            lua_pop(state, 1); // a chunk without upvalues
    }
    return 1;
}

/// Reads a chunk from the function in slot 1, one returned string at a time; nil or an empty string ends it.
const char* ReadPieces(lua_State* state, void*, size_t* size)
{
    luaL_checkstack(state, 2, "too many nested functions");
    lua_pushvalue(state, kChunkSlot);
    lua_call(state, 0, 1);
    if (lua_isnil(state, -1))
    {
        lua_pop(state, 1);
        *size = 0;
        return nullptr;
    }
    if (!lua_isstring(state, -1))
        luaL_error(state, "reader function must return a string");
    lua_replace(state, kPieceSlot);
    return lua_tolstring(state, kPieceSlot, size);
}

/// load and loadstring. The mode argument is checked but text is the only mode.
int TextLoad(lua_State* state)
{
    const int envSlot = lua_isnone(state, kEnvSlot) ? 0 : kEnvSlot;
    luaL_optstring(state, kModeSlot, kTextMode);
    size_t length = 0;
    const char* text = lua_tolstring(state, kChunkSlot, &length);
    int status;
    if (text)
    {
        const char* chunkName = luaL_optstring(state, 2, text);
        status = luaL_loadbufferx(state, text, length, chunkName, kTextMode);
    }
    else
    {
        const char* chunkName = luaL_optstring(state, 2, "=(load)");
        luaL_checktype(state, kChunkSlot, LUA_TFUNCTION);
        lua_settop(state, kPieceSlot);
        status = lua_load(state, &ReadPieces, nullptr, chunkName, kTextMode);
    }
    return LoadResults(state, status, envSlot);
}

/// loadfile([filename [, mode [, env]]]); no file name reads standard input, as the runtime's does.
int TextLoadFile(lua_State* state)
{
    const char* fileName = luaL_optstring(state, 1, nullptr);
    luaL_optstring(state, 2, kTextMode);
    const int envSlot = lua_isnone(state, 3) ? 0 : 3;
    return LoadResults(state, luaL_loadfilex(state, fileName, kTextMode), envSlot);
}

/// dofile([filename]): runs the file's chunk with the caller's errors and returns its results.
int TextDoFile(lua_State* state)
{
    const char* fileName = luaL_optstring(state, 1, nullptr);
    lua_settop(state, 1);
    if (luaL_loadfilex(state, fileName, kTextMode) != LUA_OK)
        return lua_error(state);
    lua_call(state, 0, LUA_MULTRET);
    return lua_gettop(state) - 1;
}

/// require's searcher for Lua files along package.path. Upvalue 1: the package table; upvalue 2: the runtime's
/// searchpath. Returns the loader and the file name, or the text of the files tried.
int TextFileSearcher(lua_State* state)
{
    const char* name = luaL_checkstring(state, 1);
    lua_settop(state, 1);
    lua_pushvalue(state, lua_upvalueindex(2));
    lua_pushvalue(state, 1);
    lua_getfield(state, lua_upvalueindex(1), "path");
    if (!lua_isstring(state, -1))
        return luaL_error(state, "'package.path' must be a string");
    lua_call(state, 2, 2);
    if (lua_isnil(state, -2))
        return 1;
    lua_pop(state, 1);
    const char* fileName = lua_tostring(state, 2);
    if (luaL_loadfilex(state, fileName, kTextMode) != LUA_OK)
        return luaL_error(state, "error loading module '%s' from file '%s':\n\t%s", name, fileName,
                          lua_tostring(state, -1));
    lua_insert(state, 2);
    return 2;
}

void SetGlobalIfPresent(lua_State* state, const char* name, lua_CFunction function)
{
    lua_getglobal(state, name);
    const bool present = !lua_isnil(state, -1);
    lua_pop(state, 1);
    if (!present)
        return;
    lua_pushcfunction(state, function);
    lua_setglobal(state, name);
}

/// The package library keeps its preload searcher and a text-only file searcher; the searchers of native
/// libraries and package.loadlib go.
void RestrictPackage(lua_State* state)
{
    lua_getglobal(state, LUA_LOADLIBNAME);
    if (!lua_istable(state, -1))
    {
        lua_pop(state, 1);
        return;
    }
    lua_pushnil(state);
    lua_setfield(state, -2, "loadlib");

    lua_getfield(state, -1, "searchers"); // package.loaders, where the runtime keeps it too, is the same table
    lua_getfield(state, -2, "searchpath");
    if (!lua_istable(state, -2) || !lua_isfunction(state, -1))
    {
        lua_pop(state, 3);
        return;
    }
    lua_pushvalue(state, -3);
    lua_insert(state, -2);
    lua_pushcclosure(state, &TextFileSearcher, 2);
    lua_rawseti(state, -2, 2);
    // Clear from the end: a sequence stays a sequence.
    for (int slot = static_cast<int>(lua_rawlen(state, -1)); slot > 2; --slot)
    {
        lua_pushnil(state);
        lua_rawseti(state, -2, slot);
    }
    lua_pop(state, 2);
}

} // namespace

namespace LuaBinding
{

int LoadTextChunk(lua_State* state, const char* data, size_t size, const char* chunkName)
{
    return luaL_loadbufferx(state, data ? data : "", data ? size : 0, chunkName, kTextMode);
}

void RestrictChunkLoaders(lua_State* state)
{
    SetGlobalIfPresent(state, "load", &TextLoad);
    SetGlobalIfPresent(state, "loadstring", &TextLoad); // Lua 5.1's name, kept by the runtime's compatibility
    SetGlobalIfPresent(state, "loadfile", &TextLoadFile);
    SetGlobalIfPresent(state, "dofile", &TextDoFile);
    RestrictPackage(state);
}

} // namespace LuaBinding
