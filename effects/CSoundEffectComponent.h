#pragma once

#include "effects/CEffectComponent.h"

// "effect.sound": an effect component that also starts the sound of the sound effect it is given. An effect of
// another kind is played like any effect, without a sound.
class CSoundEffectComponent : public CEffectComponent
{
  public:
    static const ComponentTypeId& StaticType();
    const ComponentTypeId& GetStaticType() const override
    {
        return StaticType();
    }

    /// The effect component's transition, then a CSoundEffect `next` starts playing (CSoundEffect::Play).
    void SetEffect(CEffect* previous, CEffect* next) override;
};
