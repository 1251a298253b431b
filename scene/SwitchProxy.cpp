#include "scene/SwitchProxy.h"

#include "scene/CLayerSceneObject.h"
#include "scene/IActiveSceneObject.h"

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

bool ActiveSceneObject::IsOn() const
{
    return m_target && m_target->IsEnabled();
}

void ActiveSceneObject::SetOn(bool on)
{
    if (m_target)
        m_target->SetEnabled(on);
}

bool LayerSceneObject::IsOn() const
{
    return m_target && m_target->IsEnabled();
}

void LayerSceneObject::SetOn(bool on)
{
    if (m_target)
        m_target->SetEnabled(on);
}

} // namespace SwitchProxy
