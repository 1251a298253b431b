/*
 * Owns the program's one Lua state. Open builds a new state, loads the standard libraries,
 * restricts chunk loaders, opens the binding layer with LuaErrorHandler as its message handler and
 * registers the module list, and only then publishes m_state. Close tells the listeners while the
 * state can still be used, turns off GC tracing and closes it. Reset reopens the state, but while
 * a CallScope is active it only marks the reset as pending. The constructor installs
 * ApplyPendingReset as the hook that runs when the outermost scope ends, so a pending reset
 * happens once the running call has returned.
 */
#include "script/CLuaScriptSystem.h"

#include "core/Log.h"
#include "resources/FileHeader.h"
#include "resources/FileInstance.h"
#include "resources/ResourceAccess.h"
#include "resources/ResourceManager.h"
#include "script/CoreModules.h"
#include "script/LuaRuntime.h"
#include "script/LuaText.h"
#include "script/ScriptCallbackGuard.h"
#include "script/ScriptModules.h"

#include <lua.hpp>

#include <string>

namespace
{

constexpr const char* kChannel = "script.system.lua";

using Front = SingletonFront<CScriptSystem, CLuaScriptSystem, SingletonBehavior::DoNotSelfDestroy>;

} // namespace

namespace Detail
{

// Logs the class of every bound instance the runtime finalizes while tracing is on.
class TraceCallback : public LuaBinding::GcTraceCallback
{
  public:
    // A function-local static gives the program one callback object, built on first use; its
    // address is what the trace switch stores.
    static TraceCallback& Instance()
    {
        static TraceCallback callback;
        return callback;
    }

    void OnCollect(const char* className) override
    {
        LogPrint(LOG_TRACE, kChannel, "++ collected instance of %s ++", className);
    }
};

} // namespace Detail

namespace
{

int TraceGarbageCollection(lua_State* state)
{
    // A truthy first argument installs the callback; false, nil or no argument removes it. Nothing
    // is returned to the script.
    LuaBinding::SetGcTraceCallback(lua_toboolean(state, 1) ? &Detail::TraceCallback::Instance() : nullptr);
    return 0;
}

// The eight libraries of the runtime the engine was written for, and coroutine, which Lua 5.1 kept in base.
void OpenStandardLibraries(lua_State* state)
{
    static const luaL_Reg kLibraries[] = {
        {"_G", luaopen_base},
        {LUA_LOADLIBNAME, luaopen_package},
        {LUA_COLIBNAME, luaopen_coroutine},
        {LUA_TABLIBNAME, luaopen_table},
        {LUA_IOLIBNAME, luaopen_io},
        {LUA_OSLIBNAME, luaopen_os},
        {LUA_STRLIBNAME, luaopen_string},
        {LUA_MATHLIBNAME, luaopen_math},
        {LUA_DBLIBNAME, luaopen_debug},
    };
    for (const luaL_Reg& library : kLibraries)
    {
        // With the last argument set to 1, each library also becomes the global of its name. The
        // pop drops the module copy that requiref leaves on the stack.
        luaL_requiref(state, library.name, library.func, 1);
        lua_pop(state, 1);
    }
}

} // namespace

namespace CoreModules
{

void RegisterTraceGarbageCollection(lua_State* state)
{
    lua_pushcfunction(state, &TraceGarbageCollection);
    lua_setglobal(state, "TraceGarbageCollection");
}

// This registration only switches tracing off and puts nothing in the state, so each newly opened
// state starts untraced.
void RegisterTraceOff(lua_State*)
{
    LuaBinding::SetGcTraceCallback(nullptr);
}

} // namespace CoreModules

CScriptSystem* CScriptSystem::Instance()
{
    return CLuaScriptSystem::Instance();
}

CLuaScriptSystem* CLuaScriptSystem::Instance()
{
    return static_cast<CLuaScriptSystem*>(Front::Instance());
}

CLuaScriptSystem* CLuaScriptSystem::InstancePointer()
{
    return static_cast<CLuaScriptSystem*>(Front::InstancePointer());
}

void CLuaScriptSystem::DestroyInstance()
{
    Front::DestroyInstance();
}

CLuaScriptSystem::CLuaScriptSystem()
{
    // Every outermost CallScope that ends now runs ApplyPendingReset. The destructor clears the
    // hook only after Close, so scopes that listeners open during that close still reach the hook,
    // where m_closing makes it do nothing.
    LuaBinding::CallScope::SetOutermostReturnHook(&CLuaScriptSystem::ApplyPendingReset);
}

CLuaScriptSystem::~CLuaScriptSystem()
{
    Close();
    LuaBinding::CallScope::SetOutermostReturnHook(nullptr);
}

void CLuaScriptSystem::Initialize()
{
    Open();
}

void CLuaScriptSystem::Open()
{
    // Closing first lets Open act as a reopen: listeners hear of the old state before the new one
    // exists.
    Close();
    lua_State* state = LuaBinding::NewState();
    if (!state)
    {
        LogPrint(LOG_FATAL, kChannel, "Failed to create the script state");
        return;
    }
    // m_luaState is set before the state is filled so that module registrations can read it
    // through GetLuaState. m_state stays null until everything has succeeded.
    m_luaState = state;
    // The generation counts every created state, including one that a failed binding layer closes
    // again.
    ++m_stateGeneration;
    OpenStandardLibraries(state);
    LuaBinding::RestrictChunkLoaders(state);
    ScriptCallbackGuard::CollectStandardFunctions(state);
    if (!LuaBinding::OpenBindingLayer(state, &CLuaScriptSystem::LuaErrorHandler))
    {
        // Close tears down the half-built state and notifies the listeners of it; m_state never
        // pointed to it.
        Close();
        return;
    }
    ScriptModules::RegisterAll(state);
    ScriptCallbackGuard::CollectLoaders(state);
    m_state = state;
}

void CLuaScriptSystem::Close()
{
    // An already closed system returns at once, so the destructor after a failed Open does
    // nothing.
    if (!m_luaState)
        return;
    lua_State* state = m_luaState;
    // Listeners may call into the state (tasks exit); a reset they ask for is this close.
    m_closing = true;
    NotifyListeners([this, state](CScriptSystemListener* listener) { listener->OnScriptStateClosing(*this, state); });
    // Clearing the flag discards any reset asked for before or during the close, because the
    // caller is already closing or reopening.
    m_closing = false;
    m_resetPending = false;
    // Closing finalizes every bound instance; those are not traced.
    LuaBinding::SetGcTraceCallback(nullptr);
    // Both handles are cleared before lua_close, so anything the finalizers reach during the close
    // reads null.
    m_state = nullptr;
    m_luaState = nullptr;
    lua_close(state);
}

void CLuaScriptSystem::Reset()
{
    if (m_closing)
        return;
    if (LuaBinding::CallScope::Depth() > 0)
    {
        // Closing the state now would pull it from under the running call.
        m_resetPending = true;
        return;
    }
    m_resetPending = false;
    Open();
}

void CLuaScriptSystem::RequestReset()
{
    m_resetPending = true;
}

void CLuaScriptSystem::ApplyPendingReset()
{
    CLuaScriptSystem* system = InstancePointer();
    // InstancePointer never creates the system, so a scope ending when no instance exists does
    // nothing.
    if (system && system->m_resetPending && !system->m_closing)
        system->Reset();
}

void CLuaScriptSystem::RegisterFunction(const ScriptFunctionEntry& entry)
{
    // A closed state, an empty name or a null function is ignored without a log message.
    if (!m_luaState || entry.name.empty() || !entry.function)
        return;
    // Raw access: a metatable a script put on the globals cannot interfere.
    lua_pushglobaltable(m_luaState);
    // The length-taking push keeps a name containing zero bytes whole.
    lua_pushlstring(m_luaState, entry.name.data(), entry.name.size());
    lua_pushcfunction(m_luaState, entry.function);
    // The stack holds globals at -3, name at -2 and function at -1; rawset pops the pair, and the
    // pop removes the globals table.
    lua_rawset(m_luaState, -3);
    lua_pop(m_luaState, 1);
}

bool CLuaScriptSystem::ExecuteScript(ResourceName name)
{
    ResourceName handle;
    if (!name.Empty())
    {
        const int length = Resources::NormalizeName(name.c_str());
        // A name that normalizes to length 0 leaves the handle empty, so the lookup is skipped and
        // "Resource not found" is logged with the name as requested.
        if (length > 0)
            handle = Resources::InternNormalizedName(length);
    }
    const std::string requested = name.str();

    const Resources::EntityPtr entity =
        handle.Empty() ? Resources::EntityPtr() : Resources::FindByName(Resources::kRawTypeId, handle);
    const boost::intrusive_ptr<Resources::RawHeader> header(Resources::HeaderPartAs<Resources::RawHeader>(entity));
    const boost::intrusive_ptr<Resources::RawInstance> instance(
        Resources::InstancePartAs<Resources::RawInstance>(entity));
    if (!header || !instance)
    {
        LogPrint(LOG_ERROR, kChannel, "Resource not found '%s'", requested.c_str());
        return false;
    }
    if (!instance->IsReady())
    {
        LogPrint(LOG_ERROR, kChannel, "Resource is not available '%s'", requested.c_str());
        return false;
    }

    std::string chunkName = header->fileName;
    // The chunk name uses the header's file name if set, otherwise the header's name, otherwise
    // the requested text.
    if (chunkName.empty())
        chunkName = header->name.Empty() ? requested : header->name.str();

    lua_State* state = m_luaState;
    if (!state)
    {
        LogPrint(LOG_ERROR, kChannel, "Failed to execute script '%s' ('%s'): %s", requested.c_str(), chunkName.c_str(),
                 "the script state is closed");
        return false;
    }

    // A reset asked for by the chunk runs when the scope closes, after the last use of the state here.
    LuaBinding::CallScope scope;
    // The top is recorded so that both failure paths drop whatever the load or the call left
    // behind.
    const int top = lua_gettop(state);
    const char* bytes = reinterpret_cast<const char*>(Resources::GetFileBuffer(instance.get()));
    const size_t size = Resources::GetFileBufferSize(instance.get());
    if (LuaBinding::LoadTextChunk(state, bytes, size, chunkName.c_str()) != LUA_OK)
    {
        LogPrint(LOG_ERROR, kChannel, "Failed to load script '%s' ('%s')", requested.c_str(), chunkName.c_str());
        lua_settop(state, top);
        return false;
    }
    // The message handler is 0, so the raw error value reaches ErrorMessage without going through
    // LuaErrorHandler.
    if (lua_pcall(state, 0, 0, 0) != LUA_OK)
    {
        const std::string message = LuaText::ErrorMessage(state, -1);
        LogPrint(LOG_ERROR, kChannel, "Failed to execute script '%s' ('%s'): %s", requested.c_str(), chunkName.c_str(),
                 message.c_str());
        lua_settop(state, top);
        return false;
    }
    return true;
}

int CLuaScriptSystem::LuaErrorHandler(lua_State* state)
{
    // Only runtime calls below, and no C++ object with a destructor in this frame: a memory error in them
    // leaves by longjmp. The error value is argument 1; its text goes to index 2.
    lua_settop(state, 1);
    const int type = lua_type(state, 1);
    // A string or number error is copied and converted to text at index 2. Any other value gets a
    // placeholder; for example, a table gives "(error object is a table value)".
    if (type == LUA_TSTRING || type == LUA_TNUMBER)
    {
        lua_pushvalue(state, 1);
        lua_tostring(state, 2);
    }
    else
    {
        lua_pushfstring(state, "(error object is a %s value)", luaL_typename(state, 1));
    }
    // The pointer stays valid while index 2 remains on the stack.
    const char* message = lua_tostring(state, 2);

    lua_Debug where;
    if (lua_getstack(state, 1, &where) && lua_getinfo(state, "Sln", &where))
    {
        if (where.name)
            lua_pushfstring(state, "%s:%d (%s %s) %s", where.short_src, where.currentline, where.namewhat, where.name,
                            message);
        else
            lua_pushfstring(state, "%s:%d %s", where.short_src, where.currentline, message);
        LogPrint(LOG_ERROR, kChannel, "%s", lua_tostring(state, -1));
        return 1;
    }
    // With no frame information, the bare text is logged and the original error value is returned
    // instead of the converted text.
    LogPrint(LOG_ERROR, kChannel, "%s", message);
    lua_settop(state, 1);
    return 1;
}
