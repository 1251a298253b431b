/*
 * A tooltip that owns a copy of an animation resource. SetAnimation loads and places it, and Show
 * and Hide start and stop it. OnUpdate advances it only while shown. RenderContent draws it with
 * its text once the opening frames are past.
 */
#include "scene/CSimpleTooltip.h"

#include "core/Transform.h"
#include "render/SpriteResource.h"
#include "render/hgeAnimation.h"
#include "scene/CSpriteBasedSceneObject.h"
#include "scene/ISoundEffectPlayer.h"

#include <cmath>

Name CSimpleTooltip::TypeKey()
{
    static const Name s_key("sceneobject/simpletooltip");
    return s_key;
}

CSimpleTooltip::CSimpleTooltip() : CRenderableSceneObject(TypeKey())
{
}

CSimpleTooltip::~CSimpleTooltip() = default;

void CSimpleTooltip::Show()
{
    m_shown = true;
    // Without an animation, Show only sets the flag and no sound plays.
    if (!m_animation)
        return;
    m_animation->Play();
    PlaySoundEffect(ResourceName("simple-tooltip-onshow"), Name(), false, false);
}

void CSimpleTooltip::Hide()
{
    m_shown = false;
    if (m_animation && m_animation->IsPlaying())
        m_animation->Stop();
}

void CSimpleTooltip::SetAnimation(ResourceName name)
{
    // The old copy goes first, so an unknown name leaves no animation at all.
    m_animation.reset();
    const hgeAnimation* resource = Resources::GetAnimation(name);
    if (!resource)
        return;
    m_animation = std::make_unique<hgeAnimation>(*resource);
    float x = 0.0f, y = 0.0f;
    m_animation->GetPosition(x, y);
    SetTransform(EX::Transform(x, y));
    // Taken whatever the defparams and deftransform flags say.
    CSpriteBasedSceneObject::TakeDisplayDefaults(m_animation.get(), *this);
    Refresh();
    // The text sits 0.1 below the animation's z value: 0.5 gives 0.4.
    m_text.SetDepth(m_animation->GetZ(0) - 0.1f);
}

void CSimpleTooltip::SetPosition(float x, float y)
{
    m_x = x;
    m_y = y;
    SetTransform(EX::Transform(x, y));
    Refresh();
}

void CSimpleTooltip::SetTextPos(float x, float y, float width, float height)
{
    float hotX = 0.0f, hotY = 0.0f;
    if (m_animation)
        m_animation->GetHotSpot(hotX, hotY);
    // Rect offsets start from the position minus the hot spot and are rounded up: position 100,
    // hot spot 20 and x 5.3 give 86.
    m_textX = std::ceil(m_x - hotX + x);
    m_textY = std::ceil(m_y - hotY + y);
    m_textWidth = width;
    m_textHeight = height;
}

void CSimpleTooltip::OnUpdate(float dt)
{
    if (m_shown && m_animation)
        m_animation->Update(dt);
}

void CSimpleTooltip::RenderContent()
{
    if (!m_shown || !m_animation)
        return;
    m_animation->Draw(m_x, m_y);
    // Frames 0 to 13 draw only the animation, and the text appears from frame 14.
    if (m_animation->GetFrame() > kLastOpeningFrame)
        m_text.RenderInRect(m_textX, m_textY, m_textWidth, m_textHeight);
}
