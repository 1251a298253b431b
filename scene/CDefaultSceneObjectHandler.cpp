#include "scene/CDefaultSceneObjectHandler.h"

#include "core/Log.h"
#include "core/ParamReaders.h"
#include "core/Transform.h"
#include "core/ValueText.h"
#include "core/XmlAttributes.h"
#include "scene/CSceneManager.h"
#include "scene/CSceneObjectManager.h"

#include <tinyxml.h>

#include <cctype>

namespace
{

/// Whether the text spells the all-zero GUID (dashes and braces aside), which counts as no GUID.
bool IsZeroGuidText(const char* text)
{
    int zeros = 0;
    for (const char* c = text; *c; ++c)
    {
        if (*c == '0')
            ++zeros;
        else if (*c != '-' && *c != '{' && *c != '}')
            return false;
    }
    return zeros == 32;
}

/// A readable, non-zero "guid" becomes the object's; unreadable text counts as none and is reported, so that the
/// object still loads and gets a fresh GUID at registration.
void LoadGuid(const TiXmlElement* element, CSceneObject* object)
{
    const char* text = element->Attribute("guid");
    if (!text || !*text)
        return;
    Guid guid{};
    if (ParseGuidText(text, guid))
    {
        object->SetGUID(guid);
        return;
    }
    if (IsZeroGuidText(text))
        return;
    const char* name = element->Attribute("name");
    LogPrint(LOG_WARN, "scene.document", "Scene object \"%s\": unreadable guid \"%s\" ignored, a new one is given",
             name ? name : "", text);
}

} // namespace

bool CDefaultSceneObjectHandler::Load(const TiXmlElement* element, CSceneObject* object)
{
    if (!element || !object)
        return false;
    LoadGuid(element, object);
    const char* name = element->Attribute("name");
    if (name && *name)
        object->SetName(Name(name));
    EX::Transform transform;
    if (ReadTransformParam(element, transform))
        object->SetTransform(transform);
    if (!LoadProperties(element, object))
        return false;
    CSceneObjectManager* registry = CSceneManager::Instance()->GetObjectManager();
    return registry && registry->AddObject(object);
}

bool CDefaultSceneObjectHandler::Save(TiXmlElement* element, CSceneObject* object)
{
    if (!element || !object)
        return false;
    WriteNameAttribute(element, "name", object->GetName());
    WriteGuidAttribute(element, "guid", object->GetGUID());
    object->SyncTransform();
    WriteTransformParam(XmlObtainParamElement(element, Name("transform")), "value", object->GetTransform());
    return SaveProperties(element, object);
}
