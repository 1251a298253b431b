#include "script/LuaBindingSupport.h"

#include "core/Log.h"
#include "script/LuaText.h"

#include <luabind/class_info.hpp>
#include <luabind/detail/class_registry.hpp>
#include <luabind/detail/object_rep.hpp>
#include <luabind/exception_handler.hpp>

#include <lua.hpp>

#include <cstdlib>
#include <cstring>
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

// ---------------------------------------------------------------------------------------------------------------
// luabind's metamethods.
//
// The runtime is built as C: an exception that leaves a C function it called skips its error recovery, so the
// script's own pcall does not see it, the C call depth it counted is never given back (after a few dozen escapes
// every chunk fails with "too many C levels") and the exception reaches whoever called into the state. luabind's
// bound functions catch at their entry point, but the metamethods of its instances and classes do not, and its
// operator dispatch asserts on an operator it finds on no operand when the left one is no object. So every C
// function of luabind's shared metatables runs here instead: the light ones through ContainedFunction, the
// operators through DispatchOperator. None of these frames holds a C++ object with a destructor while a runtime
// call can leave it by longjmp.

using luabind::detail::object_rep;

/// Upvalue 1: a light C function of luabind, called in this frame (it reads no upvalues of its own).
int ContainedFunction(lua_State* state)
{
    const lua_CFunction original = lua_tocfunction(state, lua_upvalueindex(1));
    try
    {
        return original(state);
    }
    catch (...)
    {
        luabind::detail::handle_exception_aux(state); // the message, as the entry points of bound functions word it
    }
    return lua_error(state);
}

/// The address of the engine object behind an instance, seen as class `as` (null when it is none); throws what the
/// holder throws (a destroyed object).
void* ObjectAddress(const object_rep& instance, luabind::detail::class_id as)
{
    return instance.get_instance(as).first;
}

luabind::detail::class_id ClassIdOf(const object_rep& instance)
{
    const luabind::detail::class_rep* rep = instance.crep();
    return rep->classes().get(rep->type());
}

/// Whether two instances hold the same engine object, seen as the first one's class or else as the second's.
bool SameObject(const object_rep& first, const object_rep& second)
{
    for (const luabind::detail::class_id as : {ClassIdOf(first), ClassIdOf(second)})
    {
        void* a = ObjectAddress(first, as);
        void* b = ObjectAddress(second, as);
        if (a && b)
            return a == b;
    }
    return false;
}

const char* ClassName(const object_rep& instance)
{
    const char* name = instance.crep() ? instance.crep()->name() : nullptr;
    return name ? name : "?";
}

/// An operator no operand defines: == compares the engine objects, tostring names the class and the object, any
/// other is a script error.
int OperatorFallback(lua_State* state, const char* name)
{
    const object_rep* first = luabind::detail::get_instance(state, 1);
    const object_rep* second = luabind::detail::get_instance(state, 2);
    const object_rep* named = first ? first : second;
    const bool equality = std::strcmp(name, "__eq") == 0;
    const bool text = std::strcmp(name, "__tostring") == 0;
    if (!named || (equality && !(first && second)) || (text && !first))
    {
        if (equality)
        {
            lua_pushboolean(state, 0);
            return 1;
        }
        return luaL_error(state, "No %s operator for a value that is not an object", name);
    }
    if (!equality && !text)
        return luaL_error(state, "%sclass %s: no %s operator defined.", named->is_const() ? "const " : "",
                          ClassName(*named), name);

    bool failed = false;
    bool same = false;
    void* address = nullptr;
    try
    {
        if (equality)
            same = SameObject(*first, *second);
        else
            address = ObjectAddress(*first, ClassIdOf(*first));
    }
    catch (...)
    {
        luabind::detail::handle_exception_aux(state);
        failed = true;
    }
    if (failed)
        return lua_error(state);
    if (equality)
        lua_pushboolean(state, same ? 1 : 0);
    else
        lua_pushfstring(state, "%s%s object: %p", first->is_const() ? "const " : "", ClassName(*first), address);
    return 1;
}

/// luabind's operator dispatch. Upvalue 1: the metamethod's name; upvalue 2: true for the unary operators, which
/// the runtime calls with their operand twice. The first operand that is an object and has the operator (through
/// its class) gets the call with every operand.
int DispatchOperator(lua_State* state)
{
    for (int operand = 1; operand <= 2; ++operand)
    {
        if (!luabind::detail::get_instance(state, operand))
            continue;
        int arguments = lua_gettop(state);
        lua_pushvalue(state, lua_upvalueindex(1));
        lua_gettable(state, operand);
        if (lua_isnil(state, -1))
        {
            lua_pop(state, 1);
            continue;
        }
        lua_insert(state, 1);
        if (lua_toboolean(state, lua_upvalueindex(2)) && arguments >= 2)
        {
            lua_remove(state, 3);
            arguments = 1;
        }
        lua_call(state, arguments, LUA_MULTRET);
        return lua_gettop(state);
    }
    const char* name = lua_tostring(state, lua_upvalueindex(1));
    return OperatorFallback(state, name ? name : "?");
}

/// Replaces the C functions of the metatable on top of the stack with guarded ones; its finalizer stays (the trace
/// hook wraps it, and a finalizer's failure ends in a destructor, which must not throw anyway).
void GuardMetatable(lua_State* state)
{
    lua_pushnil(state);
    while (lua_next(state, -2))
    {
        // Only string keys: the integer key 1 is luabind's mark of its instance metatable.
        const char* key = lua_type(state, -2) == LUA_TSTRING ? lua_tostring(state, -2) : nullptr;
        const lua_CFunction function = lua_tocfunction(state, -1);
        if (!key || !function || std::strcmp(key, "__gc") == 0 || function == &ContainedFunction ||
            function == &DispatchOperator)
        {
            lua_pop(state, 1);
            continue;
        }
        if (!lua_getupvalue(state, -1, 1))
        {
            lua_pushcclosure(state, &ContainedFunction, 1); // the light function is the upvalue
        }
        else
        {
            // luabind's operators carry their name and whether they are unary.
            const bool isOperator =
                lua_type(state, -1) == LUA_TSTRING && std::strcmp(lua_tostring(state, -1), key) == 0;
            lua_pop(state, 1);
            if (!isOperator || !lua_getupvalue(state, -1, 2))
            {
                lua_pop(state, 1);
                continue;
            }
            const bool unary = lua_toboolean(state, -1) != 0;
            lua_pop(state, 2);
            lua_pushstring(state, key);
            lua_pushboolean(state, unary ? 1 : 0);
            lua_pushcclosure(state, &DispatchOperator, 2);
        }
        lua_pushvalue(state, -2);
        lua_insert(state, -2);
        lua_rawset(state, -4); // an existing field: the traversal goes on
    }
}

/// Guards the metatables luabind shares between the instances and between the classes of `state`.
bool GuardMetamethods(lua_State* state)
{
    const luabind::detail::class_registry* registry = luabind::detail::class_registry::get_registry(state);
    if (!registry)
        return false;
    // Instances of bound classes and of script classes share one metatable.
    for (const int metatable : {registry->cpp_instance(), registry->cpp_class(), registry->lua_class()})
    {
        lua_rawgeti(state, LUA_REGISTRYINDEX, metatable);
        if (lua_istable(state, -1))
            GuardMetatable(state);
        lua_pop(state, 1);
    }
    return true;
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
    GuardMetamethods(state);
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
