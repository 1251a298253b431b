/*
 * After the base effect transition, starts any CSoundEffect it is handed; other effect kinds and
 * null play no sound.
 */
#include "effects/CSoundEffectComponent.h"

#include "components/ComponentTypeId.h"
#include "effects/CSoundEffect.h"

const ComponentTypeId& CSoundEffectComponent::StaticType()
{
    return ComponentTypes::EffectSound();
}

void CSoundEffectComponent::SetEffect(CEffect* previous, CEffect* next)
{
    CEffectComponent::SetEffect(previous, next);
    if (auto* sound = dynamic_cast<CSoundEffect*>(next))
        sound->Play();
}
