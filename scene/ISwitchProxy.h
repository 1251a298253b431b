#pragma once

#include "core/SmartBase.h"

#include <boost/intrusive_ptr.hpp>

// How a layer switches one of its children off and on with itself.
class ISwitchProxy : public SmartBase::Simple
{
  public:
    /// Off remembers the child's state and switches it off; on after off restores the remembered state; on
    /// without a previous off switches the child on.
    virtual void Switch(bool on) = 0;
};

using ISwitchProxyPtr = boost::intrusive_ptr<ISwitchProxy>;
