#pragma once

#include "core/StringEdict.h"

#include <cstdint>

// The game's cursor types, one table for the whole game: 0 (empty name) and 1 "none" show no cursor, 2 "default"
// the arrow, 3 "examine", 4 "use", 5 "talk" and 6 "walk" the arrow with that action icon, 7 "wait" the wait cursor.
namespace CursorType
{
constexpr int32_t Empty = 0;
constexpr int32_t None = 1;
constexpr int32_t Default = 2;
constexpr int32_t Examine = 3;
constexpr int32_t Use = 4;
constexpr int32_t Talk = 5;
constexpr int32_t Walk = 6;
constexpr int32_t Wait = 7;
} // namespace CursorType

/// The name of a type; the empty name for 0 and any type outside 1..7.
Name GetCursorTypeName(int32_t type);
/// The type of a name; 0 for the empty name or a name not in the table.
int32_t GetCursorType(Name name);
/// "default" for 0, "wait" for 1, the empty name otherwise.
Name GetStandardCursorName(int32_t index);
Name GetDefaultCursorName();
Name GetWaitCursorName();
