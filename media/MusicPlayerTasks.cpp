/*
 * Implements the music task steps, which run in queue order on the main thread. A play task acts
 * on its own context, then publishes it under ContextKey in the shared task context, or erases the
 * key when the track did not start. Each client task takes the published track at entry and
 * finishes at once when none is active. Action tasks make their single change at entry, while
 * FadeTask computes a rate at entry and steps the fade factor on each update until it reaches its
 * target.
 */
#include "media/MusicPlayerTasks.h"

#include "devices/CSound.h"
#include "devices/CSoundDevice.h"
#include "tasks/CTaskCallback.h"
#include "tasks/TaskTypeName.h"

#include <algorithm>
#include <cmath>

namespace MusicPlayer
{
namespace
{
// Absolute tolerance used by Near and the guards below, which suits fade factors kept in 0..1.
constexpr float kEpsilon = 1.1920929e-7f;

bool Near(float a, float b)
{
    return std::fabs(a - b) <= kEpsilon;
}

CSoundDevice* Device()
{
    return CSoundDevice::GetActiveDevice();
}
} // namespace

Name ContextKey()
{
    static const Name s_key("musicplayer/context");
    return s_key;
}

BRINDLEMOOR_TASK_TYPE_WITH_NAME(PlayTask, "MusicPlayer/PlayTask")
BRINDLEMOOR_TASK_TYPE_WITH_NAME(PauseTask, "MusicPlayer/PauseTask")
BRINDLEMOOR_TASK_TYPE_WITH_NAME(StopTask, "MusicPlayer/StopTask")
BRINDLEMOOR_TASK_TYPE_WITH_NAME(ResetTask, "MusicPlayer/ResetTask")
BRINDLEMOOR_TASK_TYPE_WITH_NAME(KillTask, "MusicPlayer/KillTask")
BRINDLEMOOR_TASK_TYPE_WITH_NAME(FadeTask, "MusicPlayer/FadeTask")

void ContextTask::Update(float)
{
}

bool ContextTask::IsFinished() const
{
    // The base tasks finish as soon as they are entered.
    return true;
}

void ContextTask::OnExit()
{
    // Releasing the track at exit stops a finished task from keeping the context alive.
    m_context.reset();
    CGameTask::OnExit();
}

void ContextProviderTask::OnEntry()
{
    CGameTask::OnEntry();
    // Apply runs before publishing, so the published key reflects whether the track really
    // started.
    if (m_context)
        Apply();
    if (CTaskCallback* shared = GetContext())
    {
        // A track that failed to start erases the key, so every later client task finds nothing
        // and finishes.
        if (m_context && m_context->IsActive())
            shared->SetReferenceParam(ContextKey(), m_context);
        else
            shared->EraseParam(ContextKey());
    }
}

void ContextProviderTask::Apply()
{
}

void PlayTask::Apply()
{
    Context& track = *m_context;
    if (track.killed || track.resource == -1)
        return;
    CSoundDevice* device = Device();
    // A paused channel is resumed at the current fade volume; a stopped or new track starts a
    // fresh stream instead.
    if (device && track.channel != -1 && device->IsPaused(track.channel))
    {
        device->Resume(track.channel);
        device->SetVolume(track.channel, track.fade * track.volume);
    }
    else
    {
        SoundPlayParams params;
        InitSoundPlayParams(&params);
        params.volume = track.fade * track.volume;
        params.loops = 0; // endless
        track.channel = device ? device->PlayStreamWith(uint32_t(track.resource), params) : -1;
    }
    // A refused stream resets the request to none as well, so a later play request is not ignored
    // as a duplicate.
    if (track.channel == -1)
        track.state = track.requested = StateNone;
    else
        track.state = StatePlaying;
}

void ContextClientTask::OnEntry()
{
    CGameTask::OnEntry();
    // Finished until an active published track is found.
    m_finished = true;
    m_context.reset();
    if (CTaskCallback* shared = GetContext())
    {
        auto* published = dynamic_cast<Context*>(shared->GetReferenceParam(ContextKey()).get());
        if (published && published->IsActive())
        {
            m_context = published;
            m_finished = false;
        }
    }
}

void ContextClientTask::Update(float dt)
{
    if (m_finished)
        return;
    CSoundDevice* device = Device();
    // Skipped fades, or a channel that stopped playing, end the task; this is how immediate
    // requests cut short queued fades.
    if (m_context && m_context->IsActive() && !m_context->skipFades && device && device->IsPlaying(m_context->channel))
        Apply(dt);
    else
        m_finished = true;
}

void ContextClientTask::Apply(float)
{
}

void ContextActionTask::OnEntry()
{
    ContextClientTask::OnEntry();
    if (m_finished)
        return;
    // The task is finished after its single action.
    m_finished = true;
    Act(*m_context);
}

void PauseTask::Act(Context& track)
{
    if (CSoundDevice* device = Device())
        device->Pause(track.channel);
    track.state = StatePaused;
}

void StopTask::Act(Context& track)
{
    if (CSoundDevice* device = Device())
        device->Stop(track.channel);
    track.state = StateStopped;
}

void ResetTask::Act(Context& track)
{
    track.skipFades = false;
}

void KillTask::Act(Context& track)
{
    track.killed = true;
}

void FadeTask::SetFrom(float from)
{
    m_from = ClampSoundLevel(from);
}

void FadeTask::SetTo(float to)
{
    m_to = ClampSoundLevel(to);
}

void FadeTask::OnEntry()
{
    ContextClientTask::OnEntry();
    if (m_finished)
        return;
    Context& track = *m_context;
    CSoundDevice* device = Device();
    // Zero volume would divide by zero below.
    if (std::fabs(track.volume) <= kEpsilon || !device)
    {
        m_finished = true; // nothing can be heard to fade
        return;
    }
    // The fade factor the channel really has.
    const float actual = device->GetVolume(track.channel) / track.volume;
    if (Near(actual, m_to))
    {
        track.fade = actual;
        m_finished = true;
        return;
    }
    // A fade with no span or no duration just sets the target, which the first Apply sends and
    // then finishes.
    if (Near(m_from, m_to) || std::fabs(m_duration) <= kEpsilon)
    {
        track.fade = m_to; // the first update applies it and finishes
        return;
    }
    track.fade = actual;
    // Example: from 1 to 0 with actual 0.4 gives progress 0.6 and a rate of -1 / (0.4 x 1) = -2.5
    // per second, reaching 0 after 0.4 s.
    const float progress = std::clamp((actual - m_from) / (m_to - m_from), 0.0f, 1.0f);
    if (1.0f - progress <= kEpsilon)
    {
        // Already past the target: going on would need an endless rate.
        track.fade = m_to;
        return;
    }
    m_rate = (m_to - m_from) / ((1.0f - progress) * m_duration);
}

void FadeTask::Apply(float dt)
{
    Context& track = *m_context;
    if (CSoundDevice* device = Device())
        device->SetVolume(track.channel, track.fade * track.volume);
    if (Near(track.fade, m_to))
    {
        m_finished = true;
        return;
    }
    // Clamping to the from..to range makes an overshoot land on the target, which the next update
    // sends and then finishes.
    track.fade = std::clamp(track.fade + m_rate * dt, std::min(m_from, m_to), std::max(m_from, m_to));
}

} // namespace MusicPlayer
