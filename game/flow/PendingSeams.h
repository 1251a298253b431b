#pragma once

#include "core/StringEdict.h"
#include "resources/ResourceFwd.h"

class CLocationTransitionEffect;

// Stand-ins for the branding, the transition effects and the game profile until they land in this branch; they go
// with those merges.
namespace PendingSeams
{
void SetLogoLibrary(Resources::ResourceId library);
void SetSplashLibrary(Resources::ResourceId library);
void RegisterTransitionEffectTypes();
/// Null: no effect is made yet.
CLocationTransitionEffect* CreateTransitionEffect(Name spec);
bool IsEffectFinished(const CLocationTransitionEffect& effect);
void UpdateEffect(CLocationTransitionEffect& effect, float dt);
void StartEffect(CLocationTransitionEffect& effect);
void StopEffect(CLocationTransitionEffect& effect);
int GetEffectMode(const CLocationTransitionEffect& effect);
/// Sets the mode and tells the effect.
void ChangeEffectMode(CLocationTransitionEffect& effect, int mode);
void ReleaseBranding();
} // namespace PendingSeams
