#pragma once

#include "components/InstalledAccessor.h"

#include <functional>
#include <utility>

// What the active objects need of the rush blocker, which throttles hasty clicking: one click counted per press
// on an occluding object. The hint system's rush blocker implements it and installs an accessor at start-up (the
// accessor may create the rush blocker on first use, as the rush blocker is made by whoever needs it first);
// tests install doubles. Main thread only.
class IRushBlocker
{
  public:
    using Accessor = InstalledAccessor<IRushBlocker>::Accessor;

    virtual ~IRushBlocker() = default;
    /// Records one click at the current time.
    virtual void RegisterClick() = 0;

    /// Installs (or, with an empty accessor, removes) the way to reach the rush blocker.
    static void SetAccessor(Accessor accessor)
    {
        InstalledAccessor<IRushBlocker>::Set(std::move(accessor));
    }
    /// The installed rush blocker; null when none is installed or the accessor answers none.
    static IRushBlocker* Get()
    {
        return InstalledAccessor<IRushBlocker>::Get();
    }
};
