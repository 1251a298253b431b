#include "gui/xguiAnimationCursor.h"

#include "core/CParamValue.h"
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
    ResourceName resource;
    if (!GetTypedParam(params, Name("resource"), resource))
        return;
    const hgeAnimation* animation = Resources::GetAnimation(resource);
    m_animation = animation ? std::make_unique<hgeAnimation>(*animation) : nullptr;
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
