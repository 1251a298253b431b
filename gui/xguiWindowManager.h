#pragma once

#include "core/ListenerContainer.h"
#include "core/Singleton.h"

#include <vector>

class xguiWindowWidget;

// Told when windows are registered and unregistered (for instance the script dialogs, which drop their window when
// it goes). A window handed to OnWindowAdded is still being constructed: only its xguiWindowWidget part exists.
class xguiWindowManagerListener
{
  public:
    virtual ~xguiWindowManagerListener() = default;
    virtual void OnWindowAdded(xguiWindowWidget* window);
    virtual void OnWindowRemoved(xguiWindowWidget* window);
};

// The registry of windows: every window registers itself when constructed and belongs to the manager from then on
// (see xguiWindowWidget). Keeps the modal stack (bottom first; the GUI controller reads its top) and the windows
// closed for destruction, which are destroyed the next time a window is registered or when the manager goes.
// Main thread only.
class xguiWindowManager : public Singleton<xguiWindowManager, SingletonBehavior::DoNotSelfDestroy>,
                          public ListenerContainer<xguiWindowManagerListener>
{
  public:
    /// Destroys the windows waiting for destruction, then every registered window (each telling the listeners as
    /// it unregisters), and empties the lists.
    ~xguiWindowManager() override;

    /// The live manager, also while it is being destroyed; null when there is none. Never creates one.
    static xguiWindowManager* Current()
    {
        return s_current;
    }

    /// Destroys the windows waiting for destruction first. False for null or a window already registered;
    /// otherwise appends it and tells the listeners.
    bool AddWindow(xguiWindowWidget* window);
    /// Unregisters the window: a modal one (while the stack is not empty) is closed first and taken off the stack;
    /// it leaves the destruction queue. False for null or a window that is not registered; otherwise the listeners
    /// hear OnWindowRemoved and it leaves the list. Ownership goes back to the caller (the window's destructor calls
    /// this).
    bool RemoveWindow(xguiWindowWidget* window);
    /// Takes the window off the modal stack when it is there.
    void RemoveModal(xguiWindowWidget* window);
    /// Puts the window on top of the modal stack unless it is already in it.
    void PushModal(xguiWindowWidget* window);
    /// Queues the window for destruction (once).
    void QueueForDestruction(xguiWindowWidget* window);
    /// Takes the window out of the destruction queue (a closed window shown again).
    void CancelDestruction(xguiWindowWidget* window);
    /// Destroys every window waiting for destruction.
    void DestroyQueuedWindows();

    /// The top of the modal stack, or null.
    xguiWindowWidget* GetTopModal() const
    {
        return m_modalStack.empty() ? nullptr : m_modalStack.back();
    }
    const std::vector<xguiWindowWidget*>& GetModalStack() const
    {
        return m_modalStack;
    }
    const std::vector<xguiWindowWidget*>& GetWindows() const
    {
        return m_windows;
    }
    bool IsRegistered(const xguiWindowWidget* window) const;
    bool IsQueuedForDestruction(const xguiWindowWidget* window) const;

  private:
    friend class Singleton<xguiWindowManager, SingletonBehavior::DoNotSelfDestroy>;
    xguiWindowManager();

    static inline xguiWindowManager* s_current = nullptr;

    // Owned: the registered windows (the queue and the stack only point into them).
    std::vector<xguiWindowWidget*> m_windows;
    std::vector<xguiWindowWidget*> m_modalStack;
    std::vector<xguiWindowWidget*> m_destructionQueue;
};
