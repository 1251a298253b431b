/*
 * Builds the game screen's interface panels out of toolkit widgets and connects them to game
 * events. Each panel makes its root widget, adopts it and hands it out through GetTransformWidget.
 * Static handler entries route clicks and smartphone events to member functions. The mini-game
 * panel switches the hint bar's caption through 47:0 events, the menu button starts a blink task
 * for each incoming call or message, and the hint-bar panel gets its device widget and click
 * behaviour from a link table that the hint layer installs.
 */
#include "game/screens/uiGameScreenPanels.h"

#include "game/dialogues/SmartphoneEvents.h"
#include "game/hiddenobjects/CHiddenObjectWidget.h"
#include "game/interface/uiEndGameHelper.h"
#include "game/interface/uiLocalization.h"
#include "game/interface/uiPanelParts.h"
#include "game/interface/uiSounds.h"
#include "game/screens/HintBarEvents.h"
#include "gui/xguiButtonWidget.h"
#include "gui/xguiImageWidget.h"
#include "gui/xguiMessages.h"
#include "gui/xguiPanel.h"
#include "gui/xguiTextWidget.h"
#include "render/CHitBody.h"
#include "render/CHitBodyCompositeShape.h"
#include "render/CHitBodyRectShape.h"
#include "render/SpriteResource.h"
#include "resources/StringTable.h"
#include "resources/StringTableHandler.h"
#include "tasks/CGameTaskManager.h"
#include "tasks/CTaskController.h"

#include <memory>

namespace
{

using namespace uiPanelParts;

constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kTitleYellow = 0xFFFDEF6Du;

// These static entries bind message keys to member functions for every instance of the class;
// OnIncoming serves both calls and messages.
SystemEventHandlerEntry<uiMenuButton> s_onButtonClick(xguiWidgetClickMessage::kKey, &uiMenuButton::OnClick);
SystemEventHandlerEntry<uiMenuButton> s_onCall(SmartphoneEvent::IncomingCall::kKey, &uiMenuButton::OnIncoming);
SystemEventHandlerEntry<uiMenuButton> s_onSms(SmartphoneEvent::IncomingSms::kKey, &uiMenuButton::OnIncoming);
SystemEventHandlerEntry<uiMenuButton> s_onScale(SmartphoneEvent::ButtonScale::kKey, &uiMenuButton::OnButtonScale);

// Answering and the stop-blinking event both end a blink task through OnStop.
SystemEventHandlerEntry<CBlinkSmartphoneTask> s_onAnswer(SmartphoneEvent::Answer::kKey, &CBlinkSmartphoneTask::OnStop);
SystemEventHandlerEntry<CBlinkSmartphoneTask> s_onStopBlinking(SmartphoneEvent::StopBlinking::kKey,
                                                               &CBlinkSmartphoneTask::OnStop);

SystemEventHandlerEntry<uiMenuPanelHintbar> s_onBarClick(xguiWidgetClickMessage::kKey, &uiMenuPanelHintbar::OnClick);

hgeSprite* Sprite(const char* name)
{
    return Resources::GetSprite(ResourceName(name));
}

bool Sent(const xguiMessageHeader* header, const xguiWidget* widget)
{
    // A click counts only when its sender id is the widget's; a null header or widget gives false.
    return header && widget && header->sender == widget->GetId();
}

/// The strip both the mini-game and the hidden-objects panels stand on, with its picture and title.
xguiPanel* BottomStrip(int32_t titleString)
{
    // Returned raw; the panel that calls this adopts it as its root.
    auto* root = new xguiPanel();
    root->SetPosition(195.0f, 683.0f);
    root->SetSize(641.0f, 77.0f);
    root->SetZOrder(1);
    root->SetHitBody(RectBody(641.0f, 77.0f));
    root->AddChild(Image(Sprite("ui-ho-panel"), 0.0f, 0.0f, 2));
    root->AddChild(Title("font-uipanel-title", titleString, 273.0f, -16.0f, 93.0f, 14.0f, 3));
    return root;
}

uiHintBarLink::Table& LinkTable()
{
    // Stays default-made until Install copies a table in; readers test each row before calling it.
    static uiHintBarLink::Table table;
    return table;
}

} // namespace

// ----------------------------------------------------------------------------------------------------------------
// Scrim

uiScrim::uiScrim() : m_panel(new xguiPanel())
{
    AdoptRoot(m_panel);
    m_panel->SetPosition(0.0f, 0.0f);
    // Spans the whole 1024 x 768 screen; the hit body below decides which clicks the scrim takes.
    m_panel->SetSize(1024.0f, 768.0f);
    m_panel->SetZOrder(1000);
    auto screen = std::make_unique<CHitBodyRectShape>();
    screen->SetSize(1024.0f, 768.0f);
    // The main-menu button's rectangle (0, 716) .. (104, 741), placed from the panel's centre.
    auto hole = std::make_unique<CHitBodyRectShape>();
    hole->SetSize(104.0f, 25.0f);
    hole->SetHollow(true);
    // The hole's centre (52, 728.5) minus the panel's centre (512, 384) gives (-460, 344.5).
    hole->SetTransform(EX::Transform(-460.0f, 344.5f));
    auto shape = std::make_unique<CHitBodyCompositeShape>();
    // The screen rectangle is combined with the hollow hole, so the menu button's rectangle is
    // left out of the scrim's hit area.
    shape->SetOperation(CHitBodyCompositeShape::Operation::All);
    shape->AddShape(std::move(screen));
    shape->AddShape(std::move(hole));
    auto body = std::make_unique<CHitBody>();
    body->SetShape(std::move(shape));
    m_panel->SetHitBody(std::move(body));
}

uiScrim::~uiScrim() = default;

xguiWidget* uiScrim::GetTransformWidget()
{
    return m_panel;
}

// ----------------------------------------------------------------------------------------------------------------
// Mini-game panel

uiMinigame::uiMinigame() : m_root(BottomStrip(28)) // "MinigamePanelTitle"
{
    AdoptRoot(m_root);
    auto* inner = new xguiPanel();
    inner->SetAlignment(xguiWidget::AlignClient);
    inner->SetZOrder(4);
    m_root->AddChild(inner);
    // Shows "..." only until SetDescription finds a text.
    m_description = Text("font-ui-minigame-descr", kWhite, "...", 5);
    m_description->SetAlignment(xguiWidget::AlignClient);
    m_description->SetAutoHeight(true);
    m_description->GetText().SetWordWrap(true);
    inner->AddChild(m_description);
    m_root->LayoutChildren();
    // Looked up once; if the table is missing, SetDescription does nothing.
    m_descriptions = Resources::GetStringTable(ResourceName("minigames-description"));
}

uiMinigame::~uiMinigame() = default;

xguiWidget* uiMinigame::GetTransformWidget()
{
    return m_root;
}

void uiMinigame::SetDescription(const char* key)
{
    if (!key || !m_description || !m_descriptions)
        return;
    // A key that is not in the table leaves the previous text.
    if (const char* text = FindStringInTable(m_descriptions, key))
        m_description->GetText().SetTextFromString(text, hgexString::kUtf8);
}

void uiMinigame::OnEnterActive()
{
    // While a mini-game is active, the bar shows the skip caption.
    PostHintBarButtonState(SkipCaption);
}

void uiMinigame::OnDetach()
{
    // Posted before the base detach, so the hint caption comes back whenever the panel goes.
    PostHintBarButtonState(HintCaption);
    uiInterface::OnDetach();
}

// ----------------------------------------------------------------------------------------------------------------
// Menu button

uiMenuButton::uiMenuButton() : CGenericSystemEventListenerHandler<uiMenuButton>(0), m_button(new xguiButtonWidget())
{
    AdoptRoot(m_button);
    m_button->SetSprite(Resources::GetAnimation(ResourceName("ui-button-mainmenu")));
    // Normal, hovered, pressed, pressed and hovered.
    const int32_t frames[] = {0, 1, 0, 0};
    for (int32_t state = 0; state < 4; ++state)
        m_button->SetStateFrame(state, frames[state]);
    m_button->SetPosition(0.0f, 716.0f);
    m_button->SetSize(148.0f, 43.0f);
    // The clickable part is the button's top-left 104 x 25, the rectangle the scrim leaves open; hit bodies sit
    // on their widget's centre, so the rectangle is moved there from it.
    std::unique_ptr<CHitBody> body = RectBody(104.0f, 25.0f);
    // The rectangle's centre (52, 12.5) minus the button's centre (74, 21.5) gives (-22, -9).
    body->GetShape()->SetTransform(EX::Transform(52.0f - 74.0f, 12.5f - 21.5f));
    m_button->SetHitBody(std::move(body));
    m_button->SetZOrder(5);

    xguiTextWidget* caption = Text("font-mainmenubutton", kTitleYellow, GetUIString(25), 1);
    caption->SetAutoHeight(false);
    // Placed at (0, 1) on the button, then sized to the button's 148 x 43.
    Add(m_button, caption, 0.0f, 1.0f);
    caption->SetSize(148.0f, 43.0f);

    // The two smartphone lights sit above the button, at -151 and -117, hidden until a blink task
    // shows them.
    m_lightOut = Add(m_button, Image(Sprite("ui-lightoutsmartphone"), 0.0f, -151.0f, 2), 0.0f, -151.0f);
    m_lightIn = Add(m_button, Image(Sprite("ui-lightinsmartphone"), 0.0f, -117.0f, 2), 0.0f, -117.0f);
    m_lightOut->SetVisible(false);
    m_lightIn->SetVisible(false);
}

uiMenuButton::~uiMenuButton() = default;

xguiWidget* uiMenuButton::GetTransformWidget()
{
    return m_button;
}

bool uiMenuButton::OnClick(xguiMessageHeader* header, MouseButtonInputEvent*)
{
    if (Sent(header, m_button))
        uiEndGameHelper::Instance()->TryEndGame();
    return false;
}

bool uiMenuButton::OnIncoming(DummyEvent*, DummyEvent*)
{
    // A new task starts on each incoming call or message, so two arrivals run two tasks.
    CGameTaskManager::Instance()->AddTask(new CBlinkSmartphoneTask(*this));
    return false;
}

bool uiMenuButton::OnButtonScale(DummyEvent*, float* scale)
{
    if (!scale)
        return false;
    // Only the inner light scales, and the rest of its transform is kept; a null scale is ignored.
    EX::Transform transform = m_lightIn->GetTransform();
    transform.SetScale(*scale);
    m_lightIn->SetTransform(transform);
    return false;
}

// ----------------------------------------------------------------------------------------------------------------
// Blink task

CBlinkSmartphoneTask::CBlinkSmartphoneTask(const uiMenuButton& panel)
    : CGenericSystemEventListenerHandler<CBlinkSmartphoneTask>(0), m_lightOut(panel.GetLightOut()->GetId()),
      m_lightIn(panel.GetLightIn()->GetId())
{
}

CBlinkSmartphoneTask::~CBlinkSmartphoneTask() = default;

const StringEdict<0>& CBlinkSmartphoneTask::TypeName()
{
    // One name is shared by every blink task, and GetType returns it.
    static const StringEdict<0> name("CBlinkSmartphoneTask");
    return name;
}

const StringEdict<0>& CBlinkSmartphoneTask::GetType() const
{
    return TypeName();
}

void CBlinkSmartphoneTask::ShowLights(bool shown)
{
    // Lights are looked up by id on each call, so a light whose widget is gone is skipped.
    for (int32_t id : {m_lightOut, m_lightIn})
        if (xguiWidget* light = xguiWidget::FindLiveWidget(id))
            light->SetVisible(shown);
}

void CBlinkSmartphoneTask::OnEntry()
{
    ShowLights(true);
    uiSounds::Play("snd-smartphone-vibration");
    m_lit = true;
}

void CBlinkSmartphoneTask::Update(float dt)
{
    // Lit for just over 1 s, then dark for just over 2 s, with the vibration sound at each
    // relighting. Both checks run in one call, but each branch resets the timer, so at most one
    // fires.
    m_timer += dt;
    if (m_lit && m_timer > 1.0f)
    {
        m_timer = 0.0f;
        m_lit = false;
        ShowLights(false);
    }
    if (!m_lit && m_timer > 2.0f)
    {
        m_timer = 0.0f;
        m_lit = true;
        ShowLights(true);
        uiSounds::Play("snd-smartphone-vibration");
    }
}

bool CBlinkSmartphoneTask::IsFinished() const
{
    // Set only by OnStop, on an answer or a stop-blinking event.
    return m_stopped;
}

void CBlinkSmartphoneTask::OnExit()
{
    // Leaves both lights hidden, whatever phase the blink was in.
    ShowLights(false);
}

bool CBlinkSmartphoneTask::OnStop(DummyEvent*, DummyEvent*)
{
    m_stopped = true;
    return false;
}

// ----------------------------------------------------------------------------------------------------------------
// Hint-bar panel

void uiHintBarLink::Install(const Table& table)
{
    // Replaces the whole table; a panel made earlier keeps the widget it already built.
    LinkTable() = table;
}

const uiHintBarLink::Table& uiHintBarLink::Get()
{
    return LinkTable();
}

uiMenuPanelHintbar::uiMenuPanelHintbar()
    : CGenericSystemEventListenerHandler<uiMenuPanelHintbar>(false, 0), m_root(new xguiPanel())
{
    AdoptRoot(m_root);
    m_root->SetPosition(0.0f, 650.0f);
    m_root->SetSize(1024.0f, 118.0f);
    m_root->SetZOrder(0);
    m_root->AddChild(Image(Sprite("ui-hintbar-device"), 887.0f, -56.0f, 0));
    m_root->AddChild(Filling(Sprite("ui-panel"), 1));
    const uiHintBarLink::Table& link = uiHintBarLink::Get();
    // Without a makeBar row, or when it yields null, a plain widget stands in, so the panel still
    // has its click area.
    m_hintBar = link.makeBar ? link.makeBar() : nullptr;
    if (!m_hintBar)
        m_hintBar = new xguiWidget();
    m_hintBar->SetHitBody(RectBody(75.0f, 44.0f));
    m_hintBar->SetSize(75.0f, 44.0f);
    m_hintBar->SetZOrder(5);
    // Root y 650 plus 53 puts it at (922, 703), HintBarLight's caption rectangle, with the same 75
    // x 44 size.
    Add(m_root, m_hintBar, 922.0f, 53.0f);
    m_root->LayoutChildren();
}

uiMenuPanelHintbar::~uiMenuPanelHintbar()
{
    // Unregistered here as well, for a panel deleted while attached.
    Unregister();
}

xguiWidget* uiMenuPanelHintbar::GetTransformWidget()
{
    return m_root;
}

void uiMenuPanelHintbar::OnAttach()
{
    uiInterface::OnAttach();
    // Listens for clicks only while attached: it registers after the base attach and unregisters
    // before the base detach.
    Register();
}

void uiMenuPanelHintbar::OnDetach()
{
    Unregister();
    uiInterface::OnDetach();
}

bool uiMenuPanelHintbar::OnClick(xguiMessageHeader* header, MouseButtonInputEvent*)
{
    if (!Sent(header, m_hintBar))
        return false;
    const uiHintBarLink::Table& link = uiHintBarLink::Get();
    // The hint is requested only when the bar reports ready and every row needed is installed.
    if (link.isReady && link.isReady(m_hintBar) && link.requestHint)
        link.requestHint();
    return false;
}

// ----------------------------------------------------------------------------------------------------------------
// Hidden-objects panel

uiHiddenObjectsPanel::uiHiddenObjectsPanel() : m_root(BottomStrip(27)) // "HiddenObjectsPanelTitle"
{
    AdoptRoot(m_root);
    // The hidden-objects list fills the strip's client area.
    m_list = new CHiddenObjectWidget();
    m_list->SetAlignment(xguiWidget::AlignClient);
    m_root->AddChild(m_list);
    m_root->LayoutChildren();
}

uiHiddenObjectsPanel::~uiHiddenObjectsPanel() = default;

xguiWidget* uiHiddenObjectsPanel::GetTransformWidget()
{
    return m_root;
}
