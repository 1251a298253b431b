#pragma once

#include "gui/xguiWidget.h"

#include <cstdint>

// The layer behind a dialog: it dims the whole viewport with half-transparent black and, with a hit body of the
// display's size, catches the pointer so that nothing behind it is hovered or clicked. It fills its parent's free
// area (client alignment); its drawing covers the viewport whatever its own position and size.
class xguiBlackScreenWidget : public xguiWidget
{
  public:
    /// The black of (0, 0, 0, 0.5), each component times 255 floored.
    static constexpr uint32_t kColor = 0x7F000000u;

    /// Sizes the hit body by the active graphics device's display mode (0 x 0 without a device).
    xguiBlackScreenWidget();
    ~xguiBlackScreenWidget() override = default;

  protected:
    void OnRender() override;
};
