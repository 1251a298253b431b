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

} // namespace LuaInit
