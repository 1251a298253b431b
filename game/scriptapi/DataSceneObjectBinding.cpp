// The script classes of the scene objects that carry data: AggregateSceneObject (its root component comes from the
// aggregate interface), AttributesSceneObject (read-only properties; the collection is changed through the Params
// view that "attributes" gives) and HintCustomProtoUnit. Index: attributes, registrations.
#include "bindings/LuaParamValueMap.h"
#include "bindings/LuaParams.h"
#include "bindings/ParamPlace.h"
#include "game/hints/CHintCustomProtoUnit.h"
#include "game/scriptapi/SceneBinding.h"
#include "interactive/CAggregateSceneObject.h"
#include "scene/CAttributesSceneObject.h"

namespace
{

using LuaBinding::ObjectRef;

int32_t StorageOf(const CAttributesSceneObject& attributes)
{
    return attributes.GetStorage();
}

Name SectionOf(const CAttributesSceneObject& attributes)
{
    return attributes.GetSection();
}

Name VariableOf(const CAttributesSceneObject& attributes)
{
    return attributes.GetVariable();
}

bool IsShared(const CAttributesSceneObject& attributes)
{
    return attributes.IsShared();
}

bool IsReadOnly(const CAttributesSceneObject& attributes)
{
    return attributes.IsReadOnly();
}

/// A view of the object's own collection: reads and writes reach the object's values. The registry may delete
/// the object while the script keeps the view; the view then reads as empty and takes no writes.
LuaParams AttributesOf(CAttributesSceneObject& attributes)
{
    return LuaParams(ParamPlaces::BorrowMap(attributes.GetAttributes().ToMap(), attributes.GetLivenessFlag()));
}

/// Loads one prototype of the set; a set that is gone loads nothing.
bool LoadPrototypeFromParams(CHintCustomProtoUnitSceneObject& unit, const LuaParams& params)
{
    const ParamMap* map = params.Find();
    return map && unit.LoadPrototype(*map);
}

bool LoadPrototypeFromMap(CHintCustomProtoUnitSceneObject& unit, const LuaParamValueMap& map)
{
    ParamMap copy;
    return map.CopyTo(copy) && unit.LoadPrototype(copy);
}

} // namespace

namespace SceneBinding
{

void RegisterAggregateClass(lua_State* state)
{
    luabind::module(
        state)[luabind::class_<CAggregateSceneObject, ObjectRef<CAggregateSceneObject>,
                               luabind::bases<CSceneObject, CAggregateSceneObjectBase>>("AggregateSceneObject")];
}

void RegisterAttributesClass(lua_State* state)
{
    luabind::module(
        state)[luabind::class_<CAttributesSceneObject, ObjectRef<CAttributesSceneObject>, luabind::bases<CSceneObject>>(
                   "AttributesSceneObject")
                   .def(luabind::constructor<>())
                   .enum_("constants")[luabind::value("SCENE", CAttributesSceneObject::kStorageScene),
                                       luabind::value("SETTINGS", CAttributesSceneObject::kStorageSettings)]
                   .property("storage", &StorageOf)
                   .property("section", &SectionOf)
                   .property("variable", &VariableOf)
                   .property("shared", &IsShared)
                   .property("readonly", &IsReadOnly)
                   .property("attributes", &AttributesOf)];
    LuaBinding::GuardConstructors<CAttributesSceneObject>(state);
}

void RegisterHintProtoUnitClass(lua_State* state)
{
    // Its prototypes leave the hint prototypes with the object.
    luabind::module(state)[luabind::class_<CHintCustomProtoUnitSceneObject, ObjectRef<CHintCustomProtoUnitSceneObject>,
                                           luabind::bases<CSceneObject>>("HintCustomProtoUnit")
                               .def(luabind::constructor<>())
                               .def("LoadPrototype", &LoadPrototypeFromParams)
                               .def("LoadPrototype", &LoadPrototypeFromMap)];
    LuaBinding::GuardConstructors<CHintCustomProtoUnitSceneObject>(state);
}

} // namespace SceneBinding
