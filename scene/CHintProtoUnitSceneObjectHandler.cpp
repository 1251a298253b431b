#include "scene/CHintProtoUnitSceneObjectHandler.h"

#include "core/TextCase.h"
#include "scene/CHintProtoUnitSceneObject.h"
#include "scene/CSceneObjectElementUserData.h"

#include <tinyxml.h>

#include <cstring>

namespace
{

bool IsTransformParam(const TiXmlElement* child)
{
    const char* name = child->Attribute("name");
    return std::strcmp(child->Value(), "param") == 0 && name && EqualsNoCase(name, "transform");
}

} // namespace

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
    const TiXmlElement* kept = userData ? userData->GetElement() : nullptr;
    if (!kept)
        return false;
    // The kept "transform" is the one the object was loaded with; written again after the current one it would
    // pile up, one more copy with every save and restore.
    for (const TiXmlElement* child = kept->FirstChildElement(); child; child = child->NextSiblingElement())
        if (!IsTransformParam(child))
            element->InsertEndChild(*child);
    return true;
}
