/*
 * Creates plain triggers and loads and saves their script function names on top of the base
 * handler's common active keys; each property hook casts the object to a trigger and hands it to
 * the shared callback-name templates.
 */
#include "interactive/CTriggerSceneObjectHandler.h"

#include "interactive/CTriggerSceneObject.h"
#include "interactive/CallbackNameProperties.h"

std::unique_ptr<CSceneObject> CTriggerSceneObjectHandler::Create(Name)
{
    return std::make_unique<CTriggerSceneObject>();
}

void CTriggerSceneObjectHandler::LoadCallbacks(const TiXmlElement* element, CTriggerSceneObject& trigger)
{
    LoadCallbackNames(element, trigger);
}

bool CTriggerSceneObjectHandler::SaveCallbacks(TiXmlElement* element, const CTriggerSceneObject& trigger)
{
    return SaveCallbackNames(element, trigger);
}

bool CTriggerSceneObjectHandler::LoadActiveObjectProperties(const TiXmlElement* element, CSceneObject* object)
{
    auto* trigger = dynamic_cast<CTriggerSceneObject*>(object);
    // An object that is not a trigger reports failure and its names are not read.
    if (!trigger)
        return false;
    LoadCallbacks(element, *trigger);
    return true;
}

bool CTriggerSceneObjectHandler::SaveActiveObjectProperties(TiXmlElement* element, CSceneObject* object)
{
    auto* trigger = dynamic_cast<CTriggerSceneObject*>(object);
    // An object that is not a trigger writes nothing and answers false.
    return trigger && SaveCallbacks(element, *trigger);
}
