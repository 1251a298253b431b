#pragma once

// The Settings.Section members that take or hand out parameter values: GetParam, AccessParam, SetParams and
// SetArray (binding units only: this header pulls in luabind). A ParamValue from a section is a view that finds the
// section (by domain and name) and the key again on every use; writes through it notify the section's listeners,
// and a view from GetSection (a read-only section) takes no writes.

#include "script/LuaSettings.h"

namespace LuaSettingsValues
{

/// Adds the members to the class; installed with LuaSettings::SetValueMembers.
void AddSectionMembers(luabind::class_<LuaSettings::SectionRef>& section);

} // namespace LuaSettingsValues
