/*
 * Factory helpers that build the widgets and hit bodies panels are made of. Each widget helper
 * returns a newly allocated widget not yet attached to any parent; Add positions a widget and
 * attaches it. RectBody hands its body back as a unique_ptr that owns the shape. Title builds on
 * Text, and the overloads taking a sprite name resolve the resource and defer to the sprite
 * overloads.
 */
#include "game/interface/uiPanelParts.h"

#include "game/interface/uiLocalization.h"
#include "gui/xguiImageWidget.h"
#include "gui/xguiTextWidget.h"
#include "render/CHitBody.h"
#include "render/CHitBodyRectShape.h"
#include "render/SpriteResource.h"
#include "render/hgeSprite.h"
#include "text/FontResource.h"

namespace
{
constexpr uint32_t kTitleColour = 0xFFFDEF6Du; // (253, 239, 109), opaque
constexpr int32_t kCentred = 68;
constexpr int32_t kBlendMode = 18;
} // namespace

std::unique_ptr<CHitBody> uiPanelParts::RectBody(float width, float height, float offsetX)
{
    auto shape = std::make_unique<CHitBodyRectShape>();
    shape->SetSize(width, height);
    // The placement transform is set only for a nonzero offset, so a centred body keeps the
    // shape's default transform.
    if (offsetX != 0.0f)
    {
        EX::Transform placement;
        placement.SetPosition(offsetX, 0.0f);
        shape->SetTransform(placement);
    }
    auto body = std::make_unique<CHitBody>();
    body->SetShape(std::move(shape));
    return body;
}

xguiImageWidget* uiPanelParts::Image(hgeSprite* sprite, float x, float y, int32_t z)
{
    auto* image = new xguiImageWidget();
    image->SetSprite(sprite);
    // A null sprite leaves the widget at its default size; position and z-order are still set.
    if (sprite)
        image->SetSize(sprite->GetWidth(), sprite->GetHeight());
    image->SetPosition(x, y);
    image->SetZOrder(z);
    return image;
}

xguiImageWidget* uiPanelParts::Image(const char* sprite, int32_t z)
{
    return Image(Resources::GetSprite(ResourceName(sprite)), 0.0f, 0.0f, z);
}

xguiImageWidget* uiPanelParts::Filling(hgeSprite* sprite, int32_t z)
{
    xguiImageWidget* image = Image(sprite, 0.0f, 0.0f, z);
    // Fitting to the picture is turned off before client alignment, so the sprite's size does not
    // fix the widget's size.
    image->SetFitToPicture(false);
    image->SetAlignment(xguiWidget::AlignClient);
    return image;
}

xguiImageWidget* uiPanelParts::Filling(const char* sprite, int32_t z)
{
    return Filling(Resources::GetSprite(ResourceName(sprite)), z);
}

xguiTextWidget* uiPanelParts::Text(const char* font, uint32_t argb, const std::string& text, int32_t z)
{
    auto* widget = new xguiTextWidget();
    xguiText& view = widget->GetText();
    view.SetFont(Resources::GetFontX(ResourceName(font)));
    view.SetColor(argb);
    view.SetBlendMode(kBlendMode);
    view.SetTextAlignment(kCentred);
    view.SetLineAlignment(kCentred);
    view.SetTextFromString(text, hgexString::kUtf8);
    widget->SetZOrder(z);
    return widget;
}

xguiTextWidget* uiPanelParts::Title(const char* font, int32_t stringIndex, float x, float y, float width, float height,
                                    int32_t z)
{
    xguiTextWidget* title = Text(font, kTitleColour, GetUIString(stringIndex), z);
    // With auto height off, the given height is kept rather than one derived from the text, so the
    // centred line sits in the fixed box.
    title->SetAutoHeight(false);
    title->SetPosition(x, y);
    title->SetSize(width, height);
    return title;
}
