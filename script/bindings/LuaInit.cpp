/*
 * Patches luabind class tables in place. GuardConstructors puts a C closure in place of a class's
 * __init, in both its class table and its default table; the closure checks argument 1 and then
 * calls the original constructor. RemoveConstructors instead puts a function that always raises
 * into the class table. Wrapping is skipped where __init is absent or is already the guard, so
 * guarding a class twice still leaves a single guard.
 */
#include "script/bindings/LuaInit.h"

#include <luabind/detail/class_registry.hpp>

namespace LuaInit
{

namespace
{

int NoConstructor(lua_State* state)
{
    lua_pushliteral(state, "This class has no constructor: its objects come from functions");
    // lua_error does not return; the return statement only satisfies the C function signature.
    return lua_error(state);
}

// Walks the bases depth-first and is true for the class itself, so objects of a script class
// deriving from target pass.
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
    // A non-null pointer for this class id means the C++ object already exists.
    if (object->get_instance(id).first)
    {
        lua_pushliteral(state, "Attempt to initialise an object that is built already");
        return lua_error(state);
    }
    lua_pushvalue(state, lua_upvalueindex(1));
    // Moves the original constructor under the arguments: a stack of obj, x, y becomes ctor, obj,
    // x, y. All three arguments go to the constructor, and its results are returned.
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
    // The upvalue order matches what GuardedConstructor reads: the original __init, still on the
    // stack, as 1, the id as 2 and the class as 3.
    lua_pushcclosure(state, &GuardedConstructor, 3);
    lua_pushliteral(state, "__init");
    // The key goes under the closure, leaving key, closure and table for lua_rawset at -3.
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

} // namespace LuaInit
