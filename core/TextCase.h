#pragma once

#include <string>

// Letter case of texts in data files, names and paths: only ASCII letters fold, whatever the process
// locale, so UTF-8 text compares the same everywhere.

/// The ASCII upper-case form of `c`; every other byte is kept.
inline char AsciiUpper(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

/// Whether two texts are equal ignoring ASCII letter case; false when either is null.
bool EqualsNoCase(const char* a, const char* b);
/// Whether two texts of any bytes differ at most in the case of ASCII letters.
bool EqualsNoCase(const std::string& a, const std::string& b);
