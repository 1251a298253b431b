/*
 * Setters skip equal values and place each store between its changing and changed hooks;
 * ResetUnique clears both without hooks.
 */
#include "core/CUniqueObject.h"

void CUniqueObject::SetName(Name name)
{
    if (name == m_name)
        return;
    OnNameChanging();
    m_name = name;
    OnNameChanged();
}

void CUniqueObject::SetGUID(const Guid& guid)
{
    if (guid == m_guid)
        return;
    OnGUIDChanging();
    m_guid = guid;
    OnGUIDChanged();
}

void CUniqueObject::ResetUnique()
{
    m_name = Name();
    m_guid = Guid{};
}
