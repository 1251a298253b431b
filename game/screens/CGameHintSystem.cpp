/*
 * Wires the game's two hint dispatchers, the hint bar's and the helper's, into the shared hint
 * system, and answers the system's cooldown questions from the "hint" settings scaled by the
 * player's difficulty. The constructor makes the dispatchers. Initialize hands them, with this
 * object as callback, to the hint system and registers the game's hint, view and spawner creators.
 * The destructor withdraws all of these before it destroys the hint system. Location changes reset
 * the helper-request count and the queues, activation also sets the hint bar's charge time, and
 * the accept and refuse events only play sounds.
 */
#include "game/screens/CGameHintSystem.h"

#include "core/CSettingsManager.h"
#include "core/Log.h"
#include "core/SettingsSection.h"
#include "effects/CEffectSoundPlayer.h"
#include "game/hints/CHintFactory.h"
#include "game/hints/CHintProto.h"
#include "game/hints/CHintProtoStorage.h"
#include "game/hints/CHintSystem.h"
#include "game/hints/HintSystemEvents.h"
#include "game/locations/LocationParams.h"
#include "game/profiles/GameProfile.h"
#include "game/screens/CGameHintHelperView.h"
#include "game/screens/CGameHintHighlightObject.h"
#include "game/screens/CHintBar.h"
#include "game/screens/CNewGameHintHighlightObjectView.h"
#include "scene/CGameManagerListenerHub.h"

#include <cmath>

namespace
{
// Binds the accept and refuse event keys to the member handlers; each handler gets the
// dispatcher's name as the event header.
SystemEventHandlerEntry<CGameHintSystem> s_onAccepted(HintEvents::HintAcceptedEvent::kKey,
                                                      &CGameHintSystem::OnHintAccepted);
SystemEventHandlerEntry<CGameHintSystem> s_onRefused(HintEvents::HintRefusedEvent::kKey,
                                                     &CGameHintSystem::OnHintRefused);

// Cooldown seconds used when the settings give none or give a value not above 0.
constexpr float kDefaultCooldown = 15.0f;
constexpr unsigned kDefaultHelperSkipClicks = 2;

const Settings::Section* HintSection()
{
    CSettingsManager* settings = CSettingsManager::InstancePointer();
    return settings ? settings->FindSection(Name("hint"), Settings::CURRENT) : nullptr;
}

int Difficulty()
{
    Game::Profile* profile = Game::Profile::InstancePointer();
    return profile ? profile->GetDifficulty() : Game::Profile::kUndefined;
}

/// The dispatcher's sound for an accepted (true) or refused hint; empty for another dispatcher.
const char* SoundOf(const Name& dispatcher, bool accepted)
{
    // Only the two dispatchers named here have sounds; any other name yields null, which
    // PlayDispatcherSound treats as silence.
    if (dispatcher == Name(CHintBar::kDispatcherName))
        return accepted ? "hint-accept" : "hint-refuse";
    if (dispatcher == Name(CGameHintSystem::kHelperDispatcher))
        return accepted ? "helper-accept" : "helper-refuse";
    return nullptr;
}

void PlayDispatcherSound(const Name& dispatcher, bool accepted)
{
    if (const char* sound = SoundOf(dispatcher, accepted))
        PlaySound(ResourceName(sound), false);
}
} // namespace

const char* const CGameHintSystem::kHelperDispatcher = "hint/dispatcher/helper";

float GetHintSetting(const char* key, float fallback)
{
    // A missing section, a missing key or a value of another kind all return the fallback
    // untouched.
    float value = fallback;
    const Settings::Section* section = HintSection();
    if (!section || !section->GetFloat(Name(key), value))
        return fallback;
    // A NaN would reach every cooldown and leave the dispatchers cooling for good.
    if (!std::isfinite(value))
    {
        LogPrint(LOG_WARN, "hint.settings", "\"%s\" of \"hint\" is not a finite number; %g is used", key,
                 double(fallback));
        return fallback;
    }
    return value;
}

float GetHintCooldownBase()
{
    const float value = GetHintSetting("hint-cooldown-base", kDefaultCooldown);
    // Rejects zero and negative values, so a stored -3 gives 15; infinities were already turned
    // into the fallback by GetHintSetting.
    return value > 0.0f ? value : kDefaultCooldown;
}

float GetMinigameHintCooldown()
{
    // The base is only the fallback, not a floor: a stored 0 or negative value passes through
    // here, and GetHintCooldown then replaces it with the base.
    return GetHintSetting("hint-cooldown-minigame", GetHintCooldownBase());
}

float GetHintCooldown(float seconds)
{
    // Worked example with no settings: seconds 0 on an expert profile gives 15 * 2 = 30, an
    // undefined difficulty gives 15 * 0.5 = 7.5, and a difficulty not listed keeps the unscaled
    // value.
    float c = seconds > 0.0f ? seconds : GetHintCooldownBase();
    switch (Difficulty())
    {
    case Game::Profile::kUndefined:
        c *= GetHintSetting("hint-cooldown-easy-mult", 0.5f);
        break;
    case Game::Profile::kCasual:
        c *= GetHintSetting("hint-cooldown-normal-mult", 1.0f);
        break;
    case Game::Profile::kExpert:
        c *= GetHintSetting("hint-cooldown-hard-mult", 2.0f);
        break;
    default:
        break;
    }
    return c;
}

unsigned GetHelperSkipClicks()
{
    unsigned value = kDefaultHelperSkipClicks;
    const Settings::Section* section = HintSection();
    // The stored value is used only when the section exists and GetUnsigned succeeds; otherwise
    // the result is 2.
    return section && section->GetUnsigned(Name("helper-skip-clicks"), value) ? value : kDefaultHelperSkipClicks;
}

CGameHintSystem::CGameHintSystem() : CGenericSystemEventListenerHandler<CGameHintSystem>(true, 0)
{
    // Creates the hint system before the dispatchers so that it exists when Initialize runs; the
    // destructor destroys it again.
    CHintSystem::Instance();
    hintBarDispatcher = new CHintDispatcher(Name(CHintBar::kDispatcherName));
    helperDispatcher = new CHintDispatcher(Name(kHelperDispatcher));
}

CGameHintSystem::~CGameHintSystem()
{
    // Dispatchers and the callback are withdrawn while the hint system still exists, and the
    // callback is cleared only if it still points here, so a callback set elsewhere meanwhile
    // survives.
    if (CHintSystem* system = CHintSystem::InstancePointer())
    {
        system->RemoveDispatcher(hintBarDispatcher);
        system->RemoveDispatcher(helperDispatcher);
        if (system->GetCallback() == this)
            system->SetCallback(nullptr);
    }
    hintBarDispatcher.reset();
    helperDispatcher.reset();
    CGameManagerListenerHub::RemoveLocationListener(this);
    // Destroyed only after both dispatcher pointers have been released.
    CHintSystem::DestroyInstance();
    Unregister();
}

void CGameHintSystem::Initialize()
{
    // Must follow construction: once this object is the hint system's callback, GetCooldown
    // answers the system's cooldown requests.
    CGameManagerListenerHub::AddLocationListener(this);
    CHintSystem* system = CHintSystem::Instance();
    system->SetCallback(this);
    system->AddDispatcher(hintBarDispatcher);
    system->AddDispatcher(helperDispatcher);
    // Each lambda returns a new object per call; the keys tie hint data to the game's highlight
    // hint, its two views and its spawner.
    CHintViewFactory::Instance()->RegisterCreator(Name("hint/helper/text"),
                                                  []() -> CHintView* { return new CGameHintHelperView(); });
    CHintViewFactory::Instance()->RegisterCreator(Name("hint/hintbar/highlight"),
                                                  []() -> CHintView* { return new CNewGameHintHighlightObjectView(); });
    CHintFactory::Instance()->RegisterCreator(Name("hint/highlight"),
                                              []() -> CHint* { return new CGameHintHighlightObject(); });
    CHintSpawnerFactory::Instance()->RegisterCreator(
        Name("hint/spawner/highlight"),
        [](const Name& name) -> CHintSpawner* { return new CGameHintHighlightObjectSpawner(name); });
}

CHintDispatcherPtr CGameHintSystem::GetDispatcher(int32_t index) const
{
    // RequestHint relies on index 1 being the helper's dispatcher.
    switch (index)
    {
    case 0:
        return hintBarDispatcher;
    case 1:
        return helperDispatcher;
    default:
        return CHintDispatcherPtr();
    }
}

bool CGameHintSystem::RequestHint(int32_t index)
{
    const CHintDispatcherPtr dispatcher = GetDispatcher(index);
    // A null dispatcher for an unknown index and a refused request both return false without
    // counting.
    if (!dispatcher || !dispatcher->RequestHint())
        return false;
    // Only accepted helper requests count toward the skip; hint-bar requests never change
    // skipCounter.
    if (index == 1)
        ++skipCounter;
    return true;
}

void CGameHintSystem::Reset()
{
    skipCounter = 0;
    // Each dispatcher is reset and then its queue cleared; the use counts are reset only while the
    // hint system still exists.
    for (const CHintDispatcherPtr& dispatcher : {helperDispatcher, hintBarDispatcher})
    {
        dispatcher->Reset();
        dispatcher->Clear();
    }
    if (CHintSystem* system = CHintSystem::InstancePointer())
        system->ResetUseCounts();
}

float CGameHintSystem::GetCooldown(float seconds)
{
    return GetHintCooldown(seconds);
}

void CGameHintSystem::OnLocationActivated(const Name& location)
{
    skipCounter = 0;
    // Mini-games read their own cooldown, and either value then goes through the difficulty
    // multiplier: a mini-game value of 10 on an expert profile charges the bar for 20 seconds.
    const float base = IsMinigameLocation(location) ? GetMinigameHintCooldown() : GetHintCooldownBase();
    CHintBar::Instance()->charge.SetChargeTime(GetHintCooldown(base));
}

void CGameHintSystem::OnLocationLeaving(const Name&)
{
    // The skip count starts over with each location, on leaving as well as on activation.
    skipCounter = 0;
    // The cooldowns keep running.
    helperDispatcher->Clear();
    hintBarDispatcher->Clear();
    if (CHintSystem* system = CHintSystem::InstancePointer())
        system->ResetUseCounts();
}

bool CGameHintSystem::OnHintAccepted(Name* dispatcher, DummyEvent*)
{
    // A null header names no dispatcher, so nothing plays.
    if (!dispatcher)
        return false;
    Hint::PhysicalDesc desc;
    desc.dispatcher = *dispatcher;
    CHintSystem* system = CHintSystem::InstancePointer();
    // The silence check applies only to the current hint of that dispatcher; when no such hint is
    // found, the sound plays as usual.
    if (system && system->FindHint(desc) && desc.location == Hint::Location::Current && desc.hint)
    {
        if (const CHintProto* proto = CHintProtoStorage::Instance()->FindPrototype(desc.hint->GetPrototype()))
        {
            // A "silent" flag in params wins, and viewParams is read only when params lacks the
            // key: params silent=false overrides viewParams silent=true.
            bool silent = false;
            if (!proto->params.GetBool(Name("silent"), silent))
                proto->viewParams.GetBool(Name("silent"), silent);
            if (silent)
                return false;
        }
    }
    PlayDispatcherSound(*dispatcher, true);
    return false;
}

bool CGameHintSystem::OnHintRefused(Name* dispatcher, DummyEvent*)
{
    if (dispatcher)
        PlayDispatcherSound(*dispatcher, false);
    return false;
}
