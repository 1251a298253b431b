#pragma once

#include <cstdint>

class HGE;

// The seed of every random source of a run. Unset, the engine's generator is seeded from the clock and GUIDs come
// from the system's entropy; set to a decimal number (BRINDLEMOOR_RANDOM_SEED), both start from it, so that a run
// draws the same numbers and GUIDs every time (shuffled lists, hint picks, particle bursts, saved objects), as a
// play-through needs. The C library's generator and the scripts' generators start from fixed seeds anyway.
namespace StartupSeed
{
constexpr const char* kVariable = "BRINDLEMOOR_RANDOM_SEED";

/// The variable's seed: false when it is unset, and false with a logged error when it is not a decimal number of
/// 0 to 4294967295.
bool Read(uint32_t& seed);
/// Seeds the engine's 15-bit generator and the GUID generator from the variable; without a usable seed, the
/// engine's generator from the clock through `core` (seed 0; nothing for null).
void Apply(HGE* core);
} // namespace StartupSeed
