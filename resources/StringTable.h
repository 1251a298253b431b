#pragma once

#include "core/StringEdict.h"

#include <cstddef>
#include <map>
#include <string>

// The texts of one string-table file by key. Keys are general names, so letter case is ignored.
struct StringTable
{
    std::map<Name, std::string> strings;
};

/// Fills `table` from the text of a string-table file (up to `size` bytes or the first NUL): a section line
/// "[STRINGS]" and then entries `key = "text"`. Texts are stored as written between the quotes. False (with a
/// log line on "strings") for empty text or a text without the section; entries read before then stay.
bool StringTableParser(StringTable& table, const char* text, size_t size);

/// The text of `key`, or null for a null table, a null or empty key or a key not in the table.
const char* FindStringInTable(const StringTable* table, const char* key);
