#pragma once

#include "core/SmartBase.h"
#include "core/StringEdict.h"
#include "game/inventory/InventorySlotRecord.h"

#include <boost/intrusive_ptr.hpp>

#include <cstdint>

namespace Inventory
{

// An item to put into a particular slot: the item transfer, the scripts and the amend request describe their
// change with one. Counted, so that the item views and the script objects can share one record.
class AmendInfo : public SmartBase::Simple
{
  public:
    AmendInfo() = default;
    AmendInfo(Name itemId, Name variantName, uint32_t itemCount) : item(itemId), variant(variantName), count(itemCount)
    {
    }

    Name item;
    /// The empty name means the item's inventory variant.
    Name variant;
    uint32_t count = 0;
    InventorySlotRecord slot;
};

using AmendInfoPtr = boost::intrusive_ptr<AmendInfo>;

} // namespace Inventory
