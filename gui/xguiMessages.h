#pragma once

#include "core/CCustomEvent.h"
#include "core/SystemEvent.h"

#include <cstdint>
#include <type_traits>

// GUI messages: custom events of category 18, one class per id, each carrying an xguiMessageHeader and a payload
// by value. Handler tables key them by 18 | id << 16 (the class's kKey); a table member receives
// (xguiMessageHeader*, Payload*), the payload pointer being null for messages without one (DummyEvent).

constexpr int32_t kGuiMessageCategory = 18;

/// Sender and receiver widget ids; 0 means none. A message to a widget names it as receiver; its broadcast twin
/// names it as sender.
struct xguiMessageHeader
{
    int32_t sender = 0;
    int32_t receiver = 0;
};

/// Payload of the window shown and hidden messages.
struct xguiWindowInfo
{
    int32_t windowId = 0;
    bool modal = false;
    int32_t modalResult = 0;
};

namespace xguiMessageId
{
constexpr int32_t KeyDown = 1;            ///< to the focused widget
constexpr int32_t KeyUp = 2;              ///< to the focused widget
constexpr int32_t Char = 3;               ///< to the focused widget
constexpr int32_t MouseDown = 4;          ///< to the hovered widget
constexpr int32_t MouseUp = 5;            ///< to the hovered widget
constexpr int32_t MouseMove = 6;          ///< to the hovered widget
constexpr int32_t MouseWheel = 7;         ///< to the hovered widget, else to the focused one
constexpr int32_t FocusGained = 8;        ///< to the widget
constexpr int32_t FocusLost = 9;          ///< to the widget
constexpr int32_t KeyPressed = 10;        ///< down and up on the same focused widget, to it
constexpr int32_t MouseEnter = 11;        ///< to the widget
constexpr int32_t MouseLeave = 12;        ///< to the widget
constexpr int32_t Click = 13;             ///< down and up on the same widget, to it
constexpr int32_t GuiEnter = 19;          ///< no widget was hovered, now one is
constexpr int32_t GuiLeave = 20;          ///< a widget was hovered, now none is
constexpr int32_t WidgetFocusGained = 21; ///< from the widget
constexpr int32_t WidgetFocusLost = 22;   ///< from the widget
constexpr int32_t KeyReleased = 23;       ///< any release of a key whose press was seen; no ids
constexpr int32_t WidgetMouseEnter = 24;  ///< from the widget
constexpr int32_t WidgetMouseLeave = 25;  ///< from the widget
constexpr int32_t WidgetClick = 26;       ///< from the clicked widget
constexpr int32_t WidgetMouseDown = 27;   ///< from the hovered widget
constexpr int32_t WidgetMouseUp = 28;     ///< from the hovered widget
constexpr int32_t TextChanged = 38;       ///< from the text field
constexpr int32_t WindowShown = 42;       ///< no ids; payload xguiWindowInfo
constexpr int32_t WindowHidden = 43;      ///< no ids; payload xguiWindowInfo
} // namespace xguiMessageId

template <int32_t Id, class Payload = DummyEvent>
using xguiMessage = CGenericCustomEventContainer<kGuiMessageCategory, Id, xguiMessageHeader, Payload, 1,
                                                 std::is_same_v<Payload, DummyEvent> ? 0 : 1>;

using xguiKeyDownMessage = xguiMessage<xguiMessageId::KeyDown, KeyInputEvent>;
using xguiKeyUpMessage = xguiMessage<xguiMessageId::KeyUp, KeyInputEvent>;
using xguiCharMessage = xguiMessage<xguiMessageId::Char, CharInputEvent>;
using xguiMouseDownMessage = xguiMessage<xguiMessageId::MouseDown, MouseButtonInputEvent>;
using xguiMouseUpMessage = xguiMessage<xguiMessageId::MouseUp, MouseButtonInputEvent>;
using xguiMouseMoveMessage = xguiMessage<xguiMessageId::MouseMove, MouseMoveInputEvent>;
using xguiMouseWheelMessage = xguiMessage<xguiMessageId::MouseWheel, MouseWheelInputEvent>;
using xguiFocusGainedMessage = xguiMessage<xguiMessageId::FocusGained>;
using xguiFocusLostMessage = xguiMessage<xguiMessageId::FocusLost>;
using xguiKeyPressedMessage = xguiMessage<xguiMessageId::KeyPressed, KeyInputEvent>;
using xguiMouseEnterMessage = xguiMessage<xguiMessageId::MouseEnter>;
using xguiMouseLeaveMessage = xguiMessage<xguiMessageId::MouseLeave>;
using xguiClickMessage = xguiMessage<xguiMessageId::Click, MouseButtonInputEvent>;
using xguiGuiEnterMessage = xguiMessage<xguiMessageId::GuiEnter>;
using xguiGuiLeaveMessage = xguiMessage<xguiMessageId::GuiLeave>;
using xguiWidgetFocusGainedMessage = xguiMessage<xguiMessageId::WidgetFocusGained>;
using xguiWidgetFocusLostMessage = xguiMessage<xguiMessageId::WidgetFocusLost>;
using xguiKeyReleasedMessage = xguiMessage<xguiMessageId::KeyReleased, KeyInputEvent>;
using xguiWidgetMouseEnterMessage = xguiMessage<xguiMessageId::WidgetMouseEnter>;
using xguiWidgetMouseLeaveMessage = xguiMessage<xguiMessageId::WidgetMouseLeave>;
using xguiWidgetClickMessage = xguiMessage<xguiMessageId::WidgetClick, MouseButtonInputEvent>;
using xguiWidgetMouseDownMessage = xguiMessage<xguiMessageId::WidgetMouseDown, MouseButtonInputEvent>;
using xguiWidgetMouseUpMessage = xguiMessage<xguiMessageId::WidgetMouseUp, MouseButtonInputEvent>;
using xguiTextChangedMessage = xguiMessage<xguiMessageId::TextChanged>;
using xguiWindowShownMessage = xguiMessage<xguiMessageId::WindowShown, xguiWindowInfo>;
using xguiWindowHiddenMessage = xguiMessage<xguiMessageId::WindowHidden, xguiWindowInfo>;

/// The header of a GUI message event, or null for any other event.
inline const xguiMessageHeader* GetGuiMessageHeader(const SystemEvent& event)
{
    if (event.type != kGuiMessageCategory)
        return nullptr;
    return reinterpret_cast<const xguiMessageHeader*>(event.w1);
}
