// The table Scene (FindObject, FindObjects) and the global scene functions (GetSceneObject, IsSceneObject,
// AddSceneObject, RemoveSceneObject, ExtractSceneObject), over the registry of the scene manager's current context.
// Index: lookups, Scene, GetSceneObject, IsSceneObject, AddSceneObject, RemoveSceneObject, ExtractSceneObject,
// registrations.
#include "core/Guid.h"
#include "game/scriptapi/SceneBinding.h"
#include "game/scriptapi/SceneLookup.h"
#include "game/scriptapi/SceneScriptApi.h"
#include "scene/CLayerSceneObject.h"
#include "scene/CSceneManager.h"
#include "scene/CSceneObjectManager.h"

#include <luabind/raw_policy.hpp>

#include <lua.hpp>

#include <string>
#include <vector>

namespace
{

using SceneBinding::HandOut;
using SceneBinding::SceneObjectRef;
using Registry = CGenericObjectManager<CSceneObject>;

SceneScriptApi::AddedObjectRecorder s_recorder = nullptr;

// ---------------------------------------------------------------------------------------------------------------
// Lookups. The empty name names no object in any of them.

CSceneObject* LookUpGuid(const Guid& guid)
{
    const Registry* registry = CSceneManager::CurrentObjectManager();
    return registry && !guid.is_nil() ? registry->FindByGuid(guid) : nullptr;
}

CSceneObject* LookUpName(Name name)
{
    const Registry* registry = CSceneManager::CurrentObjectManager();
    return registry && !name.Empty() ? registry->FindByName(name) : nullptr;
}

CSceneObject* LookUpNameAndType(Name name, Name type)
{
    const Registry* registry = CSceneManager::CurrentObjectManager();
    return registry && !name.Empty() ? FindSceneObjectOfType(name, type, *registry) : nullptr;
}

// ---------------------------------------------------------------------------------------------------------------
// Scene.

SceneObjectRef FindByGuid(const Guid& guid)
{
    return HandOut(LookUpGuid(guid));
}

SceneObjectRef FindByValue(const luabind::object& name)
{
    return HandOut(LookUpName(SceneBinding::ScriptValueToName(name)));
}

/// The type is a table of type keys, or one type key (the empty one, also from a value of another kind: any type).
SceneObjectRef FindByValueAndType(const luabind::object& nameValue, const luabind::object& type)
{
    const Name name = SceneBinding::ScriptValueToName(nameValue);
    const Registry* registry = CSceneManager::CurrentObjectManager();
    if (name.Empty() || !registry)
        return SceneObjectRef();
    if (luabind::type(type) == LUA_TTABLE)
        return HandOut(FindSceneObject(name, SceneBinding::CollectNamesFromTable(type), *registry));
    return HandOut(FindSceneObjectOfType(name, SceneBinding::ScriptValueToName(type), *registry));
}

/// A new table of the objects in search order, or nil when there is none.
luabind::object FindObjects(lua_State* state, const luabind::object& type)
{
    std::vector<CSceneObject*> found;
    if (const Registry* registry = CSceneManager::CurrentObjectManager())
    {
        if (luabind::type(type) == LUA_TTABLE)
            CollectSceneObjects(found, SceneBinding::CollectNamesFromTable(type), *registry);
        else
            registry->CollectByType(found, SceneBinding::ScriptValueToName(type));
    }
    if (found.empty())
        return luabind::object();
    // Every reference is taken before the table allocates: a collection then may run finalizers.
    std::vector<SceneObjectRef> refs;
    refs.reserve(found.size());
    for (CSceneObject* object : found)
        refs.push_back(HandOut(object));
    luabind::object table = luabind::newtable(state);
    int index = 1;
    for (const SceneObjectRef& ref : refs)
        table[index++] = ref;
    return table;
}

// ---------------------------------------------------------------------------------------------------------------
// GetSceneObject.

SceneObjectRef GetByName(const Name& name)
{
    return HandOut(LookUpName(name));
}

SceneObjectRef GetByText(const std::string& name)
{
    return GetByName(Name(name));
}

SceneObjectRef GetByNameAndType(const Name& name, const Name& type)
{
    return HandOut(LookUpNameAndType(name, type));
}

SceneObjectRef GetByTexts(const std::string& name, const std::string& type)
{
    return GetByNameAndType(Name(name), Name(type));
}

// ---------------------------------------------------------------------------------------------------------------
// IsSceneObject: a scene object of any class selects the first form, every other value the second.

bool IsSceneObject(const CSceneObject&)
{
    return true;
}

bool IsOtherValue(const luabind::object&)
{
    return false;
}

// ---------------------------------------------------------------------------------------------------------------
// AddSceneObject.

/// The registry takes the object (at once, or queued while it iterates) and the script value at stack index 1 gives
/// up ownership only then; the current location records it. False for nil and when there is no registry or it
/// refuses the object (while it closes): the object then stays the script's.
bool AddSceneObject(lua_State* state, CSceneObject* object)
{
    Registry* registry = CSceneManager::CurrentObjectManager();
    if (!object || !registry || !registry->AddObject(object))
        return false;
    LuaBinding::ReleaseToEngine(luabind::object(luabind::from_stack(state, 1)), object);
    if (s_recorder)
        s_recorder(*object);
    return true;
}

// ---------------------------------------------------------------------------------------------------------------
// RemoveSceneObject: unregistered at once, or queued while the registry iterates. An object the registry does not
// hold (never added, or gone already) is a script error: a removal queued for it would outlive it.

bool Remove(CSceneObject* object)
{
    Registry* registry = CSceneManager::CurrentObjectManager();
    if (!object || !registry)
        return false;
    if (!registry->Holds(object))
        LuaBinding::RaiseScriptError("RemoveSceneObject: the object is not in the scene");
    registry->RemoveObject(object);
    return true;
}

bool RemoveByGuid(const Guid& guid)
{
    return Remove(LookUpGuid(guid));
}

bool RemoveByName(const Name& name)
{
    return Remove(LookUpName(name));
}

bool RemoveByText(const std::string& name)
{
    return Remove(LookUpName(Name(name)));
}

bool RemoveByNameAndType(const Name& name, const Name& type)
{
    return Remove(LookUpNameAndType(name, type));
}

bool RemoveByTexts(const std::string& name, const std::string& type)
{
    return Remove(LookUpNameAndType(Name(name), Name(type)));
}

// ---------------------------------------------------------------------------------------------------------------
// ExtractSceneObject: the first layer holding the object gives it back to the scene.

bool Extract(CSceneObject* object)
{
    if (!object)
        return false;
    if (!object->IsSlave())
        return true;
    const Registry* registry = CSceneManager::CurrentObjectManager();
    std::vector<CSceneObject*> layers;
    if (!registry || !registry->CollectByType(layers, CLayerSceneObject::TypeKey()))
        return false;
    for (CSceneObject* candidate : layers)
    {
        auto* layer = dynamic_cast<CLayerSceneObject*>(candidate);
        if (layer && layer->ReleaseChild(object))
            return true;
    }
    return false;
}

bool ExtractByGuid(const Guid& guid)
{
    return Extract(LookUpGuid(guid));
}

bool ExtractByName(const Name& name)
{
    return Extract(LookUpName(name));
}

bool ExtractByText(const std::string& name)
{
    return Extract(LookUpName(Name(name)));
}

bool ExtractByNameAndType(const Name& name, const Name& type)
{
    return Extract(LookUpNameAndType(name, type));
}

bool ExtractByTexts(const std::string& name, const std::string& type)
{
    return Extract(LookUpNameAndType(Name(name), Name(type)));
}

} // namespace

namespace SceneScriptApi
{

void SetAddedObjectRecorder(AddedObjectRecorder recorder)
{
    s_recorder = recorder;
}

AddedObjectRecorder GetAddedObjectRecorder()
{
    return s_recorder;
}

} // namespace SceneScriptApi

namespace SceneBinding
{

void RegisterSceneTable(lua_State* state)
{
    using luabind::def;
    luabind::module(
        state, "Scene")[def("FindObject", &FindByGuid), def("FindObject", &FindByValue),
                        def("FindObject", &FindByValueAndType), def("FindObjects", &FindObjects, luabind::raw(_1))];
}

void RegisterSceneFunctions(lua_State* state)
{
    using luabind::def;
    luabind::module(
        state)[def("GetSceneObject", &FindByGuid), def("GetSceneObject", &GetByName), def("GetSceneObject", &GetByText),
               def("GetSceneObject", &GetByNameAndType), def("GetSceneObject", &GetByTexts),
               def("IsSceneObject", &IsSceneObject), def("IsSceneObject", &IsOtherValue),
               def("AddSceneObject", &AddSceneObject, luabind::raw(_1)), def("RemoveSceneObject", &Remove),
               def("RemoveSceneObject", &RemoveByGuid), def("RemoveSceneObject", &RemoveByName),
               def("RemoveSceneObject", &RemoveByText), def("RemoveSceneObject", &RemoveByNameAndType),
               def("RemoveSceneObject", &RemoveByTexts), def("ExtractSceneObject", &Extract),
               def("ExtractSceneObject", &ExtractByGuid), def("ExtractSceneObject", &ExtractByName),
               def("ExtractSceneObject", &ExtractByText), def("ExtractSceneObject", &ExtractByNameAndType),
               def("ExtractSceneObject", &ExtractByTexts)];
}

} // namespace SceneBinding
