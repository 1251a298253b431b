#pragma once

#include "core/CCustomEvent.h"
#include "core/CSystemEventHandler.h"
#include "core/CTransformObject.h"
#include "core/SmartBase.h"
#include "game/hints/CHint.h"

#include <cstdint>

class CParams;

// What the player sees of a hint. Its controller passes it the stages of the hint's task chain: the value is the
// progress 0 to 1 of a timed stage, or the seconds since an endless display began. It has a transform node of its
// own. Nothing is drawn here; view classes do. Made by the view factory with the prototype's view block.
class CHintView : public SmartBase::Simple, public CTransformObject, public CHintClient
{
  public:
    CHintView() = default;
    ~CHintView() override = default;

    /// Takes "transform" as the node's local transform when the block holds one.
    virtual void SetParams(const CParams& params);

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
};

// A view that routes each stage to an operation of its own and hears its hint start (24:8) and finish (24:9),
// so that a view class overrides only what it needs. Listens to the system events while it lives. OnHintStarted
// comes once per hint, before any stage: the start is an event of the next pump, while a hint started on an
// update tick may begin its first stage on that same tick (the task manager updates after the hint system), so
// the first stage to begin brings it along when the event has not come yet.
class CHintBaseView : public CHintView, public CGenericSystemEventListenerHandler<CHintBaseView>
{
  public:
    CHintBaseView();
    ~CHintBaseView() override = default;

    void OnStageBegin(int32_t stage) override;
    void OnStageEnd(int32_t stage) override;
    void OnStageUpdate(int32_t stage, float value) override;

    virtual void OnHintStarted()
    {
    }
    virtual void OnHintFinished()
    {
    }
    virtual void OnAppearBegin()
    {
    }
    virtual void OnAppearUpdate(float value)
    {
        (void)value;
    }
    virtual void OnAppearEnd()
    {
    }
    virtual void OnDisplayBegin()
    {
    }
    virtual void OnDisplayUpdate(float value)
    {
        (void)value;
    }
    virtual void OnDisplayEnd()
    {
    }
    virtual void OnDisappearBegin()
    {
    }
    virtual void OnDisappearUpdate(float value)
    {
        (void)value;
    }
    virtual void OnDisappearEnd()
    {
    }

    // Handler-table members: only events of its own hint reach the operations above.
    bool HandleHintStarted(CHintPtr* hint, DummyEvent* payload);
    bool HandleHintFinished(CHintPtr* hint, DummyEvent* payload);

  protected:
    void OnHintChanged() override;

  private:
    /// OnHintStarted, unless the hint's start was told already.
    void TellStarted();

    bool m_startTold = false;
};
