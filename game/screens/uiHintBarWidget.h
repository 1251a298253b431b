#pragma once

#include "core/CSystemEventHandler.h"
#include "gui/xguiWidget.h"

// The hint bar's device on the hint-bar panel: draws the bar's light and, while ready, its caption. It handles no
// event of its own.
class uiHintBarWidget : public xguiWidget, public CGenericSystemEventHandler<uiHintBarWidget>
{
  protected:
    /// Draws the hint bar's light, making the bar on first use.
    void OnRender() override;
};
