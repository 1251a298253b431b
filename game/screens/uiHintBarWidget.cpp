/*
 * Renders the hint-bar device by drawing the shared CHintBar's light.
 */
#include "game/screens/uiHintBarWidget.h"

#include "game/screens/CHintBar.h"

void uiHintBarWidget::OnRender()
{
    CHintBar::Instance()->GetLight().Render();
}
