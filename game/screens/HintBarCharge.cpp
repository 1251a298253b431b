/*
 * Runs the hint bar's charge through its four phases. Each phase keeps its progress in charge and
 * advances it by rate times dt, where rate is one over the phase's length. SetCharge, Discharge
 * and Update switch phases, and each switch is recorded through Show.
 */
#include "game/screens/HintBarCharge.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float kEpsilon = 1.1920929e-7f;

// For example, 0.2 reads as 1, 7200 as 3600, and 15 stays 15.
float ClampChargeTime(float seconds)
{
    // A NaN would poison the rate; it reads as the shortest time.
    if (!(seconds >= HintBarCharge::kMinChargeTime))
        return HintBarCharge::kMinChargeTime;
    return std::min(seconds, HintBarCharge::kMaxChargeTime);
}
} // namespace

float HintBarCharge::GetCharge() const
{
    switch (state)
    {
    case Charging:
        return charge;
    case Ready:
        return 1.0f;
    default:
        return 0.0f;
    }
}

void HintBarCharge::SetChargeTime(float seconds)
{
    chargeTime = ClampChargeTime(seconds);
    // Only a charging bar changes its rate now; in other phases the new time applies when resting
    // ends and charging begins.
    if (state == Charging)
        rate = 1.0f / chargeTime;
}

void HintBarCharge::Show(int32_t shown, float value)
{
    // Every change takes a serial of its own, so an observer never mistakes a change for the previous snapshot.
    ++counter;
    shownState = shown;
    shownValue = value;
    serial = counter;
}

void HintBarCharge::SetCharge(float value)
{
    // Negative values, NaN and values within epsilon of zero all lead to resting, which lasts
    // restTime before charging starts again.
    if (!(value >= 0.0f) || std::fabs(value) <= kEpsilon)
    {
        charge = 0.0f;
        state = Resting;
        rate = 1.0f / restTime;
        Show(Resting, 0.0f);
        return;
    }
    value = std::min(value, 1.0f);
    if (std::fabs(value - 1.0f) <= kEpsilon)
    {
        charge = 1.0f;
        rate = 0.0f;
        state = Ready;
        Show(Ready, 1.0f);
        return;
    }
    // For example, SetCharge(0.4) with chargeTime 15 sets rate 1/15, so progress reaches 1 after 9
    // seconds of updates.
    charge = value;
    rate = 1.0f / chargeTime;
    state = Charging;
    // The level shows at the next step.
    Show(Charging, 0.0f);
}

void HintBarCharge::Discharge(float seconds)
{
    SetChargeTime(seconds);
    if (state == Discharging)
        return;
    // A charging bar's remaining progress is inverted: from charge 0.3 the discharge starts at 0.7
    // and, at rate 2, lasts 0.15 s; from Ready or Resting it starts at 0.
    charge = state == Charging ? 1.0f - charge : 0.0f;
    state = Discharging;
    rate = 1.0f / dischargeTime;
    Show(Discharging, charge);
}

bool HintBarCharge::Step(float dt)
{
    const bool done = charge >= 1.0f;
    if (!done)
        charge += rate * dt;
    if (charge > 1.0f)
        charge = 1.0f;
    Show(state, charge);
    return done;
}

void HintBarCharge::Update(float dt)
{
    switch (state)
    {
    case Charging:
        if (Step(dt))
        {
            charge = 1.0f;
            rate = 0.0f;
            state = Ready;
            Show(Ready, 1.0f);
        }
        break;
    case Discharging:
        if (Step(dt))
        {
            charge = 0.0f;
            rate = 1.0f / restTime;
            state = Resting;
            Show(Resting, 0.0f);
        }
        break;
    case Resting:
        if (Step(dt))
        {
            charge = 0.0f;
            rate = 1.0f / chargeTime;
            state = Charging;
            Show(Charging, 0.0f);
        }
        break;
    default:
        break;
    }
}
