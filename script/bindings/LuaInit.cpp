#include "script/bindings/LuaInit.h"

#include <luabind/detail/class_registry.hpp>

namespace LuaInit
{

namespace
{

int NoConstructor(lua_State* state)
{
    lua_pushliteral(state, "This class has no constructor: its objects come from functions");
    return lua_error(state);
}

} // namespace

void RemoveConstructors(lua_State* state, const std::type_info& type)
{
    const luabind::detail::class_registry* registry = luabind::detail::class_registry::get_registry(state);
    luabind::detail::class_rep* rep = registry ? registry->find_class(luabind::type_id(type)) : nullptr;
    if (!rep)
        return;
    rep->get_table(state);
    lua_pushliteral(state, "__init");
    lua_pushcfunction(state, &NoConstructor);
    lua_rawset(state, -3);
    lua_pop(state, 1);
}

} // namespace LuaInit
