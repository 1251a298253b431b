/*
 * Maps cursor type numbers to names and back through one table indexed by type, and names the two
 * standard cursors.
 */
#include "game/interface/CursorTypes.h"

namespace
{
// Index 0 is the empty type and entries 1..7 follow the CursorType values, so this order must
// match them.
const char* const kTypeNames[] = {"", "none", "default", "examine", "use", "talk", "walk", "wait"};
constexpr int32_t kTypeCount = 8;
} // namespace

Name GetCursorTypeName(int32_t type)
{
    if (type < 1 || type >= kTypeCount)
        return Name();
    return Name(kTypeNames[type]);
}

int32_t GetCursorType(Name name)
{
    if (name.Empty())
        return CursorType::Empty;
    // The search starts at 1, so the empty entry never matches; for example "talk" gives 5.
    for (int32_t type = 1; type < kTypeCount; ++type)
        if (Name(kTypeNames[type]) == name)
            return type;
    return CursorType::Empty;
}

Name GetStandardCursorName(int32_t index)
{
    if (index == 0)
        return GetDefaultCursorName();
    if (index == 1)
        return GetWaitCursorName();
    return Name();
}

Name GetDefaultCursorName()
{
    return Name("default");
}

Name GetWaitCursorName()
{
    return Name("wait");
}
