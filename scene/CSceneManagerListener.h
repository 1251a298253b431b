#pragma once

#include "scene/Fwd.h"

// Told when the scene manager has replaced its context. The old context has been released by then: destroyed,
// with its objects unregistered, unless someone else still holds it.
class CSceneManagerListener
{
  public:
    virtual void OnSceneContextReplaced(CSceneContext& context) = 0;

  protected:
    virtual ~CSceneManagerListener() = default;
};
