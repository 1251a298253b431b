#pragma once

#include "core/SmartBase.h"
#include "core/StringEdict.h"

#include <memory>

class TiXmlElement;

// The handler of one object type: creates its objects and reads and writes them in documents. Held by the handler
// registry through counted references.
template <class T> class CGenericObjectHandler : public SmartBase::Simple
{
  public:
    /// A new object of the handler's class, or null; `type` is the key under which the handler was found.
    virtual std::unique_ptr<T> Create(Name type) = 0;
    /// Reads one element into a created object and registers it; false on failure (the object is not registered).
    virtual bool Load(const TiXmlElement* element, T* object) = 0;
    /// Writes the object into an empty element; false on failure.
    virtual bool Save(TiXmlElement* element, T* object) = 0;
    /// The type's own properties.
    virtual bool LoadProperties(const TiXmlElement* element, T* object) = 0;
    virtual bool SaveProperties(TiXmlElement* element, T* object) = 0;
};
