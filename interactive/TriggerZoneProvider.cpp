/*
 * Looks up a trigger or sprite by name in the current scene's registry for the base proxy to
 * watch. If none is found, it takes up one that registers later under that name and one of those
 * types. Its zone is the object's hit body when the object is an active scene object.
 */
#include "interactive/TriggerZoneProvider.h"

#include "scene/CSceneManager.h"
#include "scene/CSceneObject.h"
#include "scene/CSceneObjectManager.h"
#include "scene/IActiveSceneObject.h"

const std::set<Name>& InitZoneTriggerTypes()
{
    static const std::set<Name> s_types{Name("sceneobject/active/trigger"), Name("sceneobject/active/sprite")};
    return s_types;
}

CSceneObject* FindZoneTrigger(Name name)
{
    const CSceneManager* manager = CSceneManager::InstancePointer();
    const CSceneObjectManager* registry = manager ? manager->GetObjectManager() : nullptr;
    return registry ? FindSceneObject(name, InitZoneTriggerTypes(), *registry) : nullptr;
}

TriggerZoneProvider::TriggerZoneProvider(Name trigger)
    : SceneObjectZoneProviderProxy(FindZoneTrigger(trigger)), m_trigger(trigger)
{
}

void TriggerZoneProvider::OnObjectRegistered(CSceneObject* object)
{
    // Takes an object up only while awaiting one; after an object was watched or lost, or the
    // registry went away, later registrations of the same name are ignored, and an empty trigger
    // name never matches.
    if (object && !m_trigger.Empty() && IsAwaitingSubject() && object->GetName() == m_trigger &&
        InitZoneTriggerTypes().count(object->GetType()) != 0)
        Watch(object);
}

CHitBody* TriggerZoneProvider::ResolveZone()
{
    // Null when the subject is not an active scene object, so it gives no zone.
    const auto* active = dynamic_cast<const IActiveSceneObject*>(GetSubject());
    return active ? active->GetHitBody() : nullptr;
}
