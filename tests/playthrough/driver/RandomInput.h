#pragma once

#include "tests/playthrough/driver/Keys.h"

#include <cstdint>
#include <random>
#include <string>

namespace Playthrough
{

/// One input of a random run: a click (wheel turns are buttons 4 and 5) or a key combo, then a pause.
struct RandomInput
{
    bool click = true;
    int x = 0, y = 0;
    int button = 1;
    bool twice = false;
    KeyCombo combo;
    int pauseMs = 0;
};

/// "click 12 34 left", "click 5 6 right double", "key Ctrl+F3".
std::string Describe(const RandomInput& input);

/// True for the combos that ask the game to quit (Alt+F4, Alt+X).
bool IsQuitCombo(const KeyCombo& combo);

// Seeded random clicks anywhere in the window and keys a player may press, the same sequence for one seed on
// every machine (the draws use the generator's raw numbers, not the library's distributions).
class RandomInputs
{
  public:
    RandomInputs(uint32_t seed, bool quitKeys);

    /// The next input for a window of `width` x `height`.
    RandomInput Next(int width, int height);

  private:
    uint32_t Below(uint32_t bound);

    std::mt19937 m_generator;
    bool m_quitKeys;
};

} // namespace Playthrough
