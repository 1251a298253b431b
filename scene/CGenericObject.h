#pragma once

#include "core/Guid.h"
#include "core/StringEdict.h"

#include <cstdint>

// What every registry object carries: a name, a GUID (all zero until given one) and the type key of its class,
// the key under which its handler is registered ("sceneobject/sprite").
class CGenericObject
{
  public:
    explicit CGenericObject(Name type);
    virtual ~CGenericObject();
    CGenericObject(const CGenericObject&) = delete;
    CGenericObject& operator=(const CGenericObject&) = delete;

    Name GetName() const
    {
        return m_name;
    }
    void SetName(Name name)
    {
        m_name = name;
    }
    const Guid& GetGUID() const
    {
        return m_guid;
    }
    void SetGUID(const Guid& guid)
    {
        m_guid = guid;
    }
    Name GetType() const
    {
        return m_type;
    }
    /// A number no other object of this process ever gets, unlike its address once it is deleted: what work queued
    /// for the object is keyed by.
    uint64_t GetSerial() const
    {
        return m_serial;
    }

  private:
    uint64_t m_serial;
    Name m_name;
    Guid m_guid{};
    Name m_type;
};
