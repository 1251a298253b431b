/*
 * Builds a dimming layer. The constructor gives the widget a rectangular hit body as large as the
 * display, and each render draws a half-transparent quad over the graphics device's current
 * viewport.
 */
#include "gui/xguiBlackScreenWidget.h"

#include "devices/CGraphicsDevice.h"
#include "gui/WidgetDrawing.h"
#include "render/CHitBody.h"
#include "render/CHitBodyRectShape.h"

xguiBlackScreenWidget::xguiBlackScreenWidget()
{
    float width = 0.0f;
    float height = 0.0f;
    if (CGraphicsDevice* device = CGraphicsDevice::GetActiveDevice())
    {
        const Graphics::DisplayMode& mode = device->GetPresentation().GetDisplayMode();
        width = static_cast<float>(mode.width);
        height = static_cast<float>(mode.height);
    }
    auto shape = std::make_unique<CHitBodyRectShape>();
    shape->SetSize(width, height);
    auto body = std::make_unique<CHitBody>();
    body->SetShape(std::move(shape));
    // The widget's own size starts at zero, while the hit body keeps the display size whatever
    // size the alignment later gives the widget.
    SetSize(0.0f, 0.0f);
    SetHitBody(std::move(body));
    SetAlignment(AlignClient);
}

void xguiBlackScreenWidget::OnRender()
{
    CGraphicsDevice* device = CGraphicsDevice::GetActiveDevice();
    if (!device)
        return;
    const Graphics::ViewportState& viewport = device->GetRasterizer().GetViewport();
    // The quad reaches half a pixel beyond each viewport edge, from -0.5 to width + 0.5 and to
    // height + 0.5.
    WidgetDrawing::DrawPlainQuad(-0.5f, -0.5f, static_cast<float>(viewport.width) + 0.5f,
                                 static_cast<float>(viewport.height) + 0.5f, kColor, 0.0f);
}
