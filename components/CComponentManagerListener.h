#pragma once

#include "components/Fwd.h"

// Hears every component that arrives in or leaves a component manager. A listener of the global component
// manager hears every type. Listeners are raw pointers: a listener removes itself before it goes.
class CComponentManagerListener
{
  public:
    virtual ~CComponentManagerListener() = default;
    /// Before the component is in its manager (a lookup does not find it yet).
    virtual void OnComponentAdded(const CComponentPtr&)
    {
    }
    /// While the component is still in its manager (a lookup still finds it).
    virtual void OnComponentRemoved(const CComponentPtr&)
    {
    }
};
