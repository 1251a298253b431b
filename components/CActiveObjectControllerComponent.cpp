/*
 * Routes system events and component-removal notices into hover, focus and behaviour dispatch for
 * the active objects. Update and pointer events re-sync the list when the manager's change count
 * moves, re-index the hit-body bounds, query the index at the pointer and hand the pick to
 * SetHover, which sends leave and then enter. Input events go to every enabled behaviour of the
 * hovered or focused object. GUI enter and leave messages suspend and resume scene picking.
 * Removals drop hover, focus and list entries at once.
 */
#include "components/CActiveObjectControllerComponent.h"

#include "components/CComponentManager.h"
#include "components/CGlobalComponentManager.h"
#include "components/ComponentQuery.h"
#include "components/ComponentTypeId.h"
#include "components/IActiveObjectBehaviorComponent.h"
#include "components/IActiveObjectComponent.h"
#include "components/IEntityComponent.h"
#include "components/IRushBlocker.h"
#include "components/MousePointer.h"
#include "core/CParamValue.h"
#include "core/CSystemEventManager.h"
#include "gui/CCursorDispatcher.h"
#include "gui/CHand.h"
#include "render/CHitBody.h"

#include <cmath>

namespace
{

using Controller = CActiveObjectControllerComponent;

SystemEventHandlerEntry<Controller> s_onMove(SystemEventType::MouseMove, &Controller::OnMouseMove);
SystemEventHandlerEntry<Controller> s_onButton(SystemEventType::MouseButton, &Controller::OnMouseButton);
SystemEventHandlerEntry<Controller> s_onWheel(SystemEventType::MouseWheel, &Controller::OnMouseWheel);
SystemEventHandlerEntry<Controller> s_onKey(SystemEventType::Key, &Controller::OnKey);
SystemEventHandlerEntry<Controller> s_onChar(SystemEventType::Character, &Controller::OnChar);
SystemEventHandlerEntry<Controller> s_onGuiEnter(xguiGuiEnterMessage::kKey, &Controller::OnGuiEnter);
SystemEventHandlerEntry<Controller> s_onGuiLeave(xguiGuiLeaveMessage::kKey, &Controller::OnGuiLeave);

constexpr float kTolerance = 1.1920929e-7f; // 2^-23

bool IsEmpty(const Box2<float>& bounds)
{
    // Only a box collapsed on both axes counts as empty; a zero-width but tall box is still
    // indexed.
    return std::fabs(bounds.max.x - bounds.min.x) <= kTolerance && std::fabs(bounds.max.y - bounds.min.y) <= kTolerance;
}

Vector2<float> ToFloat(const Vector2<int32_t>& p)
{
    return Vector2<float>(static_cast<float>(p.x), static_cast<float>(p.y));
}

/// Calls `call` for every behaviour of the object's tree (pre-order) that is enabled when its turn comes; the
/// behaviours are held meanwhile.
template <class Call> void ForEachBehavior(const ActiveObjectEntry& entry, const Call& call)
{
    // Matching on the base behaviour type gathers the candidates; the dynamic_cast then drops any
    // that lack the behaviour interface.
    std::vector<CComponentPtr> found;
    QueryAllComponents(entry.component.get(), QueryDomain::Parent, QueryMatch::Type, QueryCriterion::Base,
                       ComponentTypes::Behavior().GetFull(), found);
    for (const CComponentPtr& component : found)
        if (auto* behavior = dynamic_cast<IActiveObjectBehaviorComponent*>(component.get()))
            if (behavior->IsEnabled())
                call(*behavior);
}

} // namespace

const ComponentTypeId& CActiveObjectControllerComponent::StaticType()
{
    return ComponentTypes::ActiveObjectController();
}

CActiveObjectControllerComponent::CActiveObjectControllerComponent()
    : CGenericSystemEventListenerHandler<CActiveObjectControllerComponent>(false, kListenerOrder)
{
    SetZ(-1.0f);
}

CActiveObjectControllerComponent::~CActiveObjectControllerComponent()
{
    // The global manager may already be gone here, hence the null check before leaving its
    // listeners.
    if (CGlobalComponentManager* global = CGlobalComponentManager::InstancePointer(); global && m_listening)
        global->RemoveListener(this);
    m_listening = false;
    // The listener base leaves the event chain.
}

bool CActiveObjectControllerComponent::SetParams(const ParamMap& params)
{
    static const Name kEnabled("enabled");
    ReadTraitParams(params);
    bool enabled = true;
    if (GetTypedParam(params, kEnabled, enabled))
        SetEnabled(enabled);
    return true;
}

void CActiveObjectControllerComponent::InitType()
{
    IComponent::InitType();
    if (m_enabled)
        Enable();
}

void CActiveObjectControllerComponent::Reset()
{
    // When enabled, Disable already clears with notifications, so the second clear only finds
    // nothing to tell and resets the cursor to the empty name.
    if (m_enabled)
        Disable();
    ClearState(true);
    IComponent::Reset();
}

void CActiveObjectControllerComponent::Update(float)
{
    if (!m_enabled)
        return;
    // The sync returns early on an unchanged change count, but while the pointer is in the scene
    // the index is rebuilt on every update, so bounds are read afresh each time.
    SyncActiveObjects(false);
    if (m_pointerInScene)
        UpdateHover(true);
}

void CActiveObjectControllerComponent::SetEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    if (enabled)
        Enable();
    else
        Disable();
}

void CActiveObjectControllerComponent::Enable()
{
    m_enabled = true;
    // State is dropped silently before the pointer is read, the list is rebuilt by force and a
    // pick is made, so the hover is right before the first event arrives.
    ClearState(false);
    Register();
    m_pointer = ToFloat(GetPointerPosition());
    SyncActiveObjects(true);
    UpdateHover(true);
    // The pick above happens before the GUI check; over the GUI, SetPointerInScene(false) then
    // leaves the object just entered and marks a pick pending.
    SetPointerInScene(!CHand::Instance()->IsPointerOverGui());
    if (!m_listening)
    {
        CGlobalComponentManager::Instance()->AddListener(this);
        m_listening = true;
    }
}

void CActiveObjectControllerComponent::Disable()
{
    m_enabled = false;
    ClearState(true);
    // Leaving the system event chain means no handler runs while disabled; both managers may
    // already be gone, hence the null checks.
    if (CSystemEventManager* events = CSystemEventManager::InstancePointer())
        events->RemoveListener(this);
    if (CGlobalComponentManager* global = CGlobalComponentManager::InstancePointer(); global && m_listening)
        global->RemoveListener(this);
    m_listening = false;
}

void CActiveObjectControllerComponent::ClearState(bool notify)
{
    m_activeObjects.Clear();
    m_index.Clear();
    m_indexStale = false;
    if (notify)
    {
        SetHover(ActiveObjectEntry());
        ClearFocus();
        return;
    }
    // Without notify the entries are just overwritten, so objects keep whatever hot and focused
    // marks they had.
    m_hovered = ActiveObjectEntry();
    m_focused = ActiveObjectEntry();
}

Vector2<int32_t> CActiveObjectControllerComponent::GetPointerPosition()
{
    return ReadMousePointer();
}

void CActiveObjectControllerComponent::SyncActiveObjects(bool forced)
{
    const CGlobalComponentManager* global = CGlobalComponentManager::InstancePointer();
    const CComponentManager* manager = global ? global->GetManager(ComponentTypes::ActiveObject().GetFull()) : nullptr;
    if (!manager)
    {
        m_activeObjects.Clear();
        m_seenManager = nullptr;
        // With a null seen manager, any manager found later forces a rebuild even at the same
        // change count; the stale flag makes the next pick re-index into an empty index.
        m_indexStale = true;
        return;
    }
    // Another manager (a new context) may have reached the same count.
    if (!forced && manager == m_seenManager && manager->GetChangeCount() == m_seenChangeCount)
        return;
    m_seenManager = manager;
    m_seenChangeCount = manager->GetChangeCount();
    m_activeObjects.Rebuild(*manager);
    m_indexStale = true;
}

void CActiveObjectControllerComponent::RebuildIndex()
{
    m_index.Clear();
    m_indexStale = false;
    for (const ActiveObjectEntry& entry : m_activeObjects.GetEntries())
    {
        IEntityComponent* entity = entry.object ? entry.object->GetEntity() : nullptr;
        CHitBody* body = entity && !entity->IsDormant() ? entity->GetHitBody() : nullptr;
        if (!body)
            continue;
        const Box2<float> bounds = body->GetBounds();
        // Bounds are read at rebuild time, so a body that moves later is found at its old place
        // until the next rebuild.
        if (!IsEmpty(bounds))
            m_index.Insert(bounds, entry);
    }
}

void CActiveObjectControllerComponent::UpdateHover(bool rebuild)
{
    m_pickPending = false;
    if (rebuild || m_indexStale)
        RebuildIndex();
    if (m_index.Query(m_pointer))
        SetHover(PickAt());
    else
        SetHover(ActiveObjectEntry());
}

ActiveObjectEntry CActiveObjectControllerComponent::PickAt() const
{
    // The candidate order decides between overlapping objects: the first one that is enabled and
    // whose exact hit body holds the point wins.
    for (const ActiveObjectEntry& candidate : m_index.GetCandidates())
    {
        // Enabled is tested at pick time rather than index time, so disabling an object takes
        // effect on the next pick without re-indexing.
        if (!candidate.object || !candidate.object->IsEnabled())
            continue;
        IEntityComponent* entity = candidate.object->GetEntity();
        CHitBody* body = entity ? entity->GetHitBody() : nullptr;
        if (body && body->TestPoint(m_pointer))
            return candidate;
    }
    return ActiveObjectEntry();
}

void CActiveObjectControllerComponent::SetHover(const ActiveObjectEntry& entry)
{
    if (entry.component != m_hovered.component)
    {
        // Leave and enter handlers may release the controller; holding itself keeps the members
        // valid until the end.
        const CComponentPtr self = HoldSelf();
        const Vector2<int32_t> pointer = GetPointerPosition();
        const ActiveObjectEntry previous = m_hovered;
        const ActiveObjectEntry next = entry;
        // Each hover change bumps the generation. If this call takes 4 and a nested SetHover
        // inside the leave takes 5, then 4 != 5 and this call skips its stale enter.
        const unsigned generation = ++m_hoverGeneration;
        // Emptied before the leave, so a handler asking for the hovered object sees none.
        m_hovered = ActiveObjectEntry();
        if (previous.object)
            DispatchMouseLeave(previous, pointer.x, pointer.y);
        // A leave that moved the hover itself (a script disabling the controller...) has the last word.
        if (generation == m_hoverGeneration && next.object)
        {
            m_hovered = next;
            DispatchMouseEnter(next, pointer.x, pointer.y);
        }
    }
    // Runs even when the hover did not change, so a cursor name changed on the hovered object
    // reaches the dispatcher on the next pick.
    CCursorDispatcher::Instance()->Update(m_hovered.object ? m_hovered.object->GetCursor() : Name());
}

void CActiveObjectControllerComponent::SetPointerInScene(bool inScene)
{
    m_pointerInScene = inScene;
    if (inScene)
    {
        m_pointer = ToFloat(GetPointerPosition());
        return;
    }
    // Until a pointer event brings the position again, the first one picks wherever it is.
    m_pickPending = true;
    SetHover(ActiveObjectEntry());
    ClearFocus();
}

void CActiveObjectControllerComponent::ClearFocus()
{
    if (!m_focused.object)
    {
        m_focused = ActiveObjectEntry();
        return;
    }
    const ActiveObjectEntry previous = m_focused;
    // Cleared before the dispatch, so a nested ClearFocus from the focus-lost handler finds no
    // object and sends no second loss.
    m_focused = ActiveObjectEntry();
    DispatchFocusLost(previous);
}

void CActiveObjectControllerComponent::DispatchMouseEnter(const ActiveObjectEntry& entry, int32_t x, int32_t y)
{
    if (!entry.object)
        return;
    // The copy keeps the object's component held while its handlers run, even if they replace the
    // hovered entry.
    const ActiveObjectEntry held = entry;
    held.object->SetHot(true);
    held.object->OnMouseEnter(x, y);
    ForEachBehavior(held, [&](IActiveObjectBehaviorComponent& behavior) { behavior.OnMouseEnter(x, y); });
}

void CActiveObjectControllerComponent::DispatchMouseLeave(const ActiveObjectEntry& entry, int32_t x, int32_t y)
{
    if (!entry.object)
        return;
    const ActiveObjectEntry held = entry;
    held.object->SetHot(false);
    held.object->OnMouseLeave(x, y);
    ForEachBehavior(held, [&](IActiveObjectBehaviorComponent& behavior) { behavior.OnMouseLeave(x, y); });
}

void CActiveObjectControllerComponent::DispatchFocusGain(const ActiveObjectEntry& entry)
{
    if (!entry.object)
        return;
    const ActiveObjectEntry held = entry;
    held.object->SetFocused(true);
    held.object->OnFocusGain();
    ForEachBehavior(held, [](IActiveObjectBehaviorComponent& behavior) { behavior.OnFocusGain(); });
}

void CActiveObjectControllerComponent::DispatchFocusLost(const ActiveObjectEntry& entry)
{
    if (!entry.object)
        return;
    const ActiveObjectEntry held = entry;
    held.object->SetFocused(false);
    held.object->OnFocusLost();
    ForEachBehavior(held, [](IActiveObjectBehaviorComponent& behavior) { behavior.OnFocusLost(); });
}

void CActiveObjectControllerComponent::DispatchEvent(const ActiveObjectEntry& entry, const SystemEvent& event)
{
    if (!entry.object)
        return;
    const ActiveObjectEntry held = entry;
    // The switch runs inside each behaviour's call; event types other than the five input types
    // reach no behaviour.
    ForEachBehavior(held, [&](IActiveObjectBehaviorComponent& behavior) {
        switch (event.type)
        {
        case SystemEventType::MouseMove:
            behavior.OnMouseMove(event);
            break;
        case SystemEventType::MouseButton:
            behavior.OnMouseButton(event);
            break;
        case SystemEventType::MouseWheel:
            behavior.OnMouseWheel(event);
            break;
        case SystemEventType::Key:
            behavior.OnKey(event);
            break;
        case SystemEventType::Character:
            behavior.OnChar(event);
            break;
        default:
            break;
        }
    });
    // Counted after the behaviours, for a press of any button, only on an occluder and only when a
    // rush blocker exists; releases never count.
    if (event.type == SystemEventType::MouseButton && MouseButtonInputEvent::From(event).pressed != 0 &&
        held.object->IsOccluder())
        if (IRushBlocker* rushBlocker = IRushBlocker::Get())
            rushBlocker->RegisterClick();
}

void CActiveObjectControllerComponent::TrackPointer(int32_t x, int32_t y)
{
    const Vector2<float> pointer(static_cast<float>(x), static_cast<float>(y));
    const bool moved =
        std::fabs(pointer.x - m_pointer.x) > kTolerance || std::fabs(pointer.y - m_pointer.y) > kTolerance;
    // A still pointer does nothing unless the GUI just released it: a press at the spot of the
    // last move neither re-syncs nor re-picks.
    if (!moved && !m_pickPending)
        return;
    // Objects that joined (a cover laid over the scene) or left since the last update count for this pick already.
    SyncActiveObjects(false);
    m_pointer = pointer;
    // Over the GUI the index rested: it may be older than the last update.
    UpdateHover(m_hovered.object != nullptr || m_pickPending);
}

void CActiveObjectControllerComponent::HandlePointerEvent(const SystemEvent& event, int32_t x, int32_t y)
{
    const CComponentPtr self = HoldSelf();
    // The old hover is copied first, so the object the pointer was over gets the event that takes
    // the pointer out of it, and a newly picked object gets it as well.
    const ActiveObjectEntry previous = m_hovered;
    if (previous.object)
        DispatchEvent(previous, event);
    // A behaviour's report may have turned the controller off.
    if (!m_enabled)
        return;
    TrackPointer(x, y);
    if (m_hovered.object && m_hovered.component != previous.component)
        DispatchEvent(m_hovered, event);
}

bool CActiveObjectControllerComponent::OnMouseMove(SystemEvent* event)
{
    const MouseMoveInputEvent move = MouseMoveInputEvent::From(*event);
    HandlePointerEvent(*event, move.x, move.y);
    return false;
}

bool CActiveObjectControllerComponent::OnMouseButton(SystemEvent* event)
{
    const MouseButtonInputEvent button = MouseButtonInputEvent::From(*event);
    HandlePointerEvent(*event, button.x, button.y);
    return false;
}

bool CActiveObjectControllerComponent::OnMouseWheel(SystemEvent* event)
{
    const CComponentPtr self = HoldSelf();
    const MouseWheelInputEvent wheel = MouseWheelInputEvent::From(*event);
    // The wheel re-picks first, then goes to the hovered object, or to the focused one when
    // nothing is hovered.
    TrackPointer(wheel.x, wheel.y);
    DispatchEvent(m_hovered.object ? m_hovered : m_focused, *event);
    return false;
}

bool CActiveObjectControllerComponent::OnKey(SystemEvent* event)
{
    const CComponentPtr self = HoldSelf();
    // Keys prefer the focused object and fall back to the hovered one, the reverse of the wheel's
    // order.
    DispatchEvent(m_focused.object ? m_focused : m_hovered, *event);
    return false;
}

bool CActiveObjectControllerComponent::OnChar(SystemEvent* event)
{
    const CComponentPtr self = HoldSelf();
    DispatchEvent(m_focused.object ? m_focused : m_hovered, *event);
    return false;
}

bool CActiveObjectControllerComponent::OnGuiEnter(xguiMessageHeader*, DummyEvent*)
{
    const CComponentPtr self = HoldSelf();
    SetPointerInScene(false);
    return false;
}

bool CActiveObjectControllerComponent::OnGuiLeave(xguiMessageHeader*, DummyEvent*)
{
    // Only the flag and position are set; the hover returns at the next update or pointer event,
    // both of which re-pick.
    m_pointerInScene = true;
    // The message comes after the events that made the GUI let go. A pointer event that reached us since the GUI
    // took the pointer told the position; the mouse device may hold an older one, from its last poll, and the
    // update's re-pick there would take the hover (and a press made on it) away from the object under the pointer.
    if (m_pickPending)
        m_pointer = ToFloat(GetPointerPosition());
    return false;
}

void CActiveObjectControllerComponent::OnComponentRemoved(const CComponentPtr& component)
{
    if (!component)
        return;
    const CComponentPtr self = HoldSelf();
    // Hover and focus drop first, with their notifications, while the caller's pointer still holds
    // the component; the list entry goes afterwards.
    if (component == m_hovered.component)
        SetHover(ActiveObjectEntry());
    if (component == m_focused.component)
        ClearFocus();
    if (m_activeObjects.Remove(component.get()))
        m_indexStale = true;
}
