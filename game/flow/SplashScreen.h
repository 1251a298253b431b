#pragma once

#include "core/Singleton.h"
#include "render/CDisplayObject.h"

namespace Splash
{

class Frame;
class FrameProvider;
class FrameView;

// The splash pictures on the "ui-overlay" layer: the frames of a provider, one after another, each shown by the
// view for its kind. The splash phase drives it: Begin on entering, Update every tick, SkipFrame on a click,
// SkipAll on Escape, End on leaving; it is finished once the current view is done and no frame is to follow.
// Made on first use, it lives until the process ends. Main thread only.
class Screen : public Singleton<Screen, SingletonBehavior::DoNotSelfDestroy>, public CDisplayObject
{
  public:
    static constexpr int32_t kLayerIndex = 7;

    ~Screen() override;

    /// The next frame of the provider with its view (none when skipping all or without a provider); clears skip.
    void ShowNextFrame();
    /// Detaches the screen, takes the frame from the view and clears frame, view, skip and skip all. The provider
    /// stays.
    void Stop();
    void Render() override;

    /// Takes `provider` (not owned; may be null), forgets any frame and skip, queues the provider's frames from
    /// the first and attaches the screen.
    void Begin(FrameProvider* provider);
    /// Shows the first frame when none is shown, advances the view, takes the next frame once the view is done and
    /// turns a pending skip into a fade-out.
    void Update(float dt);
    /// The view is absent or done, and no frame is to follow (skipping all, no provider, or none left).
    bool IsFinished() const;
    /// The current frame fades out now (a click).
    void SkipFrame()
    {
        m_skip = true;
    }
    /// The current frame fades out now and no other follows (Escape).
    void SkipAll()
    {
        m_skip = m_skipAll = true;
    }
    /// Forgets the provider and stops.
    void End();

    void SetProvider(FrameProvider* provider)
    {
        m_provider = provider;
    }
    FrameProvider* GetProvider() const
    {
        return m_provider;
    }
    Frame* GetFrame() const
    {
        return m_frame;
    }
    FrameView* GetView() const
    {
        return m_view;
    }
    bool IsSkipping() const
    {
        return m_skip;
    }
    bool IsSkippingAll() const
    {
        return m_skipAll;
    }

  private:
    friend class Singleton<Screen, SingletonBehavior::DoNotSelfDestroy>;
    Screen();

    /// Takes the frame from the view and clears frame, view and both skips.
    void Clear();

    Frame* m_frame = nullptr;            // not owned: the provider's
    FrameView* m_view = nullptr;         // not owned: a shared view
    FrameProvider* m_provider = nullptr; // not owned: a provider singleton
    bool m_skip = false;
    bool m_skipAll = false;
};

} // namespace Splash
