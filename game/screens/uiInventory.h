#pragma once

#include "core/Box2.h"
#include "core/CSystemEventHandler.h"
#include "game/interface/uiInterface.h"

#include <cstdint>

struct DummyEvent;
struct MouseButtonInputEvent;
struct xguiMessageHeader;
struct xguiWindowInfo;
class xguiButtonWidget;
class xguiPanel;
class xguiTextWidget;
class uiInventoryWidget;

// The inventory panel ("inventory"): the strip of item slots at the bottom of the game screen with its shadow,
// separators and title, and the two arrow buttons that scroll the inventory's window. Clicks on the slots go to
// the supervisor (uiInventorySupervisor); a click on the bare panel or a window opening drops the item in hand.
// It hears GUI messages only while active. Made by uiManager. Main thread only.
class uiInventory : public uiInterface, public CGenericSystemEventListenerHandler<uiInventory>
{
  public:
    uiInventory();
    ~uiInventory() override;

    xguiWidget* GetTransformWidget() override;

    /// Each arrow button enabled exactly while the inventory can scroll its way (never under the scroll lock).
    void UpdateScrollButtons();
    /// The strip's hovered visible slot; -1 without a strip.
    int32_t GetHoverSlot() const;
    /// The strip's last pointer position; 0 without a strip.
    float GetPointerX() const;
    float GetPointerY() const;
    /// The screen rectangle of the slot at row index `index`; false when it is not in the window.
    bool GetSlotScreenRect(int32_t index, Box2<float>& out) const;
    /// A slot's picture area and its whole cell, relative to the cell: (1, 0, 79, 75) and (0, 0, 80, 75); the
    /// zero box without a strip.
    Box2<float> GetSlotClientRect() const;
    Box2<float> GetSlotBoundsRect() const;

    // GUI messages; none is marked handled.
    bool OnClick(xguiMessageHeader* header, MouseButtonInputEvent* event);
    bool OnWidgetEnter(xguiMessageHeader* header, DummyEvent* payload);
    bool OnWidgetLeave(xguiMessageHeader* header, DummyEvent* payload);
    bool OnWindowShown(xguiMessageHeader* header, xguiWindowInfo* payload);

    xguiPanel* GetRoot() const
    {
        return m_root;
    }
    xguiButtonWidget* GetBackButton() const
    {
        return m_backButton;
    }
    xguiButtonWidget* GetForwardButton() const
    {
        return m_forwardButton;
    }
    uiInventoryWidget* GetSlotStrip() const
    {
        return m_slotStrip;
    }
    xguiTextWidget* GetTitle() const
    {
        return m_title;
    }

  protected:
    void OnEnterActive() override;
    void OnEnterInactive() override;

  private:
    xguiPanel* m_root; // adopted as the root: see uiInterface
    xguiButtonWidget* m_backButton = nullptr;
    xguiButtonWidget* m_forwardButton = nullptr;
    uiInventoryWidget* m_slotStrip = nullptr;
    xguiTextWidget* m_title = nullptr;
};
