#pragma once

#include "core/CParams.h"
#include "core/StringEdict.h"
#include "scene/CSceneObject.h"

#include <cstdint>

// A named set of typed values that scripts read and change. The values travel with the saved scene ("scene"
// storage) or live in a settings section of the user domain ("settings" storage), where they outlive the scene;
// a read-only set takes the section's values but never writes them. "variable" and "shared" are only kept, saved
// and offered to scripts.
class CAttributesSceneObject : public CSceneObject
{
  public:
    static constexpr int32_t kStorageScene = 0;
    static constexpr int32_t kStorageSettings = 1;

    /// "sceneobject/attributes".
    static Name TypeKey();

    CAttributesSceneObject();
    ~CAttributesSceneObject() override;

    int32_t GetStorage() const
    {
        return m_storage;
    }
    void SetStorage(int32_t storage)
    {
        m_storage = storage;
    }
    Name GetVariable() const
    {
        return m_variable;
    }
    void SetVariable(Name variable)
    {
        m_variable = variable;
    }
    Name GetSection() const
    {
        return m_section;
    }
    void SetSection(Name section)
    {
        m_section = section;
    }
    bool IsShared() const
    {
        return m_shared;
    }
    void SetShared(bool shared)
    {
        m_shared = shared;
    }
    bool IsReadOnly() const
    {
        return m_readOnly;
    }
    void SetReadOnly(bool readOnly)
    {
        m_readOnly = readOnly;
    }
    CParams& GetAttributes()
    {
        return m_attributes;
    }
    const CParams& GetAttributes() const
    {
        return m_attributes;
    }

    /// With settings storage and a section name: the values of that section in the merged settings replace the
    /// set, when the section exists. True when they did.
    bool LoadFromSettings();
    /// With settings storage, a section name and not read-only: the section of the user domain (created when
    /// missing) takes a copy of the set. True when it did.
    bool StoreToSettings() const;

  private:
    int32_t m_storage = kStorageScene;
    Name m_variable;
    Name m_section;
    bool m_shared = false;
    bool m_readOnly = false;
    CParams m_attributes;
};
