#pragma once

#include <atomic>
#include <cstdint>

namespace GL
{

/// The intrusive reference count of the OpenGL layer's shared objects (buffers and textures), held by
/// boost::intrusive_ptr. Interlocked: the loader threads take and drop references to textures. Kept here
/// rather than borrowed from the engine so that the platform layer stands alone.
class Counted
{
  public:
    Counted() = default;
    Counted(const Counted&) = delete;
    Counted& operator=(const Counted&) = delete;
    virtual ~Counted() = default;

    int32_t RefCount() const
    {
        return m_refCount.load(std::memory_order_relaxed);
    }

    friend void intrusive_ptr_add_ref(const Counted* object)
    {
        object->m_refCount.fetch_add(1, std::memory_order_relaxed);
    }
    friend void intrusive_ptr_release(const Counted* object)
    {
        if (object->m_refCount.fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete object;
    }

  private:
    mutable std::atomic<int32_t> m_refCount{0};
};

} // namespace GL
