/*
 * Makes the "sceneobject/game/events" scene object and ties its system-event listening to scene
 * registration: it starts listening when the scene registers it and stops when the scene drops it
 * or it is destroyed; its handler creates it by type and reads or writes no properties.
 */
#include "game/screens/CGameEventsSceneObject.h"

Name CGameEventsSceneObject::TypeKey()
{
    static const Name s_key("sceneobject/game/events");
    return s_key;
}

CGameEventsSceneObject::CGameEventsSceneObject()
    : CSceneObject(TypeKey()), CGenericSystemEventListenerHandler<CGameEventsSceneObject>(false, 0)
{
}

CGameEventsSceneObject::~CGameEventsSceneObject()
{
    Unregister();
}

void CGameEventsSceneObject::OnRegistered()
{
    CSceneObject::OnRegistered();
    Register();
}

void CGameEventsSceneObject::OnUnregistered()
{
    // Listening stops before the base's unregistration runs, the reverse of the order in
    // OnRegistered.
    Unregister();
    CSceneObject::OnUnregistered();
}

std::unique_ptr<CSceneObject> CGameEventsSceneObjectHandler::Create(Name)
{
    return std::make_unique<CGameEventsSceneObject>();
}

bool CGameEventsSceneObjectHandler::LoadProperties(const TiXmlElement*, CSceneObject*)
{
    return true;
}

bool CGameEventsSceneObjectHandler::SaveProperties(TiXmlElement*, CSceneObject*)
{
    return true;
}
