/*
 * Turns the hint charge's snapshots into the light sprite's alpha, and draws the light and, while
 * ready, the caption. Sync maps each new snapshot's state and value to a level through SetLevel.
 * Update animates the ready pulse, and Render fetches the sprite and the caption font lazily
 * before drawing. The alpha is kept in m_alpha and pushed into the sprite whenever one is held, so
 * SetLevel may run before the sprite exists.
 */
#include "game/screens/HintBarLight.h"

#include "core/Color.h"
#include "game/interface/uiLocalization.h"
#include "game/screens/HintBarCharge.h"
#include "render/SpriteResource.h"
#include "render/hgeSprite.h"
#include "resources/ResourceManager.h"
#include "text/FontResource.h"
#include "text/hgexText.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float kPi = 3.14159265f;
// The cosine in Update turns once every 2 s, so subtracting this period keeps the pulse
// continuous.
constexpr float kPulsePeriod = 2.0f;
constexpr float kChargeThreshold = 0.1f;
// While discharging, the light shows only for values below 0.25, where 1 - value exceeds this
// threshold.
constexpr float kDischargeThreshold = 0.75f;
constexpr int32_t kCaptionBlend = 18;
constexpr int32_t kCaptionAlignment = 68;
// The interface's dark ink, which reads on the bright glow it is drawn over.
const Color kCaptionColor(0.24f, 0.16f, 0.11f, 1.0f);

const char* const kLightSprite = "ui-hintbar-device-light";
const char* const kCaptionFont = "font-hintbar";
} // namespace

HintBarLight::HintBarLight() : m_caption(std::make_unique<hgexText>())
{
    FetchSprite();
    m_caption->SetColor(kCaptionColor.ToARGB());
    m_caption->SetBlendMode(kCaptionBlend);
    m_caption->SetWordWrap(true);
    m_caption->SetTextAlignment(kCaptionAlignment);
    m_caption->SetLineAlignment(kCaptionAlignment);
    SetCaption(HintCaption);
}

HintBarLight::~HintBarLight() = default;

hgeSprite* HintBarLight::FetchSprite()
{
    if (hgeSprite* sprite = m_sprite.Get())
        return sprite;
    // Reached only while no sprite is held; the fresh sprite takes the alpha set so far.
    m_sprite = Resources::GetSprite(ResourceName(kLightSprite));
    hgeSprite* sprite = m_sprite.Get();
    if (sprite)
        ApplyAlpha(*sprite);
    return sprite;
}

void HintBarLight::ApplyAlpha(hgeSprite& sprite) const
{
    // Keeps the colour read from the sprite (index 0) and replaces only its alpha.
    Color color = Color::FromARGB(sprite.GetColor(0));
    color.a = m_alpha;
    sprite.SetColor(color.ToARGB());
}

void HintBarLight::SetLevel(float x, float threshold)
{
    const float t = std::clamp(threshold, 0.0f, 1.0f);
    // Example: x 0.55 with threshold 0.1 gives 0.45 / 0.9 = 0.5. A threshold of 1 would divide by
    // zero, so it becomes a step: 1 at x >= 1, else 0. The negated test below also turns NaN into
    // 0.
    float alpha = t < 1.0f ? (x - t) / (1.0f - t) : (x >= 1.0f ? 1.0f : 0.0f);
    if (!(alpha >= 0.0f))
        alpha = 0.0f;
    m_alpha = std::min(alpha, 1.0f);
    if (hgeSprite* sprite = m_sprite.Get())
        ApplyAlpha(*sprite);
}

void HintBarLight::Sync(int32_t shownState, float shownValue, int32_t shownSerial)
{
    // An equal serial means the snapshot was already applied; its state and value are not
    // compared.
    if (shownSerial == m_serial)
        return;
    const bool changed = shownState != m_state;
    m_state = shownState;
    m_value = shownValue;
    m_serial = shownSerial;
    switch (m_state)
    {
    case HintBarCharge::Charging:
        m_level = m_value;
        SetLevel(m_value, kChargeThreshold);
        break;
    case HintBarCharge::Discharging:
        m_level = 1.0f - m_value;
        SetLevel(1.0f - m_value, kDischargeThreshold);
        break;
    case HintBarCharge::Ready:
        // Only on entering Ready, so later snapshots while ready don't restart the pulse or jump
        // its level.
        if (changed)
        {
            m_level = 1.0f;
            SetLevel(1.0f, kChargeThreshold);
            m_pulseTime = 0.0f;
        }
        break;
    case HintBarCharge::Resting:
        if (changed)
        {
            m_level = 0.0f;
            SetLevel(0.0f, kDischargeThreshold);
        }
        break;
    default:
        break;
    }
}

void HintBarLight::Update(float dt)
{
    if (m_state != HintBarCharge::Ready)
        return;
    // Threshold 0 makes the alpha the level itself: cos 1 at time 0 gives 1, and cos -1 at time 1
    // gives 0.7.
    SetLevel(0.7f + 0.3f * (1.0f + std::cos(2.0f * kPi * 0.5f * m_pulseTime)) / 2.0f, 0.0f);
    m_pulseTime += dt;
    if (m_pulseTime > kPulsePeriod)
        m_pulseTime -= kPulsePeriod;
}

void HintBarLight::Render()
{
    if (hgeSprite* sprite = FetchSprite())
        sprite->DrawAtPosition();
    if (m_state != HintBarCharge::Ready || !m_caption)
        return;
    // A caption without a font gets one here, on the first ready draw that can load it.
    if (!m_caption->GetFont())
    {
        hgexFont* font = Resources::GetFontX(ResourceName(kCaptionFont));
        if (!font)
            return;
        m_caption->SetFont(font);
        // The font brings its own colour and blend mode; the caption keeps its own.
        m_caption->SetColor(kCaptionColor.ToARGB());
        m_caption->SetBlendMode(kCaptionBlend);
    }
    m_caption->RenderInRect(kCaptionX, kCaptionY, kCaptionWidth, kCaptionHeight);
}

void HintBarLight::SetCaption(int32_t buttonState)
{
    if (!m_caption)
        return;
    // The constructor calls this with HintCaption, so the hint text is in place from the start.
    if (buttonState == HintCaption)
        m_caption->SetTextFromString(GetUIString(UIString::HintBar));
    else if (buttonState == SkipCaption)
        m_caption->SetTextFromString(GetUIString(UIString::SkipBar));
}

void HintBarLight::DestroyCaption()
{
    m_caption.reset();
}
