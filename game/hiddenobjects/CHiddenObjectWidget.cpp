#include "game/hiddenobjects/CHiddenObjectWidget.h"

#include "game/hiddenobjects/uiHiddenObjectSupervisor.h"

CHiddenObjectWidget::~CHiddenObjectWidget() = default;

void CHiddenObjectWidget::OnUpdate(float dt)
{
    xguiWidget::OnUpdate(dt);
    uiHiddenObjectSupervisor::Instance()->Update(dt);
}

void CHiddenObjectWidget::OnRender()
{
    xguiWidget::OnRender();
    // The list is drawn where the widget is on the screen.
    uiHiddenObjectSupervisor::Instance()->DrawList(GetScreenRect());
}

void CHiddenObjectWidget::OnResize()
{
    xguiWidget::OnResize();
}
