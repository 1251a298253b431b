#include "gui/xguiCursor.h"

#include "gui/WidgetDrawing.h"

void xguiCursor::Load(const ParamMap&)
{
}

void xguiCursor::Show()
{
}

void xguiCursor::Hide()
{
}

void xguiCursor::DrawImage(hgeSprite* image)
{
    if (image)
        WidgetDrawing::DrawAtObject(*image, *this, 0.0f, 0.0f);
}
