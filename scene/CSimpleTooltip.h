#pragma once

#include "core/StringEdict.h"
#include "scene/CRenderableSceneObject.h"
#include "text/hgexText.h"

#include <memory>

class hgeAnimation;

// A small animated tooltip: plays its own copy of an animation resource at a fixed position while shown, with the
// sound "simple-tooltip-onshow" at each showing, and draws its text once the animation has passed its opening
// frames 0-13.
class CSimpleTooltip : public CRenderableSceneObject
{
  public:
    /// "sceneobject/simpletooltip".
    static Name TypeKey();
    /// The last frame of the opening, during which the text is not shown.
    static constexpr int32_t kLastOpeningFrame = 13;

    CSimpleTooltip();
    ~CSimpleTooltip() override;

    /// Plays the animation from its first frame and starts the sound effect.
    void Show();
    /// Stops the animation.
    void Hide();
    bool IsShown() const
    {
        return m_shown;
    }
    /// A private copy of the ready animation resource of that name (none when it is not ready), placed at its
    /// stored position and taking its blend mode, colour and depth; the text goes just in front of it.
    void SetAnimation(ResourceName name);
    /// Where the animation is drawn; also the node's position.
    void SetPosition(float x, float y);
    /// The text rectangle relative to the animation's top-left corner at its position, rounded up to whole
    /// pixels.
    void SetTextPos(float x, float y, float width, float height);

    /// The private copy, or null.
    hgeAnimation* GetAnimation() const
    {
        return m_animation.get();
    }
    hgexText& GetText()
    {
        return m_text;
    }
    float GetX() const
    {
        return m_x;
    }
    float GetY() const
    {
        return m_y;
    }
    /// Left, top, width, height.
    void GetTextRect(float& x, float& y, float& width, float& height) const
    {
        x = m_textX, y = m_textY, width = m_textWidth, height = m_textHeight;
    }

    void OnUpdate(float dt) override;
    void RenderContent() override;

  private:
    std::unique_ptr<hgeAnimation> m_animation;
    hgexText m_text;
    bool m_shown = false;
    float m_x = 0.0f, m_y = 0.0f;
    float m_textX = 0.0f, m_textY = 0.0f, m_textWidth = 0.0f, m_textHeight = 0.0f;
};
