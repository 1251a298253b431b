/*
 * Creates attribute objects and maps their fields to XML params. Loading sets each field only when
 * its key was read, so absent keys keep the object's defaults, and then settings storage may
 * override the values. Saving first pushes the values into settings and then writes every key.
 */
#include "scene/CAttributesSceneObjectHandler.h"

#include "core/ParamReaders.h"
#include "core/ParamXml.h"
#include "core/XmlAttributes.h"
#include "scene/CAttributesSceneObject.h"

namespace
{

// The function-local statics build each storage word's Name once, on first use.
Name SceneWord()
{
    static const Name s_word("scene");
    return s_word;
}

Name SettingsWord()
{
    static const Name s_word("settings");
    return s_word;
}

} // namespace

std::unique_ptr<CSceneObject> CAttributesSceneObjectHandler::Create(Name)
{
    return std::make_unique<CAttributesSceneObject>();
}

bool CAttributesSceneObjectHandler::LoadProperties(const TiXmlElement* element, CSceneObject* object)
{
    auto* attributes = dynamic_cast<CAttributesSceneObject*>(object);
    if (!attributes)
        return false;
    Name word;
    if (ReadParamName(Name("storage"), element, word))
    {
        // A storage word other than "scene" or "settings" is ignored, and the storage stays as it
        // was.
        if (word == SceneWord())
            attributes->SetStorage(CAttributesSceneObject::kStorageScene);
        else if (word == SettingsWord())
            attributes->SetStorage(CAttributesSceneObject::kStorageSettings);
    }
    Name name;
    // "section" and "variable" share one local; each is set only when its own param was read.
    if (ReadParamName(Name("section"), element, name))
        attributes->SetSection(name);
    if (ReadParamName(Name("variable"), element, name))
        attributes->SetVariable(name);
    bool flag = false;
    if (ReadParamBool(Name("shared"), element, flag))
        attributes->SetShared(flag);
    if (ReadParamBool(Name("readonly"), element, flag))
        attributes->SetReadOnly(flag);
    // These values are read before LoadFromSettings. With settings storage, an existing section
    // then replaces them, so the scene's copy survives only when there is no section.
    if (const TiXmlElement* values = XmlFindParamElement(element, Name("attributes")))
        ReadParamsElement(values, attributes->GetAttributes().ToMap());
    // The result is ignored: with scene storage, no section name or no section, the set simply
    // keeps the scene's values.
    attributes->LoadFromSettings();
    return true;
}

bool CAttributesSceneObjectHandler::SaveProperties(TiXmlElement* element, CSceneObject* object)
{
    auto* attributes = dynamic_cast<CAttributesSceneObject*>(object);
    if (!attributes)
        return false;
    // Storing comes before writing the XML. A false result (scene storage, read-only or no section
    // name) is not treated as a failure.
    attributes->StoreToSettings();
    // A storage value other than the two constants writes no "storage" key, so a reload keeps the
    // default scene storage.
    if (attributes->GetStorage() == CAttributesSceneObject::kStorageScene)
        WriteParamName(element, Name("storage"), SceneWord());
    else if (attributes->GetStorage() == CAttributesSceneObject::kStorageSettings)
        WriteParamName(element, Name("storage"), SettingsWord());
    WriteParamName(element, Name("section"), attributes->GetSection());
    WriteParamName(element, Name("variable"), attributes->GetVariable());
    WriteParamBool(XmlObtainParamElement(element, Name("shared")), "value", attributes->IsShared());
    WriteParamBool(XmlObtainParamElement(element, Name("readonly")), "value", attributes->IsReadOnly());
    WriteParamsElement(XmlObtainParamElement(element, Name("attributes")), attributes->GetAttributes().ToMap());
    return true;
}
