/*
 * Holds the callback component's enabled flag and its list of listeners, which it does not own;
 * the rules for each pass of telling come from WalkListeners.
 */
#include "components/IActiveObjectCallbackComponent.h"

#include "core/ListenerWalk.h"

#include <algorithm>

IActiveObjectCallbackComponent::~IActiveObjectCallbackComponent() = default;

void IActiveObjectCallbackComponent::AddListener(IActiveObjectCallbackComponentNotify* listener)
{
    // A null listener is ignored, and a repeated one keeps its first place in the order.
    if (listener && std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end())
        m_listeners.push_back(listener);
}

void IActiveObjectCallbackComponent::RemoveListener(IActiveObjectCallbackComponentNotify* listener)
{
    // Erase-remove drops every copy; removing a listener that is not held changes nothing.
    m_listeners.erase(std::remove(m_listeners.begin(), m_listeners.end(), listener), m_listeners.end());
}

void IActiveObjectCallbackComponent::SetEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    if (enabled)
        OnEnabled();
    else
        OnDisabled();
}

void IActiveObjectCallbackComponent::TellListeners(
    const std::function<void(IActiveObjectCallbackComponentNotify*)>& tell)
{
    // Each listener is told once per pass, also one that leaves and joins again while it is told.
    WalkListeners(m_listeners, tell);
}
