#pragma once

#include "devices/CInputDevice.h"

// The keyboard read from SDL's polled key and modifier state.
class CSDLKeyboardDevice : public CKeyboardDevice
{
  public:
    void SetCapture(int32_t mode) override;
    void Poll() override;

    /// The keyboard modifier bits of SDL's modifier state.
    static uint32_t ModifiersFromSDL(uint32_t sdlModifiers);
};
