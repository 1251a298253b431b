#pragma once

#include "components/IRenderAspect.h"

// "graphics.animation": plays an animation resource at the component's transform (see IRenderAspect); its
// manager steps it every tick. With "autoplay" (bool, read before the other parameters; true by default) an
// animation is started as it is acquired unless it already plays. The operations below are what scripts reach;
// every one does nothing (or answers the value given) while no animation is drawn. The animation belongs to the
// resource: every component showing it steps and steers the same one. Main thread only.
class CRenderAnimationComponent : public IRenderAspect<CRenderAnimationComponent, hgeAnimation>
{
  public:
    static constexpr float kMinSpeed = 0.001f;
    static constexpr float kMaxSpeed = 1000.0f;

    static const ComponentTypeId& StaticType();

    bool SetParams(const ParamMap& params) override;
    /// Steps the animation by dt seconds.
    void Update(float dt) override;

    /// Starts over: from the first frame (the last when it plays reversed), playing.
    void Play();
    /// Stops where it is.
    void Stop();
    /// Plays on from where it is.
    void Resume();
    /// False without animation.
    bool IsPlaying() const;
    /// 0 without animation.
    int32_t GetFrameCount() const;
    /// The current frame; -1 without animation.
    int32_t GetFrame() const;
    /// Shows that frame (taken modulo the frame count).
    void SetFrame(int32_t frame);
    /// Frames per second; 0 without animation.
    float GetSpeed() const;
    /// Frames per second, held to kMinSpeed .. kMaxSpeed (a value that compares unordered is used as it is).
    void SetSpeed(float fps);
    bool GetAutoPlay() const
    {
        return m_autoPlay;
    }
    /// Stores a changed flag; turning it on starts an animation that does not play.
    void SetAutoPlay(bool autoPlay);

  protected:
    /// Starts the new animation when autoplay is on and it does not play yet.
    void OnAcquired(hgeAnimation& animation) override;

  private:
    bool m_autoPlay = true;
};
