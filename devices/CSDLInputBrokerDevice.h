#pragma once

#include "core/CSDLEventSource.h"
#include "devices/CInputDevice.h"

union SDL_Event;

// The mapper: answers key and button queries from the registered keyboard (id 1) and mouse (id 2),
// and remembers the last key or button pressed from SDL's events.
class CSDLInputBrokerDevice : public CInputBrokerDevice, public CSDLEventSourceListener
{
  public:
    /// Listens to the SDL event source from construction to destruction.
    CSDLInputBrokerDevice();
    ~CSDLInputBrokerDevice() override;

    bool GetKeyState(int32_t code) override;
    void Reset() override;
    void Update() override;

    /// Each raw SDL event the event source polls.
    void OnSDLEvent(const SDL_Event* event) override;

    /// The SDL symbol of the last key pressed, or 324 / 325 / 326 for the last left / right / middle button.
    int32_t GetLastCode() const
    {
        return m_lastCode;
    }
    /// The Unicode value of the last key pressed.
    uint16_t GetLastCharacter() const
    {
        return m_lastCharacter;
    }

  private:
    int32_t m_lastCode = 0;
    uint16_t m_lastCharacter = 0;
};
