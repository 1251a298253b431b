#pragma once

#include "tasks/CCustomTask.h"

// Waits a time drawn at each entry between minwait and maxwait (seconds) from the engine-wide generator.
class CRandomWaitTask : public CCustomTask
{
  public:
    static const StringEdict<0>& TypeName();
    const StringEdict<0>& GetType() const override;

    /// "name" (a name), "minwait" and "maxwait" (floats).
    void SetParams(const CParams& params) override;
    /// minwait + (maxwait - minwait) * the next draw over 32767; maxwait below minwait gives a time between them.
    void OnEntry() override;
    void Update(float dt) override;
    bool IsFinished() const override;

    float GetMinWait() const
    {
        return m_minWait;
    }
    float GetMaxWait() const
    {
        return m_maxWait;
    }
    void SetRange(float minWait, float maxWait)
    {
        m_minWait = minWait;
        m_maxWait = maxWait;
    }
    float GetRemaining() const
    {
        return m_remaining;
    }

  private:
    float m_minWait = 0.5f;
    float m_maxWait = 1.0f;
    float m_remaining = 0.0f;
};
