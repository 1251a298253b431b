/*
 * Joins the names of a row's empty entries with commas and logs them once as an error, returning
 * 1. It returns 0 with no log when every entry is filled.
 */
#include "game/profiles/HookRows.h"

#include "core/Log.h"

#include <string>

namespace Game
{

size_t ReportUnfilledRow(const char* channel, const char* table, const char* row,
                         std::initializer_list<HookEntry> entries, const char* consequence)
{
    std::string missing;
    for (const HookEntry& entry : entries)
        if (!entry.filled)
            missing += (missing.empty() ? "" : ", ") + std::string(entry.name);
    if (missing.empty())
        return 0;
    LogPrint(LOG_ERROR, channel, "The %s row '%s' is not filled (%s): %s", table, row, missing.c_str(), consequence);
    return 1;
}

} // namespace Game
