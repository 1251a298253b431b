/*
 * Implements the full-screen smartphone panel and the small phone button that opens it, both
 * driven by SmartphoneEvent messages and by CSmartphoneModel's incoming state. The panel shows
 * either a history screen of task entries in kSlots fixed slots, scrolled with the arrow buttons
 * or the wheel, or an answer screen while an SMS waits; events swap one screen for the other. Each
 * entry is a CHistoryItemWidget kept in m_entries and found by task name through m_byName, with
 * m_top marking the first entry shown and m_selected the framed slot. The button slides in and out
 * through a queue task holding a transform task, both tracked by liveness flags, and it reports
 * hover scale and answers as events.
 */
#include "game/dialogues/uiSmartphone.h"

#include "game/dialogues/CSmartphoneModel.h"
#include "game/dialogues/SmartphoneEvents.h"
#include "game/interface/uiController.h"
#include "game/interface/uiInterfaceQueueTaskManager.h"
#include "game/interface/uiInterfaceTransformTask.h"
#include "game/interface/uiManager.h"
#include "game/interface/uiPanelParts.h"
#include "game/interface/uiSounds.h"
#include "gui/xguiButtonWidget.h"
#include "gui/xguiImageWidget.h"
#include "gui/xguiMessages.h"
#include "gui/xguiPanel.h"
#include "gui/xguiTextWidget.h"
#include "render/CHitBody.h"
#include "render/CHitBodyMask.h"
#include "render/CHitBodyRectShape.h"
#include "render/CMaskGenerator.h"
#include "render/SpriteResource.h"
#include "scene/CGameManagerListenerHub.h"
#include "tasks/CGameTaskManager.h"
#include "tasks/CTaskController.h"
#include "text/FontResource.h"

#include <memory>

namespace
{

using uiPanelParts::Add;
using uiPanelParts::Filling;
using uiPanelParts::Image;
using uiPanelParts::RectBody;

// OnKeyPress compares the released key against this to close the panel.
constexpr int32_t kEscapeKey = 1;
constexpr uint8_t kMaskThreshold = 32;

SystemEventHandlerEntry<uiSmartphone> s_onButton(xguiWidgetClickMessage::kKey, &uiSmartphone::OnButtonClick);
SystemEventHandlerEntry<uiSmartphone> s_onKey(xguiKeyReleasedMessage::kKey, &uiSmartphone::OnKeyPress);
SystemEventHandlerEntry<uiSmartphone> s_onWheel(xguiMouseWheelMessage::kKey, &uiSmartphone::OnWheel);
// A waiting SMS brings up the answer screen; IncomingEnded and SmsOpened below both return to the
// history screen.
SystemEventHandlerEntry<uiSmartphone> s_onSms(SmartphoneEvent::IncomingSms::kKey, &uiSmartphone::ShowAnswerScreen);
SystemEventHandlerEntry<uiSmartphone> s_onEnded(SmartphoneEvent::IncomingEnded::kKey, &uiSmartphone::ShowHistoryScreen);
SystemEventHandlerEntry<uiSmartphone> s_onOpened(SmartphoneEvent::SmsOpened::kKey, &uiSmartphone::ShowHistoryScreen);
// Added or restored tasks become entries; TasksReset removes them all before a restore.
SystemEventHandlerEntry<uiSmartphone> s_onAdded(SmartphoneEvent::TaskAdded::kKey, &uiSmartphone::AddEntry);
SystemEventHandlerEntry<uiSmartphone> s_onCompleted(SmartphoneEvent::TaskCompleted::kKey,
                                                    &uiSmartphone::OnTaskCompleted);
SystemEventHandlerEntry<uiSmartphone> s_onReset(SmartphoneEvent::TasksReset::kKey, &uiSmartphone::ClearEntries);

// The button has its own handlers on the same messages; each handler checks its own root as the
// sender.
SystemEventHandlerEntry<uiSmartphoneButton> s_onClick(xguiWidgetClickMessage::kKey, &uiSmartphoneButton::OnClick);
SystemEventHandlerEntry<uiSmartphoneButton> s_onEnter(xguiWidgetMouseEnterMessage::kKey,
                                                      &uiSmartphoneButton::OnPointerEnter);
SystemEventHandlerEntry<uiSmartphoneButton> s_onLeave(xguiWidgetMouseLeaveMessage::kKey,
                                                      &uiSmartphoneButton::OnPointerLeave);

/// The pixel mask of a sprite; an empty mask (nothing is hit) when the sprite is missing.
std::unique_ptr<CHitBody> MaskBody(const char* sprite)
{
    // The mask is generated at kMaskThreshold and then moved into the hit body.
    auto mask = std::make_unique<CHitBodyMask>();
    CMaskGenerator::Instance()->FindSource(*mask, ResourceName(sprite), kMaskThreshold);
    auto body = std::make_unique<CHitBody>();
    body->SetMask(std::move(mask));
    return body;
}

// Builds one word-wrapped, auto-height text for an entry; the alignment argument places the widget
// in its panel, while the text and line alignment are the same for every entry.
xguiTextWidget* TaskText(const char* font, int32_t alignment, const std::string& text)
{
    auto* widget = new xguiTextWidget();
    xguiText& view = widget->GetText();
    view.SetFont(Resources::GetFontX(ResourceName(font)));
    view.SetBlendMode(18);
    view.SetTextAlignment(0x40);
    view.SetLineAlignment(0x40);
    view.SetWordWrap(true);
    view.SetTextFromString(text, hgexString::kUtf8);
    widget->SetAlignment(alignment);
    widget->SetAutoHeight(true);
    widget->SetZOrder(3);
    return widget;
}

CSmartphoneModel::IncomingState Incoming()
{
    return CSmartphoneModel::Instance()->GetIncomingState();
}

void PostAnswer()
{
    SmartphoneEvent::Post(new SmartphoneEvent::Answer());
}

} // namespace

// ----------------------------------------------------------------------------------------------------------------
// History entries

uiSmartphone::CHistoryItemWidget::CHistoryItemWidget(Name task, const char* image, const std::string& title,
                                                     const std::string& description)
    : m_panel(new xguiPanel()), m_panelAlive(m_panel->GetLivenessFlag()), m_task(task)
{
    // Entry panels have the same 424x141 size as the slots they are shown in.
    m_panel->SetSize(424.0f, 141.0f);
    m_panel->SetZOrder(1);
    m_panel->AddChild(Filling("ui-smartphone-taskbackground", 1));

    auto* content = new xguiPanel();
    content->SetAlignment(xguiWidget::AlignClient);
    m_panel->AddChild(content);

    auto* picturePanel = new xguiPanel();
    picturePanel->SetAlignment(xguiWidget::AlignLeft);
    picturePanel->SetWidth(162.0f);
    picturePanel->SetZOrder(2);
    content->AddChild(picturePanel);
    picturePanel->AddChild(Filling(image, 1));
    Add(picturePanel, Image("ui-smartphone-taskcircle", 1), 18.0f, 99.0f);
    // The question and completed marks sit at nearly the same spot, and only one of them is
    // visible at a time.
    m_question = static_cast<xguiImageWidget*>(Add(picturePanel, Image("ui-smartphone-taskquestion", 1), 25.0f, 96.0f));
    m_completed = static_cast<xguiImageWidget*>(Add(picturePanel, Image("ui-smartphone-taskcompl", 1), 21.0f, 97.0f));

    auto* textPanel = new xguiPanel();
    textPanel->SetAlignment(xguiWidget::AlignClient);
    textPanel->SetZOrder(2);
    content->AddChild(textPanel);
    textPanel->AddChild(TaskText("font-ui-smartphone-task-title", xguiWidget::AlignTop, title));
    textPanel->AddChild(TaskText("font-ui-smartphone-task-description", xguiWidget::AlignClient, description));
    m_panel->LayoutChildren();

    // A new entry starts open; AddEntry then applies the model's completed flag.
    m_question->SetVisible(true);
    m_completed->SetVisible(false);
}

uiSmartphone::CHistoryItemWidget::~CHistoryItemWidget()
{
    // The panel is deleted only if still alive, since a panel shown in a slot goes when its widget
    // tree is torn down.
    if (m_panelAlive->IsAlive())
        delete m_panel;
}

void uiSmartphone::CHistoryItemWidget::SetCompleted(bool completed)
{
    m_question->SetVisible(!completed);
    m_completed->SetVisible(completed);
}

bool uiSmartphone::CHistoryItemWidget::IsCompleted() const
{
    // Completion is held only in the visibility of the completed mark; there is no separate flag.
    return m_completed->IsVisible();
}

// ----------------------------------------------------------------------------------------------------------------
// The smartphone screen

uiSmartphone::uiSmartphone() : CGenericSystemEventListenerHandler<uiSmartphone>(0), m_root(new xguiPanel())
{
    AdoptRoot(m_root);
    m_root->SetPosition(0.0f, 0.0f);
    m_root->SetSize(1024.0f, 768.0f);
    // A hit body the size of the screen makes the root take every click while the phone is open.
    m_root->SetHitBody(RectBody(1024.0f, 768.0f));
    m_root->SetZOrder(20);
    m_root->AddChild(Filling("ui-fullscreen-smartphone", 0));
    Add(m_root, Image("ui-phonelight", 1), 107.0f, 0.0f);

    // Only answer and cancel get pixel masks; the arrows fall back to AddButton's 77x64 rectangle.
    m_answer = AddButton("ui-smartphone-btn-answer", "ui-smartphone-btn-answermask", 316.0f, 582.0f, 91.0f, 76.0f);
    m_up = AddButton("ui-smartphone-btn-uparrow", nullptr, 417.0f, 570.0f, 103.0f, 100.0f);
    m_down = AddButton("ui-smartphone-btn-downarrow", nullptr, 499.0f, 570.0f, 103.0f, 99.0f);
    m_cancel = AddButton("ui-smartphone-btn-cancel", "ui-smartphone-btn-cancelmask", 614.0f, 582.0f, 91.0f, 76.0f);
    // Answer stays disabled until an SMS brings up the answer screen.
    m_answer->SetEnabled(false);

    m_history = new xguiPanel();
    m_history->SetSize(460.0f, 466.0f);
    m_history->SetHitBody(RectBody(460.0f, 466.0f));
    m_history->SetZOrder(5);
    m_history->AddChild(Filling("ui-smartphone-history-screen", 0));
    Add(m_root, m_history, 280.0f, 64.0f);

    // The answer screen is created but not attached; ShowAnswerScreen and ShowHistoryScreen swap
    // it with the history panel at the same spot (280, 64).
    m_answerScreen = Image("ui-smartphone-allanscreen", 5);
    m_answerScreen->SetPosition(280.0f, 64.0f);
    // The liveness flags let the destructor tell whether each screen was already deleted along
    // with a widget tree.
    m_historyAlive = m_history->GetLivenessFlag();
    m_answerScreenAlive = m_answerScreen->GetLivenessFlag();

    for (int32_t slot = 0; slot < kSlots; ++slot)
    {
        // Slots are 144 apart with each frame 4 px above and left of its slot; e.g. slot 1 sits at
        // (11, 180) and its frame at (7, 176).
        const float offset = 144.0f * static_cast<float>(slot);
        m_frames[slot] =
            static_cast<xguiImageWidget*>(Add(m_history, Image("ui-smartphone-greenframe", 1), 7.0f, 32.0f + offset));
        // Only slot 0's frame starts visible.
        m_frames[slot]->SetVisible(slot == 0);
        m_slots[slot] = new xguiPanel();
        m_slots[slot]->SetSize(424.0f, 141.0f);
        m_slots[slot]->SetZOrder(2);
        Add(m_history, m_slots[slot], 11.0f, 36.0f + offset);
    }
    // m_top equals end while the list is empty; ResetView sets it to begin once an entry is added.
    m_top = m_entries.end();
}

uiSmartphone::~uiSmartphone()
{
    CGameManagerListenerHub::RemoveLocationListener(this);
    // Whichever of the two screens is not on the root belongs to the panel, and so do the entries not shown in a
    // slot; what hung under a root the widget tree took down with it is gone already.
    const bool history = m_historyAlive->IsAlive();
    // While the history panel is alive its slots still hold entry panels; detaching them first
    // leaves each entry panel to its entry alone, so deleting the history panel below cannot free
    // them a second time.
    if (history)
        DetachSlots();
    for (CHistoryItemWidget* entry : m_entries)
        delete entry;
    if (history && !m_history->GetParent())
        delete m_history;
    if (m_answerScreenAlive->IsAlive() && !m_answerScreen->GetParent())
        delete m_answerScreen;
}

xguiButtonWidget* uiSmartphone::AddButton(const char* animation, const char* mask, float x, float y, float width,
                                          float height)
{
    auto* button = new xguiButtonWidget();
    button->SetSprite(Resources::GetAnimation(ResourceName(animation)));
    const int32_t frames[][2] = {{0, 0}, {1, 1}, {2, 0}, {3, 0}, {4, 0}};
    for (const auto& frame : frames)
        button->SetStateFrame(frame[0], frame[1]);
    button->SetSize(width, height);
    button->SetHitBody(mask ? MaskBody(mask) : RectBody(77.0f, 64.0f));
    button->SetZOrder(3);
    Add(m_root, button, x, y);
    return button;
}

xguiWidget* uiSmartphone::GetTransformWidget()
{
    return m_root;
}

xguiWidget* uiSmartphone::GetHistoryPanel() const
{
    return m_history;
}

bool uiSmartphone::IsAnswerScreenShown() const
{
    return m_answerScreen->GetParent() == m_root;
}

std::vector<Name> uiSmartphone::GetShownTasks() const
{
    // Results follow slot order: each slot's first child is matched against the entries, and empty
    // slots add nothing.
    std::vector<Name> shown;
    for (xguiPanel* slot : m_slots)
        for (const CHistoryItemWidget* entry : m_entries)
            if (slot->GetFirstChild() == entry->GetPanel())
                shown.push_back(entry->GetTaskName());
    return shown;
}

void uiSmartphone::OnAttach()
{
    CGameManagerListenerHub::AddLocationListener(this);
    uiSounds::Play("snd-smartphone-open");
    uiInterface::OnAttach();
}

void uiSmartphone::OnDetach()
{
    CGameManagerListenerHub::RemoveLocationListener(this);
}

void uiSmartphone::Close()
{
    // Nothing happens unless the panel is attached, so OnLocationDeactivating may call this
    // whether or not the phone is open.
    if (!IsAttached())
        return;
    if (uiController* controller = uiController::InstancePointer())
        controller->DetachInterface(Name(InterfaceIds::kSmartphone));
    uiSounds::Play("snd-smartphone-close");
}

bool uiSmartphone::OnButtonClick(xguiMessageHeader* header, MouseButtonInputEvent*)
{
    if (!header)
        return false;
    const int32_t sender = header->sender;
    // The state is read once before acting, so an Answer posted below does not change which branch
    // runs.
    const CSmartphoneModel::IncomingState incoming = Incoming();
    if (sender == m_cancel->GetId())
    {
        uiSounds::Play("snd-smartphone-cancel-button");
        // With nothing incoming, cancel closes the panel; with an SMS open it also posts Answer,
        // which ends that SMS. With a call or a waiting SMS, cancel only plays its sound.
        if (incoming == CSmartphoneModel::IncomingNone)
            Close();
        else if (incoming == CSmartphoneModel::IncomingSmsOpen)
        {
            Close();
            PostAnswer();
        }
    }
    else if (sender == m_answer->GetId())
    {
        uiSounds::Play("snd-smartphone-accept-button");
        // Answer acts only on a waiting SMS, which the Answer event then opens.
        if (incoming == CSmartphoneModel::IncomingSms)
            PostAnswer();
    }
    else if (sender == m_up->GetId())
    {
        uiSounds::Play("snd-smartphone-scroll-button");
        // The arrows scroll only while nothing is incoming.
        if (incoming == CSmartphoneModel::IncomingNone)
            ScrollUp();
    }
    else if (sender == m_down->GetId())
    {
        uiSounds::Play("snd-smartphone-scroll-button");
        if (incoming == CSmartphoneModel::IncomingNone)
            ScrollDown();
    }
    return false;
}

bool uiSmartphone::OnKeyPress(xguiMessageHeader*, KeyInputEvent* event)
{
    if (event && event->key == kEscapeKey && Incoming() == CSmartphoneModel::IncomingNone)
        Close();
    return false;
}

bool uiSmartphone::OnWheel(xguiMessageHeader* header, MouseWheelInputEvent* event)
{
    // Only wheel events aimed at the history panel scroll, and only when nothing is incoming; a
    // positive direction scrolls down, a negative one up, and zero does nothing.
    if (!header || !event || header->receiver != m_history->GetId() || Incoming() != CSmartphoneModel::IncomingNone)
        return false;
    if (event->direction > 0)
        ScrollDown();
    else if (event->direction < 0)
        ScrollUp();
    return false;
}

void uiSmartphone::ShowItems(Entries::iterator from)
{
    // Stops at the end of m_entries, so slots past the last entry are left as they are; a shown
    // panel is only removed from its slot, never deleted.
    for (int32_t slot = 0; slot < kSlots && from != m_entries.end(); ++slot, ++from)
    {
        if (xguiWidget* shown = m_slots[slot]->GetFirstChild())
            m_slots[slot]->RemoveChild(shown);
        m_slots[slot]->AddChild((*from)->GetPanel());
    }
}

void uiSmartphone::SetSelected(int32_t slot)
{
    m_frames[m_selected]->SetVisible(false);
    // Clamps to the range 0 to kSlots - 1; e.g. -1 gives 0.
    m_selected = slot < 0 ? 0 : (slot >= kSlots ? kSlots - 1 : slot);
    m_frames[m_selected]->SetVisible(true);
}

void uiSmartphone::ScrollUp()
{
    if (m_entries.empty())
        return;
    // The frame moves up within the visible slots first; only at slot 0 does the list scroll back
    // by one entry, and at the first entry nothing happens.
    if (m_selected > 0)
    {
        uiSounds::Play("snd-smartphone-scroll-item");
        SetSelected(m_selected - 1);
        return;
    }
    if (m_top != m_entries.begin())
    {
        --m_top;
        ShowItems(m_top);
        uiSounds::Play("snd-smartphone-scroll-item");
    }
}

void uiSmartphone::ScrollDown()
{
    // Nothing to do when the list is empty or when the selected index plus one equals the entry
    // count, e.g. 2 entries with slot 1 selected.
    if (m_entries.empty() || m_entries.size() == static_cast<size_t>(m_selected) + 1)
        return;
    // At the last slot the list scrolls by one entry, unless no more than kSlots entries remain
    // from m_top, which means the last entry is already shown.
    if (m_selected == kSlots - 1)
    {
        if (std::distance(m_top, m_entries.end()) <= kSlots)
            return;
        ++m_top;
        ShowItems(m_top);
        uiSounds::Play("snd-smartphone-scroll-item");
        return;
    }
    uiSounds::Play("snd-smartphone-scroll-item");
    SetSelected(m_selected + 1);
}

void uiSmartphone::ResetView()
{
    // Every add, sort and reset shows the list again from its first entry with slot 0 framed.
    m_top = m_entries.begin();
    SetSelected(0);
    ShowItems(m_top);
}

bool uiSmartphone::AddEntry(DummyEvent*, Name* task)
{
    // Names the model does not know are ignored, so no entry is made for them.
    if (!task || task->Empty())
        return false;
    const SmartphoneTaskInfo* info = CSmartphoneModel::Instance()->GetTask(*task);
    if (!info)
        return false;
    auto* entry = new CHistoryItemWidget(*task, info->image.c_str(), info->title, info->description);
    entry->SetCompleted(info->completed);
    // A repeated name adds a second entry to the list, and the map then points to the newer one.
    m_entries.push_back(entry);
    m_byName[*task] = entry;
    ResetView();
    return false;
}

bool uiSmartphone::OnTaskCompleted(DummyEvent*, Name* task)
{
    // A null or unknown name does nothing.
    auto it = task ? m_byName.find(*task) : m_byName.end();
    if (it == m_byName.end())
        return false;
    it->second->SetCompleted(true);
    // Once marked, the entry is moved to its sorted place.
    SortEntries();
    return false;
}

void uiSmartphone::SortEntries()
{
    // Entries whose task is open or unknown to the model move to the end in their relative order,
    // so completed tasks come first; e.g. A(done), B(open), C(done) becomes A, C, B.
    CSmartphoneModel* model = CSmartphoneModel::Instance();
    Entries open;
    for (auto it = m_entries.begin(); it != m_entries.end();)
    {
        const SmartphoneTaskInfo* info = model->GetTask((*it)->GetTaskName());
        if (!info || !info->completed)
        {
            open.push_back(*it);
            // erase returns the next iterator, so the loop advances only in the else branch.
            it = m_entries.erase(it);
        }
        else
            ++it;
    }
    // splice moves the list nodes without copying them; m_top is then reset by ResetView.
    m_entries.splice(m_entries.end(), open);
    ResetView();
}

void uiSmartphone::DetachSlots()
{
    // Entry panels are removed from their slots but not deleted; the entries still own them.
    for (xguiPanel* slot : m_slots)
        if (xguiWidget* shown = slot->GetFirstChild())
            slot->RemoveChild(shown);
}

bool uiSmartphone::ClearEntries(DummyEvent*, DummyEvent*)
{
    // The slots are emptied before the entries, and with them their panels, are deleted, so no
    // slot keeps a freed panel.
    DetachSlots();
    // Also returns to the history screen and disables Answer.
    ShowHistoryScreen(nullptr, nullptr);
    SetSelected(0);
    for (CHistoryItemWidget* entry : m_entries)
        delete entry;
    m_entries.clear();
    m_byName.clear();
    // m_top goes back to end, the value the constructor also uses for an empty list.
    m_top = m_entries.end();
    return false;
}

bool uiSmartphone::ShowAnswerScreen(DummyEvent*, DummyEvent*)
{
    // Removing one screen before adding the other keeps only one of them on the root; the checks
    // leave a screen that is already in place untouched.
    if (m_history->GetParent() == m_root)
        m_root->RemoveChild(m_history);
    if (!m_answerScreen->GetParent())
        m_root->AddChild(m_answerScreen);
    m_answer->SetEnabled(true);
    return false;
}

bool uiSmartphone::ShowHistoryScreen(DummyEvent*, DummyEvent*)
{
    if (m_answerScreen->GetParent() == m_root)
        m_root->RemoveChild(m_answerScreen);
    if (!m_history->GetParent())
        m_root->AddChild(m_history);
    m_answer->SetEnabled(false);
    return false;
}

void uiSmartphone::OnLocationDeactivating(const Name&)
{
    CSmartphoneModel* model = CSmartphoneModel::Instance();
    // A pending SMS is dropped without its callback; a waiting call stays for the next location.
    if (model->GetIncomingState() == CSmartphoneModel::IncomingSms)
    {
        model->ClearIncomingCallback();
        // Following the Answer event's rule, the first Answer opens the waiting SMS and the second
        // ends it.
        PostAnswer();
        PostAnswer();
    }
    else if (model->GetIncomingState() == CSmartphoneModel::IncomingSmsOpen)
    {
        model->ClearIncomingCallback();
        PostAnswer();
    }
    Close();
}

// ----------------------------------------------------------------------------------------------------------------
// The phone button

uiSmartphoneButton::uiSmartphoneButton()
    : CGenericSystemEventListenerHandler<uiSmartphoneButton>(0), m_root(new xguiPanel()), m_callback(this)
{
    AdoptRoot(m_root);
    m_root->SetPosition(0.0f, 599.0f);
    m_root->SetSize(130.0f, 151.0f);
    // The button reacts only where its mask is hit.
    m_root->SetHitBody(MaskBody("ui-smartphonemask"));
    m_root->SetZOrder(4);
    // The picture, not the root, is the transform widget, so slides and hover scaling move the
    // picture while the root's hit area stays at (0, 599).
    m_picture = Filling("ui-smartphone", 1);
    m_root->AddChild(m_picture);
    m_root->LayoutChildren();
}

uiSmartphoneButton::~uiSmartphoneButton()
{
    StopSlide();
    CGameManagerListenerHub::RemoveLocationListener(this);
}

uiInterfaceTaskCallback* uiSmartphoneButton::GetTaskCallback()
{
    return &m_callback;
}

xguiWidget* uiSmartphoneButton::GetTransformWidget()
{
    return m_picture;
}

void uiSmartphoneButton::OnLeaveDetached()
{
    // Each slide moves the picture by 130 px, the root's width, over 0.2 s: hide goes from 0 to
    // -130 and show comes back.
    m_showParams = uiInterfaceTaskParams{0, true, 0, static_cast<int32_t>(uiInterfaceState::Active)};
    m_hideParams = uiInterfaceTaskParams{0, true, 0, static_cast<int32_t>(uiInterfaceState::Inactive)};
    m_showTransform = uiInterfaceTransformTaskParams();
    m_showTransform.start = EX::Transform(-130.0f, 0.0f);
    m_showTransform.end = EX::Transform(0.0f, 0.0f);
    m_showTransform.duration = 0.2f;
    m_hideTransform = uiInterfaceTransformTaskParams();
    m_hideTransform.start = EX::Transform(0.0f, 0.0f);
    m_hideTransform.end = EX::Transform(-130.0f, 0.0f);
    m_hideTransform.duration = 0.2f;
    // The picture starts off to the left, where the show slide begins.
    m_picture->SetPosition(-130.0f, 0.0f);
}

bool uiSmartphoneButton::StartSlide(const uiInterfaceTaskParams& params,
                                    const uiInterfaceTransformTaskParams& transform)
{
    // On any failure before registration, both tasks are deleted here and false makes the caller
    // fall back to the base's immediate state change.
    uiInterfaceQueueTaskManager* queue = CreateInterfaceQueueTaskManager(this, params);
    uiInterfaceTransformTask* move = queue ? CreateInterfaceTransformTask(this, transform) : nullptr;
    if (!move || !queue->AddTask(move))
    {
        delete move;
        delete queue;
        return false;
    }
    // The flags are taken before AddTask because the tasks may be gone once the task manager has
    // them.
    const LivenessFlagPtr queueAlive = queue->GetLivenessFlag();
    const LivenessFlagPtr moveAlive = move->GetLivenessFlag();
    if (!CGameTaskManager::Instance()->AddTask(queue))
    {
        // A refused queue is deleted only if the task manager has not deleted it already.
        if (queueAlive->IsAlive())
            delete queue;
        return false;
    }
    // The previous slide is stopped only after the new one has been registered.
    StopSlide();
    m_slide = queue;
    m_slideAlive = queueAlive;
    m_move = move;
    m_moveAlive = moveAlive;
    return true;
}

void uiSmartphoneButton::StopSlide()
{
    // The tasks reach the panel through its callback: unhooked first, they touch nothing of it while they stop.
    if (m_moveAlive && m_moveAlive->IsAlive())
        m_move->SetTaskCallback(nullptr);
    if (m_slideAlive && m_slideAlive->IsAlive())
    {
        m_slide->SetTaskCallback(nullptr);
        if (CGameTaskManager* tasks = CGameTaskManager::InstancePointer())
            tasks->UnregisterTask(m_slide);
    }
    m_slide = nullptr;
    m_slideAlive.reset();
    m_move = nullptr;
    m_moveAlive.reset();
}

void uiSmartphoneButton::Activate()
{
    // A started slide leaves the panel in Activating; only when no slide could start does the base
    // activate at once.
    if (StartSlide(m_showParams, m_showTransform))
        SetState(uiInterfaceState::Activating);
    else
        uiInterface::Activate();
}

void uiSmartphoneButton::Deactivate()
{
    if (StartSlide(m_hideParams, m_hideTransform))
        SetState(uiInterfaceState::Deactivating);
    else
        uiInterface::Deactivate();
}

void uiSmartphoneButton::OnAttach()
{
    CGameManagerListenerHub::AddLocationListener(this);
    uiInterface::OnAttach();
}

void uiSmartphoneButton::OnDetach()
{
    CGameManagerListenerHub::RemoveLocationListener(this);
}

bool uiSmartphoneButton::OnClick(xguiMessageHeader* header, MouseButtonInputEvent*)
{
    if (!header || header->sender != m_root->GetId())
        return false;
    const CSmartphoneModel::IncomingState incoming = Incoming();
    // With a call or an open SMS, the button answers and ends it; otherwise, including while an
    // SMS waits, it opens the smartphone panel.
    if (incoming == CSmartphoneModel::IncomingCall || incoming == CSmartphoneModel::IncomingSmsOpen)
        PostAnswer();
    else if (uiController* controller = uiController::InstancePointer())
        controller->ActivateInterface(Name(InterfaceIds::kSmartphone));
    return false;
}

void uiSmartphoneButton::SetScale(float scale)
{
    // The picture is scaled in place, and ButtonScale carries the same value to other listeners.
    EX::Transform transform = m_picture->GetTransform();
    transform.SetScale(scale);
    m_picture->SetTransform(transform);
    SmartphoneEvent::Post(new SmartphoneEvent::ButtonScale(DummyEvent(), scale));
}

bool uiSmartphoneButton::OnPointerEnter(xguiMessageHeader* header, DummyEvent*)
{
    if (header && header->sender == m_root->GetId())
        SetScale(kHoverScale);
    return false;
}

bool uiSmartphoneButton::OnPointerLeave(xguiMessageHeader* header, DummyEvent*)
{
    if (header && header->sender == m_root->GetId())
        SetScale(1.0f);
    return false;
}

void uiSmartphoneButton::OnLocationDeactivating(const Name&)
{
    // On a location change the button only posts StopBlinking, which ends the menu button's
    // blinking.
    SmartphoneEvent::Post(new SmartphoneEvent::StopBlinking());
}
