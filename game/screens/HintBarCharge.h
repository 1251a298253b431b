#pragma once

#include <cstdint>

// The hint bar's charge: a small state machine that cycles ready -> discharging -> resting -> charging -> ready.
// Observers read the snapshot (shown state, shown value, serial), rewritten at every step and change; a new serial
// means something changed. Each phase ends on the tick after the one on which its progress reached 1.
struct HintBarCharge
{
    enum State : int32_t
    {
        Charging = 0,
        Ready = 1,
        Discharging = 2,
        Resting = 3
    };

    static constexpr float kMinChargeTime = 1.0f;
    static constexpr float kMaxChargeTime = 3600.0f;

    float GetChargeTime() const
    {
        return chargeTime;
    }
    /// The progress while charging, 1 when ready, 0 while discharging or resting.
    float GetCharge() const;
    int32_t GetState() const
    {
        return state;
    }
    /// Seconds, clamped to [1, 3600]; a charging bar takes the new rate at once.
    void SetChargeTime(float seconds);
    /// Empty (0 or less: resting), full (1 or more: ready) or charging from `value`.
    void SetCharge(float value);
    /// Starts a discharge after which the bar charges for `seconds` (clamped as by SetChargeTime); a bar already
    /// discharging only takes the new charge time.
    void Discharge(float seconds);
    void Update(float dt);

    int32_t state = Ready;
    int32_t shownState = Ready;
    float shownValue = 1.0f;
    int32_t serial = 1;
    float charge = 1.0f;
    float rate = 0.0f; // per second
    float chargeTime = 15.0f;
    float dischargeTime = 0.5f;
    float restTime = 0.5f;
    int32_t counter = 1;

  private:
    /// Advances the phase; true when its progress had already reached 1.
    bool Step(float dt);
    /// A new snapshot with a new serial.
    void Show(int32_t shown, float value);
};
