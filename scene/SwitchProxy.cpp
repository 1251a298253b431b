/*
 * Switching off saves the child's state once; switching on restores it, or turns the child on if
 * it was never switched off.
 */
#include "scene/SwitchProxy.h"

namespace SwitchProxy
{

void Base::Switch(bool on)
{
    if (on)
    {
        const bool restore = m_switchedOff;
        m_switchedOff = false;
        SetOn(restore ? m_savedState : true);
        return;
    }
    if (!m_switchedOff)
    {
        m_switchedOff = true;
        m_savedState = IsOn();
    }
    SetOn(false);
}

} // namespace SwitchProxy
