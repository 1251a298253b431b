/*
 * Registers the four effect component types and plugs the effects library into two seams of lower
 * libraries: the scene's sound effect player and a reader of effect names. Uninstalling clears
 * both seams in the reverse order.
 */
#include "effects/EffectModules.h"

#include "components/ComponentRegistration.h"
#include "effects/CEffect.h"
#include "effects/CEffectComponent.h"
#include "effects/CEffectPlayerComponent.h"
#include "effects/CEffectSoundPlayer.h"
#include "effects/CSoundEffectComponent.h"
#include "effects/CSpriteEffectComponent.h"
#include "interactive/EffectNames.h"
#include "scene/ISoundEffectPlayer.h"

namespace
{
// A null effect reads as an empty Name.
Name ReadEffectName(const CEffect* effect)
{
    return effect ? effect->GetName() : Name();
}
} // namespace

bool RegisterEffectComponents()
{
    bool registered = RegisterComponentType<CEffectComponent>();
    // The registration is called before the && so one failure does not skip the types after it;
    // the result is false if any failed.
    registered = RegisterComponentType<CSpriteEffectComponent>() && registered;
    registered = RegisterComponentType<CSoundEffectComponent>() && registered;
    registered = RegisterComponentType<CEffectPlayerComponent>() && registered;
    return registered;
}

void InstallEffectSeams()
{
    SetSoundEffectPlayer(&CEffectSoundPlayer::Get());
    SetEffectNameReader(&ReadEffectName);
}

void UninstallEffectSeams()
{
    SetEffectNameReader(nullptr);
    SetSoundEffectPlayer(nullptr);
}
