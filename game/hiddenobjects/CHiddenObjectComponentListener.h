#pragma once

#include <cstdint>

class CHiddenObjectComponent;

// Told of every click on a hidden object's own active object; the object's controller is the listener that
// matters. Listeners are raw pointers that remove themselves before they go.
class CHiddenObjectComponentListener
{
  public:
    virtual void OnHiddenObjectClick(CHiddenObjectComponent* component, int32_t x, int32_t y, int32_t button) = 0;

  protected:
    virtual ~CHiddenObjectComponentListener() = default;
};
