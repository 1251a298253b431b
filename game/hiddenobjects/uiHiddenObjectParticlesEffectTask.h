#pragma once

#include "effects/CEffectGameTask.h"

// "uiHiddenObjectParticlesEffectTask": fires its particle effect on entry and is finished on the first update after
// `duration` seconds, whether or not particles are still alive; its exit stops the emission. Main thread only.
class uiHiddenObjectParticlesEffectTask : public CEffectGameTask
{
  public:
    static const StringEdict<0>& TypeName();

    /// Takes ownership of `effect`.
    uiHiddenObjectParticlesEffectTask(CEffect* effect, float duration);

    const StringEdict<0>& GetType() const override;
    void Update(float dt) override;
    bool IsFinished() const override
    {
        return m_done;
    }
    void OnExit() override;

  protected:
    void PrepareEffect() override;

  private:
    float m_duration;
    float m_elapsed = 0.0f;
    bool m_done = false;
};
