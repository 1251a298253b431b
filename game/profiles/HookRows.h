#pragma once

#include <cstddef>
#include <initializer_list>

// The start-up report shared by the game's hook tables (the game state here, the game flow above): a row that no
// library filled is named with the entries it lacks.
namespace Game
{

struct HookEntry
{
    const char* name;
    bool filled;
};

/// Logs one error line on `channel` when an entry of the row is empty: "The <table> row '<row>' is not filled
/// (<entries>): <consequence>". Returns 1 when it wrote the line, 0 when the row is whole.
size_t ReportUnfilledRow(const char* channel, const char* table, const char* row,
                         std::initializer_list<HookEntry> entries, const char* consequence);

} // namespace Game
