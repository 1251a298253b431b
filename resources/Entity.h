#pragma once

#include "core/SmartBase.h"
#include "resources/ResourceFwd.h"

#include <cstdint>

namespace Resources
{

// The record of one resource: its id, parent library, state flags, lock count and four parts.
// Main-thread only; the count is interlocked because loader tasks hold parts while they work.
class Entity : public SmartBase::Atomic
{
  public:
    explicit Entity(ResourceId id);
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;
    /// Leaves the parent library and detaches the parts.
    ~Entity() override;

    ResourceId Id() const
    {
        return m_id;
    }
    int TypeId() const
    {
        return TypeOf(m_id);
    }

    /// Each setter detaches the previous part (owner -1) and makes this entity the owner of the new one.
    void SetIndex(const IndexPtr& index);
    void SetHeader(const HeaderPtr& header);
    void SetContext(const ContextPtr& context);
    void SetInstance(const InstancePtr& instance);

    const IndexPtr& IndexPart() const
    {
        return m_index;
    }
    const HeaderPtr& HeaderPart() const
    {
        return m_header;
    }
    const ContextPtr& ContextPart() const
    {
        return m_context;
    }
    const InstancePtr& InstancePart() const
    {
        return m_instance;
    }

    /// Leaves the current library and joins `libraryId`; a failed join leaves the parent at -1.
    void SetLibrary(ResourceId libraryId);
    ResourceId Library() const
    {
        return m_library;
    }
    /// Sets the parent id without joining or leaving; for the library's own bookkeeping.
    void SetLibraryId(ResourceId libraryId)
    {
        m_library = libraryId;
    }

    uint32_t Flags() const
    {
        return m_flags;
    }
    bool Has(uint32_t flags) const
    {
        return (m_flags & flags) != 0;
    }
    void Set(uint32_t flags)
    {
        m_flags |= flags;
    }
    void Clear(uint32_t flags)
    {
        m_flags &= ~flags;
    }
    void SetFlags(uint32_t flags)
    {
        m_flags = flags;
    }

    uint32_t LockCount() const
    {
        return m_lockCount;
    }
    /// Adds one lock and sets Locked.
    void AddLock();
    /// Removes one lock when there is any; clears Locked at 0. True when the count is now 0.
    bool DropLock();

  private:
    template <class Ptr> void Attach(Ptr& slot, const Ptr& part);

    ResourceId m_id;
    ResourceId m_library = kNoResource;
    IndexPtr m_index;
    HeaderPtr m_header;
    ContextPtr m_context;
    InstancePtr m_instance;
    uint32_t m_lockCount = 0;
    uint32_t m_flags = 0;
};

} // namespace Resources
