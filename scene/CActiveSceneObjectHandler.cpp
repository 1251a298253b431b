/*
 * Loads and saves a scene object's properties in two steps. First come the shared active
 * properties, through the object cast to IActiveSceneObject. Then a per-handler hook handles extra
 * properties, and here that hook does nothing and succeeds.
 */
#include "scene/CActiveSceneObjectHandler.h"

#include "scene/IActiveSceneObject.h"
#include "scene/SceneProperties.h"

bool CActiveSceneObjectHandler::LoadProperties(const TiXmlElement* element, CSceneObject* object)
{
    // The && skips the hook when the shared step fails.
    return LoadActiveProperties(element, dynamic_cast<IActiveSceneObject*>(object), m_skipHitBody) &&
           LoadActiveObjectProperties(element, object);
}

bool CActiveSceneObjectHandler::SaveProperties(TiXmlElement* element, CSceneObject* object)
{
    return SaveActiveProperties(element, dynamic_cast<IActiveSceneObject*>(object), m_skipHitBody) &&
           SaveActiveObjectProperties(element, object);
}

bool CActiveSceneObjectHandler::LoadActiveObjectProperties(const TiXmlElement*, CSceneObject*)
{
    return true;
}

bool CActiveSceneObjectHandler::SaveActiveObjectProperties(TiXmlElement*, CSceneObject*)
{
    return true;
}
