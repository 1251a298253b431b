#include "scene/CHintProtoUnitSceneObjectHandler.h"

#include "scene/CHintProtoUnitSceneObject.h"
#include "scene/CSceneObjectElementUserData.h"

std::unique_ptr<CSceneObject> CHintProtoUnitSceneObjectHandler::Create(Name)
{
    return std::make_unique<CHintProtoUnitSceneObject>();
}

bool CHintProtoUnitSceneObjectHandler::LoadProperties(const TiXmlElement* element, CSceneObject* object)
{
    auto* unit = dynamic_cast<CHintProtoUnitSceneObject*>(object);
    if (!unit)
        return false;
    unit->LoadPrototypes(element);
    unit->SetUserData(new CSceneObjectElementUserData(element));
    return true;
}

bool CHintProtoUnitSceneObjectHandler::SaveProperties(TiXmlElement* element, CSceneObject* object)
{
    const CSceneObjectElementUserDataPtr& userData = object->GetUserData();
    return userData && userData->WriteChildren(element);
}
