/*
 * Gives a hidden object an effect player that queues a shake and then a funnel, each on a new
 * effect-sprite component named after the effect. When the player is detached, it attaches a
 * freshly made destructor to its former parent.
 */
#include "game/hiddenobjects/CHiddenObjectEffectPlayerComponent.h"

#include "components/CComponentFactory.h"
#include "components/ComponentTypeId.h"
#include "effects/CFunnelEffect.h"
#include "effects/CShakeEffect.h"

const ComponentTypeId& CHiddenObjectEffectPlayerComponent::StaticType()
{
    return ComponentTypes::HiddenObjectEffectPlayer();
}

CHiddenObjectEffectPlayerComponent::CHiddenObjectEffectPlayerComponent()
{
    Install(std::make_unique<CShakeEffect>());
    Install(std::make_unique<CFunnelEffect>());
}

bool CHiddenObjectEffectPlayerComponent::Install(std::unique_ptr<CEffect> effect)
{
    const CComponentPtr component =
        CComponentFactory::Instance()->CreateNamed(ComponentTypes::EffectSprite().GetFull(), effect->GetName());
    if (!component || !Enqueue(effect.get(), component))
        return false;
    // The effect is released only after Enqueue succeeds. On any earlier return the unique_ptr
    // still deletes it when it leaves scope.
    effect.release()->SetZ(0.0f); // the player owns it now
    return true;
}

void CHiddenObjectEffectPlayerComponent::OnDetach()
{
    CEffectPlayerComponent::OnDetach();
    const CComponentPtr parent = GetParent();
    if (!parent)
        return;
    // Nothing is attached if the factory cannot make a destructor.
    if (const CComponentPtr destructor = CComponentFactory::Instance()->Create(ComponentTypes::Destructor().GetFull()))
        destructor->Attach(parent);
}
