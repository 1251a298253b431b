#pragma once

#include <algorithm>
#include <vector>

// Raw, non-owning listener pointers in the order they were added; each listener appears once.
template <class T> class ListenerContainer
{
  public:
    /// False for null; true when added or already present.
    bool AddListener(T* listener)
    {
        if (!listener)
            return false;
        if (std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end())
            m_listeners.push_back(listener);
        return true;
    }

    /// False for null; true otherwise, whether or not the listener was present.
    bool RemoveListener(T* listener)
    {
        if (!listener)
            return false;
        auto it = std::find(m_listeners.begin(), m_listeners.end(), listener);
        if (it != m_listeners.end())
            m_listeners.erase(it);
        return true;
    }

    bool HasListener(const T* listener) const
    {
        return std::find(m_listeners.begin(), m_listeners.end(), listener) != m_listeners.end();
    }

    const std::vector<T*>& Listeners() const
    {
        return m_listeners;
    }

  protected:
    ~ListenerContainer() = default;

    /// Calls fn(listener) for every listener in order. A listener may remove itself or another while being
    /// told: the walk goes over a copy and skips those removed meanwhile; those added meanwhile wait for the next.
    template <class Fn> void NotifyListeners(Fn&& fn) const
    {
        const std::vector<T*> snapshot = m_listeners;
        for (T* listener : snapshot)
            if (HasListener(listener))
                fn(listener);
    }

    std::vector<T*> m_listeners;
};
