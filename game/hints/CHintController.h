#pragma once

#include "core/CUpdateManager.h"
#include "core/SmartBase.h"
#include "game/hints/CHint.h"
#include "game/hints/CHintGameTask.h"

// The link between a hint's task chain and its controller, carrying the hide and terminate requests to the chain
// and the chain's end back.
class CHintCallback : public CHintGameTaskCallback
{
  public:
    bool IsHideRequested() const override
    {
        return m_hideRequested;
    }
    bool IsTerminateRequested() const override
    {
        return m_terminateRequested;
    }
    void SetFinished() override
    {
        m_finished = true;
    }
    bool IsFinished() const
    {
        return m_finished;
    }
    void RequestHide()
    {
        m_hideRequested = true;
    }
    void RequestTerminate()
    {
        m_terminateRequested = true;
    }

  private:
    bool m_hideRequested = false;
    bool m_terminateRequested = false;
    bool m_finished = false;
};

// Runs one hint: builds its task chain from the prototype when the hint starts, passes the chain's stages to the
// hint's view and marks the hint finished when the chain has ended. Held by the hint manager; its destruction
// tells a chain still running to end.
class CHintController : public SmartBase::Simple, public CHintClient, public CHintGameTaskListener, public CUpdateUnit
{
  public:
    CHintController();
    ~CHintController() override;
    CHintController(const CHintController&) = delete;
    CHintController& operator=(const CHintController&) = delete;

    /// Builds the hint's chain and hands it to the game task manager; a chain that cannot be built finishes the
    /// hint at once.
    void Start();
    /// The same callback does nothing; an old one loses the controller and is told to terminate.
    void SetCallback(const CHintCallbackPtr& callback);
    const CHintCallbackPtr& GetCallback() const
    {
        return m_callback;
    }
    /// The hint's view as the hint manager has it now (not owned), or null. It is looked up at each use, never kept:
    /// the manager may replace or release the view while the chain runs.
    CHintView* GetView() const;

    void OnStageBegin(int32_t stage) override;
    void OnStageEnd(int32_t stage) override;
    void OnStageUpdate(int32_t stage, float value) override;

    /// Marks the hint finished once the chain has ended.
    void Update(float dt) override;

  private:
    CHintCallbackPtr m_callback;
};
