/*
 * Helpers for the cutscene dialogue panel. They give each character image its own sprite copy,
 * read and set alpha on sprites and text by replacing the top byte of their ARGB colour, and
 * report the screen size the stage is laid out by. Alpha is passed as a float from 0 to 1 and
 * stored as 0 to 255.
 */
#include "game/dialogues/CutsceneDialogParts.h"

#include "devices/CGraphicsDevice.h"
#include "gui/xguiImageWidget.h"
#include "gui/xguiTextWidget.h"
#include "render/hgeSprite.h"

#include <algorithm>
#include <cmath>

namespace
{

uint32_t WithAlpha(uint32_t argb, float alpha)
{
    // NaN counts as 0 and other values are clamped. For example, 0.5 gives lround(127.5) = 128,
    // stored as 0x80 in the top byte with the colour bits kept.
    const float clamped = std::isnan(alpha) ? 0.0f : std::clamp(alpha, 0.0f, 1.0f);
    const uint32_t a = static_cast<uint32_t>(std::lround(clamped * 255.0f));
    return (argb & 0x00FFFFFFu) | (a << 24);
}

} // namespace

CutsceneDialogCharacterImage::~CutsceneDialogCharacterImage() = default;

void CutsceneDialogCharacterImage::SetSprite(const hgeSprite* source)
{
    if (!source || !widget)
        return;
    // The widget points at the new copy before it takes ownership, so the previous copy is freed
    // by the move only after the widget has let go of it.
    auto copy = std::make_unique<hgeSprite>(*source);
    widget->SetSprite(copy.get());
    widget->SetSize(copy->GetWidth(), copy->GetHeight());
    sprite = std::move(copy);
}

namespace CutsceneDialogAlpha
{

void SetSprite(hgeSprite* sprite, float alpha)
{
    if (!sprite)
        return;
    for (int vertex = 0; vertex < 4; ++vertex)
        sprite->SetColor(WithAlpha(sprite->GetColor(vertex), alpha), vertex);
}

void SetText(xguiTextWidget* text, float alpha)
{
    if (text)
        text->GetText().SetColor(WithAlpha(text->GetText().GetColor(), alpha));
}

float OfSprite(const hgeSprite* sprite)
{
    // Only vertex 0 is read; SetSprite gives all four vertices the same alpha.
    return sprite ? static_cast<float>(sprite->GetColor(0) >> 24) / 255.0f : 0.0f;
}

float OfText(const xguiTextWidget* text)
{
    return text ? static_cast<float>(text->GetText().GetColor() >> 24) / 255.0f : 0.0f;
}

} // namespace CutsceneDialogAlpha

void GetScreenSize(float& width, float& height)
{
    // These values stay when there is no active device.
    width = 800.0f;
    height = 600.0f;
    if (CGraphicsDevice* device = CGraphicsDevice::GetActiveDevice())
    {
        const Graphics::DisplayMode& mode = device->GetPresentation().GetDisplayMode();
        width = static_cast<float>(mode.width);
        height = static_cast<float>(mode.height);
    }
}
