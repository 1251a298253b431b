/*
 * Answers key and button queries by reading the registered keyboard and mouse state. It also
 * records the last key or mouse button pressed from raw SDL events. Reset and Update both clear
 * that record, so it only holds presses since the last call.
 */
#include "devices/CSDLInputBrokerDevice.h"

#include "devices/CInputDeviceManager.h"

#include <SDL.h>

CSDLInputBrokerDevice::CSDLInputBrokerDevice()
{
    CSDLEventSource::Instance()->AddListener(this);
}

CSDLInputBrokerDevice::~CSDLInputBrokerDevice()
{
    // InstancePointer does not create the event source, so a source already torn down is left
    // alone.
    if (CSDLEventSource* source = CSDLEventSource::InstancePointer())
        source->RemoveListener(this);
}

bool CSDLInputBrokerDevice::GetKeyState(int32_t code)
{
    CInputDeviceManager* manager = CInputDeviceManager::Instance();
    auto* keyboard = dynamic_cast<CKeyboardDevice*>(manager->GetDevice(Keyboard));
    auto* mouse = dynamic_cast<CMouseDevice*>(manager->GetDevice(Mouse));
    // Both devices must be registered, or every query returns false.
    if (!keyboard || !mouse)
        return false;
    const KeyboardState& keys = keyboard->current;
    // Codes below the table size are SDL symbols mapped through the key table. Larger codes are
    // the named button and modifier-pair codes handled below.
    if (code >= 0 && code < SDLKeyTable::kKeyCount)
        return keys.keys[SDLKeyTable::KeyCode(code)] == 1;
    switch (code)
    {
    case LeftButton:
        return mouse->current.buttons[1] == 1;
    case RightButton:
        return mouse->current.buttons[2] == 1;
    case MiddleButton:
        return mouse->current.buttons[3] == 1;
    // Each paired case is true when either of its two key entries reads 1.
    case EitherShift:
        return keys.keys[9] == 1 || keys.keys[10] == 1;
    case EitherAlt:
        return keys.keys[13] == 1 || keys.keys[14] == 1;
    case EitherControl:
        return keys.keys[11] == 1 || keys.keys[12] == 1;
    case EitherSuper:
        return keys.keys[15] == 1 || keys.keys[16] == 1;
    case EitherMeta:
        return keys.keys[18] == 1 || keys.keys[19] == 1;
    default:
        return false;
    }
}

void CSDLInputBrokerDevice::Reset()
{
    m_lastCode = 0;
    m_lastCharacter = 0;
}

void CSDLInputBrokerDevice::Update()
{
    m_lastCode = 0;
    m_lastCharacter = 0;
}

void CSDLInputBrokerDevice::OnSDLEvent(const SDL_Event* event)
{
    if (!event)
        return;
    if (event->type == SDL_KEYDOWN)
    {
        m_lastCode = static_cast<int32_t>(event->key.keysym.sym);
        // The character is the Unicode translation SDL adds once it is turned on.
        m_lastCharacter = event->key.keysym.unicode;
    }
    else if (event->type == SDL_MOUSEBUTTONDOWN)
    {
        // A button press keeps the last character from the previous key press. Any button not
        // listed leaves both values as they were.
        switch (event->button.button)
        {
        case SDL_BUTTON_LEFT:
            m_lastCode = LeftButton;
            break;
        case SDL_BUTTON_MIDDLE:
            m_lastCode = MiddleButton;
            break;
        case SDL_BUTTON_RIGHT:
            m_lastCode = RightButton;
            break;
        default:
            break;
        }
    }
}
