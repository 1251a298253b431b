#pragma once

#include "core/StringEdict.h"

// Tells the location phases which transition effect each step of a switch shows, by the names of the location
// being left and the one being entered (each empty when there is none). The answer names an effect ("none" for
// no effect). The switch controller holds one, given by the phases' owner.
class ILocationTransitionEffectProvider
{
  public:
    virtual Name GetEnterTransition(Name from, Name to) = 0;
    virtual Name GetLeaveTransition(Name from, Name to) = 0;
    virtual Name GetLoadingTransition(Name from, Name to) = 0;

  protected:
    virtual ~ILocationTransitionEffectProvider() = default;
};
