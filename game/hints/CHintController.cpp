#include "game/hints/CHintController.h"

#include "core/Log.h"
#include "game/hints/CHintFactory.h"
#include "game/hints/CHintManager.h"
#include "game/hints/CHintView.h"
#include "tasks/CGameTaskManager.h"
#include "tasks/CTaskController.h"

namespace
{
CHintViewPtr ViewOf(const CHint* hint)
{
    const CHintManager* manager = CHintManager::InstancePointer();
    return hint && manager ? manager->GetView(hint) : nullptr;
}
} // namespace

CHintController::CHintController()
{
    SetCallback(CHintCallbackPtr(new CHintCallback()));
    CUpdateManager::Instance()->RegisterUpdateUnit(this);
}

CHintController::~CHintController()
{
    if (CUpdateManager* updates = CUpdateManager::InstancePointer())
        updates->UnregisterUpdateUnit(this);
    SetCallback(nullptr);
}

void CHintController::SetCallback(const CHintCallbackPtr& callback)
{
    if (callback == m_callback)
        return;
    if (m_callback)
    {
        m_callback->RemoveListener(this);
        // A chain still running on it ends.
        m_callback->RequestTerminate();
    }
    m_callback = callback;
    if (m_callback)
        m_callback->AddListener(this);
}

CHintView* CHintController::GetView() const
{
    return ViewOf(GetHint()).get();
}

void CHintController::Start()
{
    CHint* hint = GetHint();
    if (!hint || !m_callback)
        return;
    std::unique_ptr<CGameTask> chain = CreateHintTaskFromProto(m_callback, hint->GetPrototype());
    if (chain && CGameTaskManager::Instance()->AddTask(chain.get()))
    {
        chain.release(); // the task manager owns it now
        return;
    }
    // Its prototype went while it waited: the hint ends at once, and its dispatcher moves on.
    LogPrint(LOG_WARN, "hint.controller", "Hint prototype %s is gone; the hint ends", hint->GetPrototype().c_str());
    m_callback->SetFinished();
}

void CHintController::OnStageBegin(int32_t stage)
{
    // Held for the call: the view may let go of its hint from inside it.
    if (const CHintViewPtr view = ViewOf(GetHint()))
        view->OnStageBegin(stage);
}

void CHintController::OnStageEnd(int32_t stage)
{
    if (const CHintViewPtr view = ViewOf(GetHint()))
        view->OnStageEnd(stage);
}

void CHintController::OnStageUpdate(int32_t stage, float value)
{
    if (const CHintViewPtr view = ViewOf(GetHint()))
        view->OnStageUpdate(stage, value);
}

void CHintController::Update(float)
{
    if (GetHint() && m_callback && m_callback->IsFinished())
        GetHint()->SetFinished(true);
}
