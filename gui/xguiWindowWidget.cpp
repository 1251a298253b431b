#include "gui/xguiWindowWidget.h"

#include "gui/xguiController.h"
#include "gui/xguiEventSource.h"
#include "gui/xguiWindowManager.h"

xguiWindowWidget::xguiWindowWidget()
{
    SetVisibleFlag(false);
    SetZOrder(kWindowZOrder);
    xguiWindowManager::Instance()->AddWindow(this);
}

xguiWindowWidget::~xguiWindowWidget()
{
    if (xguiWindowManager* windows = xguiWindowManager::Current())
        windows->RemoveWindow(this);
}

bool xguiWindowWidget::Show(bool modal)
{
    if (IsVisible())
        return false;
    m_modal = modal;
    if (modal)
        if (xguiWindowManager* windows = xguiWindowManager::Current())
            windows->PushModal(this);
    SetVisible(true);
    return true;
}

bool xguiWindowWidget::Close()
{
    int32_t action = CloseDestroy;
    if (!CanClose(action))
        return false;
    if (m_modal)
    {
        m_modal = false;
        if (xguiWindowManager* windows = xguiWindowManager::Current())
            windows->RemoveModal(this);
    }
    if (action != CloseHide && action != CloseDestroy)
        return true;
    SetVisible(false);
    if (action == CloseDestroy)
    {
        if (xguiWidget* parent = GetParent())
            parent->RemoveChild(this);
        if (xguiWindowManager* windows = xguiWindowManager::Current())
            windows->QueueForDestruction(this);
    }
    return true;
}

void xguiWindowWidget::EndModal(int32_t result)
{
    m_modalResult = result;
    if (m_modal && result != ResultNone && !Close())
        m_modalResult = ResultNone;
}

bool xguiWindowWidget::SetText(const std::string& text)
{
    return SetTextChars(text.c_str());
}

bool xguiWindowWidget::SetTextChars(const char*)
{
    return false;
}

bool xguiWindowWidget::CanClose(int32_t&)
{
    return true;
}

void xguiWindowWidget::OnShow()
{
    xguiWidget::OnShow();
    // A closed window shown again is wanted after all: it must not be destroyed under the player's eyes.
    if (xguiWindowManager* windows = xguiWindowManager::Current())
        windows->CancelDestruction(this);
    xguiController* controller = xguiController::InstancePointer();
    if (xguiWidget* root = controller ? controller->GetRootWidget() : nullptr)
    {
        root->AddChild(this);
        PostWindowMessage(true);
        // The pointer may rest where the window now lies (or, shown modal, cover everything else it was over).
        controller->RefreshHover();
    }
    // The message above carries the result from before the show.
    if (m_modal)
        m_modalResult = ResultNone;
}

void xguiWindowWidget::OnHide()
{
    xguiWidget::OnHide();
    if (xguiWidget* parent = GetParent())
        parent->RemoveChild(this);
    PostWindowMessage(false);
    // What the window covered is under the pointer again: without a fresh look the hover stays on the window's
    // widget, out of the tree, and whatever lies below (the scene, another widget) hears of the pointer only when
    // it moves, so a click made where it rests is lost.
    if (xguiController* controller = xguiController::InstancePointer())
        controller->RefreshHover();
    // A modal window hidden without being closed comes back at once.
    if (m_modal && !IsVisible())
        SetVisible(true);
}

void xguiWindowWidget::PostWindowMessage(bool shown)
{
    const xguiWindowInfo info{GetId(), m_modal, m_modalResult};
    if (shown)
        xguiEventSource::PostMessage<xguiWindowShownMessage>(xguiMessageHeader{}, info);
    else
        xguiEventSource::PostMessage<xguiWindowHiddenMessage>(xguiMessageHeader{}, info);
}
