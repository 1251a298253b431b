/*
 * Runs the full-screen cutscene dialogue panel as a task queue on the game task manager. Activate
 * builds the queue from the dialogue named in CutsceneDialogSharedData: an entrance task, then for
 * each cue after the first a click wait, a text fade and a character switch, then a last click
 * wait and an exit task. Clicks on the root set m_clicked, which every wait task reads through a
 * reference. The Finished event detaches the panel and reports success to the shared request.
 * Having no queue, or leaving the location, reports the request as not completed. The queue's
 * liveness flag is checked before each use because the task manager may already have deleted it.
 */
#include "game/dialogues/uiCutsceneDialog.h"

#include "game/dialogues/CCutsceneDialogsStorage.h"
#include "game/dialogues/CutsceneDialogTasks.h"
#include "game/interface/uiController.h"
#include "game/interface/uiManager.h"
#include "game/interface/uiPanelParts.h"
#include "gui/xguiImageWidget.h"
#include "gui/xguiMessages.h"
#include "gui/xguiPanel.h"
#include "gui/xguiTextWidget.h"
#include "render/CHitBody.h"
#include "render/CHitBodyRectShape.h"
#include "render/SpriteResource.h"
#include "render/hgeSprite.h"
#include "scene/CGameManagerListenerHub.h"
#include "tasks/CGameTaskManager.h"
#include "tasks/CQueueTaskManager.h"
#include "tasks/CTaskController.h"
#include "text/FontResource.h"

#include <memory>

namespace
{

// OnClick only counts clicks whose sender is the root.
SystemEventHandlerEntry<uiCutsceneDialog> s_onClick(xguiWidgetClickMessage::kKey, &uiCutsceneDialog::OnClick);
// Routes the dialogue's Finished event to OnFinished, which detaches the panel and reports
// success.
SystemEventHandlerEntry<uiCutsceneDialog> s_onFinished(CutsceneDialogEvent::Finished::kKey,
                                                       &uiCutsceneDialog::OnFinished);

using uiPanelParts::RectBody;

/// An image at (x, y) showing the panel's copy of the sprite `name` at its size; the copy is empty when missing.
xguiImageWidget* AddImage(xguiWidget* parent, const char* name, std::unique_ptr<hgeSprite>& copy, float x, float y,
                          int32_t z)
{
    auto* image = new xguiImageWidget();
    if (const hgeSprite* sprite = Resources::GetSprite(ResourceName(name)))
    {
        // The panel keeps its own copy, so the alpha changes ResetView makes through
        // CutsceneDialogAlpha touch the copy and not the resource's sprite.
        copy = std::make_unique<hgeSprite>(*sprite);
        image->SetSprite(copy.get());
        image->SetSize(copy->GetWidth(), copy->GetHeight());
    }
    // Position, z-order and parent are set even when the sprite is missing, so the image still
    // exists as a child with no sprite.
    image->SetPosition(x, y);
    image->SetZOrder(z);
    parent->AddChild(image);
    return image;
}

} // namespace

uiCutsceneDialog::uiCutsceneDialog() : CGenericSystemEventListenerHandler<uiCutsceneDialog>(0), m_root(new xguiPanel())
{
    // AdoptRoot hands m_root to the uiInterface base as the panel's root.
    AdoptRoot(m_root);
    m_root->SetPosition(0.0f, 0.0f);
    m_root->SetSize(1024.0f, 768.0f);
    // A hit body the size of the screen makes the root the sender of every click while the
    // dialogue shows, which is what OnClick checks for.
    m_root->SetHitBody(RectBody(1024.0f, 768.0f));
    m_root->SetZOrder(20);
    // The tasks reach the widgets only through m_parts, so the root is recorded there as well.
    m_parts.root = m_root;

    // Gradient and text window share the origin (0, 515); the window draws above the gradient by
    // z-order 1 over 0.
    AddImage(m_root, "ui-cutscene-dialog-gradient", m_parts.gradient, 0.0f, 515.0f, 0);
    AddImage(m_root, "ui-cutscene-dialog-textwindow", m_parts.textWindow, 0.0f, 515.0f, 1);

    auto* textPanel = new xguiPanel();
    textPanel->SetPosition(213.0f, 547.0f);
    textPanel->SetSize(524.0f, 177.0f);
    textPanel->SetZOrder(3);
    m_root->AddChild(textPanel);
    m_parts.text = new xguiTextWidget();
    xguiText& text = m_parts.text->GetText();
    text.SetFont(Resources::GetFontX(ResourceName("font-ui-cutscene-dialog")));
    text.SetColor(0xFFFFFFFFu);
    text.SetBlendMode(18);
    text.SetTextAlignment(0x44);
    text.SetWordWrap(true);
    text.SetTextFromString("Test text...");
    m_parts.text->SetAlignment(xguiWidget::AlignClient);
    m_parts.text->SetAutoHeight(true);
    m_parts.text->SetZOrder(1);
    textPanel->AddChild(m_parts.text);

    // The character images get no sprite here; they sit above the text window at z-order 4.
    for (CutsceneDialogCharacterImage* side : {&m_parts.left, &m_parts.right})
    {
        side->widget = new xguiImageWidget();
        side->widget->SetZOrder(4);
        m_root->AddChild(side->widget);
    }
    // Starts from characters off screen and a transparent window and text, so nothing shows before
    // a queue runs.
    ResetView();
}

uiCutsceneDialog::~uiCutsceneDialog()
{
    StopQueue();
    CGameManagerListenerHub::RemoveLocationListener(this);
}

xguiWidget* uiCutsceneDialog::GetTransformWidget()
{
    return m_root;
}

// m_running can point to a deleted queue; only the liveness flag says whether it still exists.
CQueueTaskManager* uiCutsceneDialog::GetQueue() const
{
    return m_playing && m_runningAlive && m_runningAlive->IsAlive() ? m_running : nullptr;
}

void uiCutsceneDialog::StopQueue()
{
    // Only a queue that is still alive is unregistered, because the task manager deletes a
    // finished queue.
    if (m_running && m_runningAlive && m_runningAlive->IsAlive())
        if (CGameTaskManager* tasks = CGameTaskManager::InstancePointer())
            tasks->UnregisterTask(m_running);
    // The state is cleared in every case, so GetQueue returns null afterwards.
    m_running = nullptr;
    m_runningAlive.reset();
    m_playing = false;
}

void uiCutsceneDialog::BuildQueue()
{
    CutsceneDialogSharedData* shared = CutsceneDialogSharedData::Instance();
    // No lookup happens unless a request has started; an unknown name also gives a null dialogue
    // and so no queue.
    const CutsceneDialogInfo* dialog =
        shared->IsStarted() ? CCutsceneDialogsStorage::Instance()->FindDialog(shared->GetDialogName()) : nullptr;
    auto* queue = dialog ? new CQueueTaskManager() : nullptr;
    if (queue)
    {
        queue->AddTask(new CutsceneDialogStartingTask(m_parts, *dialog));
        // previous trails the loop by one cue, so the first cue only becomes previous. Example:
        // cues A, B, C give Start, Wait, Fade, Switch(B after A), Wait, Fade, Switch(C after B),
        // Wait, Finish.
        const CutsceneDialogCue* previous = nullptr;
        for (const CutsceneDialogCue& cue : dialog->cues)
        {
            if (previous)
            {
                queue->AddTask(new WaitForClickTask(m_clicked));
                queue->AddTask(new FadeoutTextTask(m_parts.text));
                queue->AddTask(new SwitchCharactersTask(m_parts, cue, *previous));
            }
            previous = &cue;
        }
        queue->AddTask(new WaitForClickTask(m_clicked));
        queue->AddTask(new CutsceneDialogFinishingTask(m_parts));
        // A queue the task manager refuses is still owned here and is deleted.
        if (!CGameTaskManager::Instance()->AddTask(queue))
        {
            delete queue;
            queue = nullptr;
        }
    }
    if (!queue)
    {
        // Nothing to play: the panel would stay up with nothing to end it.
        if (uiController* controller = uiController::InstancePointer())
            controller->DetachInterface(Name(InterfaceIds::kCutsceneDialog));
        shared->Finish(false);
        return;
    }
    // The old queue is stopped only once the new one is registered; the new queue's liveness flag
    // is kept for every later check.
    StopQueue();
    m_running = queue;
    m_runningAlive = queue->GetLivenessFlag();
    m_playing = true;
}

void uiCutsceneDialog::ResetView()
{
    // Each side moves by its own width from where it is, the left image leftwards and the right
    // image rightwards; e.g. a left image 200 wide at x 0 ends at x -200.
    for (CutsceneDialogCharacterImage* side : {&m_parts.left, &m_parts.right})
        if (side->widget)
            side->widget->SetPosition(side->widget->GetPosition().x +
                                          (side == &m_parts.left ? -1.0f : 1.0f) * side->widget->GetWidth(),
                                      side->widget->GetPosition().y);
    // Alpha 0 hides the gradient, window and text without detaching them.
    CutsceneDialogAlpha::SetSprite(m_parts.gradient.get(), 0.0f);
    CutsceneDialogAlpha::SetSprite(m_parts.textWindow.get(), 0.0f);
    CutsceneDialogAlpha::SetText(m_parts.text, 0.0f);
}

void uiCutsceneDialog::Activate()
{
    // When BuildQueue finds nothing to play it has already asked the controller to detach the
    // panel before the base activation runs.
    BuildQueue();
    uiInterface::Activate();
}

void uiCutsceneDialog::Deactivate()
{
    // Only m_playing drops, so GetQueue returns null while m_running is kept for the destructor's
    // StopQueue.
    m_playing = false;
    uiInterface::Deactivate();
}

void uiCutsceneDialog::OnAttach()
{
    // Location changes are heard only while the panel is attached; OnDetach and the destructor
    // both remove the listener.
    CGameManagerListenerHub::AddLocationListener(this);
    uiInterface::OnAttach();
}

void uiCutsceneDialog::OnDetach()
{
    CGameManagerListenerHub::RemoveLocationListener(this);
}

bool uiCutsceneDialog::OnClick(xguiMessageHeader* header, MouseButtonInputEvent*)
{
    // The wait tasks read m_clicked through the reference BuildQueue passed them.
    if (header && header->sender == m_root->GetId())
        m_clicked = true;
    return false;
}

bool uiCutsceneDialog::OnFinished(DummyEvent*, DummyEvent*)
{
    if (uiController* controller = uiController::InstancePointer())
        controller->DetachInterface(Name(InterfaceIds::kCutsceneDialog));
    // Of this panel's paths, only this one calls Finish with true.
    CutsceneDialogSharedData::Instance()->Finish(true);
    return false;
}

void uiCutsceneDialog::OnLocationDeactivating(const Name&)
{
    // GetQueue returns null for a queue the task manager already deleted, so only a live queue is
    // unregistered.
    if (CQueueTaskManager* queue = GetQueue())
        if (CGameTaskManager* tasks = CGameTaskManager::InstancePointer())
            tasks->UnregisterTask(queue);
    m_playing = false;
    // Leaves the characters off screen and everything transparent for the next time the panel is
    // shown.
    ResetView();
    if (uiController* controller = uiController::InstancePointer())
        controller->DetachInterface(Name(InterfaceIds::kCutsceneDialog));
    CutsceneDialogSharedData::Instance()->Finish(false);
}
