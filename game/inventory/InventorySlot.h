#pragma once

#include "core/SmartBase.h"
#include "core/StringEdict.h"
#include "game/inventory/CInventoryItemController.h"

#include <boost/intrusive_ptr.hpp>

#include <cstdint>

namespace Inventory
{

enum class SlotKind : int32_t
{
    Free = 0,    ///< holds no item; may be reused
    Item = 1,    ///< holds an item controller
    Reserved = 2 ///< taken for an item about to arrive; may carry its name
};

// One cell of the inventory's row. Counted: the row, slot records and running requests share it.
class Slot : public SmartBase::Simple
{
  public:
    SlotKind GetKind() const
    {
        return m_kind;
    }
    void SetKind(SlotKind kind)
    {
        m_kind = kind;
    }
    const CInventoryItemControllerPtr& GetController() const
    {
        return m_controller;
    }
    /// Takes the new controller and lets go of the old; a slot left without controller becomes free.
    void SetController(const CInventoryItemControllerPtr& controller)
    {
        m_controller = controller;
        if (!m_controller && m_kind != SlotKind::Free)
            m_kind = SlotKind::Free;
    }
    /// The item name of a reserved slot; the empty name otherwise.
    Name GetName() const
    {
        return m_name;
    }
    void SetName(Name name)
    {
        m_name = name;
    }

  private:
    SlotKind m_kind = SlotKind::Free;
    CInventoryItemControllerPtr m_controller;
    Name m_name;
};

using SlotPtr = boost::intrusive_ptr<Slot>;

} // namespace Inventory
