#pragma once

#include "game/flow/SplashFrame.h"

#include <deque>
#include <functional>
#include <memory>
#include <vector>

class hgeSprite;

namespace Splash
{

// Hands out the splash frames in showing order; Reset queues them all again from the first.
class FrameProvider
{
  public:
    virtual void Reset() = 0;
    /// The next frame to show, or null when none is left.
    virtual Frame* Front() = 0;
    /// Takes the next frame off the queue and returns it; null when none is left.
    virtual Frame* PopFront() = 0;
    virtual ~FrameProvider() = default;
};

// The frames a provider collected once (owned) and the queue of those still to be shown in this run.
class BaseFrameProvider : public FrameProvider
{
  public:
    BaseFrameProvider() = default;
    BaseFrameProvider(const BaseFrameProvider&) = delete;
    BaseFrameProvider& operator=(const BaseFrameProvider&) = delete;
    /// Deletes the frames, not their sprites.
    ~BaseFrameProvider() override;

    void Reset() override;
    Frame* Front() override;
    Frame* PopFront() override;

    const std::vector<std::unique_ptr<Frame>>& GetFrames() const
    {
        return m_frames;
    }

  protected:
    /// A sprite frame for each sprite that is not null, in order.
    void AppendSpriteFrames(const std::vector<hgeSprite*>& sprites);

  private:
    std::vector<std::unique_ptr<Frame>> m_frames;
    std::deque<Frame*> m_pending; // into m_frames
};

/// Walks the numbers 0, 1, 2... asking `take` for each: a missing 0 is passed over, the first missing number from
/// 1 on ends the walk. `take` answers whether the number gave something.
void NumberedSearch(const std::function<bool(unsigned)>& take);
/// The sprites of the sprite resources "splash-0", "splash-1"... by the numbered search.
std::vector<hgeSprite*> CollectNumberedSprites();

} // namespace Splash
