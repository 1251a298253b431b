#include "game/hints/GameHintsEntryPoints.h"

#include "game/hints/CRushBlocker.h"

namespace GameHints
{

void Start()
{
    CRushBlocker::Install();
}

void Stop()
{
    CRushBlocker::Uninstall();
    // Made on first use behind its accessor; nothing deletes it otherwise.
    CRushBlocker::DestroyInstance();
}

} // namespace GameHints
