#include "components/IActiveObjectCallbackComponent.h"

#include <algorithm>

IActiveObjectCallbackComponent::~IActiveObjectCallbackComponent() = default;

void IActiveObjectCallbackComponent::AddListener(IActiveObjectCallbackComponentNotify* listener)
{
    if (listener && std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end())
        m_listeners.push_back(listener);
}

void IActiveObjectCallbackComponent::RemoveListener(IActiveObjectCallbackComponentNotify* listener)
{
    auto it = std::find(m_listeners.begin(), m_listeners.end(), listener);
    if (it == m_listeners.end())
        return;
    const size_t position = static_cast<size_t>(it - m_listeners.begin());
    m_listeners.erase(it);
    // A walk that has passed this place would otherwise skip the listener that moved into it.
    for (size_t* next : m_passes)
        if (position < *next)
            --*next;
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
    size_t next = 0;
    m_passes.push_back(&next);
    while (next < m_listeners.size())
        tell(m_listeners[next++]);
    m_passes.pop_back();
}
