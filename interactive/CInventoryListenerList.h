#pragma once

#include "core/ListenerContainer.h"
#include "core/ListenerWalk.h"
#include "core/Singleton.h"
#include "interactive/CInventoryListener.h"

// The inventory's listener list, kept here so that the scene objects that listen to the inventory can join it
// before the inventory of the game exists (and in tests without one). The inventory tells its listeners through
// Notify. Adding ignores duplicates. A self-destroying singleton; main thread only.
class CInventoryListenerList : public Singleton<CInventoryListenerList, SingletonBehavior::SelfDestroy>,
                               public ListenerContainer<CInventoryListener>
{
  public:
    ~CInventoryListenerList() override = default;

    /// Calls fn(listener) for every listener from the first, reading the list again after each call: a listener
    /// added meanwhile is told too, one removed before its turn is not.
    template <class Fn> void Notify(Fn&& fn) const
    {
        WalkListeners(m_listeners, fn);
    }

  private:
    friend class Singleton<CInventoryListenerList, SingletonBehavior::SelfDestroy>;
    CInventoryListenerList() = default;
};
