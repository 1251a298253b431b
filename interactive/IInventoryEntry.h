#pragma once

#include "core/SmartBase.h"
#include "core/StringEdict.h"

#include <boost/intrusive_ptr.hpp>

// What inventory listeners learn of an item the inventory reports (the inventory's item controller implements
// it): the id of the item's prototype. Counted; the inventory of the game implements it.
class IInventoryEntry : public SmartBase::Simple
{
  public:
    /// The prototype id of the entry's item; the empty name when the entry holds no item.
    virtual Name GetItemId() const = 0;
};

using IInventoryEntryPtr = boost::intrusive_ptr<IInventoryEntry>;
