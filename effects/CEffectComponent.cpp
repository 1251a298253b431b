/*
 * Plays one effect that it does not own. Play and ReleaseEffect swap the current effect through
 * SetEffect, which moves the effect's transform node and tells the listeners. Update ticks the
 * effect and calls Stop once it reports finished. Before each change, HoldForChange takes counted
 * references on the component and on every listener that is a component. A listener can then drop
 * their last other reference during the notifications without destroying them before m_effect is
 * stored.
 */
#include "effects/CEffectComponent.h"

#include "components/ComponentTypeId.h"
#include "core/CParamValue.h"
#include "effects/CEffect.h"

const ComponentTypeId& CEffectComponent::StaticType()
{
    return ComponentTypes::Effect();
}

CEffectComponent::~CEffectComponent()
{
    m_effect = nullptr;
}

bool CEffectComponent::SetParams(const ParamMap& params)
{
    // SetParams always returns true, whatever the parameters hold.
    static const Name kAutoDetach("autodetach");
    ReadTraitParams(params);
    GetTypedParam(params, kAutoDetach, m_autoDetach);
    return true;
}

void CEffectComponent::AddListener(IEffectComponentNotify* listener)
{
    m_listeners.AddListener(listener);
}

void CEffectComponent::RemoveListener(IEffectComponentNotify* listener)
{
    m_listeners.RemoveListener(listener);
}

void CEffectComponent::SetEffect(CEffect* previous, CEffect* next)
{
    if (previous)
    {
        // Listeners hear finished, then stopped, while the node still hangs under the component's.
        m_listeners.Notify([&](IEffectComponentNotify* listener) { listener->OnEffectFinished(previous); });
        m_listeners.Notify([&](IEffectComponentNotify* listener) { listener->OnStopped(this); });
        previous->SetTransformParent(nullptr);
    }
    if (next)
    {
        // The node joins first, so listeners already see it in place when they are told.
        next->SetTransformParent(GetTransformNode());
        m_listeners.Notify([&](IEffectComponentNotify* listener) { listener->OnStarted(this); });
        m_listeners.Notify([&](IEffectComponentNotify* listener) { listener->OnEffectStarted(next); });
    }
}

void CEffectComponent::Stop()
{
    // Leaving the parent may drop every other reference to this component.
    const CComponentPtr self = HoldSelf();
    ReleaseEffect();
    if (m_autoDetach)
        Detach();
}

void CEffectComponent::Update(float dt)
{
    if (!m_effect)
        return;
    m_effect->Update(dt);
    // Stop may detach the component when autodetach is on.
    if (m_effect->IsFinished())
        Stop();
}

void CEffectComponent::Render()
{
    if (m_effect)
        m_effect->Render();
}

void CEffectComponent::Play(CEffect* effect)
{
    // Setting the same effect again, null to null included, does nothing and tells no one.
    if (effect == m_effect)
        return;
    const std::vector<CComponentPtr> held = HoldForChange();
    CEffect* previous = m_effect;
    SetEffect(previous, effect);
    // m_effect is stored only after the notifications, so during them GetEffect still returns the
    // previous effect.
    m_effect = effect;
}

void CEffectComponent::ReleaseEffect()
{
    CEffect* effect = m_effect;
    if (!effect)
        return;
    const std::vector<CComponentPtr> held = HoldForChange();
    SetEffect(effect, nullptr);
    m_effect = nullptr;
}

std::vector<CComponentPtr> CEffectComponent::HoldForChange()
{
    std::vector<CComponentPtr> held;
    // A component nobody counts yet (count 0) is not held: releasing the hold would delete it.
    const auto hold = [&held](CComponent* component) {
        // The holds end when the caller's vector is destroyed, after m_effect has been stored.
        if (component && component->RefCount() > 0)
            held.emplace_back(component);
    };
    hold(this);
    for (IEffectComponentNotify* listener : m_listeners.Listeners())
        hold(dynamic_cast<CComponent*>(listener));
    return held;
}
