/*
 * Draws a text balloon on the interface layer: a frame placed by a world transform at an anchor,
 * with text measured to fit inside it. The balloon is shown and hidden by attaching and detaching
 * the display object.
 */
#include "game/screens/uiInventoryBalloon.h"

#include "core/Transform.h"
#include "render/SpriteResource.h"
#include "text/FontResource.h"

#include <cmath>

namespace
{
constexpr float kSame = 1.1920929e-7f;
constexpr int32_t kCentred = 68;
} // namespace

uiInventoryBalloon::uiInventoryBalloon() : CDisplayObject(kLayerIndex)
{
    m_frame.SetSprite(Resources::GetSprite(ResourceName("ui-spr-balloon-hint")));
    m_frame.SetPadding(8.0f, 8.0f);
    m_frame.SetCornerSize(12.0f, 12.0f);
    m_text.SetFont(Resources::GetFontX(ResourceName("font-clayplate")));
    m_text.SetColor(0xFFFFFFFFu);
    m_text.SetTextAlignment(kCentred);
    m_text.SetLineAlignment(kCentred);
    // Starts hidden and unattached; in this class only Show attaches it.
    SetVisible(false);
    SetZ(0.0f);
}

uiInventoryBalloon::~uiInventoryBalloon()
{
    // Detach runs even when the balloon is hidden, so destroying a shown balloon takes it off its
    // layer.
    Detach();
}

void uiInventoryBalloon::Show()
{
    if (m_visible)
        return;
    Attach();
    m_visible = true;
    OnVisibilityChanged();
}

void uiInventoryBalloon::Hide()
{
    if (!m_visible)
        return;
    Detach();
    m_visible = false;
    OnVisibilityChanged();
}

void uiInventoryBalloon::SetAnchor(float x, float y)
{
    // Repeated calls with the same pointer position skip rebuilding the frame's transform.
    if (std::fabs(x - m_anchorX) <= kSame && std::fabs(y - m_anchorY) <= kSame)
        return;
    m_anchorX = x;
    m_anchorY = y;
    EX::Transform transform(x, y);
    m_frame.GetTransformNode()->SetWorldTransform(transform);
}

void uiInventoryBalloon::SetText(const std::string& text)
{
    // Wrapping is switched off first, so the measured width is that of one unbroken line.
    m_text.SetWordWrap(false);
    m_text.SetTextFromString(text, hgexString::kUtf8);
    const float maxWidth = m_frame.GetMaxSize().x;
    if (maxWidth > m_text.GetMeasuredWidth())
    {
        m_frame.SetContentSize(m_text.GetMeasuredWidth(), m_text.GetMeasuredHeight());
        return;
    }
    // Too wide for one line: wrapped within the widest frame, which is then sized around the block.
    m_text.SetBoxSize(maxWidth, m_frame.GetMaxSize().y);
    m_text.SetWordWrap(true);
    m_frame.SetContentSize(m_text.GetMeasuredWidth(), m_text.GetMeasuredHeight());
    const Box2<float>& content = m_frame.GetContentRect();
    // The text box is narrowed to the frame's content rectangle, so the wrapped block renders
    // where the frame placed its content.
    m_text.SetBoxSize(content.max.x - content.min.x, content.max.y - content.min.y);
}

void uiInventoryBalloon::Render()
{
    // Applies the transform set by SetAnchor before the frame draws.
    m_frame.SyncTransform();
    m_frame.Render();
    const Box2<float>& content = m_frame.GetContentRect();
    hgeRect rect;
    rect.x1 = content.min.x;
    rect.y1 = content.min.y;
    rect.x2 = content.max.x;
    rect.y2 = content.max.y;
    m_text.Render(rect);
}
