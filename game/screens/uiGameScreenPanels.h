#pragma once

#include "core/CSystemEventHandler.h"
#include "core/StringEdict.h"
#include "game/interface/uiInterface.h"
#include "tasks/CGameTask.h"

#include <cstdint>
#include <functional>

struct DummyEvent;
struct MouseButtonInputEvent;
struct StringTable;
struct xguiMessageHeader;
class CHiddenObjectWidget;
class xguiButtonWidget;
class xguiImageWidget;
class xguiPanel;
class xguiTextWidget;

// The scrim ("scrim"): a screen-sized panel that catches every click while a location switch runs, except in the
// main-menu button's rectangle (x 0..104, y 716..741). Main thread only.
class uiScrim : public uiInterface
{
  public:
    uiScrim();
    ~uiScrim() override;
    xguiWidget* GetTransformWidget() override;

  private:
    xguiPanel* m_panel; // adopted as the root: see uiInterface
};

// The mini-game panel ("minigame-panel"): the strip under a mini-game with its title and the game's description
// from the string table "minigames-description". While it is up the hint bar offers to skip. Main thread only.
class uiMinigame : public uiInterface
{
  public:
    uiMinigame();
    ~uiMinigame() override;
    xguiWidget* GetTransformWidget() override;

    /// The table's text of `key` becomes the description; a null or unknown key, or a missing table, changes
    /// nothing.
    void SetDescription(const char* key);
    xguiTextWidget* GetDescription() const
    {
        return m_description;
    }

  protected:
    /// Tells the hint bar to show its skip caption.
    void OnEnterActive() override;
    /// Tells the hint bar to show its hint caption again.
    void OnDetach() override;

  private:
    xguiPanel* m_root; // adopted as the root: see uiInterface
    xguiTextWidget* m_description = nullptr;
    const StringTable* m_descriptions = nullptr;
};

// The main-menu button ("menu-button") in the bottom-left corner, with the smartphone's two lights that blink
// while a call or a message waits. A click asks to end the game. Main thread only.
class uiMenuButton : public uiInterface, public CGenericSystemEventListenerHandler<uiMenuButton>
{
  public:
    uiMenuButton();
    ~uiMenuButton() override;
    xguiWidget* GetTransformWidget() override;

    // Events; none is marked handled.
    bool OnClick(xguiMessageHeader* header, MouseButtonInputEvent* event);
    /// A call or a message came in: a blink task starts.
    bool OnIncoming(DummyEvent* header, DummyEvent* payload);
    /// The smartphone button's scale: the inner light takes it.
    bool OnButtonScale(DummyEvent* header, float* scale);

    xguiButtonWidget* GetButton() const
    {
        return m_button;
    }
    xguiImageWidget* GetLightOut() const
    {
        return m_lightOut;
    }
    xguiImageWidget* GetLightIn() const
    {
        return m_lightIn;
    }

  private:
    xguiButtonWidget* m_button; // adopted as the root: see uiInterface
    xguiImageWidget* m_lightOut = nullptr;
    xguiImageWidget* m_lightIn = nullptr;
};

// Blinks the menu button's smartphone lights, one second on and two off, buzzing at each lighting, until the call
// or message is answered or the blinking is stopped. It finds the lights by widget id, so it outlives the panel
// safely.
class CBlinkSmartphoneTask : public CGameTask, public CGenericSystemEventListenerHandler<CBlinkSmartphoneTask>
{
  public:
    explicit CBlinkSmartphoneTask(const uiMenuButton& panel);
    ~CBlinkSmartphoneTask() override;

    static const StringEdict<0>& TypeName();
    const StringEdict<0>& GetType() const override;
    void OnEntry() override;
    void Update(float dt) override;
    bool IsFinished() const override;
    void OnExit() override;

    bool OnStop(DummyEvent* header, DummyEvent* payload);

    bool IsLit() const
    {
        return m_lit;
    }

  private:
    void ShowLights(bool shown);

    int32_t m_lightOut;
    int32_t m_lightIn;
    bool m_stopped = false;
    bool m_lit = false;
    float m_timer = 0.0f;
};

// How the hint-bar panel reaches the hint bar and the hint system: the bar's widget, whether it is ready (charged)
// and the hint request. Until the game hints install theirs, the panel holds a plain widget that is never ready.
namespace uiHintBarLink
{
struct Table
{
    std::function<xguiWidget*()> makeBar;
    std::function<bool(xguiWidget* bar)> isReady;
    std::function<void()> requestHint;
};
/// Replaces the table; an empty table uninstalls.
void Install(const Table& table);
const Table& Get();
} // namespace uiHintBarLink

// The hint-bar panel ("menu-panel-hintbar"): the bottom panel picture with the hint device and the hint bar; a
// click on the bar while it is ready asks for a hint. It hears GUI messages while attached. Main thread only.
class uiMenuPanelHintbar : public uiInterface, public CGenericSystemEventListenerHandler<uiMenuPanelHintbar>
{
  public:
    uiMenuPanelHintbar();
    ~uiMenuPanelHintbar() override;
    xguiWidget* GetTransformWidget() override;

    bool OnClick(xguiMessageHeader* header, MouseButtonInputEvent* event);

    xguiWidget* GetHintBar() const
    {
        return m_hintBar;
    }

  protected:
    void OnAttach() override;
    void OnDetach() override;

  private:
    xguiPanel* m_root; // adopted as the root: see uiInterface
    xguiWidget* m_hintBar = nullptr;
};

// The hidden-objects panel ("ho-panel"): the strip holding the list of objects to find during a hidden-object
// scene, with its title. Main thread only.
class uiHiddenObjectsPanel : public uiInterface
{
  public:
    uiHiddenObjectsPanel();
    ~uiHiddenObjectsPanel() override;
    xguiWidget* GetTransformWidget() override;

    CHiddenObjectWidget* GetList() const
    {
        return m_list;
    }

  private:
    xguiPanel* m_root; // adopted as the root: see uiInterface
    CHiddenObjectWidget* m_list = nullptr;
};
