/*
 * Builds pieces of stock dialogs: a window's size, hit rectangle and position, the backdrop and
 * picture beneath its content, and text widgets set up in one call. AddBackdrop adds its widgets
 * to the window through AddAt; MakeText returns its widget for the caller to add.
 */
#include "game/interface/DialogParts.h"

#include "gui/xguiBlackScreenWidget.h"
#include "gui/xguiImageWidget.h"
#include "gui/xguiTextWidget.h"
#include "render/CHitBody.h"
#include "render/CHitBodyRectShape.h"
#include "render/SpriteResource.h"
#include "text/FontResource.h"

#include <memory>

namespace DialogParts
{

void PlaceWindow(xguiWidget* window, float x, float y, float width, float height)
{
    // The hit rectangle gets the same width and height as the window, so the hit area matches the
    // window's size.
    auto shape = std::make_unique<CHitBodyRectShape>();
    shape->SetSize(width, height);
    auto body = std::make_unique<CHitBody>();
    body->SetShape(std::move(shape));
    window->SetSize(width, height);
    window->SetHitBody(std::move(body));
    window->SetPosition(x, y);
}

void AddBackdrop(xguiWidget* window, const char* picture)
{
    // The black screen takes ordering key 0 and the picture key 1, so the picture is ordered above
    // the backdrop.
    AddAt(window, new xguiBlackScreenWidget(), 0);
    // The picture is drawn at its own size from the window's corner; the sample's pictures have the window's size.
    auto* back = new xguiImageWidget();
    back->SetFitToPicture(false);
    back->SetSprite(Resources::GetSprite(ResourceName(picture)));
    back->SetAlignment(xguiWidget::AlignClient);
    AddAt(window, back, 1);
}

xguiTextWidget* MakeText(const char* font, int32_t textAlign, int32_t lineAlign, bool wrap)
{
    auto* text = new xguiTextWidget();
    xguiText& view = text->GetText();
    view.SetFont(Resources::GetFontX(ResourceName(font)));
    view.SetTextAlignment(textAlign);
    view.SetLineAlignment(lineAlign);
    // With wrap, only word wrap is switched on; the other text settings stay as the new widget had
    // them.
    if (wrap)
        view.SetWordWrap(true);
    else
    {
        // Without wrap, both word wrap and multiline are switched off, which keeps the text to one
        // line.
        view.SetWordWrap(false);
        view.SetMultiline(false);
        view.SetLiteralLineBreaks(true);
    }
    // The widget fills its parent; auto height is switched on as well.
    text->SetAlignment(xguiWidget::AlignClient);
    text->SetAutoHeight(true);
    return text;
}

} // namespace DialogParts
