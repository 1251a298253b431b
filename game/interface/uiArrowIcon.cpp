/*
 * Gives the arrow cursor's icons their pictures and their behaviour. Each icon reads its own copy
 * of a sprite or animation resource, takes its colour from that picture, and writes the colour
 * back on every update, so a colour changed between ticks reaches the picture. The base class
 * places and scales the icon through its transform and draws the picture there. Animation icons
 * also advance or restart their animation, and the eye icon starts its blink each time a timer
 * runs out.
 */
#include "game/interface/uiArrowIcon.h"

#include "core/CParamValue.h"
#include "gui/WidgetDrawing.h"
#include "render/SpriteResource.h"
#include "render/hgeAnimation.h"

#include <algorithm>
#include <cmath>

namespace
{
// A copy of what `find` answers for the resource under "resource", or null; nothing changes without the key.
template <class Image>
void ReadPicture(const ParamMap& params, Image* (*find)(ResourceName), std::unique_ptr<Image>& picture)
{
    ResourceName resource;
    // A missing key leaves the current picture as it was. A key naming no resource sets the
    // picture to null, so a later Read can drop a picture read before.
    if (!GetTypedParam(params, Name("resource"), resource))
        return;
    const Image* found = find(resource);
    picture = found ? std::make_unique<Image>(*found) : nullptr;
}
} // namespace

void uiArrowIcon::ColorController::SyncFromPicture()
{
    // Without a picture the colour keeps its last value, which is white until the first sync.
    if (const hgeSprite* picture = m_icon.GetPicture())
        colour = Color::FromARGB(picture->GetColor(0));
}

void uiArrowIcon::ColorController::Apply()
{
    if (hgeSprite* picture = m_icon.GetPicture())
        picture->SetColor(colour.ToARGB());
}

uiArrowIcon::uiArrowIcon(Name name) : m_name(name), m_colour(*this)
{
}

uiArrowIcon::~uiArrowIcon() = default;

void uiArrowIcon::Render()
{
    if (hgeSprite* picture = GetPicture())
        WidgetDrawing::DrawAtObject(*picture, *this, 0.0f, 0.0f);
}

uiArrowIcon::ColorController& uiArrowIcon::GetColorController()
{
    return m_colour;
}

void uiArrowIcon::Reset()
{
    // Only the transform is reset. The colour stays as it was, including an alpha of 0 from
    // MakeInvisible, so a reset icon stays transparent until something fades it in.
    SetTransform(EX::Transform());
}

void uiArrowIcon::SetLocalScale(float scale)
{
    EX::Transform transform = GetTransform();
    transform.SetScale(scale);
    SetTransform(transform);
}

float uiArrowIcon::GetLocalScale() const
{
    // Only the X scale is read. SetLocalScale keeps X and Y equal, so for an icon scaled only
    // through it this is the uniform scale.
    return GetTransform().GetScaleX();
}

void uiArrowIcon::MakeInvisible()
{
    SetLocalScale(0.0f);
    ColorController& colour = GetColorController();
    // Only alpha goes to 0, and the RGB is kept. Apply writes it now rather than at the next
    // Update, so the icon vanishes in the same frame.
    colour.colour.a = 0.0f;
    colour.Apply();
}

uiArrowSpriteIcon::uiArrowSpriteIcon(Name name) : uiArrowIcon(name)
{
}

uiArrowSpriteIcon::~uiArrowSpriteIcon() = default;

void uiArrowSpriteIcon::Update(float)
{
    // Applied on every tick, so a colour written to the controller between ticks reaches the
    // sprite before it is drawn.
    GetColorController().Apply();
}

void uiArrowSpriteIcon::Read(const ParamMap& params)
{
    ReadPicture(params, &Resources::GetSprite, m_sprite);
    GetColorController().SyncFromPicture();
}

hgeSprite* uiArrowSpriteIcon::GetPicture() const
{
    return m_sprite.get();
}

uiArrowAnimationIcon::uiArrowAnimationIcon(Name name) : uiArrowIcon(name)
{
}

uiArrowAnimationIcon::~uiArrowAnimationIcon() = default;

void uiArrowAnimationIcon::Update(float dt)
{
    GetColorController().Apply();
    if (m_animation)
        m_animation->Update(dt);
}

void uiArrowAnimationIcon::Read(const ParamMap& params)
{
    ReadPicture(params, &Resources::GetAnimation, m_animation);
    GetColorController().SyncFromPicture();
}

void uiArrowAnimationIcon::Reset()
{
    uiArrowIcon::Reset();
    // Play restarts the animation copy, so a freshly placed icon shows it from its start.
    if (m_animation)
        m_animation->Play();
}

hgeSprite* uiArrowAnimationIcon::GetPicture() const
{
    return m_animation.get();
}

uiArrowEyeAnimationIcon::uiArrowEyeAnimationIcon(Name name) : uiArrowAnimationIcon(name)
{
    // The first blink comes one full interval after construction, using the default interval
    // because Read has not run yet.
    m_blinkTimer = m_blinkInterval;
}

void uiArrowEyeAnimationIcon::Update(float dt)
{
    // Example: with an interval of 5 and a dt of 0.016, the timer reaches 0 or below after about
    // 313 ticks. It is then set back to 5, and any overshoot is dropped. With an interval of 0 the
    // timer stays at 0, so a stopped animation is restarted on every update.
    if (m_blinkTimer > 0.0f)
        m_blinkTimer -= dt;
    if (!(m_blinkTimer > 0.0f))
    {
        m_blinkTimer = m_blinkInterval;
        if (hgeAnimation* animation = GetAnimation(); animation && !animation->IsPlaying())
            animation->Play();
    }
    uiArrowAnimationIcon::Update(dt);
}

void uiArrowEyeAnimationIcon::Read(const ParamMap& params)
{
    uiArrowAnimationIcon::Read(params);
    float interval = 0.0f;
    // NaN would pass through clamp, so it is rejected first. A missing value keeps the previous
    // interval, -5 becomes 0 and 300 becomes 120. The timer is not reset here, so a new interval
    // takes effect after the current countdown or at the next Reset.
    if (GetTypedParam(params, Name("blink-interval"), interval) && !std::isnan(interval))
        m_blinkInterval = std::clamp(interval, 0.0f, kMaxBlinkInterval);
}

void uiArrowEyeAnimationIcon::Reset()
{
    // This skips uiArrowAnimationIcon::Reset, so the animation is not played. It is left stopped
    // at frame 0 and waits for the blink timer.
    uiArrowIcon::Reset();
    m_blinkTimer = m_blinkInterval;
    if (hgeAnimation* animation = GetAnimation())
    {
        animation->Stop();
        animation->SetFrame(0);
    }
}
