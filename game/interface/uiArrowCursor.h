#pragma once

#include "core/CSystemEventHandler.h"
#include "core/CTransformNode.h"
#include "game/interface/uiArrowIcon.h"
#include "gui/xguiCursor.h"

#include <array>
#include <cstdint>
#include <map>

class CAdvancedTaskManager;

// The game's pointer (cursor type "arrow"): an arrow that can carry an action icon (examine, use, talk, walk) on a
// frame; when the action changes the icons shrink and fade out and grow and fade in, one switch at a time through a
// queue of tasks that runs under the game task manager. Changes asked for while a switch is queued collapse into the
// latest, which starts once everything before it has finished. While shown it listens to mouse buttons (order
// -1000) and shrinks the pointer a little while the left button is held. Main thread only.
class uiArrowCursor : public xguiCursor, public CGenericSystemEventListenerHandler<uiArrowCursor>
{
  public:
    enum Action : int32_t
    {
        ActionNone = 0,
        ActionExamine = 1,
        ActionUse = 2,
        ActionTalk = 3,
        ActionWalk = 4
    };
    enum Slot : int32_t
    {
        SlotPointer = 0,
        SlotFrame = 1,
        SlotAction = 2,
        SlotCount = 3
    };
    static constexpr int32_t kListenerOrder = -1000;
    static constexpr float kMinIconTime = 0.05f;
    static constexpr float kMaxIconTime = 120.0f;
    static constexpr float kPressedScale = 0.95f;

    /// Makes the six icons and the task queue (registered with the game task manager).
    explicit uiArrowCursor(Name name);
    /// Empties the task queue and takes it from the game task manager, which destroys it.
    ~uiArrowCursor() override;

    /// Starts switching to the action, or defers it behind the switch queued already.
    void SetAction(int32_t action);
    /// A new reference to the icon of slot 0, 1 or 2; null for any other slot or an empty one.
    uiArrowIconPtr GetSlotIcon(int32_t slot) const;
    /// The icon of that name, or null.
    uiArrowIconPtr FindIcon(Name name) const;

    /// The icons of the three slots.
    void Update(float dt) override;
    /// The icons of the slots 0, 1, 2 (the action icon on top).
    void Render() override;
    /// "icon-offset", "icon-omega", "icon-time-show", "icon-time-hide", and a parameter map per icon name.
    void Load(const ParamMap& params) override;
    /// The icons of action 0 at once, the button listener on, no switch pending.
    void Show() override;
    /// The button listener off, the queued switches dropped.
    void Hide() override;

    /// Handler-table member for mouse buttons; never marks the event handled.
    bool OnMouseButton(SystemEvent* event);

    /// The icons for the action at once: the slots take the table's icons, each newly placed icon is reset.
    void SetIcons(int32_t action);
    /// Begins a switch from the target action to `action`: the tasks are queued and the target becomes it.
    void StartSwitch(int32_t action);
    /// The queued switch-update task's entry: back to idle, starting the deferred action when one was asked for.
    void ResumeSwitching();

    int32_t GetCurrentAction() const
    {
        return m_currentAction;
    }
    int32_t GetTargetAction() const
    {
        return m_targetAction;
    }
    int32_t GetDeferredAction() const
    {
        return m_deferredAction;
    }
    int32_t GetSwitchState() const
    {
        return m_switchState;
    }
    float GetIconOmega() const
    {
        return m_iconOmega;
    }
    float GetIconTimeShow() const
    {
        return m_iconTimeShow;
    }
    float GetIconTimeHide() const
    {
        return m_iconTimeHide;
    }
    const CTransformNodePtr& GetIconAnchor() const
    {
        return m_iconAnchor;
    }
    /// The queue of switch tasks (owned by the game task manager while the cursor lives); null once it is gone.
    CAdvancedTaskManager* GetTaskQueue() const;

    /// The icon name of a slot for an action; empty when the slot holds nothing for it.
    static Name IconNameFor(int32_t slot, int32_t action);

  private:
    /// False for an icon with an empty name or a name already present (the icon is dropped).
    bool AddIcon(const uiArrowIconPtr& icon);

    std::map<Name, uiArrowIconPtr> m_icons;
    std::array<uiArrowIconPtr, SlotCount> m_slots;
    CTransformNodePtr m_iconAnchor;
    float m_iconOmega;
    float m_iconTimeShow = 0.5f;
    float m_iconTimeHide = 0.5f;
    CAdvancedTaskManager* m_taskQueue = nullptr; // owned by the game task manager
    LivenessFlagPtr m_taskQueueAlive;
    int32_t m_currentAction = ActionNone;
    int32_t m_targetAction = ActionNone;
    int32_t m_deferredAction = ActionNone;
    int32_t m_switchState = 0;
};
