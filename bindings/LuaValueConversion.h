#pragma once

// The one pair of conversions between Lua values and parameter values (binding units only: this header pulls in
// luabind). Conversions never raise script errors and never log: a value that cannot be stored is reported by
// false, and table conversions drop the values and names that fail.
//
// Converting a table runs script code: the global tostring turns its keys into names, and any allocation may run
// script finalizers. So a conversion writes only into containers it was given that no script can reach (locals,
// the container of a collection not yet handed out), and the views convert into a local value, then find their
// target again and store it.
//
// Number rule: |x| above the largest float stores that float with x's sign; a whole number (x − floor(x) at most
// 2^-52) in 0..4294967295 stores unsigned, in −2147483648..−1 int, otherwise float; any other number stores float
// x rounded to single precision, 0 below the smallest normal float. Tables store arrays when every key is a number,
// parameter maps otherwise; an empty table, a table that holds itself (directly or deeper) and a table nested more
// than 64 levels deep fail, and so does a script object holding a map or an array that, with the tables around it,
// would nest deeper than ParamPlaces::kMaxNesting.

#include "core/CParamValue.h"

#include "script/LuaIntegers.h"

#include <string>

namespace LuaAttributes
{
class Attribute;
}

namespace LuaValues
{

/// The largest nesting of tables a conversion follows.
constexpr int kMaxTableDepth = 64;

/// The attribute's stored value as a Lua value: nil for a missing entry and for kinds 0 and 17; numbers, booleans
/// and strings; a script object holding a copy for kinds 6 to 14; a collection viewing the value's own array or
/// map for kinds 15 and 16.
luabind::object ToLuaValue(const LuaAttributes::Attribute& attribute, lua_State* state);
/// A value of kinds 0 to 14 or 17 as a Lua value (nil for 0, 15, 16 and 17). `value` must be a copy no script
/// can reach (making Lua objects may run script finalizers).
luabind::object CopyToLua(const CParamValue& value, lua_State* state);

/// Writes the Lua value into `target` by its Lua type; false when it cannot be stored (callers then make the
/// target empty). A table of names merges into a map the target already holds.
bool AssignFromLua(CParamValue& target, const luabind::object& value);
/// Packs the values of a table whose keys are all numbers into the array (its old elements are replaced), in the
/// order of the runtime's traversal, leaving out the values that fail; false (the array emptied) when none
/// converts.
bool FillArrayFromTable(ParamValueArray& array, const luabind::object& table);
/// Adds the table's entries to the map under their keys' texts; a name whose value fails is removed; entries
/// whose key has no text or an empty one are skipped. False when the map is empty at the end.
bool FillParamsFromTable(ParamMap& map, const luabind::object& table);
/// The table has no entry (false for a value that is not a table).
bool IsEmptyTable(const luabind::object& table);
/// Every key of the table is a Lua number (false for a value that is not a table).
bool HasOnlyNumberKeys(const luabind::object& table);
/// The text the global tostring gives the key, called in protected mode: a string as it is, a number in the
/// classic locale ("%.14g"); false, silently, when tostring fails or gives anything else.
bool KeyToText(const luabind::object& key, std::string& text);

/// A new Lua table holding a deep copy of the map: entries under their names' texts, in key order; empty values,
/// references, false and the empty name are left out; arrays and maps become nested tables.
luabind::object MapToTable(const ParamMap& map, lua_State* state);
/// The same for an array, element i under the key i + 1 (left-out elements leave holes).
luabind::object ArrayToTable(const ParamValueArray& array, lua_State* state);

/// The number rule of the conversions (see above).
CParamValue NumberToValue(double number);
/// The number in the classic locale with the runtime's format ("%.14g"), whatever the process's locale.
std::string NumberText(double number);

} // namespace LuaValues
