#include "core/Guid.h"

#include <boost/random/mersenne_twister.hpp>
#include <boost/uuid/random_generator.hpp>
#include <boost/uuid/uuid_io.hpp>

#include <mutex>
#include <optional>

namespace
{
// One Mersenne Twister for the process, seeded from the system's entropy on first use unless a seed was given.
struct GuidSource
{
    std::mutex lock;
    boost::random::mt19937 seededEngine;
    std::optional<boost::uuids::random_generator_mt19937> generator;
};

GuidSource& Source()
{
    static GuidSource s_source;
    return s_source;
}
} // namespace

Guid NewGuid()
{
    GuidSource& source = Source();
    std::lock_guard<std::mutex> lock(source.lock);
    if (!source.generator)
        source.generator.emplace();
    return (*source.generator)();
}

void NewGuid(Guid& out)
{
    out = NewGuid();
}

void SeedGuidGenerator(uint32_t seed)
{
    GuidSource& source = Source();
    std::lock_guard<std::mutex> lock(source.lock);
    source.seededEngine.seed(seed);
    source.generator.emplace(source.seededEngine);
}

std::string FormatGuid(const Guid& guid)
{
    return boost::uuids::to_string(guid);
}
