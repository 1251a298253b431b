/*
 * Each object gets a new GUID at construction; SetGUID overwrites it.
 */
#include "tasks/CGuidObject.h"

CGuidObject::CGuidObject() : m_guid(NewGuid())
{
}

void CGuidObject::SetGUID(const Guid& guid)
{
    m_guid = guid;
}

const Guid& CGuidObject::GetGUID() const
{
    return m_guid;
}
