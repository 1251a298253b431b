/*
 * Default no-op bodies, so an effect overrides only the hooks it needs.
 */
#include "game/locations/CLocationTransitionEffect.h"

void CLocationTransitionEffect::SetParams(const ParamMap&)
{
}

void CLocationTransitionEffect::Start()
{
}

void CLocationTransitionEffect::Stop()
{
}

void CLocationTransitionEffect::OnModeChanged()
{
}
