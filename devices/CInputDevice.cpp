/*
 * Each Update moves the current state to previous, blanks current and lets the subclass's Poll
 * refill it; Reset blanks both.
 */
#include "devices/CInputDevice.h"

void CInputDevice::SetCapture(int32_t)
{
}

void CMouseDevice::Reset()
{
    previous = blank;
    current = blank;
}

void CMouseDevice::Update()
{
    previous = current;
    current = blank;
    Poll();
}

void CKeyboardDevice::Reset()
{
    previous = blank;
    current = blank;
}

void CKeyboardDevice::Update()
{
    previous = current;
    current = blank;
    Poll();
}
