#pragma once

// The part of the binding-support module that needs no luabind headers (implemented in LuaBindingSupport.cpp,
// the chunk loading in LuaChunkLoading.cpp): making states, opening luabind on them with the garbage-collection
// trace hook, counting calls into them, and loading text chunks. For the script system and any unit that only
// runs chunks; binding units include script/LuaBindingSupport.h. Main thread only.

#include <cstddef>

struct lua_State;

namespace LuaBinding
{

// ---------------------------------------------------------------------------------------------------------------
// States.

/// A new state (null when the runtime cannot make one) whose userdata payloads are aligned for luabind: its
/// instances hold 16-byte aligned storage, where Lua 5.2 aligns userdata on 8 bytes only. A panic (an error
/// outside any protected call) is logged at level 5 on "script.system.lua" before the runtime aborts.
lua_State* NewState();

/// Opens luabind on the state with its class-information functions (class_info, class_names), puts the trace
/// hook in front of the shared instance finalizer, makes the metamethods of luabind's instances and classes turn
/// C++ exceptions into script errors (operators included), and makes `messageHandler` the handler of luabind's
/// protected calls (process-wide). False with a level 5 line on "script.system.lua" when luabind fails to open.
bool OpenBindingLayer(lua_State* state, int (*messageHandler)(lua_State*));

// ---------------------------------------------------------------------------------------------------------------
// Calls into a state.

/// Counts the calls into Lua that are running. The outermost one's return runs the hook (the script system
/// applies a reset asked for meanwhile). Every call into a state goes through a scope: the contained calls of
/// LuaBindingSupport.h and the script system's chunk runs open one themselves.
class CallScope
{
  public:
    CallScope();
    ~CallScope();
    CallScope(const CallScope&) = delete;
    CallScope& operator=(const CallScope&) = delete;

    /// How many scopes are open.
    static int Depth();
    /// Runs after the outermost scope has closed; null for none.
    static void SetOutermostReturnHook(void (*hook)());
};

// ---------------------------------------------------------------------------------------------------------------
// Garbage-collection trace.

/// Told the class name of every bound instance the runtime finalizes, before the instance's __finalize.
class GcTraceCallback
{
  public:
    virtual ~GcTraceCallback() = default;
    virtual void OnCollect(const char* className) = 0;
};

/// The process-wide trace callback (not owned); null turns tracing off.
void SetGcTraceCallback(GcTraceCallback* callback);
GcTraceCallback* GetGcTraceCallback();

/// Puts the trace in front of the __gc of the instance metatable that luabind shares between all bound
/// instances of `state`; the original __gc still runs after it. OpenBindingLayer does this; false when luabind
/// is not open on the state. A second install does nothing.
bool InstallGcTraceHook(lua_State* state);

// ---------------------------------------------------------------------------------------------------------------
// Chunk loading.

/// Loads `size` bytes as a text chunk named `chunkName` (luaL_loadbufferx in mode "t"): a precompiled chunk is
/// refused, since malformed bytecode can crash the runtime. The runtime's status; the function or the message is
/// on the stack.
int LoadTextChunk(lua_State* state, const char* data, size_t size, const char* chunkName);

/// Makes every loader of the base and package libraries take text chunks only: load, loadstring, loadfile,
/// dofile and require's file searcher. Removes native loading: package.loadlib and require's searchers of native
/// libraries. For a state with those libraries open.
void RestrictChunkLoaders(lua_State* state);

} // namespace LuaBinding
