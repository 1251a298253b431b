// What the game's scripts add to the table "Inventory": the class "AmendInfo" and the constants "AddResult", the
// functions that check, reserve and fill a slot, and the slot rectangles of the inventory panel.
#include "core/Box2.h"
#include "game/play/CInventory.h"
#include "game/play/InventoryAmendInfo.h"
#include "game/scriptapi/GameScriptModules.h"
#include "game/scriptapi/SceneBinding.h"
#include "game/ui/uiInterface.h"
#include "game/ui/uiManager.h"
#include "script/LuaBindingSupport.h"

#include <cstdint>

namespace LuaGameInventory
{
/// Holder of the constant class "AddResult"; never made.
struct AddResultDummy
{
};
} // namespace LuaGameInventory

namespace
{

using Inventory::AmendInfo;
using AmendRef = LuaBinding::ObjectRef<AmendInfo>;

/// The amend's queue task puts the item in place with the inventory's fades.
constexpr int32_t kInPlace = 0;

// AmendInfo --------------------------------------------------------------------------------------------------------

Name GetItem(const AmendInfo& amend)
{
    return amend.item;
}

void SetItem(AmendInfo& amend, const luabind::object& value)
{
    amend.item = SceneBinding::ScriptValueToName(value);
}

Name GetVariant(const AmendInfo& amend)
{
    return amend.variant;
}

void SetVariant(AmendInfo& amend, const luabind::object& value)
{
    amend.variant = SceneBinding::ScriptValueToName(value);
}

uint32_t GetCount(const AmendInfo& amend)
{
    return amend.count;
}

void SetCount(AmendInfo& amend, uint32_t count)
{
    amend.count = count;
}

int32_t GetSlot(AmendInfo& amend)
{
    return amend.slot.GetIndex();
}

// Functions --------------------------------------------------------------------------------------------------------

bool CheckItem(const luabind::object& value)
{
    const Name name = SceneBinding::ScriptValueToName(value);
    if (name.Empty())
        return false;
    const Inventory::AddResult result = CInventory::Instance()->CheckAddItem(name, 0);
    return result == Inventory::NEW || result == Inventory::STACK;
}

bool TryAddItem(AmendInfo& amend)
{
    return CInventory::Instance()->PrepareAmend(amend);
}

bool PutItem(AmendInfo& amend)
{
    return CInventory::Instance()->PutItem(amend);
}

void SchedulePutItem(const AmendInfo& amend)
{
    CInventory::Instance()->QueueAmendTask(amend, kInPlace);
}

bool ScrollToSlot(int32_t index)
{
    return CInventory::Instance()->ScrollTo(index);
}

/// The inventory panel when it is attached.
const uiInterface* AttachedInventoryPanel()
{
    const uiManager* interfaces = uiManager::InstancePointer();
    const uiInterface* panel = interfaces ? interfaces->GetInventory() : nullptr;
    return panel && panel->IsAttached() ? panel : nullptr;
}

/// The rectangles come from the game screen's inventory strip; without an attached panel there is none.
luabind::object SlotRect(lua_State* state, const Box2<float>& rect)
{
    if (!AttachedInventoryPanel())
        return luabind::object();
    return luabind::object(state, rect);
}

luabind::object GetSlotClientRect(lua_State* state)
{
    return SlotRect(state, Box2<float>(1.0f, 0.0f, 79.0f, 75.0f));
}

luabind::object GetSlotBoundsRect(lua_State* state)
{
    return SlotRect(state, Box2<float>(0.0f, 0.0f, 80.0f, 75.0f));
}

luabind::object GetSlotScreenRect(lua_State*, int32_t)
{
    // The slot's place on screen is the game screen's strip's to give; the stock panel has no strip.
    return luabind::object();
}

} // namespace

namespace GameScriptModules
{

void RegisterGameInventoryScriptApi(lua_State* state)
{
    using luabind::def;
    using luabind::value;
    luabind::module(
        state,
        "Inventory")[luabind::class_<LuaGameInventory::AddResultDummy>("AddResult")
                         .enum_("constants")[value("INVALID", Inventory::INVALID), value("NEW", Inventory::NEW),
                                             value("STACK", Inventory::STACK), value("REFUSED", Inventory::REFUSED)],
                     luabind::class_<AmendInfo, AmendRef>("AmendInfo")
                         .def(luabind::constructor<>())
                         .def(luabind::constructor<const AmendInfo&>())
                         .property("item", &GetItem, &SetItem)
                         .property("variant", &GetVariant, &SetVariant)
                         .property("count", &GetCount, &SetCount)
                         .property("slot", &GetSlot),
                     def("CheckItem", &CheckItem), def("TryAddItem", &TryAddItem), def("PutItem", &PutItem),
                     def("SchedulePutItem", &SchedulePutItem), def("ScrollToSlot", &ScrollToSlot),
                     def("GetSlotClientRect", &GetSlotClientRect), def("GetSlotBoundsRect", &GetSlotBoundsRect),
                     def("GetSlotScreenRect", &GetSlotScreenRect)];
    LuaBinding::RemoveConstructors(state, typeid(LuaGameInventory::AddResultDummy));
    LuaBinding::GuardConstructors<AmendInfo>(state);
}

} // namespace GameScriptModules
