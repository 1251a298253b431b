#pragma once

// Binding-only header (pulls in luabind): include it from the scene script module's binding units.
//
// Every scene-object class is bound with LuaBinding::ObjectRef: a found object is borrowed (the registry owns
// it), and a reference to an object the registry has deleted since raises "Attempt to use a destroyed object"
// when used. An object made by a script constructor belongs to its script value until AddSceneObject hands it
// to the registry. The base interfaces (DisplayObject, RenderableSceneObjectInterface, ActiveSceneObjectInterface,
// AggregateSceneObjectInterface) have no holder of their own: their objects only ever reach scripts as a
// scene-object class, whose holder checks the object on every use.
#include "core/StringEdict.h"
#include "scene/CSceneObject.h"
#include "script/LuaBindingSupport.h"

#include <set>

namespace SceneBinding
{

using SceneObjectRef = LuaBinding::ObjectRef<CSceneObject>;

/// A registry object for scripts: it reaches them as its most derived script class; nil for null.
inline SceneObjectRef HandOut(CSceneObject* object)
{
    return LuaBinding::Borrow(object);
}

/// A string is interned (the empty string gives the empty name), a Name gives itself; any other value (nil, a
/// number, a boolean, a table, a Resource or another userdata) gives the empty name.
Name ScriptValueToName(const luabind::object& value);

/// The names of the table's values (keys ignored), as ScriptValueToName makes them, without the empty name;
/// duplicates count once. Empty for a value that is no table.
std::set<Name> CollectNamesFromTable(const luabind::object& table);

// The classes, each registered on its own; RegisterSceneObjectScriptApi calls them in their order. Every base of a
// class must be registered before it.
void RegisterSceneTable(lua_State* state);
void RegisterSceneFunctions(lua_State* state);

void RegisterSceneObjectClass(lua_State* state);
void RegisterRenderableInterfaceClass(lua_State* state);
void RegisterRenderableSceneObjectClass(lua_State* state);
void RegisterActiveInterfaceClass(lua_State* state);
void RegisterAggregateInterfaceClass(lua_State* state);
void RegisterActiveSceneObjectClass(lua_State* state);

void RegisterSpriteClass(lua_State* state);
void RegisterAnimationClass(lua_State* state);
void RegisterTextClass(lua_State* state);
void RegisterVideoClass(lua_State* state);
void RegisterSimpleTooltipClass(lua_State* state);
void RegisterSplineClass(lua_State* state);

void RegisterParticleEmitterClass(lua_State* state);
/// ParticleZoneProvider and ParticleXEmitterSceneObject, in one step.
void RegisterParticleXEmitterClasses(lua_State* state);
void RegisterSoundClass(lua_State* state);
void RegisterMusicClass(lua_State* state);

void RegisterLayerClass(lua_State* state);
void RegisterTriggerClass(lua_State* state);
void RegisterHintingTriggerClass(lua_State* state);
void RegisterSpriteTriggerClass(lua_State* state);
void RegisterMouseShakeClass(lua_State* state);

void RegisterAggregateClass(lua_State* state);
void RegisterAttributesClass(lua_State* state);
void RegisterHintProtoUnitClass(lua_State* state);

} // namespace SceneBinding
