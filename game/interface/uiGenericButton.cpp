/*
 * Builds the shared dialog button in its constructor: a rectangular hit body, per-state animation
 * frames, the sprite, the size and a centred caption child. OnStateChanged lets the base update
 * the state first and then recolours the caption.
 */
#include "game/interface/uiGenericButton.h"

#include "core/Color.h"
#include "game/interface/DialogParts.h"
#include "gui/xguiTextWidget.h"
#include "render/CHitBody.h"
#include "render/CHitBodyRectShape.h"
#include "render/SpriteResource.h"
#include "text/TextAlignment.h"

#include <memory>

namespace
{
// Components 0..255 taken to 0..1 as the interface's colour tables are written, then packed.
uint32_t PackColor(float r, float g, float b, float a)
{
    Color color(r, g, b, a);
    color.ClampNormalize();
    return color.ToARGB();
}
} // namespace

uiGenericButton::uiGenericButton()
{
    auto shape = std::make_unique<CHitBodyRectShape>();
    shape->SetSize(135.0f, 35.0f);
    auto body = std::make_unique<CHitBody>();
    body->SetShape(std::move(shape));
    SetHitBody(std::move(body));

    // Only the hovered state uses frame 1; pressed and disabled look like normal.
    SetStateFrame(StateNormal, 0);
    SetStateFrame(StateHovered, 1);
    SetStateFrame(StatePressed, 0);
    SetStateFrame(StatePressedHovered, 0);
    SetStateFrame(StateDisabled, 0);
    SetSprite(Resources::GetAnimation(ResourceName("ui-button-generic-1")));
    SetSize(150.0f, 40.0f);

    const int32_t centred = hgexFonts::kAlignCenter | hgexFonts::kAlignMiddle;
    m_caption = DialogParts::MakeText("font-ui-dialog", centred, centred, false);
    AddChild(m_caption);
    // Colours the caption once here, before any state change has occurred.
    UpdateCaptionColor();
}

uiGenericButton::~uiGenericButton() = default;

void uiGenericButton::SetCaptionText(const std::string& text)
{
    m_caption->GetText().SetTextFromString(text);
}

void uiGenericButton::OnStateChanged()
{
    // The base runs first, so IsEnabled and IsHovered already reflect the new state.
    xguiButtonWidget::OnStateChanged();
    UpdateCaptionColor();
}

void uiGenericButton::UpdateCaptionColor()
{
    if (!m_caption)
        return;
    // Disabled uses the base tone at alpha 128. Enabled uses the same tone opaque, or 20 brighter
    // per channel when hovered.
    uint32_t argb = PackColor(209, 199, 102, 128);
    if (IsEnabled())
        argb = IsHovered() ? PackColor(229, 219, 122, 255) : PackColor(209, 199, 102, 255);
    m_caption->GetText().SetColor(argb);
}
