/*
 * Stores both kinds in one lent pointer, with m_kind recording whether it may be cast to
 * hgeAnimation.
 */
#include "gui/xguiImagePicture.h"

#include "render/hgeAnimation.h"

void xguiImagePicture::SetSprite(hgeSprite* sprite)
{
    m_image = sprite;
    m_kind = sprite ? Sprite : None;
}

void xguiImagePicture::SetAnimation(hgeAnimation* animation)
{
    m_image = animation;
    m_kind = animation ? Animation : None;
}

hgeAnimation* xguiImagePicture::GetAnimation() const
{
    // The kind guards the downcast, so a sprite stored by SetSprite is never answered as an
    // animation.
    return m_kind == Animation ? static_cast<hgeAnimation*>(m_image.Get()) : nullptr;
}

float xguiImagePicture::GetWidth() const
{
    const hgeSprite* image = m_image.Get();
    return image ? image->GetWidth() : 0.0f;
}

float xguiImagePicture::GetHeight() const
{
    const hgeSprite* image = m_image.Get();
    return image ? image->GetHeight() : 0.0f;
}
