#pragma once

#include "core/CParams.h"
#include "tasks/Fwd.h"

// The context of running tasks: a parameter set that the code starting a task fills and the task (and its
// children) read, the scene object the task belongs to, and the task being run.
class CTaskCallback : public CParams
{
  public:
    /// The scene object the task belongs to (not owned), or null.
    virtual CSceneObject* GetSceneObject() const;
    /// The task being run (not owned), or null.
    virtual CGameTask* GetTask() const;

    /// The counted object stored under `key`, or a null reference when missing or of another kind.
    const ParamReference& GetReferenceParam(Name key) const
    {
        return GetReference(key);
    }
    /// False for the empty key.
    bool SetReferenceParam(Name key, const ParamReference& value)
    {
        return SetReference(key, value);
    }
};
