#pragma once

#include "core/Guid.h"
#include "core/StringEdict.h"

// Something with a name and a GUID of its own (components, hints). The all-zero GUID means "none". Setters store
// only a different value and call the hooks around the change; ResetUnique clears both without hooks.
class CUniqueObject
{
  public:
    CUniqueObject() = default;
    virtual ~CUniqueObject() = default;

    Name GetName() const
    {
        return m_name;
    }
    void SetName(Name name);

    const Guid& GetGUID() const
    {
        return m_guid;
    }
    void SetGUID(const Guid& guid);

    /// Whether the GUID is not all zero.
    bool HasGUID() const
    {
        return !m_guid.is_nil();
    }

    /// Empty name and all-zero GUID; no hook runs.
    void ResetUnique();

  protected:
    virtual void OnNameChanging()
    {
    }
    virtual void OnNameChanged()
    {
    }
    virtual void OnGUIDChanging()
    {
    }
    virtual void OnGUIDChanged()
    {
    }

    /// Writes the GUID without the hooks (for generated GUIDs).
    void StoreGUID(const Guid& guid)
    {
        m_guid = guid;
    }

  private:
    Name m_name;
    Guid m_guid{};
};
