/*
 * Moves the attribute set between the object and a named settings section. Loading reads the
 * merged current settings, and storing writes into the user domain.
 */
#include "scene/CAttributesSceneObject.h"

#include "core/CSettingsManager.h"
#include "core/SettingsSection.h"

Name CAttributesSceneObject::TypeKey()
{
    static const Name s_key("sceneobject/attributes");
    return s_key;
}

CAttributesSceneObject::CAttributesSceneObject() : CSceneObject(TypeKey())
{
}

CAttributesSceneObject::~CAttributesSceneObject() = default;

bool CAttributesSceneObject::LoadFromSettings()
{
    if (m_storage != kStorageSettings || m_section.Empty())
        return false;
    // FindSection only looks the section up, so a missing section leaves the values read from the
    // scene in place.
    const Settings::Section* section = CSettingsManager::Instance()->FindSection(m_section, Settings::CURRENT);
    if (!section)
        return false;
    m_attributes.Assign(section->Values());
    return true;
}

bool CAttributesSceneObject::StoreToSettings() const
{
    if (m_storage != kStorageSettings || m_readOnly || m_section.Empty())
        return false;
    // ObtainSection creates the section when it is missing, so the first store of a new section
    // still succeeds.
    Settings::Section* section = CSettingsManager::Instance()->ObtainSection(m_section, Settings::USER);
    if (!section)
        return false;
    section->Assign(m_attributes);
    return true;
}
