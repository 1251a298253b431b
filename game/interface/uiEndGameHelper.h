#pragma once

#include "core/CSystemEventHandler.h"
#include "core/Singleton.h"
#include "gui/xguiMessages.h"
#include "scene/CLocationManagerListener.h"

#include <cstdint>

// The end-game guard: on Escape (a key released with no widget to take it), or when the main-menu button asks, it
// shows a yes/no dialog asking whether to end the game (in the main menu: whether to quit) and carries out a yes.
// Scripts can deny leaving for the location they are in; nothing is asked during a location switch, under a modal
// window or the open smartphone (which takes Escape itself), or without a location. In a credits location Escape ends
// the game at once. It sees GUI messages at order -10000, before the widget toolkit. Created by the interface
// controller (or on first use) and deleted by it, else at process exit. Main thread only.
class uiEndGameHelper : public Singleton<uiEndGameHelper, SingletonBehavior::SelfDestroy>,
                        public CGenericSystemEventListenerHandler<uiEndGameHelper>,
                        public CLocationManagerListener
{
  public:
    static constexpr int32_t kListenerOrder = -10000;

    ~uiEndGameHelper() override;
    /// Joins the location listeners.
    void Initialize() override;

    /// False while a question is open, while leaving is denied, or when leaving makes no sense now; otherwise ends
    /// the game at once (credits) or asks (main menu: "ConfirmQuit", elsewhere "ConfirmEndGame"), and answers true.
    bool TryEndGame();
    void DenyEndGame();
    /// Never below 0.
    void AllowEndGame();

    /// Through the handler table; a handler answering true marks the event handled.
    void OnSystemEvent(SystemEvent& event) override;

    /// A location was deactivated: denials end with it.
    void OnLocationDeactivated(const Name& location) override;

    // Handler-table members.
    /// Escape: TryEndGame; the message is marked handled when it answered true.
    bool OnKeyReleased(xguiMessageHeader* header, KeyInputEvent* key);
    /// The question was answered: a yes quits (main menu) or ends the game; anything else keeps playing. Never
    /// marked handled.
    bool OnWindowHidden(xguiMessageHeader* header, xguiWindowInfo* info);

    int32_t GetDialogId() const
    {
        return m_dialogId;
    }
    int32_t GetDenyCount() const
    {
        return m_denyCount;
    }
    bool IsQuitMode() const
    {
        return m_quitMode;
    }

  private:
    friend class Singleton<uiEndGameHelper, SingletonBehavior::SelfDestroy>;
    /// Registered with the event manager at order -10000.
    uiEndGameHelper();

    bool CanLeaveNow() const;
    void Ask(int32_t question, bool quitMode);

    int32_t m_dialogId = 0;
    int32_t m_denyCount = 0;
    bool m_quitMode = false;
    bool m_listening = false;
};
