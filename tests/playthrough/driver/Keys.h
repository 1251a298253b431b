#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Playthrough
{

/// An X keysym, kept apart from the X headers so that scripts parse without them.
using KeySymbol = unsigned long;

/// Modifier keysyms held, in order, around one key.
struct KeyCombo
{
    std::vector<KeySymbol> modifiers;
    KeySymbol key = 0;
};

/// Parses "Alt+F4", "Escape", "ctrl+shift+a": modifiers (Shift, Ctrl or Control, Alt, Meta, Super, any case)
/// joined by '+' before one X keysym name. A single letter names its key whatever its case ("Alt+X" is the
/// key X with Alt, not Alt and Shift); Shift+a asks for the capital. False with `error` filled on failure.
bool ParseCombo(const std::string& text, KeyCombo& combo, std::string& error);

/// The printable name of a combo, as ParseCombo reads it.
std::string ComboName(const KeyCombo& combo);

/// Decodes UTF-8; false on a malformed or overlong sequence, a surrogate or a code point past U+10FFFF.
bool DecodeUtf8(const std::string& text, std::vector<uint32_t>& codePoints);

/// The keysym that types `codePoint`: Latin-1 letters are their own keysyms, newline is Return, tab is Tab,
/// everything else the Unicode keysym range; 0 for other control characters.
KeySymbol KeysymForCharacter(uint32_t codePoint);

} // namespace Playthrough
