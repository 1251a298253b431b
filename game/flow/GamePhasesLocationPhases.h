#pragma once

#include "core/StringEdict.h"
#include "game/flow/GamePhasesPhase.h"

class CLocationTransitionEffect;

// The three steps of a location switch: leaving the current location, loading the target and entering it. Each asks
// the switch controller's provider which transition effect it shows and plays it; consecutive steps that name the
// same effect share one object, which stays shown and only changes its mode. Main thread only.
namespace Game::Phases
{

class LocationTransitionPhase : public Phase
{
  public:
    /// The effect's mode while this phase shows it.
    LocationTransitionPhase(Name name, int mode) : Phase(name), m_mode(mode)
    {
    }

    /// The effect's finished test; true without an effect.
    bool IsFinished() override;
    void Update(float dt) override;
    /// Takes the effect the provider names for this step, then shows it.
    void Enter() override;

    /// Makes the effect of that name the phase's own (none for "none" and for a name of no effect type).
    virtual void SetTransitionEffect(Name effectName);
    virtual void OnTransitionEffectChanged();
    /// Sets the phase's mode on its effect, telling the effect when it changed.
    virtual void ApplyTransitionMode();

    CLocationTransitionEffect* GetTransitionEffect() const
    {
        return m_effect;
    }
    /// The effect on screen, shared by the three phases; null when none.
    static CLocationTransitionEffect* GetShownEffect();

  protected:
    /// The provider's answer for this step.
    virtual Name AskProvider(Name from, Name to) const = 0;
    /// The base Enter, the mode again, and the phase's effect shown in place of the one shown so far.
    void StartTransition();
    /// Stops showing the shown effect.
    static void HideShownEffect();

  private:
    int m_mode;
    CLocationTransitionEffect* m_effect = nullptr; // owned by the transition effect manager
};

/// "location-leave": finished when its effect is; leaving it keeps the effect shown.
class LocationLeavePhase : public LocationTransitionPhase
{
  public:
    LocationLeavePhase();

  protected:
    Name AskProvider(Name from, Name to) const override;
};

/// "location-loading" waits for the target: finished once it is no longer pending. Leaving it hands the target (or
/// none when it failed to load) to the location manager as the current location.
class LocationLoadingPhase : public LocationTransitionPhase
{
  public:
    LocationLoadingPhase();

    bool IsFinished() override;
    void Leave() override;

  protected:
    Name AskProvider(Name from, Name to) const override;
};

/// The game's loading step: it also keeps the main loop running while the window is inactive.
class GameLocationLoadingPhase : public LocationLoadingPhase
{
  public:
    void Enter() override;
    void Leave() override;
};

/// "location-enter": finished when its effect is; leaving it hides the effect and ends the switch.
class LocationEnterPhase : public LocationTransitionPhase
{
  public:
    LocationEnterPhase();

    void Leave() override;

  protected:
    Name AskProvider(Name from, Name to) const override;
};

} // namespace Game::Phases
