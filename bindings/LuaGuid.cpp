// Script class GUID (the 16-byte Guid, bound by value): GUID() is the nil GUID; __init() makes an existing GUID the
// nil GUID again. No comparison operators.
#include "bindings/LuaInit.h"
#include "bindings/ValueModules.h"
#include "core/Guid.h"
#include "script/LuaBindingSupport.h"

#include <string>

namespace
{

void InitNull(const luabind::argument& self)
{
    LuaInit::InitInstance(self, Guid{});
}

void InitCopy(const luabind::argument& self, const Guid& other)
{
    LuaInit::InitInstance(self, other);
}

void Generate(Guid& guid)
{
    guid = NewGuid();
}

bool IsNull(const Guid& guid)
{
    return guid.is_nil();
}

/// "{" the 16 bytes in storage order as lowercase hexadecimal pairs grouped 8-4-4-4-12 "}".
std::string Text(const Guid& guid)
{
    return "{" + FormatGuid(guid) + "}";
}

} // namespace

namespace ValueModules
{

void RegisterGuidBinding(lua_State* state)
{
    luabind::module(state)[luabind::class_<Guid>("GUID")
                               .def("__init", &InitNull)
                               .def("__init", &InitCopy)
                               .def("Generate", &Generate)
                               .def("IsNull", &IsNull)
                               .def("__tostring", &Text)];
}

} // namespace ValueModules
