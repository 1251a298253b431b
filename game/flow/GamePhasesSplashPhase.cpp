#include "game/flow/GamePhasesSplashPhase.h"

#include "gui/xguiCursorController.h"

namespace Game::Phases
{
namespace
{
/// Hides the cursor for the splash (false) and brings it back (true), when it is not so already.
void ShowCursor(bool visible)
{
    xguiCursorController* cursors = xguiCursorController::InstancePointer();
    if (!cursors || cursors->IsVisible() == visible)
        return;
    cursors->SetVisible(visible); // applies the system cursor
}
} // namespace

SplashScreenPhase::SplashScreenPhase() : Phase(Name("splash")), CSystemEventListener(false, kListenerOrder)
{
}

SplashScreenPhase::~SplashScreenPhase() = default;

bool SplashScreenPhase::IsFinished()
{
    return true;
}

void SplashScreenPhase::Update(float)
{
}

void SplashScreenPhase::Enter()
{
    Phase::Enter();
    Register();
    ShowCursor(false);
}

void SplashScreenPhase::Leave()
{
    ShowCursor(true);
    Unregister();
    Phase::Leave();
}

void SplashScreenPhase::OnSystemEvent(SystemEvent&)
{
}

} // namespace Game::Phases
