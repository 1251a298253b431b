#include "game/flow/GameFlowHooks.h"

namespace Game
{

FlowHooks& AccessFlowHooks()
{
    static FlowHooks s_hooks;
    return s_hooks;
}

} // namespace Game
