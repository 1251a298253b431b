#pragma once

#include <atomic>
#include <cstdint>

// Intrusive reference-count bases. An object starts with a count of 0; the last release deletes it
// through its virtual destructor. Hold such objects with boost::intrusive_ptr.
namespace SmartBase
{

/// Plain count: the object never crosses threads.
class Simple
{
  public:
    Simple() = default;
    Simple(const Simple&) : m_refCount(0)
    {
    }
    Simple& operator=(const Simple&)
    {
        return *this;
    }
    virtual ~Simple() = default;

    int32_t RefCount() const
    {
        return m_refCount;
    }

    friend void intrusive_ptr_add_ref(const Simple* object)
    {
        ++object->m_refCount;
    }
    friend void intrusive_ptr_release(const Simple* object)
    {
        if (--object->m_refCount == 0)
            delete object;
    }

  private:
    mutable int32_t m_refCount = 0;
};

/// Interlocked count: references are taken and dropped on loader threads too.
class Atomic
{
  public:
    Atomic() = default;
    Atomic(const Atomic&) : m_refCount(0)
    {
    }
    Atomic& operator=(const Atomic&)
    {
        return *this;
    }
    virtual ~Atomic() = default;

    int32_t RefCount() const
    {
        return m_refCount.load(std::memory_order_relaxed);
    }

    friend void intrusive_ptr_add_ref(const Atomic* object)
    {
        object->m_refCount.fetch_add(1, std::memory_order_relaxed);
    }
    friend void intrusive_ptr_release(const Atomic* object)
    {
        if (object->m_refCount.fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete object;
    }

  private:
    mutable std::atomic<int32_t> m_refCount{0};
};

} // namespace SmartBase
