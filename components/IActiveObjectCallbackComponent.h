#pragma once

#include <cstdint>
#include <functional>
#include <vector>

class IActiveObjectCallbackComponentNotify;

// Where the pointer events of an active object end up: the active object reports enter, leave and focus, its
// behaviours report down, up, click, drag, pick and drop. An enabled callback component tells its listeners, in
// the order they were added, then runs its script function for the event. Positions are screen pixels, buttons
// the engine's numbers (1 left, 2 right, 3 middle, 4 and 5 further ones).
class IActiveObjectCallbackComponent
{
  public:
    virtual ~IActiveObjectCallbackComponent();

    virtual void MouseEnter(int32_t x, int32_t y) = 0;
    virtual void MouseLeave(int32_t x, int32_t y) = 0;
    virtual void FocusGain() = 0;
    virtual void FocusLost() = 0;
    virtual void MouseDown(int32_t x, int32_t y, int32_t button) = 0;
    virtual void MouseUp(int32_t x, int32_t y, int32_t button) = 0;
    virtual void MouseClick(int32_t x, int32_t y, int32_t button) = 0;
    virtual void DragStarted(int32_t x, int32_t y, int32_t button) = 0;
    virtual void DragFinished(int32_t x, int32_t y, int32_t button) = 0;
    virtual void Picked(int32_t x, int32_t y, int32_t button) = 0;
    virtual void Dropped(int32_t x, int32_t y, int32_t button) = 0;

    /// Not owned; a listener added twice is told once. Listeners added while the listeners are being told are
    /// told of the same event; a removed one is told nothing more, the others are all still told, and none is
    /// told twice (also one that leaves and joins again).
    virtual void AddListener(IActiveObjectCallbackComponentNotify* listener);
    virtual void RemoveListener(IActiveObjectCallbackComponentNotify* listener);
    const std::vector<IActiveObjectCallbackComponentNotify*>& GetListeners() const
    {
        return m_listeners;
    }

    /// A disabled callback component tells nobody and runs no script.
    bool IsEnabled() const
    {
        return m_enabled;
    }
    /// Stores a different value, then runs OnEnabled or OnDisabled.
    void SetEnabled(bool enabled);

  protected:
    virtual void OnEnabled()
    {
    }
    virtual void OnDisabled()
    {
    }

    /// Calls `tell` for each listener, first to last, with the rules of AddListener.
    void TellListeners(const std::function<void(IActiveObjectCallbackComponentNotify*)>& tell);

  private:
    std::vector<IActiveObjectCallbackComponentNotify*> m_listeners; // not owned
    bool m_enabled = true;
};
