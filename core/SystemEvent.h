#pragma once

#include <cstdint>

// One pumped event. Payload words are pointer-sized so that custom events can carry their header and
// payload by address; input events keep their values in the low 32 bits.
struct SystemEvent
{
    int32_t type = 0;
    uint32_t flags = 0;
    intptr_t w0 = 0;
    intptr_t w1 = 0;
    intptr_t w2 = 0;
    intptr_t w3 = 0;

    bool IsHandled() const
    {
        return (flags & 1u) != 0;
    }
    void SetHandled()
    {
        flags |= 1u;
    }
};

namespace SystemEventType
{
constexpr int32_t Empty = 0;
constexpr int32_t Key = 1;
constexpr int32_t Character = 2;
constexpr int32_t MouseButton = 3;
constexpr int32_t MouseWheel = 4;
constexpr int32_t MouseMove = 5;
constexpr int32_t Quit = 7;
constexpr int32_t QuitQuery = 8;
constexpr int32_t DisplayChange = 9;
constexpr int32_t VideoRestarted = 10;
constexpr int32_t AppDeactivated = 11;
constexpr int32_t AppActivated = 12;
constexpr int32_t InputFocusGained = 13;
constexpr int32_t InputFocusLost = 14;
constexpr int32_t MouseFocusGained = 15;
constexpr int32_t MouseFocusLost = 16;
/// Types from here on are custom-event categories.
constexpr int32_t FirstCustom = 17;
} // namespace SystemEventType

/// Modifier bits of key and character events.
namespace KeyModifier
{
constexpr uint32_t LeftShift = 1u << 0;
constexpr uint32_t RightShift = 1u << 1;
constexpr uint32_t LeftCtrl = 1u << 2;
constexpr uint32_t RightCtrl = 1u << 3;
constexpr uint32_t LeftAlt = 1u << 4;
constexpr uint32_t RightAlt = 1u << 5;
constexpr uint32_t LeftMeta = 1u << 6;
constexpr uint32_t RightMeta = 1u << 7;
} // namespace KeyModifier

/// The handler-table key of a custom event: category | id << 16 (low 16 bits of each).
constexpr uint32_t CustomEventKey(uint32_t category, uint32_t id)
{
    return (category & 0xFFFFu) | ((id & 0xFFFFu) << 16);
}

/// The handler-table key of an event: its type below 17, else category | id << 16.
inline uint32_t SystemEventKey(const SystemEvent& event)
{
    if (event.type < SystemEventType::FirstCustom)
        return static_cast<uint32_t>(event.type) & 0xFFFFu;
    return CustomEventKey(static_cast<uint32_t>(event.type), static_cast<uint32_t>(event.w0));
}

// Typed views of the input payloads; also the payload types of GUI messages.
struct KeyInputEvent
{
    int32_t key = 0;
    int32_t pressed = 0;
    uint32_t modifiers = 0;

    static KeyInputEvent From(const SystemEvent& e)
    {
        return {static_cast<int32_t>(e.w0), static_cast<int32_t>(e.w1), static_cast<uint32_t>(e.w2)};
    }
};

struct CharInputEvent
{
    int32_t key = 0;
    int32_t pressed = 0;
    uint32_t modifiers = 0;
    uint32_t character = 0; ///< 16-bit character code, zero-extended

    static CharInputEvent From(const SystemEvent& e)
    {
        return {static_cast<int32_t>(e.w0), static_cast<int32_t>(e.w1), static_cast<uint32_t>(e.w2),
                static_cast<uint32_t>(e.w3) & 0xFFFFu};
    }
};

struct MouseButtonInputEvent
{
    int32_t x = 0;
    int32_t y = 0;
    int32_t button = 0;
    int32_t pressed = 0;

    static MouseButtonInputEvent From(const SystemEvent& e)
    {
        return {static_cast<int32_t>(e.w0), static_cast<int32_t>(e.w1), static_cast<int32_t>(e.w2),
                static_cast<int32_t>(e.w3)};
    }
};

struct MouseWheelInputEvent
{
    int32_t x = 0;
    int32_t y = 0;
    int32_t direction = 0; ///< -1 wheel up, +1 wheel down

    static MouseWheelInputEvent From(const SystemEvent& e)
    {
        return {static_cast<int32_t>(e.w0), static_cast<int32_t>(e.w1), static_cast<int32_t>(e.w2)};
    }
};

struct MouseMoveInputEvent
{
    int32_t x = 0;
    int32_t y = 0;

    static MouseMoveInputEvent From(const SystemEvent& e)
    {
        return {static_cast<int32_t>(e.w0), static_cast<int32_t>(e.w1)};
    }
};

/// Builds a quit (7) or quit query (8) event: w0 origin, byte 0 of w1 the flag byte, byte 1 of w1 = 1.
inline SystemEvent MakeQuitEvent(int32_t type, intptr_t origin, uint8_t flagByte)
{
    SystemEvent event;
    event.type = type;
    event.w0 = origin;
    event.w1 = static_cast<intptr_t>(flagByte) | (intptr_t(1) << 8);
    return event;
}
