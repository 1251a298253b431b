/*
 * Drives a cursor's own animation. Load fills it through the base's LoadImage with the
 * animation-resource getter, Update advances it, Show and Hide start and stop it, and Render
 * passes it to the base's DrawImage.
 */
#include "gui/xguiAnimationCursor.h"

#include "render/SpriteResource.h"
#include "render/hgeAnimation.h"

xguiAnimationCursor::xguiAnimationCursor(Name name) : xguiCursor(name)
{
}

xguiAnimationCursor::~xguiAnimationCursor() = default;

void xguiAnimationCursor::Update(float dt)
{
    if (m_animation)
        m_animation->Update(dt);
}

void xguiAnimationCursor::Render()
{
    DrawImage(m_animation.get());
}

void xguiAnimationCursor::Load(const ParamMap& params)
{
    LoadImage(params, &Resources::GetAnimation, m_animation);
}

void xguiAnimationCursor::Show()
{
    if (m_animation)
        m_animation->Play();
}

void xguiAnimationCursor::Hide()
{
    if (m_animation)
        m_animation->Stop();
}
