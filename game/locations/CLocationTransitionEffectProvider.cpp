/*
 * Answers the switch phases from the locations' transition parameters. Each answer is the name
 * that lookup gives, or m_default ("none") when the lookup gives an empty name.
 */
#include "game/locations/CLocationTransitionEffectProvider.h"

#include "game/locations/LocationParams.h"

CLocationTransitionEffectProvider::CLocationTransitionEffectProvider() : m_default("none")
{
}

CLocationTransitionEffectProvider::~CLocationTransitionEffectProvider() = default;

Name CLocationTransitionEffectProvider::GetEnterTransition(Name from, Name to)
{
    // The arguments are swapped: the enter effect lives in the target's own "transition-enter"
    // block, keyed by the location being left.
    const Name effect = GetLocationEnterTransition(to, from);
    return effect.Empty() ? m_default : effect;
}

Name CLocationTransitionEffectProvider::GetLeaveTransition(Name from, Name to)
{
    const Name effect = GetLocationLeaveTransition(from, to);
    return effect.Empty() ? m_default : effect;
}

Name CLocationTransitionEffectProvider::GetLoadingTransition(Name from, Name to)
{
    // Loading prefers the target's enter entry and only then asks the left location's leave entry,
    // so an enter effect wins whenever both exist.
    Name effect = GetLocationEnterTransition(to, from);
    if (effect.Empty())
        effect = GetLocationLeaveTransition(from, to);
    return effect.Empty() ? m_default : effect;
}
