#include "script/LuaBindingSupport.h"

#include "core/Log.h"
#include "script/LuaText.h"

#include <luabind/class_info.hpp>
#include <luabind/detail/class_registry.hpp>
#include <luabind/detail/object_rep.hpp>
#include <luabind/exception_handler.hpp>

#include <lua.hpp>

#include <cstdlib>
#include <string>

namespace LuaBinding
{

namespace
{

int s_callDepth = 0;
void (*s_outermostReturnHook)() = nullptr;
GcTraceCallback* s_traceCallback = nullptr;

// The __gc of the shared instance metatable: the trace line, then luabind's own finalizer (upvalue 1).
// No C++ object with a destructor lives in this frame: lua_call may leave it by longjmp.
int TracedGc(lua_State* state)
{
    if (GcTraceCallback* callback = s_traceCallback)
    {
        const luabind::detail::object_rep* instance = luabind::detail::get_instance(state, 1);
        const char* name = instance && instance->crep() ? instance->crep()->name() : nullptr;
        callback->OnCollect(name ? name : "");
    }
    lua_pushvalue(state, lua_upvalueindex(1));
    lua_pushvalue(state, 1);
    lua_call(state, 1, 0);
    return 0;
}

// load(chunk [, chunkname [, mode [, env]]]) and loadfile([filename [, mode [, env]]]) with the mode forced to
// text: the original function (upvalue 1) runs with the same arguments otherwise; `modeIndex` is upvalue 2.
int TextOnlyLoader(lua_State* state)
{
    const int modeIndex = static_cast<int>(lua_tointeger(state, lua_upvalueindex(2)));
    if (lua_gettop(state) < modeIndex)
        lua_settop(state, modeIndex);
    lua_pushliteral(state, "t");
    lua_replace(state, modeIndex);
    lua_pushvalue(state, lua_upvalueindex(1));
    lua_insert(state, 1);
    lua_call(state, lua_gettop(state) - 1, LUA_MULTRET);
    return lua_gettop(state);
}

int TextOnlyDoFile(lua_State* state)
{
    const char* fileName = luaL_optstring(state, 1, nullptr);
    lua_settop(state, 1);
    if (luaL_loadfilex(state, fileName, "t") != LUA_OK)
        return lua_error(state);
    lua_call(state, 0, LUA_MULTRET);
    return lua_gettop(state) - 1;
}

void WrapLoader(lua_State* state, const char* name, int modeIndex)
{
    lua_getglobal(state, name);
    if (!lua_isfunction(state, -1))
    {
        lua_pop(state, 1);
        return;
    }
    lua_pushinteger(state, modeIndex);
    lua_pushcclosure(state, &TextOnlyLoader, 2);
    lua_setglobal(state, name);
}

// The runtime puts a userdata's payload a fixed header size after the start of its block. Blocks start
// s_blockShift bytes past malloc's 16-byte alignment so that every payload lands on 16 bytes.
constexpr size_t kPayloadAlignment = 16;
size_t s_blockShift = 0;

void* ShiftedAllocate(void*, void* block, size_t, size_t size)
{
    char* base = block ? static_cast<char*>(block) - s_blockShift : nullptr;
    if (size == 0)
    {
        std::free(base);
        return nullptr;
    }
    char* moved = static_cast<char*>(std::realloc(base, size + s_blockShift));
    return moved ? moved + s_blockShift : nullptr;
}

// Finds the header size once, from where a userdata's payload lands in its block.
void* RecordingAllocate(void* lastBlock, void* block, size_t, size_t size)
{
    if (size == 0)
    {
        std::free(block);
        return nullptr;
    }
    void* moved = std::realloc(block, size);
    *static_cast<void**>(lastBlock) = moved;
    return moved;
}

size_t FindBlockShift()
{
    void* lastBlock = nullptr;
    lua_State* probe = lua_newstate(&RecordingAllocate, &lastBlock);
    if (!probe)
        return 0;
    const char* payload = static_cast<const char*>(lua_newuserdata(probe, 1));
    const size_t header = static_cast<size_t>(payload - static_cast<const char*>(lastBlock));
    lua_close(probe);
    return (kPayloadAlignment - header % kPayloadAlignment) % kPayloadAlignment;
}

// Without this, luabind reports the exception as "std::runtime_error: '<message>'".
void PushScriptError(lua_State* state, const ScriptError& error)
{
    lua_pushstring(state, error.what());
}

int Panic(lua_State* state)
{
    const char* message = lua_tostring(state, -1);
    LogPrint(LOG_FATAL, "script.system.lua", "Unprotected script error: %s", message ? message : "(no message)");
    return 0; // the runtime aborts
}

} // namespace

lua_State* NewState()
{
    static const size_t shift = FindBlockShift();
    s_blockShift = shift;
    static const bool handlerRegistered = [] {
        luabind::register_exception_handler<ScriptError>(&PushScriptError);
        return true;
    }();
    (void)handlerRegistered;
    lua_State* state = lua_newstate(&ShiftedAllocate, nullptr);
    if (state)
        lua_atpanic(state, &Panic);
    return state;
}

bool OpenBindingLayer(lua_State* state, int (*messageHandler)(lua_State*))
{
    try
    {
        luabind::open(state);
        luabind::bind_class_info(state);
    }
    catch (const std::exception& error)
    {
        LogPrint(LOG_FATAL, "script.system.lua", "Failed to open the binding layer: %s", error.what());
        return false;
    }
    InstallGcTraceHook(state);
    luabind::set_pcall_callback(messageHandler);
    return true;
}

void RaiseScriptError(const char* message)
{
    throw ScriptError(message ? message : "");
}

CallScope::CallScope()
{
    ++s_callDepth;
}

CallScope::~CallScope()
{
    if (--s_callDepth == 0 && s_outermostReturnHook)
        s_outermostReturnHook();
}

int CallScope::Depth()
{
    return s_callDepth;
}

void CallScope::SetOutermostReturnHook(void (*hook)())
{
    s_outermostReturnHook = hook;
}

bool ContainedCall(lua_State* state, const char* what, const CallBody& call, const ResultTaker& take)
{
    CallScope scope;
    const char* name = what ? what : "";
    if (!state)
    {
        LogPrint(LOG_ERROR, "script", "'%s' error: %s", name, "no script state");
        return false;
    }
    const int top = lua_gettop(state);
    std::string message;
    try
    {
        const luabind::object result = call();
        if (!take || take(result))
            return true;
        message = std::string("unexpected ") + lua_typename(state, luabind::type(result)) + " result";
    }
    catch (const luabind::error& error)
    {
        // The message is on top of the stack of the thread that failed.
        lua_State* failed = error.state() ? error.state() : state;
        message = LuaText::ErrorMessage(failed, -1);
        if (failed != state)
            lua_pop(failed, 1);
    }
    catch (const luabind::cast_failed& error)
    {
        message = std::string("result does not convert to ") + error.info().name();
    }
    catch (const std::exception& error)
    {
        message = error.what();
    }
    LogPrint(LOG_ERROR, "script", "'%s' error: %s", name, message.c_str());
    lua_settop(state, top);
    return false;
}

lua_State* ScriptSelfState(const luabind::wrap_base& self)
{
    const luabind::weak_ref& ref = luabind::detail::wrap_access::ref(self);
    lua_State* state = ref.state();
    if (!state)
        return nullptr;
    ref.get(state);
    const bool alive = !lua_isnil(state, -1);
    lua_pop(state, 1);
    return alive ? state : nullptr;
}

void SetGcTraceCallback(GcTraceCallback* callback)
{
    s_traceCallback = callback;
}

GcTraceCallback* GetGcTraceCallback()
{
    return s_traceCallback;
}

bool InstallGcTraceHook(lua_State* state)
{
    const luabind::detail::class_registry* registry = luabind::detail::class_registry::get_registry(state);
    if (!registry)
        return false;
    lua_rawgeti(state, LUA_REGISTRYINDEX, registry->cpp_instance());
    if (!lua_istable(state, -1))
    {
        lua_pop(state, 1);
        return false;
    }
    lua_getfield(state, -1, "__gc");
    if (!lua_iscfunction(state, -1) || lua_tocfunction(state, -1) == &TracedGc)
    {
        const bool installed = lua_tocfunction(state, -1) == &TracedGc;
        lua_pop(state, 2);
        return installed;
    }
    lua_pushcclosure(state, &TracedGc, 1);
    lua_setfield(state, -2, "__gc");
    lua_pop(state, 1);
    return true;
}

int LoadTextChunk(lua_State* state, const char* data, size_t size, const char* chunkName)
{
    return luaL_loadbufferx(state, data ? data : "", data ? size : 0, chunkName, "t");
}

void RestrictChunkLoaders(lua_State* state)
{
    WrapLoader(state, "load", 3);
    WrapLoader(state, "loadfile", 2);
    lua_getglobal(state, "dofile");
    const bool hasDoFile = lua_isfunction(state, -1);
    lua_pop(state, 1);
    if (hasDoFile)
    {
        lua_pushcfunction(state, &TextOnlyDoFile);
        lua_setglobal(state, "dofile");
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Constructors scripts can call by hand.

namespace
{

int NoConstructor(lua_State* state)
{
    lua_pushliteral(state, "This class has no constructor: its objects come from functions");
    return lua_error(state);
}

bool IsOrDerives(const luabind::detail::class_rep* rep, const luabind::detail::class_rep* target)
{
    if (rep == target)
        return true;
    for (const luabind::detail::class_rep* base : rep->bases())
        if (IsOrDerives(base, target))
            return true;
    return false;
}

/// Upvalues: the class's own constructor, the class id, the class (light userdata). Argument 1: the object being
/// built.
int GuardedConstructor(lua_State* state)
{
    const luabind::detail::object_rep* object = luabind::detail::get_instance(state, 1);
    if (!object)
    {
        lua_pushliteral(state, "Attempt to initialise a value that is not a script object");
        return lua_error(state);
    }
    const auto* target = static_cast<const luabind::detail::class_rep*>(lua_touserdata(state, lua_upvalueindex(3)));
    if (!object->crep() || !IsOrDerives(object->crep(), target))
    {
        lua_pushliteral(state, "Attempt to initialise an object of another class");
        return lua_error(state);
    }
    const auto id = static_cast<luabind::detail::class_id>(lua_tointeger(state, lua_upvalueindex(2)));
    if (object->get_instance(id).first)
    {
        lua_pushliteral(state, "Attempt to initialise an object that is built already");
        return lua_error(state);
    }
    lua_pushvalue(state, lua_upvalueindex(1));
    lua_insert(state, 1);
    lua_call(state, lua_gettop(state) - 1, LUA_MULTRET);
    return lua_gettop(state);
}

/// Wraps the "__init" of the table on top of the stack.
void GuardIn(lua_State* state, luabind::detail::class_rep* rep, luabind::detail::class_id id)
{
    lua_pushliteral(state, "__init");
    lua_rawget(state, -2);
    if (lua_isnil(state, -1) || lua_tocfunction(state, -1) == &GuardedConstructor)
    {
        lua_pop(state, 1);
        return;
    }
    lua_pushinteger(state, static_cast<lua_Integer>(id));
    lua_pushlightuserdata(state, rep); // the class lives as long as the state
    lua_pushcclosure(state, &GuardedConstructor, 3);
    lua_pushliteral(state, "__init");
    lua_insert(state, -2);
    lua_rawset(state, -3);
}

luabind::detail::class_rep* FindClass(lua_State* state, const std::type_info& type)
{
    const luabind::detail::class_registry* registry = luabind::detail::class_registry::get_registry(state);
    return registry ? registry->find_class(luabind::type_id(type)) : nullptr;
}

} // namespace

void GuardConstructors(lua_State* state, const std::type_info& type, luabind::detail::class_id id)
{
    luabind::detail::class_rep* rep = FindClass(state, type);
    if (!rep)
        return;
    // Construction reads the class table; a script reaches the constructor through the class's static table.
    rep->get_table(state);
    GuardIn(state, rep, id);
    lua_pop(state, 1);
    rep->get_default_table(state);
    GuardIn(state, rep, id);
    lua_pop(state, 1);
}

void RemoveConstructors(lua_State* state, const std::type_info& type)
{
    luabind::detail::class_rep* rep = FindClass(state, type);
    if (!rep)
        return;
    rep->get_table(state);
    lua_pushliteral(state, "__init");
    lua_pushcfunction(state, &NoConstructor);
    lua_rawset(state, -3);
    lua_pop(state, 1);
}

} // namespace LuaBinding
