#pragma once

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

namespace Playthrough
{

/// A decimal seed from the environment variable `name`; empty when unset or not a number.
inline std::optional<uint32_t> SeedFromEnvironment(const char* name)
{
    const char* text = std::getenv(name);
    if (!text || !*text)
        return std::nullopt;
    char* end = nullptr;
    const unsigned long long value = std::strtoull(text, &end, 10);
    if (*end || value > 0xffffffffull || text[0] == '-')
        return std::nullopt;
    return static_cast<uint32_t>(value);
}

} // namespace Playthrough
