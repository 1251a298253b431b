#pragma once

#include "core/CSystemEventHandler.h"

// The message side of a widget: the GUI controller hands it GUI messages through HandleEvent, which answers
// whether the widget handled the message. The plain widget answers false (the delegate's default); widget classes
// with a handler table add CGenericSystemEventHandler<T>, whose HandleEvent then answers through the table. This
// class deliberately does not override HandleEvent, so that the table's override is the only final one.
class xguiAbstractEventHandler : public virtual CSystemEventHandlerDelegate
{
  public:
    ~xguiAbstractEventHandler() override = default;
};
