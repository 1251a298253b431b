/*
 * Gives the cursor base empty load, show and hide defaults, reads the "resource" parameter and
 * draws a sprite at the cursor's node.
 */
#include "gui/xguiCursor.h"

#include "core/CParamValue.h"
#include "gui/WidgetDrawing.h"

void xguiCursor::Load(const ParamMap&)
{
}

bool xguiCursor::ReadResourceParam(const ParamMap& params, ResourceName& out)
{
    return GetTypedParam(params, Name("resource"), out);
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
