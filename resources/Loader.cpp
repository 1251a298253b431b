#include "resources/Loader.h"

#include "resources/TaskSet.h"

#include "core/CPerfSystem.h"

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <boost/thread/condition_variable.hpp>
#include <boost/thread/mutex.hpp>
#include <boost/thread/thread.hpp>

#include <array>
#include <atomic>
#include <memory>

namespace Resources
{
namespace
{

constexpr int kBatchSize = 16;
constexpr int kWaitMilliseconds = 1000;

// One worker's side of the hand-over: what the main thread gives it and what it gives back.
class TaskService
{
  public:
    explicit TaskService(int kind) : m_kind(kind)
    {
    }

    int Kind() const
    {
        return m_kind;
    }

    /// Main thread: appends tasks to the incoming queue and wakes the worker.
    void Give(TaskQueue& tasks)
    {
        if (tasks.empty())
            return;
        {
            boost::lock_guard<boost::mutex> lock(m_queueMutex);
            m_held += static_cast<int>(tasks.size());
            MoveAll(tasks, m_incoming);
        }
        m_condition.notify_one();
    }

    /// Main thread: moves the handed-back queues to the ends of the collected ones.
    void TakeSpawned(TaskQueue& to)
    {
        Take(m_spawnedOut, to);
    }
    void TakeWaiting(TaskQueue& to)
    {
        Take(m_waitingOut, to);
    }
    void TakeFinished(TaskQueue& to)
    {
        Take(m_finishedOut, to);
    }

    bool IsBusy() const
    {
        return m_held.load() > 0;
    }

    /// The worker thread's body.
    void Run()
    {
        for (;;)
        {
            try
            {
                // The test for new work and the wait happen under the queue lock, so work given in
                // between cannot slip past: its notification comes only once the worker waits.
                boost::unique_lock<boost::mutex> lock(m_queueMutex);
                if (m_incoming.empty())
                    m_condition.timed_wait(lock, boost::posix_time::milliseconds(kWaitMilliseconds));
                else
                    boost::this_thread::interruption_point();
            }
            catch (const boost::thread_interrupted&)
            {
                return; // asked to stop while waiting
            }
            if (boost::this_thread::interruption_requested())
                return;
            Exchange();
            while (!m_set.pending.empty())
            {
                // A running task is never interrupted; the stop request is checked between tasks.
                boost::this_thread::disable_interruption keepRunning;
                for (int run = 0; run < kBatchSize && !m_set.pending.empty(); ++run)
                {
                    m_set.RunOne();
                    if (boost::this_thread::interruption_requested())
                        return;
                }
                Exchange();
            }
        }
    }

    void Interrupt()
    {
        m_condition.notify_one();
    }

  private:
    void Take(TaskQueue& from, TaskQueue& to)
    {
        boost::lock_guard<boost::mutex> lock(m_queueMutex);
        MoveAll(from, to);
    }

    /// Worker side: takes the incoming tasks and hands back the spawned, waiting and finished ones.
    void Exchange()
    {
        boost::lock_guard<boost::mutex> lock(m_queueMutex);
        MoveAll(m_incoming, m_set.pending);
        m_held -= static_cast<int>(m_set.waiting.size() + m_set.finished.size());
        MoveAll(m_set.spawned, m_spawnedOut);
        MoveAll(m_set.waiting, m_waitingOut);
        MoveAll(m_set.finished, m_finishedOut);
    }

    const int m_kind;
    boost::condition_variable m_condition;
    boost::mutex m_queueMutex; // guards the four queues below and the count
    TaskQueue m_incoming;
    TaskQueue m_spawnedOut;
    TaskQueue m_waitingOut;
    TaskQueue m_finishedOut;
    std::atomic<int> m_held{0}; // given to the worker and not handed back yet
    TaskSet m_set;              // the worker's own
};

} // namespace

// The loader's state: the main thread's task set, the two services and their threads, and the
// main thread's pending and collected queues.
class LoaderBackEnd : public Singleton<LoaderBackEnd>
{
  public:
    ~LoaderBackEnd() override
    {
        Stop(m_general, m_generalThread);
        Stop(m_sound, m_soundThread);
    }

    bool Submit(const TaskPtr& task, bool async)
    {
        if (!task)
            return false;
        const int kind = task->GetKind();
        if (kind < Task::MainThread || kind > Task::Sound)
            return true; // no executor for it: dropped
        if (!async)
        {
            m_pending[static_cast<size_t>(kind)].push_back(task);
            return true;
        }
        if (kind == Task::MainThread)
        {
            m_main.pending.push_back(task);
            return true;
        }
        TaskQueue one{task};
        Service(kind).Give(one);
        return true;
    }

    void Update()
    {
        CPerfScope counter(CPerfSystem::ResourceLoader);
        // Flush what was queued for this pass.
        MoveAll(m_pending[Task::MainThread], m_main.pending);
        m_general.Give(m_pending[Task::General]);
        m_sound.Give(m_pending[Task::Sound]);

        m_main.RunOne();

        m_spawned.clear();
        MoveAll(m_main.spawned, m_spawned);
        m_general.TakeSpawned(m_spawned);
        m_sound.TakeSpawned(m_spawned);
        MoveAll(m_main.waiting, m_waiting);
        m_general.TakeWaiting(m_waiting);
        m_sound.TakeWaiting(m_waiting);
        MoveAll(m_main.finished, m_finished);
        m_general.TakeFinished(m_finished);
        m_sound.TakeFinished(m_finished);

        // Spawned tasks reach their executors in the next pass.
        for (TaskPtr& task : m_spawned)
            Requeue(task);

        for (size_t count = m_waiting.size(); count > 0; --count)
        {
            TaskPtr task = std::move(m_waiting.front());
            m_waiting.pop_front();
            for (const TaskPtr& finished : m_finished)
                task->OnTaskFinished(*finished);
            if (task->IsWaiting())
                m_waiting.push_back(std::move(task));
            else if (task->IsFinished())
                m_finished.push_back(std::move(task));
            else
                Requeue(task);
        }

        if (!m_finished.empty())
        {
            TaskPtr task = std::move(m_finished.front());
            m_finished.pop_front();
            task->Complete();
        }
    }

    bool IsBusy() const
    {
        return m_general.IsBusy() || m_sound.IsBusy();
    }

  private:
    friend class Singleton<LoaderBackEnd>;

    LoaderBackEnd()
    {
        m_generalThread = std::make_unique<boost::thread>([this] { m_general.Run(); });
        m_soundThread = std::make_unique<boost::thread>([this] { m_sound.Run(); });
    }

    TaskService& Service(int kind)
    {
        return kind == Task::Sound ? m_sound : m_general;
    }

    void Requeue(const TaskPtr& task)
    {
        const int kind = task->GetKind();
        if (kind >= Task::MainThread && kind <= Task::Sound)
            m_pending[static_cast<size_t>(kind)].push_back(task);
    }

    static void Stop(TaskService& service, std::unique_ptr<boost::thread>& thread)
    {
        if (!thread)
            return;
        thread->interrupt();
        service.Interrupt();
        thread->join();
        thread.reset();
    }

    TaskSet m_main;
    TaskService m_general{Task::General};
    TaskService m_sound{Task::Sound};
    std::unique_ptr<boost::thread> m_generalThread;
    std::unique_ptr<boost::thread> m_soundThread;
    std::array<TaskQueue, 3> m_pending;
    TaskQueue m_spawned;
    TaskQueue m_waiting;
    TaskQueue m_finished;
};

Loader::~Loader()
{
    LoaderBackEnd::DestroyInstance();
}

void Loader::Initialize()
{
    LoaderBackEnd::Instance();
}

bool Loader::Submit(const TaskPtr& task, bool async)
{
    return LoaderBackEnd::Instance()->Submit(task, async);
}

void Loader::Update()
{
    LoaderBackEnd::Instance()->Update();
}

bool Loader::IsBusy() const
{
    return LoaderBackEnd::Instance()->IsBusy();
}

} // namespace Resources
