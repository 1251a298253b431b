/*
 * Mirrors the hint-bar dispatcher's cooldowns onto the bar's charge and turns the charge's state
 * changes into a ready event. Update runs once the bar has joined the update manager. It copies
 * the charge's shown state when the serial changes, syncs the light, then advances the charge and
 * the light.
 */
#include "game/screens/CHintBar.h"

#include "game/hints/HintSystemEvents.h"
#include "game/screens/HintBarEvents.h"

#include "core/Log.h"

namespace
{
// A discharge is a little longer than the cooldown it follows.
constexpr float kCooldownExtra = 0.25f;

SystemEventHandlerEntry<CHintBar> s_onCooldown(HintEvents::HintCooldownEvent::kKey, &CHintBar::OnHintCooldown);
SystemEventHandlerEntry<CHintBar> s_onButtonState(HintBarEvents::ButtonStateEvent::kKey, &CHintBar::OnButtonState);
} // namespace

const char* const CHintBar::kDispatcherName = "hint/dispatcher/hintbar";

CHintBar::CHintBar() : CGenericSystemEventListenerHandler<CHintBar>(true, 0)
{
}

CHintBar::~CHintBar()
{
    if (CUpdateManager* updates = CUpdateManager::InstancePointer())
        updates->UnregisterUpdateUnit(this);
    light.DestroyCaption();
    Unregister();
}

void CHintBar::Initialize()
{
    CUpdateManager::Instance()->RegisterUpdateUnit(this);
}

void CHintBar::Update(float dt)
{
    // Only a changed serial copies the state, so a ready event is posted once per transition into
    // Ready, not on every tick while the bar stays ready.
    if (charge.serial != lastSerial)
    {
        const int32_t before = lastState;
        lastState = charge.shownState;
        lastValue = charge.shownValue;
        lastSerial = charge.serial;
        if (lastState != before && lastState == HintBarCharge::Ready)
        {
            LogPrint(LOG_DEBUG, "hint.bar", "hint bar ready");
            CCommonCustomEventSource::Instance()->Post(new HintBarEvents::ReadyEvent());
        }
    }
    // Syncing before charge.Update hands the light the values from the previous step.
    light.Sync(charge.shownState, charge.shownValue, charge.serial);
    charge.Update(dt);
    light.Update(dt);
}

bool CHintBar::OnHintCooldown(Name* dispatcher, float* seconds)
{
    if (dispatcher && seconds && *dispatcher == Name(kDispatcherName))
        charge.Discharge(*seconds + kCooldownExtra);
    return false;
}

bool CHintBar::OnButtonState(HintBarButtonStates* state, DummyEvent*)
{
    if (state)
        light.SetCaption(*state);
    return false;
}
