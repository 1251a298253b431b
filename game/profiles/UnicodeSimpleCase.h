#pragma once

#include <string>

// White space and letter case of 16-bit text by a fixed table of our own, never the process locale, so a
// player's name trims and compares the same on every machine. The table holds Unicode's white space and the
// simple (one character to one character) case pairs of the Latin, Greek and Cyrillic letters; every other
// character has no case and is kept. Characters outside the 16-bit plane (surrogate halves) have no case.
namespace UnicodeSimpleCase
{

bool IsWhiteSpace(char16_t c);
/// The simple upper-case form of a Latin, Greek or Cyrillic letter; any other character unchanged.
char16_t ToUpper(char16_t c);
/// The simple lower-case form of a Latin, Greek or Cyrillic letter; any other character unchanged.
char16_t ToLower(char16_t c);

/// `text` without its leading and trailing white space.
std::u16string Trim(const std::u16string& text);
/// Whether the two texts are equal once every character is upper-cased.
bool EqualsIgnoringCase(const std::u16string& a, const std::u16string& b);
std::u16string ToLower(const std::u16string& text);

} // namespace UnicodeSimpleCase
