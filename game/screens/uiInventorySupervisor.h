#pragma once

#include "core/CSystemEventHandler.h"
#include "core/CTransformObject.h"
#include "core/Color.h"
#include "core/Singleton.h"
#include "core/StringEdict.h"
#include "game/inventory/CInventoryItemController.h"
#include "game/inventory/IInventoryItemView.h"
#include "game/screens/uiInventoryBalloon.h"
#include "interactive/CInventoryListener.h"

#include <boost/intrusive_ptr.hpp>

#include <cstdint>
#include <map>
#include <memory>

class hgeSprite;
struct MouseButtonInputEvent;
class uiInventory;

// The picture of one item controller that sits in a slot: a private copy of the sprite of the item's current
// variant and the colour it is drawn with (the inventory's fades change its alpha). Its transform node is where
// the picture of the item in hand is drawn. Counted: the supervisor's map and the fades share it. Main thread only.
class uiInventoryItemController : public IInventoryItemView, public CTransformObject
{
  public:
    uiInventoryItemController();
    ~uiInventoryItemController() override;

    /// Nothing for the current controller. Otherwise takes it; with one the picture is made for its item's
    /// current variant, without one the picture goes.
    void SetController(const CInventoryItemControllerPtr& controller);
    /// False without a controller. Not forced, a picture made at the item's current revision stays; otherwise
    /// the picture is made again when forced or when the item's variant changed since.
    bool Refresh(bool force);
    /// The picture of the item's current variant (none while the variant's sprite is not ready).
    void UpdatePicture();
    /// A copy of `sprite` becomes the picture and its colour the record's; null removes the picture.
    void SetSprite(const hgeSprite* sprite);

    const CInventoryItemControllerPtr& GetController() const
    {
        return m_controller;
    }
    hgeSprite* GetSprite() const
    {
        return m_sprite.get();
    }
    Color GetColor() const override
    {
        return m_colour;
    }
    void SetColor(const Color& color) override
    {
        m_colour = color;
    }
    uint32_t GetGeneration() const
    {
        return m_generation;
    }
    void SetGeneration(uint32_t generation)
    {
        m_generation = generation;
    }

  private:
    CInventoryItemControllerPtr m_controller;
    int32_t m_seenRevision = 0;
    Name m_seenVariant;
    std::unique_ptr<hgeSprite> m_sprite;
    Color m_colour{1.0f, 1.0f, 1.0f, 1.0f};
    uint32_t m_generation = 0;
};

using uiInventoryItemControllerPtr = boost::intrusive_ptr<uiInventoryItemController>;

/// A slot of the inventory's window: its visible index, its index in the row and its item controller (null for a
/// free or reserved slot); -1, -1, null when it names none.
struct SlotDesc
{
    virtual ~SlotDesc() = default;
    /// Back to naming no slot.
    void Reset()
    {
        visibleIndex = -1;
        absoluteIndex = -1;
        controller.reset();
    }

    int32_t visibleIndex = -1;
    int32_t absoluteIndex = -1;
    CInventoryItemControllerPtr controller;
};

/// A slot with the pointer position (screen pixels) at which it was found.
struct SlotPositionDesc : SlotDesc
{
    float x = 0.0f;
    float y = 0.0f;
};

// Keeps the inventory panel in step with the inventory: one picture record per item controller in a slot, the
// meaning of a click on a slot (pick, put back, combine, assemble, disassemble), the picture of the item in hand
// hanging on the mouse hand, the inventory cursor, and the balloon naming the item under the pointer. It is the
// source through which the inventory's fades find the pictures. Created on first use (the slot strip's first
// update), it lives until process exit. Main thread only.
class uiInventorySupervisor : public Singleton<uiInventorySupervisor, SingletonBehavior::SelfDestroy>,
                              public CGenericSystemEventListenerHandler<uiInventorySupervisor>,
                              public CInventoryListener,
                              public IInventoryItemViewSource
{
  public:
    using Views = std::map<CInventoryItemControllerPtr, uiInventoryItemControllerPtr>;

    /// Leaves the inventory's listeners and the fades' source, hides the balloon, lets go of the pictures.
    ~uiInventorySupervisor() override;
    /// Joins the inventory's listeners, becomes the fades' source and sets the panel's scroll buttons.
    void Initialize() override;

    /// The record of the controller; null for null or a controller without one.
    uiInventoryItemControllerPtr GetItemRecord(const CInventoryItemControllerPtr& controller) const;
    IInventoryItemViewPtr GetItemView(const CInventoryItemControllerPtr& controller) override;

    /// Once per frame (from the slot strip): UpdateHover, then Refresh.
    void Update();
    /// Makes a record for every controller in the row, refreshes each, and lets go of those whose controller
    /// left the row.
    void Refresh();
    /// Shows the balloon with the display text of the item under the pointer, or hides it.
    void UpdateHover();
    /// The slot at visible index `v` of the window; false (and `desc` reset) when there is none.
    bool GetSlotDescriptor(int32_t v, SlotDesc& desc) const;
    /// A click on the slot at visible index `v`.
    void OnSlotClick(const MouseButtonInputEvent& event, int32_t v);
    /// The pointer entered or left the strip: the balloon goes and the next update decides afresh.
    void OnHoverStart();
    void OnHoverEnd();

    // Inventory listener.
    void OnInventoryChanged() override;
    void OnItemAdded(const IInventoryEntryPtr& entry) override;
    void OnItemRemoved(const IInventoryEntryPtr& entry) override;
    void OnItemPicked(const IInventoryEntryPtr& entry) override;
    void OnItemDropped(const IInventoryEntryPtr& entry) override;

    /// A right-button press anywhere drops the item in hand; never handled.
    bool OnMouseButton(SystemEvent* event);

    const Views& GetViews() const
    {
        return m_views;
    }
    uint32_t GetGeneration() const
    {
        return m_generation;
    }
    uiInventoryBalloon& GetBalloon()
    {
        return m_balloon;
    }
    const CInventoryItemControllerPtr& GetHovered() const
    {
        return m_hovered;
    }

  private:
    friend class Singleton<uiInventorySupervisor, SingletonBehavior::SelfDestroy>;
    uiInventorySupervisor();

    Views m_views;
    uint32_t m_generation = 0;
    uiInventoryBalloon m_balloon;
    CInventoryItemControllerPtr m_hovered;
};

/// The inventory panel registered with the interface manager, or null.
uiInventory* FindInventoryPanel();
