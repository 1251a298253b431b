#pragma once

#include "core/SmartBase.h"

#include <boost/intrusive_ptr.hpp>

#include <cstdint>

// What HiddenObjectCollect needs of a hidden-object controller of the hidden-object play (one per hidden object,
// counted): its status and the move to collected. The play's controller implements it. Main thread only.
class IHiddenObjectController : public SmartBase::Simple
{
  public:
    /// The statuses this layer knows; the others (1 to 4) are the play's.
    static constexpr int32_t kCollectable = 5;
    static constexpr int32_t kCollected = 6;

    virtual int32_t GetStatus() const = 0;
    /// SetStatus(kCollected) does nothing when collected already; otherwise it stores the status, clears the
    /// collectable flag and posts the collected event, as a click on a collectable object does.
    virtual void SetStatus(int32_t status) = 0;
};

using IHiddenObjectControllerPtr = boost::intrusive_ptr<IHiddenObjectController>;
