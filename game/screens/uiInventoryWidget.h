#pragma once

#include "core/Box2.h"
#include "core/CSystemEventHandler.h"
#include "core/Singleton.h"
#include "game/inventory/CInventoryItemController.h"
#include "gui/xguiWidget.h"
#include "render/CDisplayObject.h"
#include "text/hgexText.h"

#include <cstdint>
#include <vector>

class hgeSprite;
struct DummyEvent;
struct MouseMoveInputEvent;
struct xguiMessageHeader;

// The slot strip of the inventory panel: draws the pictures of the window's slots side by side in cells 80 pixels
// wide (the columns 0 and 79 of a cell belong to no slot) with their stack counts, marks the slot whose item is in
// the hand with a turning twirl under a half-transparent picture, tracks the slot under the pointer, and drives
// the supervisor once per frame. It makes the picked-item view and deletes it with itself. Main thread only.
class uiInventoryWidget : public xguiWidget, public CGenericSystemEventHandler<uiInventoryWidget>
{
  public:
    static constexpr int32_t kCellWidth = 80;
    static constexpr float kSlotHeight = 75.0f;

    uiInventoryWidget();
    ~uiInventoryWidget() override;

    /// The screen rectangle of visible cell `v`'s slot (78 x 75, one pixel right of the cell's left edge); false
    /// for a `v` outside 0 .. page size - 1.
    bool GetSlotRect(int32_t v, Box2<float>& out);
    /// The visible slot under the screen point; -1 while the strip is not hovered, left of it, or on a cell's
    /// border columns. The page size does not bound it.
    int32_t SlotAtPoint(int32_t x, int32_t y);
    /// The visible slot whose cell holds screen column `x`, hovered or not; -1 left of the strip or on a cell's
    /// border columns. A click reads its slot here from its own point: the strip may have lost the hover by the
    /// time the toolkit's queued click message arrives.
    int32_t CellAtColumn(int32_t x);

    int32_t GetHoverSlot() const
    {
        return m_hoverSlot;
    }
    float GetPointerX() const
    {
        return m_pointerX;
    }
    float GetPointerY() const
    {
        return m_pointerY;
    }
    float GetTwirlAngle() const
    {
        return m_twirlAngle;
    }
    /// What the last frame drew in each slot: the cell, the number shown (0: none), the picture's alpha factor
    /// and whether the twirl was drawn beneath it.
    struct DrawnSlot
    {
        int32_t cell = 0;
        uint32_t number = 0;
        float alphaFactor = 1.0f;
        bool twirl = false;
    };
    const std::vector<DrawnSlot>& GetDrawnSlots() const
    {
        return m_drawn;
    }

    // GUI messages; none is marked handled.
    bool OnPointerMove(xguiMessageHeader* header, MouseMoveInputEvent* event);
    bool OnPointerEnter(xguiMessageHeader* header, DummyEvent* payload);
    bool OnPointerLeave(xguiMessageHeader* header, DummyEvent* payload);

  protected:
    void OnUpdate(float dt) override;
    void OnRender() override;
    void OnResize() override;

  private:
    void DrawSlot(const CInventoryItemControllerPtr& controller, int32_t v, const Box2<float>& strip);

    hgexText m_countText;
    int32_t m_hoverSlot = -1;
    float m_pointerX = 0.0f;
    float m_pointerY = 0.0f;
    hgeSprite* m_twirl = nullptr; // the resource's
    float m_twirlAngle = 0.0f;
    std::vector<DrawnSlot> m_drawn;
};

// The picture of the item in the hand, drawn at the mouse pointer on the interface overlay. Attached exactly
// while the inventory has an item in the hand, as the slot strip saw it at its last update. Main thread only.
class uiInventoryPickedItemView : public Singleton<uiInventoryPickedItemView, SingletonBehavior::DoNotSelfDestroy>,
                                  public CDisplayObject
{
  public:
    static constexpr int32_t kLayerIndex = 7;

    ~uiInventoryPickedItemView() override;
    void Render() override;

    const CInventoryItemControllerPtr& GetHeld() const
    {
        return m_held;
    }
    /// Takes the hand: attached to the layer for a controller, detached for none.
    void SetHeld(const CInventoryItemControllerPtr& held);

  private:
    friend class Singleton<uiInventoryPickedItemView, SingletonBehavior::DoNotSelfDestroy>;
    uiInventoryPickedItemView();

    CInventoryItemControllerPtr m_held;
};
