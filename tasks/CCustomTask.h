#pragma once

#include "tasks/CGameTask.h"

// A task that can be configured from a parameter set; the task factory applies its parameters to tasks of
// this kind only.
class CCustomTask : public CGameTask
{
  public:
    /// Reads what the task knows of `params`; keys of another kind are skipped. The base reads "name" (a name).
    virtual void SetParams(const CParams& params);
};
