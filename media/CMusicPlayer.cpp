/*
 * Turns each music request into a run of tasks appended to one sequential queue that the game task
 * manager owns and runs. The player itself only records the request on the track's context, so a
 * repeated equal request queues nothing. The front of m_contexts is the current track; making a
 * new one kills and removes it first. The queue is made lazily and made again after the manager
 * destroys it.
 */
#include "media/CMusicPlayer.h"

#include "devices/CSound.h"
#include "devices/CSoundDevice.h"
#include "media/MusicPlayerTasks.h"
#include "media/SoundResource.h"
#include "resources/ResourceAccess.h"
#include "tasks/CAdvancedTaskManager.h"
#include "tasks/CGameTaskManager.h"
#include "tasks/CTaskController.h"

#include <algorithm>

namespace MusicPlayer
{
// The player's queue: runs its tasks one after another and stays alive when empty. The game task manager owns
// it; it tells the player when it is destroyed so that the player never reaches a queue that is gone.
class Queue : public CAdvancedTaskManager
{
  public:
    explicit Queue(CMusicPlayer* player) : m_player(player)
    {
        // Tasks run one at a time in order; infinite keeps the queue alive while empty, so later
        // requests can append to it.
        SetParallel(false);
        SetAnyTask(false);
        SetLooped(false);
        SetInfinite(true);
    }
    ~Queue() override
    {
        // Lets the player drop its pointer so it never reaches a queue that is gone.
        if (m_player)
            m_player->OnQueueDestroyed(this);
    }

    void Detach()
    {
        m_player = nullptr;
    }

  private:
    CMusicPlayer* m_player; // not owned; null once the player is gone
};
} // namespace MusicPlayer

using namespace MusicPlayer;

namespace
{
FadeTask* NewFade(const ContextPtr& context, float from, float to)
{
    auto* fade = new FadeTask(context);
    fade->SetFrom(from);
    fade->SetTo(to);
    // Every fade, in or out, lasts one second.
    fade->SetDuration(1.0f);
    return fade;
}
} // namespace

CMusicPlayer::~CMusicPlayer()
{
    if (MusicPlayer::Queue* queue = m_queue)
    {
        // Clearing m_queue and detaching before unregistering means the queue no longer calls back
        // into this player, whenever it is destroyed.
        m_queue = nullptr;
        queue->Detach();
        if (CGameTaskManager* manager = CGameTaskManager::InstancePointer())
            manager->UnregisterTask(queue);
    }
    m_contexts.clear();
}

void CMusicPlayer::Init()
{
    EnsureQueue();
}

CAdvancedTaskManager* CMusicPlayer::EnsureQueue()
{
    if (m_queue)
        return m_queue;
    auto* queue = new MusicPlayer::Queue(this);
    if (!CGameTaskManager::Instance()->AddTask(queue))
    {
        // The refused queue is detached before deletion so its destructor leaves the player alone.
        queue->Detach();
        delete queue;
        return nullptr;
    }
    m_queue = queue;
    return m_queue;
}

CAdvancedTaskManager* CMusicPlayer::GetQueue() const
{
    return m_queue;
}

void CMusicPlayer::OnQueueDestroyed(MusicPlayer::Queue* queue)
{
    // A notice from a queue other than the current one is ignored.
    if (queue == m_queue)
        m_queue = nullptr;
}

MusicPlayer::Context* CMusicPlayer::Find(int32_t id) const
{
    // Only the current track answers: every new track ends and forgets the one before.
    if (m_contexts.empty() || m_contexts.front()->id != id)
        return nullptr;
    return m_contexts.front().get();
}

MusicPlayer::Context* CMusicPlayer::FindStarted(int32_t id) const
{
    Context* context = Find(id);
    return context && context->IsActive() ? context : nullptr;
}

int32_t CMusicPlayer::CreateContext(const Track& track, bool immediate)
{
    const int32_t resource = int32_t(GetResourceHandle(Resources::kStreamTypeId, track.name));
    ContextPtr current = m_contexts.empty() ? nullptr : m_contexts.front();
    // The same resource still active only gets a play request, which adds nothing while play is
    // already the last request.
    if (current && current->IsActive() && current->resource == resource)
    {
        RequestPlay(current, immediate); // the same track is on already
        return current->id;
    }
    // The current track is ended before the resource is checked, so an unknown name still stops
    // the music and returns 0.
    if (current)
        Kill(current, immediate);
    if (resource == -1)
        return 0;

    // Ids go up by one per created track starting from 1, so 0 can mean failure.
    int32_t id = m_lastId == -1 ? 1 : m_lastId + 1;
    if (!m_contexts.empty() && m_contexts.front()->id >= id)
        id = m_contexts.front()->id + 1;
    m_lastId = id;
    ContextPtr context(new Context());
    context->volume = ClampSoundLevel(track.volume);
    context->resource = resource;
    context->id = id;
    m_contexts.push_back(context);
    RequestPlay(context, immediate);
    return id;
}

void CMusicPlayer::Play(int32_t id, bool immediate)
{
    if (Context* context = FindStarted(id))
        RequestPlay(context, immediate);
}

void CMusicPlayer::Pause(int32_t id, bool immediate)
{
    if (Context* context = FindStarted(id))
        RequestHalt(context, immediate, StatePaused);
}

void CMusicPlayer::Stop(int32_t id, bool immediate)
{
    if (Context* context = FindStarted(id))
        RequestHalt(context, immediate, StateStopped);
}

bool CMusicPlayer::IsPlaying(int32_t id) const
{
    const Context* context = FindStarted(id);
    CSoundDevice* device = CSoundDevice::GetActiveDevice();
    return context && context->state == StatePlaying && device && device->IsPlaying(context->channel);
}

void CMusicPlayer::RequestPlay(const ContextPtr& context, bool immediate)
{
    if (context->requested == StatePlaying)
        return;
    CAdvancedTaskManager* queue = EnsureQueue();
    if (!queue)
        return;
    // Sequence: play, then a 0 to 1 fade (unless immediate), then reset; because fade is 0 at
    // play, the stream starts silent and the fade raises it.
    queue->AddTask(new PlayTask(context));
    if (immediate)
    {
        context->fade = 1.0f;
        // skipFades makes any fade still queued for this track end at once; the ResetTask at the
        // end clears it.
        context->skipFades = true;
    }
    else
    {
        queue->AddTask(NewFade(context, 0.0f, 1.0f));
        context->fade = 0.0f;
    }
    queue->AddTask(new ResetTask(context));
    context->requested = StatePlaying;
}

void CMusicPlayer::RequestHalt(const ContextPtr& context, bool immediate, int32_t state)
{
    if (context->requested == state)
        return;
    CAdvancedTaskManager* queue = EnsureQueue();
    if (!queue)
        return;
    // Nothing is audible to fade unless the track was asked to play.
    if (!immediate && context->requested == StatePlaying)
        queue->AddTask(NewFade(context, 1.0f, 0.0f));
    // The fade-out, if any, runs before the pause or stop, so the channel is quiet when it halts.
    if (state == StatePaused)
        queue->AddTask(new PauseTask(context));
    else
        queue->AddTask(new StopTask(context));
    // Reset closes the sequence and clears a skipFades set by an immediate request.
    queue->AddTask(new ResetTask(context));
    if (immediate)
        context->skipFades = true;
    context->requested = state;
}

void CMusicPlayer::Kill(const ContextPtr& track, bool immediate)
{
    const ContextPtr context = track; // `track` may be an element of the list it leaves
    if (!context)
        return;
    CAdvancedTaskManager* queue = EnsureQueue();
    // A stop is queued only when the last request was play or pause; a stopped or never-started
    // track needs none.
    if (queue && context->requested != StateNone && context->requested != StateStopped)
    {
        if (!immediate && context->requested == StatePlaying)
            queue->AddTask(NewFade(context, 1.0f, 0.0f));
        queue->AddTask(new StopTask(context));
    }
    // Once anything was requested, a KillTask marks the context killed so later tasks ignore it; a
    // never-requested context is just dropped.
    if (queue && context->requested != StateNone)
        queue->AddTask(new KillTask(context));
    if (immediate)
        context->skipFades = true;
    context->requested = StateNone;
    // The context leaves the list at once, but queued tasks keep it alive through their own
    // pointers until they exit.
    m_contexts.erase(std::remove(m_contexts.begin(), m_contexts.end(), context), m_contexts.end());
}
