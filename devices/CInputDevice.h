#pragma once

#include "core/SDLKeyTable.h"
#include "core/StringEdict.h"

#include <cstdint>

constexpr int kEngineKeys = 110;  ///< engine key codes 0..109
constexpr int kEngineButtons = 6; ///< engine mouse buttons 0..5 (0 unused)

// Polled input devices: the keyboard, the mouse and the mapper that answers key and button queries.
// Main thread only.
class CInputDevice
{
  public:
    enum Id : int32_t
    {
        Keyboard = 1,
        Mouse = 2,
        Mapper = 3
    };

    CInputDevice(int32_t id, Name name) : m_id(id), m_name(name)
    {
    }
    virtual ~CInputDevice() = default;
    CInputDevice(const CInputDevice&) = delete;
    CInputDevice& operator=(const CInputDevice&) = delete;

    /// 0 ignores the device's events and releases the grab, 1 enables them, others also grab the input.
    virtual void SetCapture(int32_t mode);
    virtual void Reset() = 0;
    virtual void Update() = 0;

    int32_t GetId() const
    {
        return m_id;
    }
    Name GetName() const
    {
        return m_name;
    }

  private:
    int32_t m_id;
    Name m_name;
};

struct MouseState
{
    int32_t buttons[kEngineButtons] = {}; ///< 1 when down, by engine button; entry 0 unused
    int32_t x = 0;
    int32_t y = 0;
    int32_t wheel = 0; ///< notches since the last update: -1 per notch up, +1 per notch down
    bool focus = false;
};

class CMouseDevice : public CInputDevice
{
  public:
    CMouseDevice() : CInputDevice(Mouse, Name("SDLMouse"))
    {
    }

    void Reset() override;
    void Update() override;
    virtual void Poll() = 0;
    virtual void WarpMouse(int32_t x, int32_t y) = 0;
    virtual void ShowCursor(bool show) = 0;

    const MouseState blank{};
    MouseState previous;
    MouseState current;
};

struct KeyboardState
{
    int32_t keys[kEngineKeys] = {}; ///< 1 when down, by engine key code
    uint32_t modifiers = 0;         ///< bits: 0/1 shift, 2/3 control, 4/5 alt, 6/7 meta (left/right)
};

class CKeyboardDevice : public CInputDevice
{
  public:
    CKeyboardDevice() : CInputDevice(Keyboard, Name("SDLKeyboard"))
    {
    }

    void Reset() override;
    void Update() override;
    virtual void Poll() = 0;
    /// True when a held key repeats by presses alone, so that every release event is the key let go; false where the
    /// window system may repeat it as a release and a press, which the events cannot tell from a quick re-press.
    virtual bool RepeatsAsPressesAlone() const
    {
        return false;
    }

    const KeyboardState blank{};
    KeyboardState previous;
    KeyboardState current;
};

class CInputBrokerDevice : public CInputDevice
{
  public:
    /// Mapper codes beyond the SDL key symbols 0..322.
    enum Code : int32_t
    {
        LeftButton = 324,
        RightButton = 325,
        MiddleButton = 326,
        EitherShift = 327,
        EitherAlt = 328,
        EitherControl = 329,
        EitherSuper = 330,
        EitherMeta = 331
    };

    CInputBrokerDevice() : CInputDevice(Mapper, Name("SDLMapper"))
    {
    }

    /// True when the key or button the mapper code names is down; false for other codes.
    virtual bool GetKeyState(int32_t code) = 0;
};
