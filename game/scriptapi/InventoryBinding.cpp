// The table Inventory: adding, removing and picking items by name through the inventory's request queue, the
// item queries, the scroll window and the hand. Every function taking an item name has a Name form and a string
// form. Refusals are false or nil, and nothing is queued for them.
#include "game/inventory/CInventory.h"
#include "game/inventory/CInventoryItemController.h"
#include "game/inventory/CItem.h"
#include "game/scriptapi/InventoryScriptApi.h"
#include "game/scriptapi/NameForms.h"
#include "script/LuaBindingSupport.h"

#include <string>

namespace LuaInventory
{

/// The holder type of the constant class Method.
struct Dummy
{
};

} // namespace LuaInventory

namespace
{

CInventory& Inv()
{
    return *CInventory::Instance();
}

/// Mode 2 (immediate) or 1 (in place).
int32_t ModeOf(bool immediate)
{
    return immediate ? Inventory::IMMEDIATE : Inventory::INPLACE;
}

/// The controller of the item's item slot, or null.
CInventoryItemControllerPtr ControllerOf(Name name)
{
    const Inventory::SlotPtr slot = Inv().FindSlot(name, false);
    return slot && slot->GetKind() == Inventory::SlotKind::Item ? slot->GetController() : nullptr;
}

luabind::object TextOrNil(lua_State* state, Name name)
{
    if (name.Empty())
        return luabind::object();
    return luabind::object(state, std::string(name.c_str()));
}

bool Add(Name name, uint32_t count, bool immediate)
{
    const Inventory::AddResult result = Inv().CheckAddItem(name, count);
    if (result != Inventory::NEW && result != Inventory::STACK)
        return false;
    Inv().QueueAddTask(name, count, ModeOf(immediate));
    return true;
}

bool Remove(Name name, uint32_t count, bool immediate)
{
    const Inventory::RemoveResult result = Inv().CheckRemoveItem(name, count);
    if (result != Inventory::REMOVE_PART && result != Inventory::REMOVE_SLOT)
        return false;
    Inv().QueueRemoveTask(name, count, ModeOf(immediate));
    return true;
}

bool Has(Name name)
{
    const CInventoryItemControllerPtr controller = ControllerOf(name);
    return controller && controller->GetCount() != 0;
}

uint32_t CountOf(Name name)
{
    const CInventoryItemControllerPtr controller = ControllerOf(name);
    return controller ? controller->GetCount() : 0;
}

luabind::object VariantOf(lua_State* state, Name name)
{
    return TextOrNil(state, Inv().GetItemVariant(name));
}

/// No listener is told and nothing is queued: the item shows the variant from its next draw.
bool SetVariant(Name name, Name variant)
{
    if (name.Empty() || variant.Empty())
        return false;
    const CInventoryItemControllerPtr controller = ControllerOf(name);
    CItem* item = controller ? controller->GetItem() : nullptr;
    return item && item->SetVariant(variant);
}

/// With `wait`, an item not held yet is picked once a request brings it.
bool Pick(Name name, bool wait)
{
    const CInventoryItemControllerPtr controller = ControllerOf(name);
    if (controller && Inv().PickItem(controller))
        return true;
    if (!wait)
        return false;
    Inv().QueuePickTask(name);
    return true;
}

bool ScrollToItem(Name name)
{
    const Inventory::SlotPtr slot = Inv().FindSlot(name, false);
    return slot && Inv().ScrollTo(Inv().IndexOfSlot(slot));
}

// The script forms: a Name or a string (nil: the empty name) for every item name.

/// A count a script gives is refused below 1 (to the inventory a count of 0 means the default, one).
bool CountAccepted(int32_t count)
{
    return count >= 1;
}

template <class N> Name NameOf(N name)
{
    return Name(name);
}

template <class N> bool AddItem(N name)
{
    return Add(NameOf(name), 0, true);
}
template <class N> bool AddCount(N name, int32_t count)
{
    return CountAccepted(count) && Add(NameOf(name), static_cast<uint32_t>(count), true);
}
template <class N> bool AddMode(N name, bool immediate)
{
    return Add(NameOf(name), 0, immediate);
}
template <class N> bool AddCountMode(N name, int32_t count, bool immediate)
{
    return CountAccepted(count) && Add(NameOf(name), static_cast<uint32_t>(count), immediate);
}
template <class N> bool RemoveItem(N name)
{
    return Remove(NameOf(name), 0, true);
}
template <class N> bool RemoveCount(N name, int32_t count)
{
    return CountAccepted(count) && Remove(NameOf(name), static_cast<uint32_t>(count), true);
}
template <class N> bool RemoveMode(N name, bool immediate)
{
    return Remove(NameOf(name), 0, immediate);
}
template <class N> bool RemoveCountMode(N name, int32_t count, bool immediate)
{
    return CountAccepted(count) && Remove(NameOf(name), static_cast<uint32_t>(count), immediate);
}
template <class N> bool HasItem(N name)
{
    return Has(NameOf(name));
}
template <class N> uint32_t GetItemCount(N name)
{
    return CountOf(NameOf(name));
}
template <class N> luabind::object GetItemVariant(lua_State* state, N name)
{
    return VariantOf(state, NameOf(name));
}
template <class N> bool SetItemVariant(N name, N variant)
{
    return SetVariant(NameOf(name), NameOf(variant));
}
template <class N> bool PickItem(N name)
{
    return Pick(NameOf(name), false);
}
template <class N> bool PickItemWait(N name, bool wait)
{
    return Pick(NameOf(name), wait);
}
template <class N> bool ScrollTo(N name)
{
    return ScrollToItem(NameOf(name));
}

// Scroll functions move the window also while the scroll lock is held.

void ScrollForward()
{
    Inv().ScrollForward(0);
}
void ScrollForwardSteps(uint32_t steps)
{
    Inv().ScrollForward(steps);
}
void ScrollBackward()
{
    Inv().ScrollBackward(0);
}
void ScrollBackwardSteps(uint32_t steps)
{
    Inv().ScrollBackward(steps);
}
bool ScrollLock(bool lock)
{
    return Inv().ScrollLock(lock);
}

bool DropItem()
{
    return Inv().DropItem();
}

luabind::object ItemInHand(lua_State* state)
{
    const CInventoryItemControllerPtr& hand = Inv().GetHand();
    return hand ? TextOrNil(state, hand->GetItemId()) : luabind::object();
}

uint32_t SlotCount()
{
    return Inv().GetSlotCount();
}
bool IsEmpty()
{
    return Inv().GetSlotCount() == 0;
}
bool HasItems()
{
    return Inv().GetSlotCount() != 0;
}

} // namespace

void RegisterInventoryScriptApi(lua_State* state)
{
    using luabind::def;
    luabind::module(state, "Inventory")
        [BRINDLEMOOR_NAME_FORMS("AddItem", AddItem), BRINDLEMOOR_NAME_FORMS("AddItem", AddCount),
         BRINDLEMOOR_NAME_FORMS("AddItem", AddMode), BRINDLEMOOR_NAME_FORMS("AddItem", AddCountMode),
         BRINDLEMOOR_NAME_FORMS("RemoveItem", RemoveItem), BRINDLEMOOR_NAME_FORMS("RemoveItem", RemoveCount),
         BRINDLEMOOR_NAME_FORMS("RemoveItem", RemoveMode), BRINDLEMOOR_NAME_FORMS("RemoveItem", RemoveCountMode),
         BRINDLEMOOR_NAME_FORMS("HasItem", HasItem), BRINDLEMOOR_NAME_FORMS("GetItemCount", GetItemCount),
         BRINDLEMOOR_NAME_FORMS("GetItemVariant", GetItemVariant),
         BRINDLEMOOR_NAME_FORMS("SetItemVariant", SetItemVariant), BRINDLEMOOR_NAME_FORMS("PickItem", PickItem),
         BRINDLEMOOR_NAME_FORMS("PickItem", PickItemWait), BRINDLEMOOR_NAME_FORMS("ScrollTo", ScrollTo),
         def("ScrollForward", &ScrollForward), def("ScrollForward", &ScrollForwardSteps),
         def("ScrollBackward", &ScrollBackward), def("ScrollBackward", &ScrollBackwardSteps),
         def("ScrollLock", &ScrollLock), def("DropItem", &DropItem), def("GetItemInHand", &ItemInHand),
         def("GetCount", &SlotCount), def("IsEmpty", &IsEmpty), def("HasItems", &HasItems),
         luabind::class_<LuaInventory::Dummy>("Method").enum_(
             "constants")[luabind::value("NORMAL", Inventory::NORMAL), luabind::value("INPLACE", Inventory::INPLACE),
                          luabind::value("IMMEDIATE", Inventory::IMMEDIATE)]];
    LuaBinding::RemoveConstructors(state, typeid(LuaInventory::Dummy));
}
