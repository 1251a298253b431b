/*
 * One StateHooks is shared process-wide; the function-local static makes it on first access.
 */
#include "game/flow/GameStateHooks.h"

namespace Game
{

StateHooks& AccessStateHooks()
{
    static StateHooks s_hooks;
    return s_hooks;
}

} // namespace Game
