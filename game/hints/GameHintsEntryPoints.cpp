#include "game/hints/GameHintsEntryPoints.h"

#include "game/hints/CGameRushBlockerView.h"
#include "game/hints/CRushBlocker.h"

namespace GameHints
{

void Start()
{
    CRushBlocker::Install();
    CGameRushBlockerView::Instance();
}

void Stop()
{
    CGameRushBlockerView::DestroyInstance();
    CRushBlocker::Uninstall();
}

} // namespace GameHints
