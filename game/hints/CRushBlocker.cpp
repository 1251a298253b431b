/*
 * Counts hasty misses and answers a rush with a timed block of every click. A miss enters through
 * the catcher trigger's presses (OnObjectActivate), the wrong-click event or RegisterClick itself;
 * RegisterClick keeps the times newest first and, when the m_rushClicks newest span no more than
 * the rush time, StartBlock puts the occluding blocker trigger into the current scene registry and
 * joins the update manager so Update can count the block down to EndBlock. Location activation
 * arms it and adds the catcher; deactivation disarms it and removes both triggers. Initialize must
 * follow construction to join the listeners and read "game/rush", and Install publishes the
 * instance to the accessor and the scripts' reset hook.
 */
#include "game/hints/CRushBlocker.h"

#include "core/CSettingsManager.h"
#include "core/CSystemEnvironment.h"
#include "core/Log.h"
#include "core/SettingsSection.h"
#include "devices/CGraphicsDevice.h"
#include "game/hiddenobjects/HiddenObjectEvents.h"
#include "game/locations/LocationParams.h"
#include "interactive/CTriggerSceneObject.h"
#include "render/CHitBody.h"
#include "render/CHitBodyRectShape.h"
#include "scene/CGameManagerListenerHub.h"
#include "scene/CSceneEventDispatcher.h"
#include "scene/CSceneManager.h"
#include "scene/CSceneObjectManager.h"
#include "script/ScriptHooks.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace
{

constexpr const char* kChannel = "game.rush";

/// The float `key` of the section into `out` when it is a finite number; one that is not keeps the default (an
/// infinite block would last the clamp's full hour), with a warning.
void ReadSeconds(const Settings::Section& section, const char* key, float& out)
{
    // When the section has no readable float under the key, `out` keeps the default it came in
    // with.
    float value = 0.0f;
    if (!section.GetFloat(Name(key), value))
        return;
    // A NaN would get through the setters, because std::clamp compares false both ways and hands
    // the NaN back.
    if (!std::isfinite(value))
    {
        LogPrint(LOG_WARN, kChannel, "\"%s\" of \"game/rush\" is not a finite number; %g is used", key, double(out));
        return;
    }
    out = value;
}

// The handler table sends the collected event to OnCollected and the wrong-click event to
// OnWrongClick.
SystemEventHandlerEntry<CRushBlocker> s_onCollected(HiddenObjectEvents::CollectedEvent::kKey,
                                                    &CRushBlocker::OnCollected);
SystemEventHandlerEntry<CRushBlocker> s_onWrongClick(HiddenObjectEvents::WrongClickEvent::kKey,
                                                     &CRushBlocker::OnWrongClick);

/// A full-screen trigger, never saved with the scene and kept when it leaves the registry.
OwnedSceneObjectPtr<CTriggerSceneObject> CreateHitBody(int32_t priority, bool occluder)
{
    // The interface's size stands in while no display mode is in force yet.
    float width = 1024.0f;
    // With no active device both triggers cover 1024 by 768.
    float height = 768.0f;
    if (CGraphicsDevice* device = CGraphicsDevice::GetActiveDevice())
    {
        const Graphics::DisplayMode& mode = device->GetPresentation().GetDisplayMode();
        width = static_cast<float>(mode.width);
        height = static_cast<float>(mode.height);
    }
    auto shape = std::make_unique<CHitBodyRectShape>();
    shape->SetSize(width, height);
    auto body = std::make_unique<CHitBody>();
    body->SetShape(std::move(shape));
    // The blocker owns it: scripts find it in the scene and may clear its eternal flag.
    auto trigger = MakeOwnedSceneObject<CTriggerSceneObject>();
    trigger->SetHitBody(body.release());
    // Starts disabled; Activate enables the catcher and StartBlock the blocker.
    trigger->SetEnabled(false);
    trigger->SetDebug(false);
    trigger->SetOccluder(occluder);
    trigger->SetPriority(priority);
    // Puts the trigger at the middle of the screen, for example (512, 384) with the fallback size.
    trigger->SetTransform(EX::Transform(width / 2.0f, height / 2.0f));
    trigger->SetTemporary(true);
    trigger->SetEternal(true);
    // Both come and go with every location and block: leaving the registry must not release their parts.
    trigger->SetExpendable(false);
    return trigger;
}

// The scripts' reset forgets the misses but leaves a running block alone.
void ResetRushBlocker()
{
    CRushBlocker::Instance()->ClearHistory();
}
} // namespace

CRushBlocker::CRushBlocker() : CGenericSystemEventListenerHandler<CRushBlocker>(false, 0)
{
    // The catcher sits at -10000 without occluding, and the blocker at 10000 as an occluder over
    // every other object.
    m_catcher = CreateHitBody(-10000, false);
    m_blocker = CreateHitBody(10000, true);
}

CRushBlocker::~CRushBlocker()
{
    // The listeners are dropped before any teardown. The checked InstancePointer calls allow for a
    // dispatcher or update manager that is already gone.
    if (CSceneEventDispatcher* dispatcher = CSceneEventDispatcher::InstancePointer())
        dispatcher->RemoveListener(this);
    CGameManagerListenerHub::RemoveLocationListener(this);
    // EndBlock takes the blocker out of the registry and the update list, and Deactivate does the
    // same for the catcher.
    EndBlock();
    Deactivate();
    if (CUpdateManager* updates = CUpdateManager::InstancePointer())
        updates->UnregisterUpdateUnit(this);
    // A registry may list them still (its pass queued their removal, or the scene changed while something holds
    // the old one): letting them go leaves them to it.
    m_catcher.reset();
    m_blocker.reset();
    Unregister();
}

void CRushBlocker::Initialize()
{
    CGameManagerListenerHub::AddLocationListener(this);
    CSceneEventDispatcher::Instance()->AddListener(this);
    // The settings are read once, here; the setters are the only later way to change them.
    ReadSettings();
}

void CRushBlocker::Install()
{
    IRushBlocker::SetAccessor([] { return CRushBlocker::Instance(); });
    ScriptHooks::Play hooks = ScriptHooks::GetPlay();
    hooks.resetRushBlocker = &ResetRushBlocker;
    ScriptHooks::SetPlay(hooks);
}

void CRushBlocker::Uninstall()
{
    IRushBlocker::SetAccessor({});
    ScriptHooks::Play hooks = ScriptHooks::GetPlay();
    hooks.resetRushBlocker = nullptr;
    ScriptHooks::SetPlay(hooks);
}

void CRushBlocker::ReadSettings()
{
    // These match the members' defaults, so a missing section or key keeps them, and the setters
    // below clamp whatever was read.
    float blockTime = 30.0f;
    float rushTime = 5.0f;
    unsigned rushClicks = 5;
    if (const Settings::Section* section =
            CSettingsManager::Instance()->FindSection(Name("game/rush"), Settings::CURRENT))
    {
        ReadSeconds(*section, "block-time", blockTime);
        ReadSeconds(*section, "rush-time", rushTime);
        // A bad count needs no check here, because SetRushClicks clamps it: 0 becomes 2 and 100
        // becomes 16.
        section->GetUnsigned(Name("rush-clicks"), rushClicks);
    }
    SetBlockTime(blockTime);
    SetRushTime(rushTime);
    SetRushClicks(rushClicks);
}

void CRushBlocker::SetBlockTime(float seconds)
{
    // A negative time becomes 0, and StartBlock refuses to start a block of 0 seconds, which turns
    // blocking off.
    seconds = std::clamp(seconds, 0.0f, 3600.0f);
    if (std::fabs(seconds - m_blockTime) > FLT_EPSILON)
        m_blockTime = seconds;
}

void CRushBlocker::SetRushTime(float seconds)
{
    // A new window makes the recorded spans meaningless, so the misses are forgotten.
    seconds = std::clamp(seconds, 0.5f, 120.0f);
    if (std::fabs(seconds - m_rushTime) > FLT_EPSILON)
    {
        m_rushTime = seconds;
        ClearHistory();
    }
}

void CRushBlocker::SetRushClicks(uint32_t count)
{
    // At least two times are needed to measure a span. The cap keeps index m_rushClicks - 1 inside
    // the deque, which never holds more than kCapacity.
    count = std::clamp<uint32_t>(count, 2, static_cast<uint32_t>(kCapacity));
    if (count != m_rushClicks)
    {
        m_rushClicks = count;
        ClearHistory();
    }
}

void CRushBlocker::SetClock(Clock clock)
{
    m_clock = std::move(clock);
}

float CRushBlocker::Now() const
{
    if (m_clock)
        return m_clock();
    // With no timer every miss is at 0, so the span is 0 and the m_rushClicks-th miss starts a
    // block at once.
    CSystemTimer* timer = CSystemEnvironment::Instance()->GetTimer();
    return timer ? timer->GetSeconds() : 0.0f;
}

void CRushBlocker::ClearHistory()
{
    m_clickTimes.clear();
}

void CRushBlocker::RegisterClick()
{
    if (!m_enabled || m_blocking)
        return;
    // The newest time goes to the front, and the oldest past the sixteenth falls off the back.
    m_clickTimes.push_front(Now());
    if (m_clickTimes.size() > kCapacity)
        m_clickTimes.pop_back();
    if (m_clickTimes.size() < m_rushClicks)
        return;
    // With 5 clicks, a newest time of 12.0 and a fifth-newest of 8.5 span 3.5 s, which is within
    // the default 5 s, so a block starts.
    const float newest = m_clickTimes[0];
    const float oldest = m_clickTimes[m_rushClicks - 1];
    if (newest < oldest)
    {
        // The clock went backwards: the times say nothing any more.
        ClearHistory();
        return;
    }
    if (newest - oldest <= m_rushTime)
    {
        // Cleared before the block, so the misses after it start from nothing.
        ClearHistory();
        StartBlock();
    }
}

float CRushBlocker::GetBlockProgress() const
{
    // With a block time of 30 and 12 s remaining, the result is 1 - 0.4 = 0.6.
    if (!m_blocking || std::fabs(m_blockTime) <= FLT_EPSILON)
        return 0.0f;
    return 1.0f - std::clamp(m_remaining / m_blockTime, 0.0f, 1.0f);
}

void CRushBlocker::StartBlock()
{
    // Refuses a second block while one runs, and any block while the time is 0.
    if (!m_enabled || m_blocking || std::fabs(m_blockTime) <= FLT_EPSILON)
        return;
    m_remaining = m_blockTime;
    m_blocking = true;
    CUpdateManager::Instance()->RegisterUpdateUnit(this);
    // Without a current registry the blocker is still enabled but is not added to any scene.
    if (CSceneObjectManager* registry = CSceneManager::CurrentObjectManager())
        registry->AddObject(m_blocker.get());
    m_blocker->SetEnabled(true);
    LogPrint(LOG_INFO, kChannel, "hasty clicks blocked for %.1f s", m_blockTime);
    NotifyListeners([](CRushBlockerListener* listener) { listener->OnRushBlockStarted(); });
}

void CRushBlocker::EndBlock()
{
    // Returns at once when there is no block, so the destructor and location deactivation can both
    // call it.
    if (!m_blocking)
        return;
    m_blocking = false;
    if (CUpdateManager* updates = CUpdateManager::InstancePointer())
        updates->UnregisterUpdateUnit(this);
    if (CSceneObjectManager* registry = CSceneManager::CurrentObjectManager())
        registry->RemoveObject(m_blocker.get());
    m_blocker->SetEnabled(false);
    LogPrint(LOG_INFO, kChannel, "hasty-click block over");
    NotifyListeners([](CRushBlockerListener* listener) { listener->OnRushBlockFinished(); });
}

void CRushBlocker::Update(float dt)
{
    // With 0.3 s left and dt 0.5 the block ends here; dt equal to the remainder also ends it.
    if (dt < m_remaining)
    {
        m_remaining -= dt;
        return;
    }
    m_remaining = 0.0f;
    EndBlock();
}

void CRushBlocker::Activate()
{
    Register();
    if (CSceneObjectManager* registry = CSceneManager::CurrentObjectManager())
        registry->AddObject(m_catcher.get());
    m_catcher->SetEnabled(true);
}

void CRushBlocker::Deactivate()
{
    Unregister();
    if (CSceneObjectManager* registry = CSceneManager::CurrentObjectManager())
        registry->RemoveObject(m_catcher.get());
    m_catcher->SetEnabled(false);
}

void CRushBlocker::OnLocationActivating(const Name& location)
{
    if (!IsRushBlockLocation(location))
        return;
    m_enabled = true;
    // Misses from an earlier visit do not carry over.
    ClearHistory();
    Activate();
}

void CRushBlocker::OnLocationDeactivating(const Name&)
{
    // Every location that goes disarms the blocker, whether or not it armed it.
    m_enabled = false;
    EndBlock();
    Deactivate();
}

void CRushBlocker::OnObjectActivate(CSceneObject* object, int32_t, int32_t, int32_t)
{
    // Only presses on the catcher count, meaning clicks that no other active object took.
    if (object && object == m_catcher.get())
        RegisterClick();
}

bool CRushBlocker::OnCollected(CHiddenObjectControllerPtr*, DummyEvent*)
{
    ClearHistory();
    return false;
}

bool CRushBlocker::OnWrongClick(DummyEvent*, DummyEvent*)
{
    RegisterClick();
    return false;
}
