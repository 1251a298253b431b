#pragma once

#include "scene/CEffectManagerListener.h"
#include "scene/CSceneObject.h"

class CEffect;

// "sceneobject/effect/proxy": stands for a managed effect in the current scene, so that leaving or clearing the
// scene removes the effect, and the effect's removal takes the proxy out of the scene. Temporary, so it is never
// saved with the scene. It listens to the effect manager from construction to destruction; the effect is not
// owned and is forgotten as soon as it is gone. Main thread only.
class CEffectProxySceneObject : public CSceneObject, public CEffectManagerListener
{
  public:
    static Name TypeKey();

    explicit CEffectProxySceneObject(CEffect* effect);
    /// Leaves the manager's listeners; an effect still held is removed.
    ~CEffectProxySceneObject() override;

    /// Unregistered while the effect is held: the effect is removed from the manager (queued while it is busy).
    void OnUnregistered() override;
    /// The own effect's removal: asks the registry to take the proxy out and forgets the effect.
    void OnEffectRemoved(CEffect* effect) override;

    /// Null once the effect is gone.
    CEffect* GetEffect() const
    {
        return m_effect;
    }

  private:
    void RemoveEffect();

    CEffect* m_effect; // not owned
};
