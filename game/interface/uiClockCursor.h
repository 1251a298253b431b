#pragma once

#include "gui/xguiCursor.h"

#include <memory>

class hgeSprite;

// The game's wait cursor (cursor type "clock"): a dial that turns under a frame. Main thread only.
class uiClockCursor : public xguiCursor
{
  public:
    static constexpr float kDefaultOmega = -3.14159265358979f;

    explicit uiClockCursor(Name name);
    ~uiClockCursor() override;

    /// Turns the dial by its angular speed times dt.
    void Update(float dt) override;
    /// The dial turned by its angle, then the frame on top, both placed, turned and scaled as the cursor.
    void Render() override;
    /// "frame-sprite" and "dial-sprite" (resource values) when present; "dial-omega" (a float, degrees per second),
    /// -180 when missing or of another kind.
    void Load(const ParamMap& params) override;
    /// The dial starts from angle 0.
    void Show() override;

    hgeSprite* GetFrameSprite() const
    {
        return m_frame.get();
    }
    hgeSprite* GetDialSprite() const
    {
        return m_dial.get();
    }
    /// Radians.
    float GetDialAngle() const
    {
        return m_dialAngle;
    }
    /// Radians per second.
    float GetDialOmega() const
    {
        return m_dialOmega;
    }

  private:
    std::unique_ptr<hgeSprite> m_frame;
    std::unique_ptr<hgeSprite> m_dial;
    float m_dialAngle = 0.0f;
    float m_dialOmega = kDefaultOmega;
};
