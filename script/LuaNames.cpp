// Script classes Name (StringEdict<0>) and Resource (StringEdict<1>), bound by value: an object holds one handle.
// Index: NameClass (per-kind texts), the members, RegisterName, RegisterResource.
#include "core/StringEdict.h"
#include "script/CoreModules.h"
#include "script/LuaBindingSupport.h"

#include <luabind/operator.hpp>

#include <string>

namespace
{

template <int Kind> struct NameClass;

template <> struct NameClass<0>
{
    static constexpr const char* kName = "Name";
    static constexpr const char* kNullText = "[name:null]";
};

template <> struct NameClass<1>
{
    static constexpr const char* kName = "Resource";
    static constexpr const char* kNullText = "[resource:null]";
};

template <int Kind> void Set(StringEdict<Kind>& self, const StringEdict<Kind>& other)
{
    self = other;
}

template <int Kind> void Reset(StringEdict<Kind>& self)
{
    self = StringEdict<Kind>();
}

template <int Kind> bool IsName(const StringEdict<Kind>& self)
{
    return !self.Empty();
}

/// The interned text (the spelling of its first interning); nil for the empty name.
template <int Kind> const char* ToChar(const StringEdict<Kind>& self)
{
    return self.c_str();
}

template <int Kind> int32_t ToInt(const StringEdict<Kind>& self)
{
    return self.Handle();
}

template <int Kind> std::string ToString(const StringEdict<Kind>& self)
{
    return self.Empty() ? std::string(NameClass<Kind>::kNullText) : self.str();
}

template <int Kind> void RegisterNameClass(lua_State* state)
{
    using Edict = StringEdict<Kind>;
    // Equality and order are those of the handles: texts differing only in case are equal, and the order is
    // that of first interning.
    luabind::module(state)[luabind::class_<Edict>(NameClass<Kind>::kName)
                               .def(luabind::constructor<>())
                               .def(luabind::constructor<const Edict&>())
                               .def(luabind::constructor<const char*>())
                               .def("Set", &Set<Kind>)
                               .def("Reset", &Reset<Kind>)
                               .def("IsName", &IsName<Kind>)
                               .def("ToChar", &ToChar<Kind>)
                               .def("ToInt", &ToInt<Kind>)
                               .def("__tostring", &ToString<Kind>)
                               .def(luabind::const_self == luabind::const_self)
                               .def(luabind::const_self < luabind::const_self)];
    LuaBinding::GuardConstructors<Edict>(state);
}

} // namespace

namespace CoreModules
{

void RegisterName(lua_State* state)
{
    RegisterNameClass<0>(state);
}

void RegisterResource(lua_State* state)
{
    RegisterNameClass<1>(state);
}

} // namespace CoreModules
