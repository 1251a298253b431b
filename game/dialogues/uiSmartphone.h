#pragma once

#include "core/CSystemEventHandler.h"
#include "core/LivenessFlag.h"
#include "core/StringEdict.h"
#include "game/interface/uiInterface.h"
#include "game/interface/uiInterfaceTask.h"
#include "game/interface/uiInterfaceTaskCallback.h"
#include "resources/ResourceAccess.h"
#include "scene/CLocationManagerListener.h"

#include <array>
#include <cstdint>
#include <list>
#include <map>

struct DummyEvent;
struct xguiMessageHeader;
struct MouseButtonInputEvent;
struct MouseWheelInputEvent;
struct KeyInputEvent;
class xguiButtonWidget;
class xguiImageWidget;
class xguiPanel;
class xguiWidget;
class uiInterfaceQueueTaskManager;
class uiInterfaceTransformTask;

// The full-screen smartphone ("smartphone"): the history of the tasks handed to the player, three at a time with a
// selection frame moved by the arrow buttons and the wheel, an answer screen while an SMS waits, and the answer and
// cancel buttons. It follows the task model only through the smartphone events, which it receives attached or not,
// so its entries are up to date whenever it opens. Made by uiManager. Main thread only.
class uiSmartphone : public uiInterface,
                     public CGenericSystemEventListenerHandler<uiSmartphone>,
                     public CLocationManagerListener
{
  public:
    static constexpr int32_t kSlots = 3;

    // One history entry: the task's picture with its open or completed mark, its title and its description.
    class CHistoryItemWidget
    {
      public:
        CHistoryItemWidget(Name task, const char* image, const std::string& title, const std::string& description);
        /// Deletes the entry's widgets (also while shown in a slot).
        ~CHistoryItemWidget();
        CHistoryItemWidget(const CHistoryItemWidget&) = delete;
        CHistoryItemWidget& operator=(const CHistoryItemWidget&) = delete;

        /// The completed mark for a completed task, the question mark otherwise.
        void SetCompleted(bool completed);
        bool IsCompleted() const;

        xguiPanel* GetPanel() const
        {
            return m_panel;
        }
        Name GetTaskName() const
        {
            return m_task;
        }

      private:
        xguiPanel* m_panel; // owned; shown in a slot, it goes with a root the widget tree takes down
        LivenessFlagPtr m_panelAlive;
        xguiImageWidget* m_question = nullptr;
        xguiImageWidget* m_completed = nullptr;
        Name m_task;
    };
    using Entries = std::list<CHistoryItemWidget*>;

    uiSmartphone();
    ~uiSmartphone() override;

    xguiWidget* GetTransformWidget() override;

    void OnLocationDeactivating(const Name& location) override;

    bool OnButtonClick(xguiMessageHeader* header, MouseButtonInputEvent* event);
    bool OnKeyPress(xguiMessageHeader* header, KeyInputEvent* event);
    bool OnWheel(xguiMessageHeader* header, MouseWheelInputEvent* event);
    bool ShowAnswerScreen(DummyEvent* header, DummyEvent* payload);
    bool ShowHistoryScreen(DummyEvent* header, DummyEvent* payload);
    bool AddEntry(DummyEvent* header, Name* task);
    bool OnTaskCompleted(DummyEvent* header, Name* task);
    bool ClearEntries(DummyEvent* header, DummyEvent* payload);

    /// Asks the controller to detach the panel (when attached) and plays the closing sound.
    void Close();
    void ScrollUp();
    void ScrollDown();

    const Entries& GetEntries() const
    {
        return m_entries;
    }
    /// The entries shown in the slots, from the top one.
    std::vector<Name> GetShownTasks() const;
    int32_t GetSelected() const
    {
        return m_selected;
    }
    bool IsAnswerScreenShown() const;
    xguiButtonWidget* GetAnswerButton() const
    {
        return m_answer;
    }
    xguiButtonWidget* GetCancelButton() const
    {
        return m_cancel;
    }
    xguiButtonWidget* GetUpButton() const
    {
        return m_up;
    }
    xguiButtonWidget* GetDownButton() const
    {
        return m_down;
    }
    xguiWidget* GetHistoryPanel() const;
    xguiImageWidget* GetFrame(int32_t slot) const
    {
        return m_frames[slot];
    }

  protected:
    /// Joins the location listeners, plays the opening sound, then the base.
    void OnAttach() override;
    void OnDetach() override;

  private:
    xguiButtonWidget* AddButton(const char* animation, const char* mask, float x, float y, float width, float height);
    void ShowItems(Entries::iterator from);
    void SetSelected(int32_t slot);
    void SortEntries();
    void DetachSlots();
    void ResetView();

    xguiPanel* m_root; // adopted as the root: see uiInterface
    xguiButtonWidget* m_answer = nullptr;
    xguiButtonWidget* m_up = nullptr;
    xguiButtonWidget* m_down = nullptr;
    xguiButtonWidget* m_cancel = nullptr;
    xguiPanel* m_history = nullptr;            // a child of the root, or owned while the answer screen is shown
    xguiImageWidget* m_answerScreen = nullptr; // a child of the root while an SMS waits, owned otherwise
    LivenessFlagPtr m_historyAlive;
    LivenessFlagPtr m_answerScreenAlive;
    std::array<xguiImageWidget*, kSlots> m_frames{};
    std::array<xguiPanel*, kSlots> m_slots{};
    int32_t m_selected = 0;
    Entries m_entries; // owned
    std::map<Name, CHistoryItemWidget*> m_byName;
    Entries::iterator m_top;
};

// The phone button in the bottom-left corner ("smartphone-button"): slides in and out with its activation, swells
// a little under the pointer, answers a waiting call (or ends an open SMS) and otherwise opens the smartphone.
// Made by uiManager. Main thread only.
class uiSmartphoneButton : public uiInterface,
                           public CGenericSystemEventListenerHandler<uiSmartphoneButton>,
                           public CLocationManagerListener
{
  public:
    static constexpr float kHoverScale = 1.01f;

    uiSmartphoneButton();
    ~uiSmartphoneButton() override;

    uiInterfaceTaskCallback* GetTaskCallback() override;
    xguiWidget* GetTransformWidget() override;

    void OnLocationDeactivating(const Name& location) override;

    bool OnClick(xguiMessageHeader* header, MouseButtonInputEvent* event);
    bool OnPointerEnter(xguiMessageHeader* header, DummyEvent* payload);
    bool OnPointerLeave(xguiMessageHeader* header, DummyEvent* payload);

  protected:
    /// The slide's parameters, once; the picture starts out of sight to the left.
    void OnLeaveDetached() override;
    /// Slides in through an interface queue (locked, Active at its end); at once when the queue is refused.
    void Activate() override;
    void Deactivate() override;
    void OnAttach() override;
    void OnDetach() override;

  private:
    void SetScale(float scale);
    /// Hands a slide (a queue holding one move) to the game task manager and keeps it; false when it could not.
    bool StartSlide(const uiInterfaceTaskParams& params, const uiInterfaceTransformTaskParams& transform);
    /// Unhooks the slide still running from the panel and stops it.
    void StopSlide();

    xguiPanel* m_root; // adopted as the root: see uiInterface
    xguiImageWidget* m_picture = nullptr;
    uiInterfaceDefaultTaskCallback m_callback;
    uiInterfaceTaskParams m_showParams;
    uiInterfaceTaskParams m_hideParams;
    uiInterfaceTransformTaskParams m_showTransform;
    uiInterfaceTransformTaskParams m_hideTransform;
    uiInterfaceQueueTaskManager* m_slide = nullptr; // run by the game task manager
    LivenessFlagPtr m_slideAlive;
    uiInterfaceTransformTask* m_move = nullptr; // the slide's child
    LivenessFlagPtr m_moveAlive;
};
