#pragma once

#include "core/Singleton.h"
#include "core/StringEdict.h"
#include "game/locations/ILocationTransitionEffectProvider.h"

// The game's answer to which transition effect each step of a switch shows, from the locations' parameters: the
// target's "transition-enter" entry for the location left, the left location's "transition-leave" entry for the
// target, and for loading the first of those two that names an effect; "none" when nothing does.
class CLocationTransitionEffectProvider
    : public Singleton<CLocationTransitionEffectProvider, SingletonBehavior::DoNotSelfDestroy>,
      public ILocationTransitionEffectProvider
{
  public:
    ~CLocationTransitionEffectProvider() override;

    Name GetEnterTransition(Name from, Name to) override;
    Name GetLeaveTransition(Name from, Name to) override;
    Name GetLoadingTransition(Name from, Name to) override;

    Name GetDefaultTransition() const
    {
        return m_default;
    }

  private:
    friend class Singleton<CLocationTransitionEffectProvider, SingletonBehavior::DoNotSelfDestroy>;
    CLocationTransitionEffectProvider();

    Name m_default;
};
