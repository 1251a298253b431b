/*
 * Drives the splash screen singleton from the phase. The constructor creates the screen and the
 * destructor destroys it. Enter starts the screen with the branding frame provider, registers for
 * system events and hides the cursor; Leave undoes these in reverse. While registered, a press of
 * Escape skips every frame and a left-button press skips one.
 */
#include "game/flow/GamePhasesSplashPhase.h"

#include "core/SystemEvent.h"
#include "game/flow/BrandingManager.h"
#include "game/flow/SplashScreen.h"
#include "gui/xguiCursorController.h"

namespace Game::Phases
{
namespace
{
constexpr int32_t kKeyEscape = 1;
constexpr int32_t kLeftButton = 1;

/// Hides the cursor for the splash (false) and brings it back (true), when it is not so already.
void ShowCursor(bool visible)
{
    xguiCursorController* cursors = xguiCursorController::InstancePointer();
    if (cursors && cursors->IsVisible() != visible)
        cursors->SetVisible(visible); // applies the system cursor
}
} // namespace

SplashScreenPhase::SplashScreenPhase() : Phase(Name("splash")), CSystemEventListener(false, kListenerOrder)
{
    // Instance is called only to create the screen, so IsFinished and Update find it before the
    // phase is first entered.
    Splash::Screen::Instance();
}

SplashScreenPhase::~SplashScreenPhase()
{
    Splash::Screen::DestroyInstance();
}

bool SplashScreenPhase::IsFinished()
{
    return Splash::Screen::Instance()->IsFinished();
}

void SplashScreenPhase::Update(float dt)
{
    Splash::Screen::Instance()->Update(dt);
}

void SplashScreenPhase::Enter()
{
    Phase::Enter();
    Branding::Manager* branding = Branding::Manager::InstancePointer();
    // With no branding manager the screen begins with a null provider, which the header says makes
    // the phase finish at once.
    Splash::Screen::Instance()->Begin(branding ? branding->GetFrameProvider() : nullptr);
    // Registering only while current means input reaches the splash only during this phase; Leave
    // unregisters before the screen ends.
    Register();
    ShowCursor(false);
}

void SplashScreenPhase::Leave()
{
    ShowCursor(true);
    Unregister();
    Splash::Screen::Instance()->End();
    // Listeners hear of the leave only after the cursor is back and the screen has ended.
    Phase::Leave();
}

void SplashScreenPhase::OnSystemEvent(SystemEvent& event)
{
    if (event.type == SystemEventType::Key)
    {
        const KeyInputEvent key = KeyInputEvent::From(event);
        // Only the press is checked, so one keystroke skips once and its release does nothing.
        if (key.key == kKeyEscape && key.pressed)
            Splash::Screen::Instance()->SkipAll();
    }
    else if (event.type == SystemEventType::MouseButton)
    {
        const MouseButtonInputEvent button = MouseButtonInputEvent::From(event);
        if (button.button == kLeftButton && button.pressed)
            Splash::Screen::Instance()->SkipFrame();
    }
}

} // namespace Game::Phases
