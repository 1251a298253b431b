/*
 * Keeps three lists of raw window pointers: the registered windows, the modal stack and the
 * destruction queue, each holding a window at most once through linear searches before insertion.
 * A window is deleted only from the queue or, at shutdown, from the registered list, and each
 * deletion reaches RemoveWindow through the window's destructor, which clears the window from
 * every list before its pointer dangles. The queue is flushed at the start of each registration,
 * so a window closed for destruction lives until the next window is created.
 */
#include "gui/xguiWindowManager.h"

#include "gui/xguiWindowWidget.h"

#include <algorithm>

namespace
{

bool Contains(const std::vector<xguiWindowWidget*>& list, const xguiWindowWidget* window)
{
    return std::find(list.begin(), list.end(), window) != list.end();
}

void Erase(std::vector<xguiWindowWidget*>& list, const xguiWindowWidget* window)
{
    // Erase-remove drops every occurrence; a window that is not in the list leaves it unchanged.
    list.erase(std::remove(list.begin(), list.end(), window), list.end());
}

} // namespace

void xguiWindowManagerListener::OnWindowAdded(xguiWindowWidget*)
{
}

void xguiWindowManagerListener::OnWindowRemoved(xguiWindowWidget*)
{
}

xguiWindowManager::xguiWindowManager()
{
    s_current = this;
}

xguiWindowManager::~xguiWindowManager()
{
    // Queued windows go first; their destructors unregister them, so the loop below never meets
    // them again.
    DestroyQueuedWindows();
    // Each window unregisters itself as it goes (listeners hear it), which also takes it off the stack.
    while (!m_windows.empty())
    {
        const size_t count = m_windows.size();
        delete m_windows.front();
        if (m_windows.size() == count) // cannot happen while windows unregister themselves; never loop for ever
            m_windows.erase(m_windows.begin());
    }
    m_modalStack.clear();
    m_destructionQueue.clear();
    if (s_current == this)
        s_current = nullptr;
}

bool xguiWindowManager::AddWindow(xguiWindowWidget* window)
{
    // Since every window registers itself in its constructor, creating a window is what frees the
    // windows closed before it.
    DestroyQueuedWindows();
    if (!window || IsRegistered(window))
        return false;
    m_windows.push_back(window);
    NotifyListeners([window](xguiWindowManagerListener* listener) { listener->OnWindowAdded(window); });
    return true;
}

bool xguiWindowManager::RemoveWindow(xguiWindowWidget* window)
{
    if (!window)
        return false;
    // Close may queue the window for destruction or be refused by CanClose; either way the window
    // leaves the stack here and the queue just below, so neither list keeps a pointer to it.
    if (!m_modalStack.empty() && window->IsModal())
    {
        window->Close();
        RemoveModal(window);
    }
    Erase(m_destructionQueue, window);
    if (!IsRegistered(window))
        return false;
    // Listeners are told before the erase, so IsRegistered still answers true during their
    // callbacks.
    NotifyListeners([window](xguiWindowManagerListener* listener) { listener->OnWindowRemoved(window); });
    Erase(m_windows, window);
    return true;
}

void xguiWindowManager::RemoveModal(xguiWindowWidget* window)
{
    Erase(m_modalStack, window);
}

void xguiWindowManager::PushModal(xguiWindowWidget* window)
{
    // Pushing a window already in the stack does not move it to the top.
    if (window && !Contains(m_modalStack, window))
        m_modalStack.push_back(window);
}

void xguiWindowManager::QueueForDestruction(xguiWindowWidget* window)
{
    if (window && !Contains(m_destructionQueue, window))
        m_destructionQueue.push_back(window);
}

void xguiWindowManager::CancelDestruction(xguiWindowWidget* window)
{
    Erase(m_destructionQueue, window);
}

void xguiWindowManager::DestroyQueuedWindows()
{
    while (!m_destructionQueue.empty())
    {
        xguiWindowWidget* window = m_destructionQueue.front();
        // Taken out before the delete, and emptiness is checked again on each pass, so windows
        // queued while another is being destroyed are destroyed in the same call.
        m_destructionQueue.erase(m_destructionQueue.begin());
        delete window;
    }
}

bool xguiWindowManager::IsRegistered(const xguiWindowWidget* window) const
{
    return Contains(m_windows, window);
}

bool xguiWindowManager::IsQueuedForDestruction(const xguiWindowWidget* window) const
{
    return Contains(m_destructionQueue, window);
}
