#include "scene/CGenericObject.h"

#include <atomic>

namespace
{

// Atomic only so that an object built off the main thread cannot share a number.
std::atomic<uint64_t> s_lastSerial{0};

} // namespace

CGenericObject::CGenericObject(Name type)
    : m_serial(s_lastSerial.fetch_add(1, std::memory_order_relaxed) + 1), m_type(type)
{
}

CGenericObject::~CGenericObject()
{
    m_name = Name();
    m_type = Name();
}
