#pragma once

#include "core/Guid.h"

// Something identified by a GUID, a new random one from construction on.
class CGuidObject
{
  public:
    CGuidObject();
    CGuidObject(const CGuidObject&) = delete;
    CGuidObject& operator=(const CGuidObject&) = delete;
    virtual ~CGuidObject() = default;

    virtual void SetGUID(const Guid& guid);
    virtual const Guid& GetGUID() const;

  private:
    Guid m_guid;
};
