#pragma once

struct lua_State;

// The registrations of the module-list rows that the value bindings fill (see ScriptBindings::InstallValueModules).
namespace ValueModules
{

void RegisterBox2(lua_State* state);             // row 6
void RegisterBox2i(lua_State* state);            // row 7
void RegisterVector2(lua_State* state);          // row 8
void RegisterVector2i(lua_State* state);         // row 9
void RegisterTransform(lua_State* state);        // row 12
void RegisterTransformNode(lua_State* state);    // row 13: TransformNode and GetTransformRoot
void RegisterTransformObject(lua_State* state);  // row 14
void RegisterGuidBinding(lua_State* state);      // row 15
void RegisterColorBinding(lua_State* state);     // row 16
void RegisterParamsBinding(lua_State* state);    // row 17: Params, ParamValue, ParamValueArray, ParamValueMap
void RegisterAttributesModule(lua_State* state); // row 25: the attribute classes and the table Attributes
void RegisterTweenBinding(lua_State* state);     // row 35: Tween, TweenProperty, TweenerParam, Tweener

} // namespace ValueModules
