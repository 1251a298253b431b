/*
 * Keeps one 32-bit linear congruential state that every draw advances. Each draw returns bits
 * 16..30 of the new state.
 */
#include "core/Random.h"

namespace
{
uint32_t s_state = 1;
} // namespace

namespace Random
{

void Seed(uint32_t seed)
{
    s_state = seed;
}

int32_t Next()
{
    s_state = s_state * 214013u + 2531011u;
    return static_cast<int32_t>((s_state >> 16) & 0x7FFF);
}

int32_t Int(int32_t low, int32_t high)
{
    // The width is computed in 64 bits, so low = INT32_MIN with high = INT32_MAX does not
    // overflow.
    const int64_t range = static_cast<int64_t>(high) - low + 1;
    if (range <= 0)
        return low;
    return static_cast<int32_t>(low + Next() % range);
}

float Float(float low, float high)
{
    return low + (high - low) * static_cast<float>(Next() / 32767.0);
}

float Fraction()
{
    return static_cast<float>(Next() / 32767.0);
}

} // namespace Random
