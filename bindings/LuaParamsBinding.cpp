// Script classes Params, ParamValue, ParamValueArray and ParamValueMap (the handles over parameter places). Index:
// constructors, RegisterParamsBinding.
#include "bindings/LuaInit.h"
#include "bindings/LuaParamValue.h"
#include "bindings/LuaParamValueArray.h"
#include "bindings/LuaParamValueMap.h"
#include "bindings/LuaParams.h"
#include "bindings/LuaValueConversion.h"
#include "bindings/ValueModules.h"
#include "script/LuaBindingSupport.h"

#include <luabind/out_value_policy.hpp>

namespace
{

using LuaInit::InitInstance;

// Each __init helper builds the C++ object and passes it to InitInstance for the script object
// being constructed, self.
void InitParams(const luabind::argument& self)
{
    InitInstance(self, LuaParams());
}
/// Params(params) copies the set: the C++ copy would share it.
void InitParamsCopy(const luabind::argument& self, const LuaParams& other)
{
    // ToMap only gives a view of the other set's map; the LuaParams(map) constructor is what
    // copies it into a new owned map, which is empty if the other map is gone.
    InitInstance(self, LuaParams(other.ToMap()));
}
void InitParamsFromMap(const luabind::argument& self, const LuaParamValueMap& map)
{
    // A ParamValueMap whose map is gone yields an empty set rather than an error.
    InitInstance(self, LuaParams(map));
}

void InitValue(const luabind::argument& self)
{
    InitInstance(self, LuaParamValue());
}
/// One number constructor: the number is stored as unsigned, int or float by the conversions' number rule.
void InitNumber(const luabind::argument& self, double number)
{
    // Script numbers reach C++ as double, so this one overload covers integers and fractions
    // alike.
    InitInstance(self, LuaParamValue(LuaValues::NumberToValue(number)));
}
void InitBool(const luabind::argument& self, bool value)
{
    // luabind chooses among these __init overloads by the type of the script argument; each one
    // wraps a single MakeParamValue of that kind.
    InitInstance(self, LuaParamValue(MakeParamValue(value)));
}
void InitName(const luabind::argument& self, const Name& value)
{
    InitInstance(self, LuaParamValue(MakeParamValue(value)));
}
void InitResource(const luabind::argument& self, const ResourceName& value)
{
    InitInstance(self, LuaParamValue(MakeParamValue(value)));
}

uint32_t Length(const LuaParamValueArray& array)
{
    // Backs __len, so the script's # operator on a ParamValueArray gives the same count as
    // GetSize.
    return array.GetSize();
}

using AssignParams = void (LuaParams::*)(const LuaParams&) const;
using AssignMap = void (LuaParams::*)(const LuaParamValueMap&) const;

} // namespace

namespace ValueModules
{

// Registers the four parameter classes in the given state.
void RegisterParamsBinding(lua_State* state)
{
    using luabind::pure_out_value;
    using luabind::value;
    // The overloaded Assign needs the static_cast to a member pointer type; luabind then picks the
    // overload by argument type, Params or ParamValueMap. pure_out_value(_3) means a getter's
    // third parameter (after self and the name) is not taken from the script but returned as an
    // extra result, so a script writes ok, n = params:GetInt(name) and gets the bool first. The
    // type constants sit on the ParamValue class table, for example ParamValue.typeInt, for
    // comparing with GetType and GetParamType results. ParamValueMap gets only a constructor;
    // scripts hand it to Params and ParamValue members.
    luabind::module(state)
        [luabind::class_<LuaParams>("Params")
             .def("__init", &InitParams)
             .def("__init", &InitParamsCopy)
             .def("__init", &InitParamsFromMap)
             .def("Assign", static_cast<AssignParams>(&LuaParams::Assign))
             .def("Assign", static_cast<AssignMap>(&LuaParams::Assign))
             .def("Reset", &LuaParams::Reset)
             .def("HasParam", &LuaParams::HasParam)
             .def("EraseParam", &LuaParams::EraseParam)
             .def("ToMap", &LuaParams::ToMap)
             .def("GetInt", &LuaParams::GetInt, pure_out_value(_3))
             .def("GetUnsigned", &LuaParams::GetUnsigned, pure_out_value(_3))
             .def("GetBool", &LuaParams::GetBool, pure_out_value(_3))
             .def("GetFloat", &LuaParams::GetFloat, pure_out_value(_3))
             .def("GetParamType", &LuaParams::GetParamType)
             .def("SetInt", &LuaParams::SetInt)
             .def("SetUnsigned", &LuaParams::SetUnsigned)
             .def("SetBool", &LuaParams::SetBool)
             .def("SetFloat", &LuaParams::SetFloat)
             .def("SetName", &LuaParams::SetName)
             .def("SetGUID", &LuaParams::SetGUID)
             .def("SetResource", &LuaParams::SetResource)
             .def("SetParams", &LuaParams::SetParams)
             .def("SetArray", &LuaParams::SetArray),
         luabind::class_<LuaParamValue>("ParamValue")
             .enum_("constants")
                 [value("typeUnknown", typeUnknown), value("typeInt", typeInt), value("typeUnsigned", typeUnsigned),
                  value("typeBool", typeBool), value("typeFloat", typeFloat), value("typeString", typeString),
                  value("typeName", typeName), value("typeResource", typeResource), value("typeVector2f", typeVector2f),
                  value("typeVector2i", typeVector2i), value("typeBox2f", typeBox2f), value("typeBox2i", typeBox2i),
                  value("typeTransform", typeTransform), value("typeColor", typeColor), value("typeGUID", typeGUID),
                  value("typeArray", typeArray), value("typeParams", typeParams), value("typeReference", typeReference)]
             .def("__init", &InitValue)
             .def("__init", &InitNumber)
             .def("__init", &InitBool)
             .def("__init", &InitName)
             .def("__init", &InitResource)
             .def("GetType", &LuaParamValue::GetType)
             .def("GetInt", &LuaParamValue::GetInt)
             .def("GetUnsigned", &LuaParamValue::GetUnsigned)
             .def("GetBool", &LuaParamValue::GetBool)
             .def("GetFloat", &LuaParamValue::GetFloat)
             .def("GetString", &LuaParamValue::GetString)
             .def("GetName", &LuaParamValue::GetName)
             .def("GetResource", &LuaParamValue::GetResource)
             .def("GetGUID", &LuaParamValue::GetGUID)
             .def("GetParams", &LuaParamValue::GetParams)
             .def("GetArray", &LuaParamValue::GetArray)
             .def("SetInt", &LuaParamValue::SetInt)
             .def("SetUnsigned", &LuaParamValue::SetUnsigned)
             .def("SetBool", &LuaParamValue::SetBool)
             .def("SetFloat", &LuaParamValue::SetFloat)
             .def("SetString", &LuaParamValue::SetString)
             .def("SetName", &LuaParamValue::SetName)
             .def("SetResource", &LuaParamValue::SetResource)
             .def("SetGUID", &LuaParamValue::SetGUID)
             .def("SetParams", &LuaParamValue::SetParams)
             .def("SetArray", &LuaParamValue::SetArray),
         luabind::class_<LuaParamValueArray>("ParamValueArray")
             .def(luabind::constructor<>())
             .def("Get", &LuaParamValueArray::Get)
             .def("Set", &LuaParamValueArray::Set)
             .def("GetSize", &LuaParamValueArray::GetSize)
             .def("__len", &Length)
             .def("SetSize", &LuaParamValueArray::SetSize),
         luabind::class_<LuaParamValueMap>("ParamValueMap").def(luabind::constructor<>())];
    // Runs after the module call, once both classes are registered in the state; Params and
    // ParamValue, which build through the __init helpers above, are not passed here.
    LuaBinding::GuardConstructors<LuaParamValueArray>(state);
    LuaBinding::GuardConstructors<LuaParamValueMap>(state);
}

} // namespace ValueModules
