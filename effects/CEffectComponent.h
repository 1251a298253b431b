#pragma once

#include "effects/IEffectAspect.h"
#include "effects/IEffectComponent.h"
#include "effects/IEffectComponentNotify.h"

#include <vector>

class CEffect;

// "effect": plays one effect on its entity. The effect's node hangs under the component's while it plays; the
// component updates and draws it and stops once it reports finished, then, with "autodetach" (the default),
// leaves its parent. The effect is not owned: the component neither deletes nor stops it when it goes. Listeners
// hear every start and stop. Parameters: the render and transform trait keys, then "autodetach" (bool). Main
// thread only.
class CEffectComponent : public IEffectAspect<CEffectComponent>, public IEffectComponent
{
  public:
    static const ComponentTypeId& StaticType();

    CEffectComponent() = default;
    ~CEffectComponent() override;

    bool SetParams(const ParamMap& params) override;
    void AddListener(IEffectComponentNotify* listener) override;
    void RemoveListener(IEffectComponentNotify* listener) override;
    bool HasListener(const IEffectComponentNotify* listener) const
    {
        return m_listeners.HasListener(listener);
    }

    /// From `previous`: listeners hear OnEffectFinished, then OnStopped, and its node leaves the component's. To
    /// `next`: its node joins the component's, then listeners hear OnStarted and OnEffectStarted.
    void SetEffect(CEffect* previous, CEffect* next) override;
    /// Takes the effect off (SetEffect to none) and forgets it; with autodetach the component then leaves its
    /// parent, effect or not.
    void Stop() override;

    /// The effect's Update; when it then reports finished, Stop.
    void Update(float dt) override;
    /// The effect's drawing.
    void Render() override;

    /// Changes to `effect` through SetEffect, when it is another than the current one, and keeps it.
    void Play(CEffect* effect);
    /// Takes the effect off and forgets it without leaving the parent.
    void ReleaseEffect();
    CEffect* GetEffect() const
    {
        return m_effect;
    }
    bool GetAutoDetach() const
    {
        return m_autoDetach;
    }
    void SetAutoDetach(bool autoDetach)
    {
        m_autoDetach = autoDetach;
    }

  private:
    /// Counted holds on this component and on every listener that is a component, for a change of effect: a
    /// listener may drop the last other reference to one of them (an effect player, whose destructor deletes its
    /// effects and stops their components) while the change is still being told and stored.
    std::vector<CComponentPtr> HoldForChange();

    bool m_autoDetach = true;
    CEffect* m_effect = nullptr; // not owned
    EffectComponentListeners m_listeners;
};
