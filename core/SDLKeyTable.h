#pragma once

#include <cstdint>

// The engine's SDL code table: 323 entries indexed by the SDL 1.2 key symbol giving the engine key code,
// then entries 323 + b for SDL mouse buttons b = 1..7 giving the engine button code (0 for the wheel).
namespace SDLKeyTable
{
constexpr int kKeyCount = 323;
constexpr int kButtonCount = 8;

/// Fills the table; runs before main, calling it again is harmless.
void FillSDLKeyTable();
/// Engine key code of an SDL key symbol, 0 for symbols outside the table.
int32_t KeyCode(int32_t sdlSymbol);
/// Engine mouse button of an SDL button number, 0 outside 1..7.
int32_t ButtonCode(int32_t sdlButton);
} // namespace SDLKeyTable
