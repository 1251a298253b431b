#pragma once

#include "game/hiddenobjects/Fwd.h"
#include "tasks/CGameTask.h"

// "HiddenObjectFadeOut": waits `delay` seconds, crosses the entry's label out and fades its alpha from 1.0 to 0.3
// over `duration` seconds; the label stays visible. Main thread only.
class uiHiddenObjectFadeOutTask : public CGameTask
{
  public:
    static const StringEdict<0>& TypeName();

    uiHiddenObjectFadeOutTask(const uiHiddenObjectControllerPtr& entry, float delay, float duration);
    ~uiHiddenObjectFadeOutTask() override;

    const StringEdict<0>& GetType() const override;
    void OnEntry() override;
    void Update(float dt) override;
    bool IsFinished() const override;
    void OnExit() override;

  private:
    uiHiddenObjectControllerPtr m_entry;
    float m_from = 1.0f;
    float m_to = 0.3f;
    float m_rate = 0.0f;
    float m_duration = 1.0f;
    float m_elapsed = 0.0f;
    float m_delay = 0.0f;
    float m_waited = 0.0f;
};
