#pragma once

#include "effects/CEffectComponent.h"
#include "effects/CEffectPlayerComponent.h"

#include <memory>

// "hiddenobject": the effect player a hidden object's aggregate carries, with a shake and a funnel queued from the
// start, each on its own "effect.sprite" component, so that a found object shakes and vanishes. Like every effect
// player it owns the effects it queued. When it leaves its aggregate it leaves a "destructor" behind in it, which
// takes the aggregate out of the scene. Main thread only.
class CHiddenObjectEffectPlayerComponent : public CEffectPlayerComponent
{
  public:
    static const ComponentTypeId& StaticType();

    /// Queues the shake, then the funnel; an effect whose component the factory cannot make is deleted.
    CHiddenObjectEffectPlayerComponent();

    const ComponentTypeId& GetStaticType() const override
    {
        return StaticType();
    }
    /// A new "destructor" joins the former parent.
    void OnDetach() override;

  private:
    /// Queues the effect on a new "effect.sprite" named after it; false, with the effect deleted, without one.
    bool Install(std::unique_ptr<CEffect> effect);
};
