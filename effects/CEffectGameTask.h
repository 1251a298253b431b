#pragma once

#include "scene/CEffectManagerListener.h"
#include "tasks/CGameTask.h"

class CEffect;

// "EffectTask": runs one effect as a game task. It owns its effect until its entry hands it to the effect
// manager, and completes when the manager reports that effect finished, or removed (a removed effect never
// finishes). A task without an effect completes at its entry. It listens to the manager from its
// entry until its exit or destruction. Main thread only.
class CEffectGameTask : public CGameTask, public CEffectManagerListener
{
  public:
    static const StringEdict<0>& TypeName();

    CEffectGameTask() = default;
    /// Takes ownership of `effect` (may be null).
    explicit CEffectGameTask(CEffect* effect);
    /// Leaves the manager's listeners; deletes an effect it still owns (one never handed over).
    ~CEffectGameTask() override;

    const StringEdict<0>& GetType() const override;
    /// Takes ownership of `effect` (an effect still owned is deleted first) and clears the three flags.
    virtual void SetEffect(CEffect* effect);

    /// Listens to the manager, prepares the effect and hands it over.
    void OnEntry() override;
    void OnExit() override;
    void Update(float dt) override;
    bool IsFinished() const override
    {
        return m_finished;
    }

    void OnEffectFinished(CEffect* effect) override;
    void OnEffectRemoved(CEffect* effect) override;

    /// The effect while it is owned or managed; null once removed.
    CEffect* GetEffect() const
    {
        return m_effect;
    }
    bool IsHandedOver() const
    {
        return m_handedOver;
    }
    bool IsRemoved() const
    {
        return m_removed;
    }

  protected:
    /// Runs right before the effect is handed over; nothing here.
    virtual void PrepareEffect();

  private:
    void StopListening();

    CEffect* m_effect = nullptr; // owned until handed over
    bool m_finished = false;
    bool m_handedOver = false;
    bool m_removed = false;
    bool m_listening = false;
};
