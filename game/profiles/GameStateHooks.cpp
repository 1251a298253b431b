#include "game/profiles/GameStateHooks.h"

namespace Game
{

StateHooks& AccessStateHooks()
{
    static StateHooks s_hooks;
    return s_hooks;
}

} // namespace Game
