#pragma once

#include <cstdint>

// Engine key codes (1..109, 0 for no key) and mouse buttons (1 left, 2 right, 3 middle, 4 and 5 the
// extra buttons) of SDL 1.2's key symbols and mouse buttons.
namespace SDLKeyTable
{
constexpr int kKeySymbols = 323;   ///< SDL key symbols 0..322
constexpr int kMouseButtons = 8;   ///< entries 323 + b for SDL buttons b = 1..7
constexpr int kEngineKeys = 110;   ///< engine key codes 0..109
constexpr int kEngineButtons = 6;  ///< engine mouse buttons 0..5 (0 unused)
} // namespace SDLKeyTable

/// Fills the table once; later calls change nothing. Called before the program runs.
void FillSDLKeyTable();
/// The engine key code of an SDL key symbol; 0 for one that is not listed or out of range.
int32_t SDLKeyToEngineKey(int symbol);
/// The engine mouse button of an SDL mouse button; 0 for the wheel and unknown buttons.
int32_t SDLButtonToEngineButton(int button);
