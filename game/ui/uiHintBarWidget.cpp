/*
 * Draws the hint bar singleton's light when this widget renders.
 */
#include "game/ui/uiHintBarWidget.h"

#include "game/ui/CHintBar.h"

void uiHintBarWidget::OnRender()
{
    CHintBar::Instance()->GetLight().Render();
}
