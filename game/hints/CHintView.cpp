/*
 * Views come in two layers: CHintView reads an optional transform from its params, and
 * CHintBaseView turns a hint's stage callbacks into appear, display and disappear hooks.
 * CHintBaseView also hears the hint-started and hint-finished events and acts only on those about
 * its own hint. m_startTold makes the started hook fire once per hint, whichever comes first, the
 * started event or the first stage, and OnHintChanged rearms it.
 */
#include "game/hints/CHintView.h"

#include "core/CParams.h"
#include "game/hints/HintSystemEvents.h"

namespace
{
SystemEventHandlerEntry<CHintBaseView> s_onStarted(HintEvents::HintStartedEvent::kKey,
                                                   &CHintBaseView::HandleHintStarted);
SystemEventHandlerEntry<CHintBaseView> s_onFinished(HintEvents::HintFinishedEvent::kKey,
                                                    &CHintBaseView::HandleHintFinished);
} // namespace

void CHintView::SetParams(const CParams& params)
{
    EX::Transform transform;
    // Without a readable "transform" param, the current transform is left as it is.
    if (GetTypedParam(params.ToMap(), Name("transform"), transform))
        SetTransform(transform);
}

CHintBaseView::CHintBaseView() : CGenericSystemEventListenerHandler<CHintBaseView>(0)
{
}

void CHintBaseView::OnHintChanged()
{
    m_startTold = false;
}

void CHintBaseView::TellStarted()
{
    // With no hint, the flag stays clear, so the hook can still fire once a hint is set.
    if (m_startTold || !GetHint())
        return;
    m_startTold = true;
    OnHintStarted();
}

void CHintBaseView::OnStageBegin(int32_t stage)
{
    TellStarted();
    switch (stage)
    {
    case Hint::Stage::kAppear:
        OnAppearBegin();
        break;
    case Hint::Stage::kDisplay:
        OnDisplayBegin();
        break;
    case Hint::Stage::kDisappear:
        OnDisappearBegin();
        break;
    default:
        break;
    }
}

void CHintBaseView::OnStageEnd(int32_t stage)
{
    switch (stage)
    {
    case Hint::Stage::kAppear:
        OnAppearEnd();
        break;
    case Hint::Stage::kDisplay:
        OnDisplayEnd();
        break;
    case Hint::Stage::kDisappear:
        OnDisappearEnd();
        break;
    default:
        break;
    }
}

void CHintBaseView::OnStageUpdate(int32_t stage, float value)
{
    switch (stage)
    {
    case Hint::Stage::kAppear:
        OnAppearUpdate(value);
        break;
    case Hint::Stage::kDisplay:
        OnDisplayUpdate(value);
        break;
    case Hint::Stage::kDisappear:
        OnDisappearUpdate(value);
        break;
    default:
        break;
    }
}

bool CHintBaseView::HandleHintStarted(CHintPtr* hint, DummyEvent*)
{
    // Events about other hints are ignored by comparing raw pointers with the view's hint.
    if (hint && GetHint() && hint->get() == GetHint())
        TellStarted();
    return false;
}

bool CHintBaseView::HandleHintFinished(CHintPtr* hint, DummyEvent*)
{
    if (hint && GetHint() && hint->get() == GetHint())
        OnHintFinished();
    return false;
}
