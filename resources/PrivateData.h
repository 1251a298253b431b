#pragma once

#include "core/SmartBase.h"
#include "resources/ResourceFwd.h"

namespace Resources
{

// One part of an entity (index, header, context or instance). It records its owner's id, never a
// pointer, so a part never keeps its entity alive; loader tasks may hold parts on other threads.
class PrivateData : public SmartBase::Atomic
{
  public:
    PrivateData() = default;
    PrivateData(const PrivateData&) = default;
    PrivateData& operator=(const PrivateData&) = default;
    ~PrivateData() override
    {
        m_owner = kNoResource;
    }

    /// Runs Reset.
    virtual void Clear()
    {
        Reset();
    }
    virtual void Reset()
    {
    }

    /// The id of the entity holding this part, -1 when detached.
    ResourceId Owner() const
    {
        return m_owner;
    }
    void SetOwner(ResourceId owner)
    {
        m_owner = owner;
    }

  private:
    ResourceId m_owner = kNoResource;
};

} // namespace Resources
