/*
 * Builds and runs the task chain that plays one hint. The chain holds three stage tasks (appear,
 * display, disappear), two checks that watch the shared callback for hide and terminate requests,
 * and a finish task, all nested in CAdvancedTaskManager groups. Stage tasks report begin, progress
 * and end to their listeners; the callback is one of them and passes each report on to its own
 * listeners. The end of the chain reaches the callback through SetFinished.
 */
#include "game/hints/CHintGameTask.h"

#include "core/CParams.h"
#include "core/Log.h"
#include "game/hints/HintDesc.h"
#include "tasks/CAdvancedTaskManager.h"
#include "tasks/TaskTypeName.h"

#include <algorithm>
#include <cmath>

namespace
{
// Indexed by stage value (0 appear, 1 display, 2 disappear). BuildStageTask range-checks the stage
// before indexing, and BuildHintTask's stages array uses the same indices.
const char* const kStageKeys[] = {"appear", "display", "disappear"};
constexpr float kDefaultInterval = 1.0f;

/// A group of the chain: side by side and done with the first child done, or one after another.
std::unique_ptr<CAdvancedTaskManager> Group(bool parallelAny, CGameTask* first, CGameTask* second,
                                            CGameTask* third = nullptr)
{
    auto group = std::make_unique<CAdvancedTaskManager>();
    // Both switches take the same value. A parallel group ends as soon as any child ends, which
    // lets a check task cut a stage short. A sequential group runs its children one after another.
    group->SetParallel(parallelAny);
    group->SetAnyTask(parallelAny);
    // Null children are skipped, so a group can be given two tasks or three.
    for (CGameTask* task : {first, second, third})
        if (task)
            group->AddTask(task);
    return group;
}
} // namespace

void CHintGameTaskCallback::OnStageBegin(int32_t stage)
{
    NotifyListeners([&](CHintGameTaskListener* listener) { listener->OnStageBegin(stage); });
}

void CHintGameTaskCallback::OnStageEnd(int32_t stage)
{
    NotifyListeners([&](CHintGameTaskListener* listener) { listener->OnStageEnd(stage); });
}

void CHintGameTaskCallback::OnStageUpdate(int32_t stage, float value)
{
    NotifyListeners([&](CHintGameTaskListener* listener) { listener->OnStageUpdate(stage, value); });
}

void CHintGameTask::SetCallback(const CHintGameTaskCallbackPtr& callback)
{
    m_callback = callback;
}

void CHintStageGameTask::OnEntry()
{
    CHintGameTask::OnEntry();
    // The base entry runs first, and only then is the stage's begin announced.
    NotifyListeners([this](CHintGameTaskListener* listener) { listener->OnStageBegin(m_stage); });
}

void CHintStageGameTask::OnExit()
{
    // A stage cut short (a hide ends the display, a terminate ends any stage) leaves without an end: its runner
    // may still exit it as it is torn down.
    if (IsFinished())
        NotifyListeners([this](CHintGameTaskListener* listener) { listener->OnStageEnd(m_stage); });
    CHintGameTask::OnExit();
}

void CHintStageGameTask::SetCallback(const CHintGameTaskCallbackPtr& callback)
{
    // Setting the same callback again returns here, leaving the listener list untouched.
    if (callback == GetCallback())
        return;
    // The old callback stops being a listener before it is replaced, so it hears no more of this
    // stage.
    if (GetCallback())
        RemoveListener(GetCallback().get());
    CHintGameTask::SetCallback(callback);
    if (callback)
        AddListener(callback.get());
}

void CHintStageGameTask::NotifyUpdate(float value)
{
    NotifyListeners([&](CHintGameTaskListener* listener) { listener->OnStageUpdate(m_stage, value); });
}

BRINDLEMOOR_TASK_TYPE_WITH_NAME(CHintImmediateGameTask, "HintImmediateTask")

void CHintImmediateGameTask::Update(float)
{
}

bool CHintImmediateGameTask::IsFinished() const
{
    return true;
}

BRINDLEMOOR_TASK_TYPE_WITH_NAME(CHintInfiniteGameTask, "HintInfiniteTask")

void CHintInfiniteGameTask::OnEntry()
{
    // The count is reset on every entry, so the reported seconds always start from this entry.
    m_elapsed = 0.0f;
    CHintStageGameTask::OnEntry();
}

void CHintInfiniteGameTask::Update(float dt)
{
    // With dt = 0.016 each tick, the updates report 0.016, 0.032, 0.048 and so on.
    m_elapsed += dt;
    NotifyUpdate(m_elapsed);
}

bool CHintInfiniteGameTask::IsFinished() const
{
    return false;
}

CHintTimedGameTask::CHintTimedGameTask(int32_t stage, float interval)
    : CHintStageGameTask(stage),
      m_interval(std::isnan(interval) ? kDefaultInterval : std::clamp(interval, kMinInterval, kMaxInterval))
{
}

BRINDLEMOOR_TASK_TYPE_WITH_NAME(CHintTimedGameTask, "HintTimedTask")

void CHintTimedGameTask::OnEntry()
{
    m_progress = 0.0f;
    m_done = false;
    // The interval is at least 0.001, so the division is never by zero. Interval 0.5 gives rate 2;
    // with dt = 0.2 the progress goes 0.4, 0.8, then 1.2, which is reported as exactly 1.
    m_rate = 1.0f / m_interval;
    CHintStageGameTask::OnEntry();
}

void CHintTimedGameTask::Update(float dt)
{
    // Once done, further ticks report nothing.
    if (m_done)
        return;
    m_progress += m_rate * dt;
    if (m_progress >= 1.0f)
    {
        m_done = true;
        NotifyUpdate(1.0f);
    }
    else
        NotifyUpdate(m_progress);
}

bool CHintTimedGameTask::IsFinished() const
{
    return m_done;
}

void CHintCheckGameTask::OnEntry()
{
    CHintGameTask::OnEntry();
    // The check is also made on entry, so a request that is already pending ends the task without
    // waiting for an Update.
    m_triggered = Check();
}

void CHintCheckGameTask::Update(float)
{
    // Once triggered, the task stays finished and the check is not repeated.
    if (!m_triggered)
        m_triggered = Check();
}

bool CHintCheckGameTask::IsFinished() const
{
    return m_triggered;
}

BRINDLEMOOR_TASK_TYPE_WITH_NAME(CHintCheckHideGameTask, "HintCheckHideTask")

bool CHintCheckHideGameTask::Check() const
{
    // Without a callback no request can ever arrive, so the check holds and the task does not hold
    // up its group.
    return !GetCallback() || GetCallback()->IsHideRequested();
}

BRINDLEMOOR_TASK_TYPE_WITH_NAME(CHintCheckTerminateGameTask, "HintCheckTerminateTask")

bool CHintCheckTerminateGameTask::Check() const
{
    return !GetCallback() || GetCallback()->IsTerminateRequested();
}

BRINDLEMOOR_TASK_TYPE_WITH_NAME(CHintFinishGameTask, "HintFinishTask")

void CHintFinishGameTask::Update(float)
{
    // The chain's last step tells the callback the hint has ended, when a callback is set.
    if (GetCallback())
        GetCallback()->SetFinished();
}

bool CHintFinishGameTask::IsFinished() const
{
    return true;
}

std::unique_ptr<CHintStageGameTask> BuildStageTask(const CParams& controller, int32_t stage)
{
    // An out-of-range stage returns null here, before it can index kStageKeys.
    if (stage < Hint::Stage::kAppear || stage > Hint::Stage::kDisappear)
        return nullptr;
    ParamMap block;
    Name type;
    // The stage block must read as a map and must carry a "type". Otherwise the result is null and
    // BuildHintTask runs the stage as immediate.
    if (!GetTypedParam(controller.ToMap(), Name(kStageKeys[stage]), block) || !GetTypedParam(block, Name("type"), type))
        return nullptr;
    if (type == Name("timed"))
    {
        // Without "interval" the default of 1 s is kept; an out-of-range finite value is clamped
        // by the constructor.
        float interval = kDefaultInterval;
        // A NaN stage would never end and would hold its dispatcher for good.
        if (GetTypedParam(block, Name("interval"), interval) && !std::isfinite(interval))
        {
            LogPrint(LOG_WARN, "hint.proto", "Stage \"%s\": \"interval\" is not a finite number; %g s is used",
                     kStageKeys[stage], double(kDefaultInterval));
            interval = kDefaultInterval;
        }
        return std::make_unique<CHintTimedGameTask>(stage, interval);
    }
    // "immediate" is refused for display and "infinite" is allowed only for display; "timed" suits
    // any stage. For example, "infinite" on appear returns null, so that stage runs as immediate
    // and does not block the chain for good.
    if (type == Name("immediate") && stage != Hint::Stage::kDisplay)
        return std::make_unique<CHintImmediateGameTask>(stage);
    if (type == Name("infinite") && stage == Hint::Stage::kDisplay)
        return std::make_unique<CHintInfiniteGameTask>(stage);
    return nullptr;
}

std::unique_ptr<CGameTask> BuildHintTask(const CParams& controller, const CHintGameTaskCallbackPtr& callback,
                                         Name prototype, bool report)
{
    std::unique_ptr<CHintStageGameTask> stages[3];
    for (int32_t stage = Hint::Stage::kAppear; stage <= Hint::Stage::kDisappear; ++stage)
    {
        stages[stage] = BuildStageTask(controller, stage);
        if (!stages[stage])
        {
            if (report)
                LogPrint(LOG_WARN, "hint.proto",
                         "Stage \"%s\" of hint prototype %s is missing or invalid; it runs as "
                         "immediate",
                         kStageKeys[stage], prototype.c_str());
            // The fallback keeps every stage present, so the groups below always get three stage
            // tasks.
            stages[stage] = std::make_unique<CHintImmediateGameTask>(stage);
        }
    }
    auto checkHide = std::make_unique<CHintCheckHideGameTask>();
    auto checkTerminate = std::make_unique<CHintCheckTerminateGameTask>();
    auto finish = std::make_unique<CHintFinishGameTask>();
    // Every stage, fallbacks included, gets the callback. As stage tasks they also add it as a
    // listener, so it hears every begin, update and end.
    for (auto& stage : stages)
        stage->SetCallback(callback);
    checkHide->SetCallback(callback);
    checkTerminate->SetCallback(callback);
    finish->SetCallback(callback);

    // Each group takes ownership of its children as they are added.
    CHintStageGameTask* appear = stages[0].release();
    CHintStageGameTask* display = stages[1].release();
    CHintStageGameTask* disappear = stages[2].release();
    // The display runs beside the hide check and the first to end closes the group. An infinite
    // display therefore ends only through a hide.
    auto shown = Group(true, display, checkHide.release());
    // Appear, the shown group and disappear run one after another.
    auto played = Group(false, appear, shown.release(), disappear);
    // The whole play runs beside the terminate check, so a terminate ends it at whatever stage it
    // has reached.
    auto cut = Group(true, played.release(), checkTerminate.release());
    // The finish task follows however the cut group ended, so SetFinished is reached after a
    // normal end and after a terminate alike.
    return Group(false, cut.release(), finish.release());
}
