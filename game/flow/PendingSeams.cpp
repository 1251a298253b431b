/*
 * Every call here does nothing or returns a constant. No transition effect is ever created, and
 * any effect reports itself finished with mode 0, so nothing waits on an effect.
 */
#include "game/flow/PendingSeams.h"

namespace PendingSeams
{
void SetLogoLibrary(Resources::ResourceId)
{
}
void SetSplashLibrary(Resources::ResourceId)
{
}
void RegisterTransitionEffectTypes()
{
}
CLocationTransitionEffect* CreateTransitionEffect(Name)
{
    return nullptr;
}
bool IsEffectFinished(const CLocationTransitionEffect&)
{
    return true;
}
void UpdateEffect(CLocationTransitionEffect&, float)
{
}
void StartEffect(CLocationTransitionEffect&)
{
}
void StopEffect(CLocationTransitionEffect&)
{
}
int GetEffectMode(const CLocationTransitionEffect&)
{
    return 0;
}
void ChangeEffectMode(CLocationTransitionEffect&, int)
{
}
void ReleaseBranding()
{
}
} // namespace PendingSeams
