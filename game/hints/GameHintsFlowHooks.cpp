#include "game/hints/GameHintsFlowHooks.h"

#include "game/flow/GameFlowHooks.h"
#include "game/hints/CRushBlocker.h"
#include "game/hints/GameHintsEntryPoints.h"
#include "game/hints/HintCoreFlowHooks.h"

namespace GameHints
{
namespace
{
void StopRushBlocker()
{
    Stop();
    // Made on first use behind its accessor; nothing deletes it otherwise.
    CRushBlocker::DestroyInstance();
}
} // namespace

void InstallFlowHooks()
{
    InstallHintCoreHooks();
    Game::AccessFlowHooks().rushBlockerView = {&Start, &StopRushBlocker};
}
} // namespace GameHints
