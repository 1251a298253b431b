#pragma once

#include "gui/xguiWidget.h"

// The widget through which the hidden-objects panel updates and draws the list of objects to find
// (uiHiddenObjectSupervisor, made on first use). Main thread only.
class CHiddenObjectWidget : public xguiWidget
{
  public:
    CHiddenObjectWidget() = default;
    ~CHiddenObjectWidget() override;

  protected:
    void OnUpdate(float dt) override;
    void OnRender() override;
    void OnResize() override;
};
