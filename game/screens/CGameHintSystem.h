#pragma once

#include "core/CSystemEventHandler.h"
#include "core/Singleton.h"
#include "core/StringEdict.h"
#include "game/hints/CHintDispatcher.h"
#include "game/hints/CHintSystem.h"
#include "scene/CLocationManagerListener.h"

#include <cstdint>

// The hint core set up for this game: the hint bar's dispatcher (index 0) and the helper's (index 1), the
// cooldowns from the settings section "hint" and the player's difficulty, the accept and refuse sounds, the count
// of helper requests for the mini-game skip, and the hint bar's charge time whenever a location is activated. Made
// with the game's services and deleted with them; deleting it deletes the hint system too. Main thread only.
class CGameHintSystem : public Singleton<CGameHintSystem, SingletonBehavior::DoNotSelfDestroy>,
                        public CGenericSystemEventListenerHandler<CGameHintSystem>,
                        public CLocationManagerListener,
                        public CHintSystemCallback
{
  public:
    /// The hint bar's dispatcher is named CHintBar::kDispatcherName.
    static const char* const kHelperDispatcher;

    ~CGameHintSystem() override;
    /// Joins the location listeners, answers the hint system's cooldowns, adds the two dispatchers and registers
    /// the game's hint, views and spawner.
    void Initialize() override;

    /// 0 the hint bar's dispatcher, 1 the helper's, null for any other index.
    CHintDispatcherPtr GetDispatcher(int32_t index) const;
    /// Asks that dispatcher for a hint; false when there is none or it refuses. An accepted helper request counts.
    bool RequestHint(int32_t index);
    /// A game starts or continues: the count, both dispatchers' cooldowns and queues, the use counts.
    void Reset();
    uint32_t GetSkipCounter() const
    {
        return skipCounter;
    }
    void ResetSkipCounter()
    {
        skipCounter = 0;
    }

    float GetCooldown(float seconds) override;

    void OnLocationActivated(const Name& location) override;
    void OnLocationLeaving(const Name& location) override;

    // Handler-table members; neither marks the event handled.
    bool OnHintAccepted(Name* dispatcher, DummyEvent* payload);
    bool OnHintRefused(Name* dispatcher, DummyEvent* payload);

  private:
    friend class Singleton<CGameHintSystem, SingletonBehavior::DoNotSelfDestroy>;
    CGameHintSystem();

    CHintDispatcherPtr hintBarDispatcher;
    CHintDispatcherPtr helperDispatcher;
    uint32_t skipCounter = 0;
};

/// The float `key` of the merged section "hint", or `fallback` when it is missing, of another kind or not a finite
/// number (warned).
float GetHintSetting(const char* key, float fallback);
/// "hint-cooldown-base", 15 when missing or not above 0.
float GetHintCooldownBase();
/// "hint-cooldown-minigame", the base cooldown when missing.
float GetMinigameHintCooldown();
/// `seconds` (the base cooldown when not above 0) scaled by the difficulty's multiplier.
float GetHintCooldown(float seconds);
/// "helper-skip-clicks" when stored as an unsigned value, else 2.
unsigned GetHelperSkipClicks();
