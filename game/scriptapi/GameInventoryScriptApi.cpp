// What the game's scripts add to the table "Inventory": the class "AmendInfo" and the constants "AddResult", the
// functions that check, reserve and fill a slot, the slot rectangles of the inventory panel, and the table
// "ItemTransfer" with its class "ItemView" over the item transfer controller.
#include "core/Box2.h"
#include "game/interface/uiManager.h"
#include "game/inventory/CInventory.h"
#include "game/inventory/InventoryAmendInfo.h"
#include "game/screens/ItemTransferController.h"
#include "game/screens/uiInventory.h"
#include "game/scriptapi/GameScriptModules.h"
#include "game/scriptapi/SceneBinding.h"
#include "scene/CSpriteSceneObject.h"
#include "script/LuaBindingSupport.h"

#include <cstdint>
#include <string>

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

/// A count below 1 is refused: left unset (0) the amend puts one.
void SetCount(AmendInfo& amend, int32_t count)
{
    if (count < 1)
        LuaBinding::RaiseScriptError(
            ("AmendInfo.count: a count below 1 is refused (got " + std::to_string(count) + ")").c_str());
    amend.count = static_cast<uint32_t>(count);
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

/// The inventory panel when it exists and is attached; null otherwise.
const uiInventory* AttachedInventoryPanel()
{
    const uiManager* interfaces = uiManager::InstancePointer();
    const auto* panel = interfaces ? dynamic_cast<const uiInventory*>(interfaces->GetInventory()) : nullptr;
    return panel && panel->IsAttached() ? panel : nullptr;
}

luabind::object GetSlotClientRect(lua_State* state)
{
    const uiInventory* panel = AttachedInventoryPanel();
    return panel ? luabind::object(state, panel->GetSlotClientRect()) : luabind::object();
}

luabind::object GetSlotBoundsRect(lua_State* state)
{
    const uiInventory* panel = AttachedInventoryPanel();
    return panel ? luabind::object(state, panel->GetSlotBoundsRect()) : luabind::object();
}

/// The slot's rectangle on screen; nil when the slot is outside the panel's window.
luabind::object GetSlotScreenRect(lua_State* state, int32_t index)
{
    const uiInventory* panel = AttachedInventoryPanel();
    Box2<float> rect;
    if (!panel || !panel->GetSlotScreenRect(index, rect))
        return luabind::object();
    return luabind::object(state, rect);
}

// ItemTransfer -----------------------------------------------------------------------------------------------------

using ItemViewRef = LuaBinding::ObjectRef<ItemView>;

ItemTransferController& Transfer()
{
    return *ItemTransferController::Instance();
}

/// The record the view shows; the view keeps it alive.
AmendRef ViewInfo(const ItemView& view)
{
    return LuaBinding::Borrow(view.GetInfo().get());
}

/// The view's sprite scene object as its script class; a reference kept after the view went is a destroyed object.
SceneBinding::SceneObjectRef ViewSceneObject(const ItemView& view)
{
    return SceneBinding::HandOut(view.GetSceneObject());
}

bool BeginTransfer()
{
    return Transfer().Begin();
}

bool EndTransfer()
{
    return Transfer().End();
}

bool ExposeTransfer()
{
    return Transfer().Expose();
}

bool HideTransfer()
{
    Transfer().Hide();
    return true;
}

/// The record's identity is the key; its view holds a counted reference, so the script's record lives as long as
/// its view. Nil is refused (false).
bool RegisterTransferItem(AmendInfo* amend)
{
    return Transfer().RegisterItem(Inventory::AmendInfoPtr(amend));
}

ItemViewRef GetTransferItemView(const AmendInfo* amend)
{
    return LuaBinding::Borrow(Transfer().GetItemView(amend).get());
}

/// Every view, numbered from 1 in the controller's order.
luabind::object GetTransferItems(lua_State* state)
{
    luabind::object items = luabind::newtable(state);
    int32_t number = 1;
    for (const auto& entry : Transfer().GetViews())
        items[number++] = LuaBinding::Borrow(entry.second.get());
    return items;
}

} // namespace

namespace GameScriptModules
{

void RegisterGameInventoryScriptApi(lua_State* state)
{
    using luabind::def;
    using luabind::value;
    luabind::module(state, "Inventory")
        [luabind::class_<LuaGameInventory::AddResultDummy>("AddResult")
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
         def("GetSlotScreenRect", &GetSlotScreenRect),
         luabind::namespace_(
             "ItemTransfer")[luabind::class_<ItemView, ItemViewRef>("ItemView")
                                 .property("info", &ViewInfo)
                                 .property("sceneObject", &ViewSceneObject),
                             def("Begin", &BeginTransfer), def("End", &EndTransfer), def("Expose", &ExposeTransfer),
                             def("Hide", &HideTransfer), def("RegisterItem", &RegisterTransferItem),
                             def("GetItemView", &GetTransferItemView), def("GetItems", &GetTransferItems)]];
    LuaBinding::RemoveConstructors(state, typeid(LuaGameInventory::AddResultDummy));
    LuaBinding::RemoveConstructors(state, typeid(ItemView));
    LuaBinding::GuardConstructors<AmendInfo>(state);
}

} // namespace GameScriptModules
