#pragma once

#include "core/CCustomEvent.h"
#include "core/CSystemEventHandler.h"
#include "core/CUpdateManager.h"
#include "core/Singleton.h"
#include "core/StringEdict.h"
#include "game/screens/HintBarCharge.h"
#include "game/screens/HintBarEvents.h"
#include "game/screens/HintBarLight.h"

#include <cstdint>

// The game's rechargeable hint button: drives the charge from the game tick, starts a discharge whenever the
// hint-bar dispatcher starts a cooldown (24:1) and posts 47:1 on the tick after the charge became ready. The light
// follows the charge one tick late. Created on first use, deleted at exit or by DestroyInstance. Main thread only.
class CHintBar : public Singleton<CHintBar, SingletonBehavior::SelfDestroy>,
                 public CGenericSystemEventListenerHandler<CHintBar>,
                 public CUpdateUnit
{
  public:
    /// The dispatcher whose cooldowns discharge the bar.
    static const char* const kDispatcherName;

    ~CHintBar() override;
    /// Joins the update manager.
    void Initialize() override;

    void Update(float dt) override;

    HintBarLight& GetLight()
    {
        return light;
    }
    int32_t GetLastState() const
    {
        return lastState;
    }

    // Handler-table members; neither marks the event handled.
    bool OnHintCooldown(Name* dispatcher, float* seconds);
    bool OnButtonState(HintBarButtonStates* state, DummyEvent* payload);

    HintBarCharge charge;

  private:
    friend class Singleton<CHintBar, SingletonBehavior::SelfDestroy>;
    CHintBar();

    HintBarLight light;
    int32_t lastState = 0;
    float lastValue = 0.0f;
    int32_t lastSerial = 1;
};
