#pragma once

#include "media/MusicPlayerContext.h"
#include "tasks/CGameTask.h"

// The music tasks: small steps that the music player queues one after another (play, fade, pause, stop, reset,
// kill), so that a fade-out, a stop and the next track's start follow each other in time. The play task
// publishes its track in the parameters of the task context the queue's tasks share; the later ones take it
// from there.
namespace MusicPlayer
{

/// The task-context key under which the play task publishes its track.
Name ContextKey();

// A task about one track. Holds the track until it exits.
class ContextTask : public CGameTask
{
  public:
    explicit ContextTask(ContextPtr context = nullptr) : m_context(std::move(context))
    {
    }

    void Update(float dt) override;
    bool IsFinished() const override;
    void OnExit() override;

    const ContextPtr& GetTrack() const
    {
        return m_context;
    }

  protected:
    ContextPtr m_context;
};

// Acts on its own track at entry, then publishes it (when active) for the tasks behind it.
class ContextProviderTask : public ContextTask
{
  public:
    using ContextTask::ContextTask;

    void OnEntry() override;
    virtual void Apply();
};

// Starts or resumes its track on the device.
class PlayTask : public ContextProviderTask
{
  public:
    using ContextProviderTask::ContextProviderTask;

    static const StringEdict<0>& TypeName();
    const StringEdict<0>& GetType() const override;
    void Apply() override;
};

// Acts on the published track; without an active one it finishes at once. While the track plays and its fades
// are not skipped, Apply runs once per update.
class ContextClientTask : public ContextTask
{
  public:
    using ContextTask::ContextTask;

    /// Takes the published track when it is active; finished otherwise.
    void OnEntry() override;
    void Update(float dt) override;
    bool IsFinished() const override
    {
        return m_finished;
    }
    virtual void Apply(float dt);

  protected:
    bool m_finished = false;
};

// A client task whose whole work is one action at entry.
class ContextActionTask : public ContextClientTask
{
  public:
    using ContextClientTask::ContextClientTask;

    void OnEntry() override;

  protected:
    /// Runs once at entry on the taken track (never when the entry found none).
    virtual void Act(Context& context) = 0;
};

class PauseTask : public ContextActionTask
{
  public:
    using ContextActionTask::ContextActionTask;
    static const StringEdict<0>& TypeName();
    const StringEdict<0>& GetType() const override;

  protected:
    void Act(Context& context) override;
};

class StopTask : public ContextActionTask
{
  public:
    using ContextActionTask::ContextActionTask;
    static const StringEdict<0>& TypeName();
    const StringEdict<0>& GetType() const override;

  protected:
    void Act(Context& context) override;
};

// Ends the skipping of fades that an immediate request set.
class ResetTask : public ContextActionTask
{
  public:
    using ContextActionTask::ContextActionTask;
    static const StringEdict<0>& TypeName();
    const StringEdict<0>& GetType() const override;

  protected:
    void Act(Context& context) override;
};

class KillTask : public ContextActionTask
{
  public:
    using ContextActionTask::ContextActionTask;
    static const StringEdict<0>& TypeName();
    const StringEdict<0>& GetType() const override;

  protected:
    void Act(Context& context) override;
};

// Moves the track's fade factor from `from` to `to` over `duration` seconds, sending fade x volume to the
// channel at every update. Starting part-way (the channel's real volume tells where) it goes faster, so that it
// still ends on time.
class FadeTask : public ContextClientTask
{
  public:
    using ContextClientTask::ContextClientTask;
    static const StringEdict<0>& TypeName();
    const StringEdict<0>& GetType() const override;

    void OnEntry() override;
    void Apply(float dt) override;

    /// Clamped to 0..1.
    void SetFrom(float from);
    /// Clamped to 0..1.
    void SetTo(float to);
    void SetDuration(float seconds)
    {
        m_duration = seconds;
    }
    float GetFrom() const
    {
        return m_from;
    }
    float GetTo() const
    {
        return m_to;
    }
    float GetDuration() const
    {
        return m_duration;
    }
    /// Fade factor per second, as the entry computed it.
    float GetRate() const
    {
        return m_rate;
    }

  private:
    float m_from = 0.0f;
    float m_to = 1.0f;
    float m_duration = 1.0f;
    float m_rate = 0.0f;
};

} // namespace MusicPlayer
