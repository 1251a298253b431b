/*
 * Gives each event hook an empty body, so a behaviour overrides only the events it handles, and
 * turns each change of the enabled flag into one hook call.
 */
#include "components/IActiveObjectBehaviorComponent.h"

void IActiveObjectBehaviorComponent::OnMouseEnter(int32_t, int32_t)
{
}

void IActiveObjectBehaviorComponent::OnMouseLeave(int32_t, int32_t)
{
}

void IActiveObjectBehaviorComponent::OnFocusGain()
{
}

void IActiveObjectBehaviorComponent::OnFocusLost()
{
}

void IActiveObjectBehaviorComponent::OnMouseMove(const SystemEvent&)
{
}

void IActiveObjectBehaviorComponent::OnMouseButton(const SystemEvent&)
{
}

void IActiveObjectBehaviorComponent::OnMouseWheel(const SystemEvent&)
{
}

void IActiveObjectBehaviorComponent::OnKey(const SystemEvent&)
{
}

void IActiveObjectBehaviorComponent::OnChar(const SystemEvent&)
{
}

void IActiveObjectBehaviorComponent::SetEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    // The flag is stored before the hook runs, so IsEnabled inside OnEnabled or OnDisabled already
    // gives the new value.
    m_enabled = enabled;
    if (enabled)
        OnEnabled();
    else
        OnDisabled();
}
