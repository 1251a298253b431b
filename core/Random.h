#pragma once

#include <cstdint>

// The engine-wide generator of 15-bit numbers (0..32767). Every engine random draw (the core's ranges,
// particles, random waits) takes from this one sequence, so the same seed repeats the same run whatever
// the C library's rand() gives. Main thread only.
namespace Random
{

/// Restarts the sequence from `seed` (taken as is, 0 included).
void Seed(uint32_t seed);
/// The next number of the sequence, 0..32767.
int32_t Next();
/// low + Next() mod (high - low + 1): low..high with both ends; `low` for an empty range (high below low).
int32_t Int(int32_t low, int32_t high);
/// low + (high - low) * Next() / 32767, both ends possible.
float Float(float low, float high);
/// Next() / 32767: a fraction 0..1 with both ends.
float Fraction();

} // namespace Random
