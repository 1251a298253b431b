#pragma once

#include "game/screens/HintBarEvents.h"
#include "resources/Lent.h"

#include <cstdint>
#include <memory>

class hgeSprite;
class hgexText;

// What the player sees of the hint bar: the light sprite "ui-hintbar-device-light", brightening as the bar
// charges, fading out as it discharges and pulsing between 0.7 and 1 every 2 s while ready, and the caption drawn
// over the device only while ready. It follows the charge's snapshot. A light sprite or caption font that is not
// loaded yet is skipped and fetched again at the next draw.
class HintBarLight
{
  public:
    /// The device's place on the 1024 x 768 interface, where the caption goes.
    static constexpr float kCaptionX = 922.0f;
    static constexpr float kCaptionY = 703.0f;
    static constexpr float kCaptionWidth = 75.0f;
    static constexpr float kCaptionHeight = 44.0f;

    HintBarLight();
    ~HintBarLight();
    HintBarLight(const HintBarLight&) = delete;
    HintBarLight& operator=(const HintBarLight&) = delete;

    /// Takes a new snapshot of the charge; nothing when `serial` is the one taken last.
    void Sync(int32_t shownState, float shownValue, int32_t shownSerial);
    void Update(float dt);
    void Render();
    /// HintCaption or SkipCaption; other values change nothing.
    void SetCaption(int32_t buttonState);
    /// The light's alpha becomes (x - threshold) / (1 - threshold), within [0, 1]; the threshold is clamped to
    /// [0, 1].
    void SetLevel(float x, float threshold);
    /// Drops the caption (the bar's destructor does so before the fonts may go).
    void DestroyCaption();

    int32_t GetState() const
    {
        return m_state;
    }
    float GetLevel() const
    {
        return m_level;
    }
    float GetAlpha() const
    {
        return m_alpha;
    }
    float GetPulseTime() const
    {
        return m_pulseTime;
    }
    hgexText* GetCaption() const
    {
        return m_caption.get();
    }
    /// The light sprite, fetched when it is not held yet; null while it cannot be had.
    hgeSprite* FetchSprite();

  private:
    void ApplyAlpha(hgeSprite& sprite) const;

    int32_t m_state = 0;
    float m_value = 0.0f;
    int32_t m_serial = 1;
    Resources::Lent<hgeSprite> m_sprite; // the resource's
    float m_level = 0.0f;
    float m_alpha = 0.0f; // kept so that a sprite fetched late shows the current level
    float m_pulseTime = 0.0f;
    std::unique_ptr<hgexText> m_caption;
};
