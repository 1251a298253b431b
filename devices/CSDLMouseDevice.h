#pragma once

#include "core/CSDLEventSource.h"
#include "devices/CInputDevice.h"

union SDL_Event;

// The mouse read from SDL's polled mouse state at each input tick; between ticks the position follows the pointer
// events as the event source hands them out (so it never lags behind what the game has already been told), and the
// wheel comes from SDL's button events.
class CSDLMouseDevice : public CMouseDevice, public CSDLEventSourceListener
{
  public:
    /// Listens to the SDL event source from construction to destruction.
    CSDLMouseDevice();
    ~CSDLMouseDevice() override;

    void SetCapture(int32_t mode) override;
    void Poll() override;
    void WarpMouse(int32_t x, int32_t y) override;
    void ShowCursor(bool show) override;

    /// Each raw SDL event the event source polls: a motion or button event moves the current position to its own,
    /// and wheel buttons count notches into the current state.
    void OnSDLEvent(const SDL_Event* event) override;

    /// Stores SDL's button mask in engine button order (left, right, middle, extra 1, extra 2).
    static void ButtonsFromMask(uint32_t mask, MouseState& state);
};
