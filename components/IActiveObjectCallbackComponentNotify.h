#pragma once

#include <cstdint>

class IActiveObjectComponent;

// Told of the pointer events of an active object by its callback component, before the callback's script
// function runs. `object` is the active object of the callback component's object (null when it has none);
// positions are screen pixels, buttons the engine's numbers (1 left, 2 right, 3 middle). Every operation does
// nothing by default. A listener is a raw pointer: it removes itself before it goes.
class IActiveObjectCallbackComponentNotify
{
  public:
    virtual ~IActiveObjectCallbackComponentNotify() = default;

    virtual void OnMouseEnter(IActiveObjectComponent* object, int32_t x, int32_t y);
    virtual void OnMouseLeave(IActiveObjectComponent* object, int32_t x, int32_t y);
    virtual void OnFocusGain(IActiveObjectComponent* object);
    virtual void OnFocusLost(IActiveObjectComponent* object);
    virtual void OnMouseDown(IActiveObjectComponent* object, int32_t x, int32_t y, int32_t button);
    virtual void OnMouseUp(IActiveObjectComponent* object, int32_t x, int32_t y, int32_t button);
    virtual void OnMouseClick(IActiveObjectComponent* object, int32_t x, int32_t y, int32_t button);
    virtual void OnDragStarted(IActiveObjectComponent* object, int32_t x, int32_t y, int32_t button);
    virtual void OnDragFinished(IActiveObjectComponent* object, int32_t x, int32_t y, int32_t button);
    virtual void OnPicked(IActiveObjectComponent* object, int32_t x, int32_t y, int32_t button);
    virtual void OnDropped(IActiveObjectComponent* object, int32_t x, int32_t y, int32_t button);
};
