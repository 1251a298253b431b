#pragma once

#include "core/CSystemEventHandler.h"
#include "gui/xguiButton.h"
#include "gui/xguiMessages.h"

// A button pressed by any mouse button over it and released by the button's release or by the pointer leaving it.
// It answers those three messages, so nothing behind the GUI sees them; the click reaches the game as the GUI
// controller's messages 13 and 26. Main thread only.
class xguiButtonWidget : public xguiButton, public CGenericSystemEventHandler<xguiButtonWidget>
{
  public:
    // Out of line: this file's handler table is filled by the source file's static entries, which the linker
    // keeps only together with something every user of the class needs.
    xguiButtonWidget();
    ~xguiButtonWidget() override;

    // Handler-table members; each answers true.
    bool OnMouseDownMessage(xguiMessageHeader* header, MouseButtonInputEvent* event);
    bool OnMouseUpMessage(xguiMessageHeader* header, MouseButtonInputEvent* event);
    bool OnMouseLeaveMessage(xguiMessageHeader* header, DummyEvent* payload);
};
