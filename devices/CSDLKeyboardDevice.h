#pragma once

#include "devices/CInputDevice.h"

// The keyboard read from SDL's polled key and modifier state.
class CSDLKeyboardDevice : public CKeyboardDevice
{
  public:
    void SetCapture(int32_t mode) override;
    void Poll() override;
    bool RepeatsAsPressesAlone() const override;

    /// Asks the window system for a held key's repeats as presses alone (see RepeatsAsPressesAlone), which holds
    /// for every keyboard device until SDL's video starts anew: call it after each start. Logs once, the first
    /// time they cannot be had.
    static void AskForRepeatsAsPressesAlone();

    /// The keyboard modifier bits of SDL's modifier state.
    static uint32_t ModifiersFromSDL(uint32_t sdlModifiers);
};
