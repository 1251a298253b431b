#pragma once

#include "gui/xguiWidget.h"

// A plain container for other widgets: the game's screens build their panels on it.
class xguiPanel : public xguiWidget
{
  public:
    ~xguiPanel() override = default;
};
