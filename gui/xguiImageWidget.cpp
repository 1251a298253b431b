/*
 * Wraps an xguiImagePicture: each setter changes the picture and then RefreshPicture brings the
 * size limits in line. Update advances an animation, and render draws the current image.
 */
#include "gui/xguiImageWidget.h"

#include "gui/WidgetDrawing.h"
#include "render/hgeAnimation.h"

xguiImageWidget::xguiImageWidget() : m_picture(std::make_unique<xguiImagePicture>())
{
}

xguiImageWidget::~xguiImageWidget() = default;

void xguiImageWidget::SetSprite(hgeSprite* sprite)
{
    m_picture->SetSprite(sprite);
    RefreshPicture();
}

hgeSprite* xguiImageWidget::GetSprite() const
{
    // The picture's image may be an animation, so the kind is checked before answering it as a
    // sprite.
    return m_picture->GetKind() == xguiImagePicture::Sprite ? m_picture->GetImage() : nullptr;
}

void xguiImageWidget::SetAnimation(hgeAnimation* animation)
{
    m_picture->SetAnimation(animation);
    RefreshPicture();
}

hgeAnimation* xguiImageWidget::GetAnimation() const
{
    return m_picture->GetAnimation();
}

void xguiImageWidget::SetFitToPicture(bool fit)
{
    if (fit == m_fitToPicture)
        return;
    m_fitToPicture = fit;
    RefreshPicture();
}

void xguiImageWidget::RefreshPicture()
{
    xguiRectProperty& limits = GetSizeLimits();
    if (m_fitToPicture)
    {
        // The limits' change resizes the widget at once.
        const float width = m_picture->GetWidth();
        const float height = m_picture->GetHeight();
        // Equal minimum and maximum pin the size: a 32 by 16 picture gives width limits 32..32 and
        // height limits 16..16.
        limits.SetRanges(width, width, height, height, true);
    }
    else if (limits.IsEnabled())
        limits.SetEnabled(false);
}

void xguiImageWidget::OnUpdate(float dt)
{
    if (hgeAnimation* animation = m_picture->GetAnimation())
        animation->Update(dt);
}

void xguiImageWidget::OnRender()
{
    hgeSprite* image = m_picture->GetImage();
    if (!image)
        return;
    float hotX = 0.0f;
    float hotY = 0.0f;
    // The image's own hot spot is read and handed to DrawAtObject along with the widget.
    image->GetHotSpot(hotX, hotY);
    WidgetDrawing::DrawAtObject(*image, *this, hotX, hotY);
}
