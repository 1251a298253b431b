// Script values turned into names and sets of type keys, for the lookups of the table Scene.
#include "game/scriptapi/SceneBinding.h"

#include <lua.hpp>

namespace SceneBinding
{

// A string gives a name made of its bytes, a userdata gives the Name it holds when it holds one,
// and every other kind of value, including numbers and booleans, gives the empty name.
Name ScriptValueToName(const luabind::object& value)
{
    lua_State* state = value.interpreter();
    switch (luabind::type(value))
    {
    case LUA_TSTRING: {
        value.push(state);
        size_t length = 0;
        const char* text = lua_tolstring(state, -1, &length);
        // The empty string maps to the default Name, so the callers' Empty() checks treat it like
        // nil.
        const Name name = length == 0 ? Name() : Name(text, length);
        lua_pop(state, 1);
        return name;
    }
    case LUA_TUSERDATA: {
        // The nothrow cast yields nothing for a userdata of another class, and that case also ends
        // in the empty name.
        const boost::optional<Name> name = luabind::object_cast_nothrow<Name>(value);
        return name ? *name : Name();
    }
    default:
        return Name();
    }
}

std::set<Name> CollectNamesFromTable(const luabind::object& table)
{
    std::set<Name> names;
    // Any value that is not a table gives an empty set.
    if (luabind::type(table) != LUA_TTABLE)
        return names;
    for (luabind::iterator it(table), end; it != end; ++it)
    {
        // The table's values are read, not its keys; values that give the empty name are skipped,
        // and the set merges duplicates.
        const Name name = ScriptValueToName(*it);
        if (!name.Empty())
            names.insert(name);
    }
    return names;
}

} // namespace SceneBinding
