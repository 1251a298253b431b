/*
 * Keeps a picture record for each item controller in the inventory row and serves these records as
 * item views. It also follows the hovered slot with a name balloon and turns slot clicks into
 * inventory actions. Initialize must run after construction to add the supervisor as an inventory
 * listener and view source; the destructor removes both. Refresh creates and prunes records using
 * a generation counter. Each record reloads its sprite only when its item's variant changes.
 */
#include "game/screens/uiInventorySupervisor.h"

#include "game/interface/CursorTypes.h"
#include "game/interface/uiCursorDispatcher.h"
#include "game/interface/uiManager.h"
#include "game/inventory/CInventory.h"
#include "game/inventory/CItemVariantInfo.h"
#include "game/screens/uiInventory.h"
#include "gui/CHand.h"
#include "render/SpriteResource.h"
#include "render/hgeSprite.h"

#include <vector>

namespace
{

constexpr int32_t kLeftButton = 1;
constexpr int32_t kRightButton = 2;

// Hears raw mouse-button events as well as the panel's GUI messages, so a right-button event
// outside the panel can also drop the item in hand.
SystemEventHandlerEntry<uiInventorySupervisor> s_onButton(SystemEventType::MouseButton,
                                                          &uiInventorySupervisor::OnMouseButton);

CInventory* TheInventory()
{
    return CInventory::Instance();
}

/// The row index of visible index `v`, taking a wrapped window round; -1 when it lies outside the row.
int32_t AbsoluteIndex(const CInventory& inventory, int32_t v)
{
    const int64_t count = inventory.GetSlotCount();
    int64_t a = int64_t(inventory.GetFirst()) + v;
    // Only a wrapped window (last before first) takes a sum past the end round to the start. With
    // 10 slots, first 8 and last 2, v 3 gives 11 and then 1. An unwrapped window that runs past
    // the end yields -1.
    if (inventory.GetLast() < inventory.GetFirst() && a >= count)
        a -= count;
    return a >= 0 && a < count ? static_cast<int32_t>(a) : -1;
}

void SetInventoryCursor(int32_t type)
{
    uiCursorDispatcher::Instance()->SetCursor(uiCursorDispatcher::InventorySource, type);
}

} // namespace

// ----------------------------------------------------------------------------------------------------------------
// Picture records

uiInventoryItemController::uiInventoryItemController() = default;

uiInventoryItemController::~uiInventoryItemController() = default;

void uiInventoryItemController::SetController(const CInventoryItemControllerPtr& controller)
{
    // The same controller changes nothing, so the seen revision and the picture stay as they are.
    if (controller == m_controller)
        return;
    m_controller = controller;
    if (!m_controller)
    {
        m_seenRevision = 0;
        m_seenVariant = Name();
        m_sprite.reset();
        return;
    }
    const CItem* item = m_controller->GetItem();
    m_seenRevision = item ? item->GetRevision() : 0;
    m_seenVariant = item ? item->GetVariantName() : Name();
    UpdatePicture();
}

bool uiInventoryItemController::Refresh(bool force)
{
    if (!m_controller)
        return false;
    const CItem* item = m_controller->GetItem();
    const int32_t revision = item ? item->GetRevision() : 0;
    // An unchanged revision means there is nothing to do; true still reports that the record has a
    // controller.
    if (!force && revision == m_seenRevision)
        return true;
    m_seenRevision = revision;
    const Name variant = item ? item->GetVariantName() : Name();
    // A new revision with the same variant keeps the picture; only a variant change, or force,
    // reloads the sprite.
    if (force || variant != m_seenVariant)
    {
        m_seenVariant = variant;
        UpdatePicture();
    }
    return true;
}

void uiInventoryItemController::UpdatePicture()
{
    const CItem* item = m_controller ? m_controller->GetItem() : nullptr;
    const CItemVariantInfo* variant = item ? item->GetVariantInfo() : nullptr;
    if (!variant)
    {
        m_sprite.reset();
        return;
    }
    SetSprite(Resources::GetSprite(variant->GetViewSpriteName()));
}

void uiInventoryItemController::SetSprite(const hgeSprite* sprite)
{
    m_sprite.reset();
    if (!sprite)
        return;
    // The record owns a copy made from the resource's sprite and starts its colour from that
    // sprite's colour.
    m_sprite = std::make_unique<hgeSprite>(*sprite);
    m_colour = Color::FromARGB(sprite->GetColor());
}

// ----------------------------------------------------------------------------------------------------------------
// The supervisor

uiInventory* FindInventoryPanel()
{
    uiManager* manager = uiManager::InstancePointer();
    // Null when there is no manager or when its inventory panel is not a uiInventory.
    return manager ? dynamic_cast<uiInventory*>(manager->GetInventory()) : nullptr;
}

uiInventorySupervisor::uiInventorySupervisor() : CGenericSystemEventListenerHandler<uiInventorySupervisor>(0)
{
}

uiInventorySupervisor::~uiInventorySupervisor()
{
    // Undoes Initialize, then drops the hover and hides the balloon before the records are
    // cleared.
    CInventory::RemoveListener(this);
    IInventoryItemViewSource::Install(nullptr);
    m_hovered.reset();
    m_balloon.Hide();
    m_views.clear();
}

void uiInventorySupervisor::Initialize()
{
    CInventory::AddListener(this);
    IInventoryItemViewSource::Install(this);
    if (uiInventory* panel = FindInventoryPanel())
        panel->UpdateScrollButtons();
}

uiInventoryItemControllerPtr uiInventorySupervisor::GetItemRecord(const CInventoryItemControllerPtr& controller) const
{
    if (!controller)
        return nullptr;
    auto it = m_views.find(controller);
    return it == m_views.end() ? nullptr : it->second;
}

IInventoryItemViewPtr uiInventorySupervisor::GetItemView(const CInventoryItemControllerPtr& controller)
{
    return GetItemRecord(controller);
}

void uiInventorySupervisor::Update()
{
    UpdateHover();
    Refresh();
}

void uiInventorySupervisor::Refresh()
{
    // Each pass gets a new mark. Records whose controllers are still in the row take it, and the
    // rest are erased below.
    ++m_generation;
    // A copy: a record's refresh never changes the row, but the listeners that run meanwhile might.
    const CInventory::Slots slots = TheInventory()->GetSlots();
    for (const Inventory::SlotPtr& slot : slots)
    {
        const CInventoryItemControllerPtr& controller = slot->GetController();
        if (!controller)
            continue;
        // operator[] inserts a null pointer for a new controller, and that slot is then filled
        // with a record bound to it.
        uiInventoryItemControllerPtr& record = m_views[controller];
        if (!record)
        {
            record = new uiInventoryItemController();
            record->SetController(controller);
        }
        record->Refresh(false);
        record->SetGeneration(m_generation);
    }
    std::vector<CInventoryItemControllerPtr> gone;
    for (const auto& entry : m_views)
        if (!entry.second || entry.second->GetGeneration() != m_generation)
            gone.push_back(entry.first);
    for (const CInventoryItemControllerPtr& controller : gone)
        m_views.erase(controller);
}

void uiInventorySupervisor::UpdateHover()
{
    uiInventory* panel = FindInventoryPanel();
    SlotPositionDesc desc;
    const bool found = GetSlotDescriptor(panel ? panel->GetHoverSlot() : -1, desc);
    // When the slot's item is the same as before (or there is still none), only the anchor moves,
    // and only when there is an item.
    if (found && desc.controller == m_hovered)
    {
        if (m_hovered)
            m_balloon.SetAnchor(desc.x, desc.y);
        return;
    }
    m_hovered = found ? desc.controller : nullptr;
    const CItem* item = m_hovered ? m_hovered->GetItem() : nullptr;
    const CItemVariantInfo* variant = item ? item->GetVariantInfo() : nullptr;
    // An item without variant info or with empty display text hides the balloon instead of showing
    // an empty one.
    if (variant && !variant->GetDisplayText().empty())
    {
        m_balloon.SetAnchor(desc.x, desc.y);
        m_balloon.SetText(variant->GetDisplayText());
        m_balloon.Show();
    }
    else
        m_balloon.Hide();
}

bool uiInventorySupervisor::GetSlotDescriptor(int32_t v, SlotDesc& desc) const
{
    // Resets first, so on a false return the descriptor holds no stale slot.
    desc.Reset();
    if (v < 0)
        return false;
    const CInventory& inventory = *TheInventory();
    const int32_t a = AbsoluteIndex(inventory, v);
    if (a < 0)
        return false;
    desc.visibleIndex = v;
    desc.absoluteIndex = a;
    desc.controller = inventory.GetSlotAt(a)->GetController();
    // Only a SlotPositionDesc gets the pointer position; a plain SlotDesc stops at the indices and
    // the controller.
    if (auto* position = dynamic_cast<SlotPositionDesc*>(&desc))
    {
        const uiInventory* panel = FindInventoryPanel();
        position->x = panel ? panel->GetPointerX() : 0.0f;
        position->y = panel ? panel->GetPointerY() : 0.0f;
    }
    return true;
}

void uiInventorySupervisor::OnSlotClick(const MouseButtonInputEvent& event, int32_t v)
{
    if (v < 0)
        return;
    CInventory* inventory = TheInventory();
    // The cases run in this order. The right button drops. Any other non-left button is ignored.
    // An empty or unheld slot, or the item already in hand, drops. With another item in hand, a
    // click combines the two, or picks the clicked item if that fails. With an empty hand, a click
    // tries assembling, then disassembling, and only then picks the item up.
    if (event.button == kRightButton)
    {
        inventory->DropItem();
        return;
    }
    if (event.button != kLeftButton)
        return;
    const int32_t a = AbsoluteIndex(*inventory, v);
    const Inventory::SlotPtr slot = a < 0 ? nullptr : inventory->GetSlotAt(a);
    // A slot fading out after its removal holds nothing: a click on it is a click on an empty place.
    if (!slot || slot->GetKind() != Inventory::SlotKind::Item || !inventory->Holds(slot->GetController()))
    {
        inventory->DropItem();
        return;
    }
    const CInventoryItemControllerPtr clicked = slot->GetController();
    const CInventoryItemControllerPtr hand = inventory->GetHand();
    if (clicked == hand)
    {
        inventory->DropItem();
        return;
    }
    if (hand)
    {
        if (!inventory->Combine(hand, clicked))
            inventory->PickItem(clicked);
        return;
    }
    if (!inventory->Assemble(clicked) && !inventory->Disassemble(clicked))
        inventory->PickItem(clicked);
}

void uiInventorySupervisor::OnHoverStart()
{
    // Enter and leave both start hovering afresh: the next UpdateHover sees no current item and
    // rebuilds the balloon.
    m_balloon.Hide();
    m_hovered.reset();
}

void uiInventorySupervisor::OnHoverEnd()
{
    m_balloon.Hide();
    m_hovered.reset();
}

void uiInventorySupervisor::OnInventoryChanged()
{
    if (uiInventory* panel = FindInventoryPanel())
        panel->UpdateScrollButtons();
}

void uiInventorySupervisor::OnItemAdded(const IInventoryEntryPtr&)
{
    // Adding or removing an item rebuilds the record map at once, without waiting for the next
    // Update.
    Refresh();
}

void uiInventorySupervisor::OnItemRemoved(const IInventoryEntryPtr&)
{
    Refresh();
}

void uiInventorySupervisor::OnItemPicked(const IInventoryEntryPtr& entry)
{
    if (const uiInventoryItemControllerPtr record = GetItemRecord(CInventoryItemController::From(entry)))
        record->SetTransformParent(CHand::Instance()->GetTransformNode());
    SetInventoryCursor(CursorType::Use);
}

void uiInventorySupervisor::OnItemDropped(const IInventoryEntryPtr& entry)
{
    if (const uiInventoryItemControllerPtr record = GetItemRecord(CInventoryItemController::From(entry)))
        record->SetTransformParent(nullptr);
    SetInventoryCursor(CursorType::Empty);
}

bool uiInventorySupervisor::OnMouseButton(SystemEvent* event)
{
    // Only a right-button event with a nonzero w3 drops the item; returning false passes the event
    // on.
    if (event && event->w2 == kRightButton && event->w3 != 0)
        TheInventory()->DropItem();
    return false;
}
