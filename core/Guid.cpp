#include "core/Guid.h"

#include <boost/uuid/random_generator.hpp>
#include <boost/uuid/uuid_io.hpp>

#include <mutex>

Guid NewGuid()
{
    // One Mersenne Twister seeded from the system's entropy, created on first use; the lock lets any thread ask.
    static std::mutex s_lock;
    static boost::uuids::random_generator_mt19937 s_generator;
    std::lock_guard<std::mutex> lock(s_lock);
    return s_generator();
}

void NewGuid(Guid& out)
{
    out = NewGuid();
}

std::string FormatGuid(const Guid& guid)
{
    return boost::uuids::to_string(guid);
}
