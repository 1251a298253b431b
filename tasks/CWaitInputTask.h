#pragma once

#include "tasks/CGameTask.h"
#include "tasks/CInputWaitListener.h"

// Waits for a key or mouse button event (press or release, any key or button) dispatched after its entry.
class CWaitInputTask : public CGameTask, public CInputWaitListener
{
  public:
    static const StringEdict<0>& TypeName();
    const StringEdict<0>& GetType() const override;

    void OnEntry() override;
    void Update(float dt) override;
    bool IsFinished() const override;
    void OnExit() override;
};
