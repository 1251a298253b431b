#pragma once

#include "core/ListenerContainer.h"
#include "core/SmartBase.h"
#include "core/StringEdict.h"
#include "game/hints/Fwd.h"
#include "tasks/CGameTask.h"

#include <cstdint>
#include <memory>

class CParams;

// Told of the stages of a hint's task chain: 0 appear, 1 display, 2 disappear. The value of an update is the
// progress 0 to 1 of a timed stage, or the seconds since an endless display began.
class CHintGameTaskListener
{
  public:
    virtual void OnStageBegin(int32_t stage)
    {
        (void)stage;
    }
    virtual void OnStageEnd(int32_t stage)
    {
        (void)stage;
    }
    virtual void OnStageUpdate(int32_t stage, float value)
    {
        (void)stage;
        (void)value;
    }
    virtual ~CHintGameTaskListener() = default;
};

// What the tasks of a chain share: they tell it the stages, which it passes on to its listeners in the order
// added; it tells them of hide and terminate requests and hears the end.
class CHintGameTaskCallback : public SmartBase::Simple,
                              public ListenerContainer<CHintGameTaskListener>,
                              public CHintGameTaskListener
{
  public:
    ~CHintGameTaskCallback() override = default;

    void OnStageBegin(int32_t stage) override;
    void OnStageEnd(int32_t stage) override;
    void OnStageUpdate(int32_t stage, float value) override;

    virtual bool IsHideRequested() const = 0;
    virtual bool IsTerminateRequested() const = 0;
    virtual void SetFinished() = 0;
};

// A task of a hint's chain, talking to the chain's callback.
class CHintGameTask : public CGameTask
{
  public:
    virtual void SetCallback(const CHintGameTaskCallbackPtr& callback);
    const CHintGameTaskCallbackPtr& GetCallback() const
    {
        return m_callback;
    }

  private:
    CHintGameTaskCallbackPtr m_callback;
};

// A stage of the chain: tells its listeners (its callback among them) when the stage begins, progresses and ends.
class CHintStageGameTask : public CHintGameTask, public ListenerContainer<CHintGameTaskListener>
{
  public:
    explicit CHintStageGameTask(int32_t stage) : m_stage(stage)
    {
    }

    void OnEntry() override;
    void OnExit() override;
    /// The callback also becomes the task's listener, in place of the old one.
    void SetCallback(const CHintGameTaskCallbackPtr& callback) override;

    int32_t GetStage() const
    {
        return m_stage;
    }

  protected:
    void NotifyUpdate(float value);

  private:
    int32_t m_stage;
};

// Begins and ends in the same tick.
class CHintImmediateGameTask : public CHintStageGameTask
{
  public:
    using CHintStageGameTask::CHintStageGameTask;
    static const StringEdict<0>& TypeName();
    const StringEdict<0>& GetType() const override;
    void Update(float dt) override;
    bool IsFinished() const override;
};

// Reports the seconds since it began; never ends by itself.
class CHintInfiniteGameTask : public CHintStageGameTask
{
  public:
    using CHintStageGameTask::CHintStageGameTask;
    static const StringEdict<0>& TypeName();
    const StringEdict<0>& GetType() const override;
    void OnEntry() override;
    void Update(float dt) override;
    bool IsFinished() const override;

  private:
    float m_elapsed = 0.0f;
};

// Reports its progress from 0 towards 1 over its interval and always ends with exactly 1.
class CHintTimedGameTask : public CHintStageGameTask
{
  public:
    static constexpr float kMinInterval = 0.001f;
    static constexpr float kMaxInterval = 100.0f;

    /// Seconds, clamped to [kMinInterval, kMaxInterval].
    CHintTimedGameTask(int32_t stage, float interval);
    static const StringEdict<0>& TypeName();
    const StringEdict<0>& GetType() const override;
    void OnEntry() override;
    void Update(float dt) override;
    bool IsFinished() const override;

    float GetInterval() const
    {
        return m_interval;
    }

  private:
    bool m_done = false;
    float m_interval = 1.0f;
    float m_progress = 0.0f;
    float m_rate = 1.0f;
};

// Ends once its check holds; a request made before it started is seen at its first tick. Without a callback the
// check holds.
class CHintCheckGameTask : public CHintGameTask
{
  public:
    void OnEntry() override;
    void Update(float dt) override;
    bool IsFinished() const override;
    virtual bool Check() const = 0;

  private:
    bool m_triggered = false;
};

class CHintCheckHideGameTask : public CHintCheckGameTask
{
  public:
    static const StringEdict<0>& TypeName();
    const StringEdict<0>& GetType() const override;
    bool Check() const override;
};

class CHintCheckTerminateGameTask : public CHintCheckGameTask
{
  public:
    static const StringEdict<0>& TypeName();
    const StringEdict<0>& GetType() const override;
    bool Check() const override;
};

// Reports the chain's end to the callback.
class CHintFinishGameTask : public CHintGameTask
{
  public:
    static const StringEdict<0>& TypeName();
    const StringEdict<0>& GetType() const override;
    void Update(float dt) override;
    bool IsFinished() const override;
};

/// The stage task of the controller block's stage (Hint::Stage), or null when its block is missing, is no map,
/// has no "type" or a type the stage does not allow.
std::unique_ptr<CHintStageGameTask> BuildStageTask(const CParams& controller, int32_t stage);
/// The whole chain: appear, display until it ends or a hide comes, disappear; all cut short by a terminate; the
/// finish task last. A stage that cannot be built runs as immediate, with a warning naming `prototype` when
/// `report` is set.
std::unique_ptr<CGameTask> BuildHintTask(const CParams& controller, const CHintGameTaskCallbackPtr& callback,
                                         Name prototype = Name(), bool report = true);
