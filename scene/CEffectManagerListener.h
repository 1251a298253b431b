#pragma once

#include "scene/Fwd.h"

// A listener of the game's effect manager, declared here so that scene-side code can listen before the game flow
// exists; it joins and leaves through CGameManagerListenerHub. The effect is passed on, never looked into.
class CEffectManagerListener
{
  public:
    virtual void OnEffectAdded(CEffect*)
    {
    }
    virtual void OnEffectRemoved(CEffect*)
    {
    }
    virtual void OnEffectFinished(CEffect*)
    {
    }

  protected:
    virtual ~CEffectManagerListener() = default;
};
