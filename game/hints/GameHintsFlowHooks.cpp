#include "game/hints/GameHintsFlowHooks.h"

#include "game/hints/HintCoreFlowHooks.h"

namespace GameHints
{
void InstallFlowHooks()
{
    InstallHintCoreHooks();
}
} // namespace GameHints
