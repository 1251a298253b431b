#pragma once

#include "core/Factory.h"
#include "core/Singleton.h"
#include "tasks/Fwd.h"

class CParams;

// Creates tasks by their type names: the queue, parallel and advanced managers and the four wait tasks.
// Created on first use, destroyed at process exit.
class CTaskFactory : public Singleton<CTaskFactory, SingletonBehavior::SelfDestroy>,
                     public FactoryWithoutParameter<CGameTask, FactoryExecutive<CGameTask>>
{
  public:
    /// Registers the creators.
    void Initialize() override;
    /// Enters the seven creators under their classes' type names, replacing entries of the same names.
    virtual void RegisterCreators();

    /// A new task of the type (owned by the caller) with `params` applied when it is configurable; null for a
    /// type without creator or a creator that makes none.
    CGameTask* CreateTask(const StringEdict<0>& type, const CParams& params) const;
    /// A new task of the type without parameters, or null.
    CGameTask* CreateTask(const StringEdict<0>& type) const;

  private:
    friend class Singleton<CTaskFactory, SingletonBehavior::SelfDestroy>;
    CTaskFactory() = default;
};
