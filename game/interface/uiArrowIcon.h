#pragma once

#include "core/CTransformObject.h"
#include "core/Color.h"
#include "core/ParamFwd.h"
#include "core/SmartBase.h"
#include "core/StringEdict.h"

#include <boost/intrusive_ptr.hpp>

#include <memory>

class hgeSprite;
class hgeAnimation;

// One picture of the arrow cursor (the pointer, the frame behind the action icon, or an action icon), placed by its
// transform node under the cursor and drawn with a colour of its own. The picture is the icon's own copy of a sprite
// or animation resource, null until read. Counted; main thread only.
class uiArrowIcon : public SmartBase::Simple, public CTransformObject
{
  public:
    // The icon's colour, written to the four corners of its picture.
    class ColorController
    {
      public:
        explicit ColorController(uiArrowIcon& icon) : m_icon(icon)
        {
        }
        virtual ~ColorController() = default;
        /// Takes the colour from the picture's first corner.
        virtual void SyncFromPicture();
        /// Writes the colour to the picture's four corners.
        virtual void Apply();

        Color colour{1.0f, 1.0f, 1.0f, 1.0f};

      private:
        uiArrowIcon& m_icon;
    };

    explicit uiArrowIcon(Name name);
    ~uiArrowIcon() override;

    /// dt in seconds.
    virtual void Update(float dt) = 0;
    /// Draws the picture at the icon's world position, turned and scaled as the icon; nothing without one.
    virtual void Render();
    /// Takes the picture from "resource" (a resource value); then the colour from the picture.
    virtual void Read(const ParamMap& params) = 0;
    virtual ColorController& GetColorController();
    /// The icon as it is placed anew: the identity local transform.
    virtual void Reset();

    Name GetName() const
    {
        return m_name;
    }
    virtual hgeSprite* GetPicture() const = 0;

    /// Both local scales, the position and rotation kept.
    void SetLocalScale(float scale);
    float GetLocalScale() const;
    /// Local scale 0 and alpha 0 (applied at once): a show task brings the icon in.
    void MakeInvisible();

  private:
    Name m_name;
    ColorController m_colour;
};

using uiArrowIconPtr = boost::intrusive_ptr<uiArrowIcon>;

// An icon showing a copy of a sprite resource.
class uiArrowSpriteIcon : public uiArrowIcon
{
  public:
    explicit uiArrowSpriteIcon(Name name);
    ~uiArrowSpriteIcon() override;

    /// Applies the colour.
    void Update(float dt) override;
    void Read(const ParamMap& params) override;
    hgeSprite* GetPicture() const override;

  private:
    std::unique_ptr<hgeSprite> m_sprite;
};

// An icon showing a copy of an animation resource, advanced every update.
class uiArrowAnimationIcon : public uiArrowIcon
{
  public:
    explicit uiArrowAnimationIcon(Name name);
    ~uiArrowAnimationIcon() override;

    /// Applies the colour and advances the animation.
    void Update(float dt) override;
    void Read(const ParamMap& params) override;
    /// The identity transform; the animation starts again.
    void Reset() override;
    hgeSprite* GetPicture() const override;
    hgeAnimation* GetAnimation() const
    {
        return m_animation.get();
    }

  private:
    std::unique_ptr<hgeAnimation> m_animation;
};

// The examine icon: an eye whose animation (a blink) plays once every blink interval.
class uiArrowEyeAnimationIcon : public uiArrowAnimationIcon
{
  public:
    static constexpr float kDefaultBlinkInterval = 5.0f;
    static constexpr float kMaxBlinkInterval = 120.0f;

    explicit uiArrowEyeAnimationIcon(Name name);

    /// Counts the blink timer down; once it runs out it starts again and so does a stopped animation.
    void Update(float dt) override;
    /// Also "blink-interval" (seconds, a float value, clamped to 0..120).
    void Read(const ParamMap& params) override;
    /// The identity transform, the timer at the interval and the animation stopped.
    void Reset() override;

    float GetBlinkInterval() const
    {
        return m_blinkInterval;
    }
    float GetBlinkTimer() const
    {
        return m_blinkTimer;
    }

  private:
    float m_blinkInterval = kDefaultBlinkInterval;
    float m_blinkTimer = 0.0f;
};
