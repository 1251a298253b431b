/*
 * Draws the mouse cursor as up to three icons held in slots (pointer, frame, action icon), chosen
 * for each action from a set of named icons. An action change plays as show and hide tasks on a
 * sequential task queue that the cursor adds to the game task manager. While a switch plays, later
 * requests are deferred through a small switch state, and ResumeSwitching applies the last
 * deferred request. While shown, the cursor listens to mouse buttons and shrinks the pointer while
 * button 1 is held.
 */
#include "game/interface/uiArrowCursor.h"

#include "core/CParamValue.h"
#include "game/interface/ArrowCursorTasks.h"
#include "tasks/CAdvancedTaskManager.h"
#include "tasks/CGameTaskManager.h"
#include "tasks/CTaskController.h"

#include <algorithm>
#include <cmath>

namespace
{

// Binds OnMouseButton to mouse button events; Show registers the listener and Hide unregisters it.
SystemEventHandlerEntry<uiArrowCursor> s_onMouseButton(SystemEventType::MouseButton, &uiArrowCursor::OnMouseButton);

constexpr float kPi = 3.14159265358979f;

// SlotAction indexes this table directly by action number, and only for actions from ActionExamine
// to ActionWalk, so the order here must match those constants.
const char* const kActionIcons[] = {"", "eye", "gears", "balloon", "footprints"};

/// The value under the key when it is a float, clamped to the icon times' range.
void ReadIconTime(const ParamMap& params, const char* key, float& out)
{
    float value = 0.0f;
    // A failed lookup or a NaN leaves out unchanged; NaN is refused first because std::clamp
    // passes it through.
    if (GetTypedParam(params, Name(key), value) && !std::isnan(value))
        out = std::clamp(value, uiArrowCursor::kMinIconTime, uiArrowCursor::kMaxIconTime);
}

} // namespace

uiArrowCursor::uiArrowCursor(Name name)
    : xguiCursor(name), CGenericSystemEventListenerHandler<uiArrowCursor>(false, kListenerOrder),
      m_iconAnchor(new CTransformNode()), m_iconOmega(-kPi)
{
    // The anchor hangs from the cursor's own node, so the icons placed under it follow the cursor
    // plus the anchor's offset.
    m_iconAnchor->SetParent(GetTransformNode());
    AddIcon(new uiArrowSpriteIcon(Name("arrow")));
    AddIcon(new uiArrowSpriteIcon(Name("window")));
    AddIcon(new uiArrowEyeAnimationIcon(Name("eye")));
    AddIcon(new uiArrowAnimationIcon(Name("gears")));
    AddIcon(new uiArrowAnimationIcon(Name("balloon")));
    AddIcon(new uiArrowAnimationIcon(Name("footprints")));

    auto* queue = new CAdvancedTaskManager();
    queue->SetInfinite(true);
    queue->SetParallel(false);
    // The liveness flag is taken before AddTask so GetTaskQueue can later tell whether the manager
    // destroyed the queue. If AddTask refuses the queue, it is deleted here and m_taskQueue stays
    // null.
    m_taskQueueAlive = queue->GetLivenessFlag();
    if (CGameTaskManager::Instance()->AddTask(queue))
        m_taskQueue = queue;
    else
        delete queue;
}

uiArrowCursor::~uiArrowCursor()
{
    // The game task manager owns the queue and may have gone (destroying it) before the cursor.
    if (CAdvancedTaskManager* queue = GetTaskQueue())
    {
        // Pending switch tasks were given this cursor, so they are cleared before the queue is
        // unregistered.
        queue->Clear();
        if (CGameTaskManager* tasks = CGameTaskManager::InstancePointer())
            tasks->UnregisterTask(queue);
    }
    for (auto& entry : m_icons)
        entry.second->SetTransformParent(nullptr);
    m_iconAnchor->SetParent(nullptr);
}

CAdvancedTaskManager* uiArrowCursor::GetTaskQueue() const
{
    // Null when the queue was never added or its flag says it is gone; callers ask each time
    // instead of keeping the pointer.
    return m_taskQueue && m_taskQueueAlive && m_taskQueueAlive->IsAlive() ? m_taskQueue : nullptr;
}

bool uiArrowCursor::AddIcon(const uiArrowIconPtr& icon)
{
    // Refuses null, unnamed and duplicate icons, so the first icon added under a name keeps it.
    if (!icon || icon->GetName().Empty() || m_icons.count(icon->GetName()))
        return false;
    m_icons.emplace(icon->GetName(), icon);
    // Only the arrow hangs directly from the cursor; the rest hang from the anchor, so icon-offset
    // moves them but not the arrow.
    icon->SetTransformParent(icon->GetName() == Name("arrow") ? GetTransformNode() : m_iconAnchor);
    return true;
}

uiArrowIconPtr uiArrowCursor::GetSlotIcon(int32_t slot) const
{
    if (slot < 0 || slot >= SlotCount)
        return nullptr;
    return m_slots[slot];
}

uiArrowIconPtr uiArrowCursor::FindIcon(Name name) const
{
    auto it = m_icons.find(name);
    return it == m_icons.end() ? nullptr : it->second;
}

Name uiArrowCursor::IconNameFor(int32_t slot, int32_t action)
{
    // Only actions from ActionExamine to ActionWalk get a frame and an action icon; ActionNone or
    // any other value gives arrow, empty, empty.
    const bool acting = action >= ActionExamine && action <= ActionWalk;
    switch (slot)
    {
    case SlotPointer:
        return Name("arrow");
    case SlotFrame:
        return acting ? Name("window") : Name();
    case SlotAction:
        return acting ? Name(kActionIcons[action]) : Name();
    default:
        return Name();
    }
}

void uiArrowCursor::Update(float dt)
{
    // Only icons currently in a slot are updated and drawn; the rest of the set is left untouched.
    for (const uiArrowIconPtr& icon : m_slots)
        if (icon)
            icon->Update(dt);
}

void uiArrowCursor::Render()
{
    for (const uiArrowIconPtr& icon : m_slots)
        if (icon)
            icon->Render();
}

void uiArrowCursor::Load(const ParamMap& params)
{
    Vector2<float> offset;
    // The offset is added to the anchor's current position, so loading twice moves the icons
    // twice.
    if (GetTypedParam(params, Name("icon-offset"), offset))
    {
        EX::Transform anchor = m_iconAnchor->GetLocalTransform();
        anchor.SetPosition(anchor.GetPosition() + offset);
        m_iconAnchor->SetLocalTransform(anchor);
    }
    float omega = 0.0f;
    if (GetTypedParam(params, Name("icon-omega"), omega))
        m_iconOmega = omega * kDegreesToRadians;
    ReadIconTime(params, "icon-time-show", m_iconTimeShow);
    ReadIconTime(params, "icon-time-hide", m_iconTimeHide);
    // Each icon reads the sub-map stored under its own name; a missing key or a value that is not
    // a map leaves the icon as it was.
    for (auto& [name, icon] : m_icons)
    {
        const CParamValue* value = nullptr;
        if (!FindParamValue(params, name, &value))
            continue;
        if (const ParamMap* settings = value->TryGet<ParamMap>())
            icon->Read(*settings);
    }
}

void uiArrowCursor::Show()
{
    // The bare pointer shows at once, then the cursor starts listening, and any switch state left
    // from an earlier showing is cleared.
    SetIcons(ActionNone);
    Register();
    m_switchState = 0;
}

void uiArrowCursor::Hide()
{
    Unregister();
    // Dropping pending tasks here means a later Show does not resume a half-played switch.
    if (CAdvancedTaskManager* queue = GetTaskQueue())
        queue->Clear();
    // A release while hidden goes unseen: the pointer must not come back shrunk.
    if (const uiArrowIconPtr& pointer = m_slots[SlotPointer])
        pointer->SetLocalScale(1.0f);
}

bool uiArrowCursor::OnMouseButton(SystemEvent* event)
{
    const MouseButtonInputEvent button = MouseButtonInputEvent::From(*event);
    // Only button 1 changes the pointer's scale, and false is always returned so the event is
    // never consumed.
    if (button.button != 1)
        return false;
    if (const uiArrowIconPtr& pointer = m_slots[SlotPointer])
        pointer->SetLocalScale(button.pressed ? kPressedScale : 1.0f);
    return false;
}

void uiArrowCursor::SetIcons(int32_t action)
{
    // Setting both shown and target actions means SetAction sees no switch under way.
    m_currentAction = action;
    m_targetAction = action;
    for (int32_t slot = 0; slot < SlotCount; ++slot)
    {
        const Name name = IconNameFor(slot, action);
        uiArrowIconPtr icon = name.Empty() ? nullptr : FindIcon(name);
        // An icon is reset only when it newly enters its slot; one already there, such as the
        // arrow, keeps its state.
        const bool placed = icon && icon != m_slots[slot];
        m_slots[slot] = icon;
        if (placed)
            icon->Reset();
    }
}

void uiArrowCursor::SetAction(int32_t action)
{
    if (!GetTaskQueue())
    {
        // Without its queue (no game task manager) a switch would never end: the icons change at once.
        if (action != m_targetAction)
            SetIcons(action);
        return;
    }
    // Switch state 0 means idle, 1 means a switch is running with nothing deferred, and 2 or more
    // means a later action is deferred. Only the first deferral queues a CursorSwitchUpdateTask;
    // each later request just replaces m_deferredAction and counts up.
    if (m_switchState != 0)
    {
        m_deferredAction = action;
        if (m_switchState == 1)
        {
            m_switchState = 2;
            if (CAdvancedTaskManager* queue = GetTaskQueue())
                queue->AddTask(new ArrowCursor::CursorSwitchUpdateTask(this));
        }
        else
            ++m_switchState;
        return;
    }
    // A request for the action already targeted does nothing.
    if (action == m_targetAction)
        return;
    m_switchState = 1;
    StartSwitch(action);
}

void uiArrowCursor::StartSwitch(int32_t action)
{
    if (CAdvancedTaskManager* queue = GetTaskQueue())
    {
        using namespace ArrowCursor;
        // From no action, the action is set first, then the frame and action icon show together.
        // Between two actions, the old icon hides, the action changes and the new icon shows,
        // while the frame stays. Going to no action, both icons hide together, then the action is
        // set.
        if (m_targetAction == ActionNone)
        {
            queue->AddTask(new CursorActionTask(this, action));
            RunTasksInParallel(queue, new IconShowTask(this, SlotAction, m_iconTimeShow),
                               new IconShowTask(this, SlotFrame, m_iconTimeShow));
        }
        else if (action != ActionNone)
        {
            queue->AddTask(new IconHideTask(this, SlotAction, m_iconTimeHide));
            queue->AddTask(new CursorActionTask(this, action));
            queue->AddTask(new IconShowTask(this, SlotAction, m_iconTimeShow));
        }
        else
        {
            RunTasksInParallel(queue, new IconHideTask(this, SlotAction, m_iconTimeHide),
                               new IconHideTask(this, SlotFrame, m_iconTimeHide));
            queue->AddTask(new CursorActionTask(this, action));
        }
    }
    // The target is set at once while the icons change later, so new requests are compared with
    // where the switch is heading.
    m_targetAction = action;
}

void uiArrowCursor::ResumeSwitching()
{
    // From state 1 the cursor just becomes idle; from 2 or more it switches to the last deferred
    // action, which may start a new switch.
    if (m_switchState == 0)
        return;
    const int32_t state = m_switchState;
    m_switchState = 0;
    if (state >= 2)
        SetAction(m_deferredAction);
}
