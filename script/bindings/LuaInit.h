#pragma once

// Script constructors that compute their object (binding units only: this header pulls in luabind). luabind's own
// constructors build the C++ object from the script arguments with a matching C++ constructor; a few script
// classes construct differently (a default that differs from the C++ one, a deep copy where the C++ copy shares)
// and register "__init" overloads that call InitInstance instead. InitInstance also makes a script's explicit
// obj:__init(...) on an object that exists re-initialise it, where luabind's constructors would build a second
// object over the first.

#include "script/LuaBindingSupport.h"

#include <boost/mpl/vector.hpp>

#include <memory>
#include <typeinfo>

namespace LuaInit
{

/// Makes the script object `self` hold a copy of `value`: constructs it when the object is being made, assigns
/// it when the object holds a T already. For classes bound without a holder (held by value).
template <class T> void InitInstance(const luabind::argument& self, const T& value)
{
    lua_State* state = self.interpreter();
    self.push(state);
    luabind::detail::object_rep* instance = luabind::detail::get_instance(state, -1);
    lua_pop(state, 1);
    if (!instance || !instance->crep() || instance->crep()->type() != luabind::type_id(typeid(T)))
        LuaBinding::RaiseScriptError("Attempt to initialise an object of another class");
    const std::pair<void*, int> existing = instance->get_instance(luabind::detail::registered_class<T>::id);
    if (existing.first)
    {
        *static_cast<T*>(existing.first) = value;
        return;
    }
    luabind::detail::construct<T, std::unique_ptr<T>, boost::mpl::vector3<void, const luabind::argument&, const T&>>()(
        self, value);
}

/// Puts a check in front of the class's luabind constructors (those bound with luabind::constructor): the value
/// they initialise must be a script object of the class (or of a script class deriving from it) not built yet. Scripts
/// can call them by hand (Vector2.__init(x, ...)), and luabind would write through a null object for a value that is no
/// script object, or build a second object over the first (leaking it, and for an object of another class leaving it
/// holding this class) for one that is. All are script errors then.
void GuardConstructors(lua_State* state, const std::type_info& type, luabind::detail::class_id id);
template <class T> void GuardConstructors(lua_State* state)
{
    GuardConstructors(state, typeid(T), luabind::detail::registered_class<T>::id);
}

/// Takes the constructors a class inherited from its bases away: calling the class then raises a script error
/// saying it has none. For classes whose objects only come from functions.
void RemoveConstructors(lua_State* state, const std::type_info& type);

} // namespace LuaInit
