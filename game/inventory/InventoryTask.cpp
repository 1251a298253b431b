/*
 * Maps a script's add method to a task mode, and reads a request's name and count through dynamic
 * casts to the name and amount mix-ins.
 */
#include "game/inventory/InventoryTask.h"

namespace Inventory
{

TaskMode ModeOf(int32_t method)
{
    // E.g. NORMAL (0), INPLACE (1) and 7 all give InPlace.
    return method == IMMEDIATE ? TaskMode::Immediate : TaskMode::InPlace;
}

Name RequestName(const Task* task)
{
    if (const auto* named = dynamic_cast<const NameTask*>(task))
        return named->name;
    return Name();
}

uint32_t RequestCount(const Task* task)
{
    if (const auto* counted = dynamic_cast<const AmountTask*>(task))
        return counted->count;
    return 0;
}

} // namespace Inventory
