#pragma once

#include "game/interface/Balloon.h"
#include "render/CDisplayObject.h"
#include "text/hgexText.h"

#include <string>

// The small balloon that names the inventory item under the pointer: a balloon frame standing on the anchor (the
// pointer) with the item's display text inside, a line or, once wider than the frame may grow, a block wrapped
// within it. Drawn on the interface overlay; hidden (detached) until shown. Owned by the inventory panel's
// supervisor. Main thread only.
class uiInventoryBalloon : public CDisplayObject
{
  public:
    static constexpr int32_t kLayerIndex = 7;

    uiInventoryBalloon();
    ~uiInventoryBalloon() override;

    /// Attaches the balloon to its layer unless it is shown already.
    void Show();
    /// Detaches it unless it is hidden already.
    void Hide();
    /// Stands the frame on (x, y); nothing when the point is the last one given (within 2^-23 on each axis).
    void SetAnchor(float x, float y);
    /// The text, on one line while narrower than the frame's widest, else wrapped within it; the frame is sized
    /// around it.
    void SetText(const std::string& text);

    void Render() override;

    UI::Balloons::Balloon& GetFrame()
    {
        return m_frame;
    }
    hgexText& GetText()
    {
        return m_text;
    }
    float GetAnchorX() const
    {
        return m_anchorX;
    }
    float GetAnchorY() const
    {
        return m_anchorY;
    }

  private:
    UI::Balloons::Balloon m_frame;
    hgexText m_text;
    float m_anchorX = 0.0f;
    float m_anchorY = 0.0f;
};
