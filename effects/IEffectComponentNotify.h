#pragma once

#include "core/ListenerContainer.h"

class CEffect;
class IEffectComponentBase;

// Told by effect components and effect players what they play. Every operation does nothing unless overridden.
class IEffectComponentNotify
{
  public:
    virtual ~IEffectComponentNotify() = default;
    /// The source began playing.
    virtual void OnStarted(IEffectComponentBase* /*source*/)
    {
    }
    /// The source stopped.
    virtual void OnStopped(IEffectComponentBase* /*source*/)
    {
    }
    /// An effect was put on a component.
    virtual void OnEffectStarted(CEffect* /*effect*/)
    {
    }
    /// An effect was taken off a component.
    virtual void OnEffectFinished(CEffect* /*effect*/)
    {
    }
};

// The listeners of one effect component or player, in order of adding; null and duplicates are ignored. A listener
// may leave (or another may join) while the list is told.
class EffectComponentListeners : public ListenerContainer<IEffectComponentNotify>
{
  public:
    template <class Fn> void Notify(Fn&& fn) const
    {
        NotifyListeners(fn);
    }
};
