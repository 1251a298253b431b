#pragma once

namespace Splash
{

class Frame;

// Shows one splash frame at a time: fading it in, holding it, fading it out.
class FrameView
{
  public:
    virtual ~FrameView() = default;
    /// The frame has been shown and faded out (or there is none).
    virtual bool IsFinished() const = 0;
    /// Seconds since the previous update.
    virtual void Update(float dt) = 0;
    virtual void Render() = 0;
    /// Starts showing `frame` (not owned; null for none); the frame already shown changes nothing.
    virtual void SetFrame(Frame* frame) = 0;
    /// Fades the frame out from where it is now.
    virtual void FadeOut() = 0;
};

} // namespace Splash
