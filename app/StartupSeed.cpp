/*
 * Parses the seed variable as an unsigned 32-bit decimal. When the seed is valid, it seeds both
 * the engine's generator and the GUID generator with it. Otherwise it leaves seeding to the core's
 * clock path.
 */
#include "app/StartupSeed.h"

#include "app/HGE.h"
#include "core/Guid.h"
#include "core/Log.h"
#include "core/Random.h"
#include "platform/os/Environment.h"

#include <string>

namespace StartupSeed
{
namespace
{
constexpr const char* kChannel = "app";
}

bool Read(uint32_t& seed)
{
    if (!Platform::HasEnvironmentVariable(kVariable))
        return false;
    const std::string text = Platform::GetEnvironmentVariable(kVariable);
    uint64_t value = 0;
    // Allowing at most ten digits keeps the 64-bit accumulator from overflowing. The range check
    // below then rejects ten-digit values such as 4294967296 that do not fit 32 bits.
    bool valid = !text.empty() && text.size() <= 10;
    for (char c : text)
    {
        if (c < '0' || c > '9')
        {
            valid = false;
            break;
        }
        // Each digit shifts the value one decimal place: "42" gives 0*10+4 = 4, then 4*10+2 = 42.
        value = value * 10 + static_cast<uint64_t>(c - '0');
    }
    if (!valid || value > UINT32_MAX)
    {
        LogPrint(LOG_ERROR, kChannel, "%s is not a decimal number from 0 to 4294967295: \"%s\" (ignored)", kVariable,
                 text.c_str());
        return false;
    }
    seed = static_cast<uint32_t>(value);
    return true;
}

void Apply(HGE* core)
{
    uint32_t seed = 0;
    if (!Read(seed))
    {
        if (core)
            core->RandomSeed(0);
        return;
    }
    // Straight into the generator: the core would take 0 for "from the clock".
    Random::Seed(seed);
    SeedGuidGenerator(seed);
    LogPrint(LOG_INFO, kChannel, "Random seed: %u", seed);
}
} // namespace StartupSeed
