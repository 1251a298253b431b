/*
 * End point of an active object's events: one script function name per event, stored by event
 * index and read from parameters keyed by FunctionKeys, plus a query reference to the active
 * object. The reference is bound on attach and rebound whenever an "activeobject" sibling comes or
 * goes. Each event method packs its numbers and a listener call into Emit. Emit checks enabled,
 * holds the component alive, tells the listeners, then calls the script function with the object
 * name and as many numbers as the event has.
 */
#include "components/CActiveObjectCallbackComponent.h"

#include "components/ComponentTypeId.h"
#include "components/IActiveObjectCallbackComponentNotify.h"
#include "core/CParamValue.h"
#include "script/ScriptCallback.h"

namespace
{

using Notify = IActiveObjectCallbackComponentNotify;

const std::array<Name, CActiveObjectCallbackComponent::kEventCount>& FunctionKeys()
{
    // The order must match the Event enum, because FunctionKey and SetParams index this array by
    // the event's value: MouseClick (6) maps to "mouseclick".
    static const std::array<Name, CActiveObjectCallbackComponent::kEventCount> keys = {
        Name("mouseenter"),   Name("mouseleave"), Name("focusgain"),  Name("focuslost"),
        Name("mousedown"),    Name("mouseup"),    Name("mouseclick"), Name("dragstarted"),
        Name("dragfinished"), Name("picked"),     Name("dropped"),
    };
    return keys;
}

} // namespace

const ComponentTypeId& CActiveObjectCallbackComponent::StaticType()
{
    return ComponentTypes::ActiveObjectCallback();
}

Name CActiveObjectCallbackComponent::FunctionKey(Event event)
{
    return FunctionKeys()[static_cast<size_t>(event)];
}

CActiveObjectCallbackComponent::~CActiveObjectCallbackComponent()
{
    m_target.Clear();
}

bool CActiveObjectCallbackComponent::SetParams(const ParamMap& params)
{
    static const Name kTarget("target");
    static const Name kEnabled("enabled");
    Name path;
    // SetTarget is virtual, so the path goes through any override before the target is rebound.
    if (GetTypedParam(params, kTarget, path))
        SetTarget(path);
    bool enabled = true;
    if (GetTypedParam(params, kEnabled, enabled))
        SetEnabled(enabled);
    for (size_t i = 0; i < kEventCount; ++i)
        GetTypedParam(params, FunctionKeys()[i], m_functions[i]);
    return true;
}

void CActiveObjectCallbackComponent::InitType()
{
    IComponent::InitType();
    m_target.SetQuery(this, ComponentTypes::ActiveObject().GetFull(), QueryCriterion::Complete);
}

void CActiveObjectCallbackComponent::Reset()
{
    m_target.Clear();
    IComponent::Reset();
}

void CActiveObjectCallbackComponent::OnAttach()
{
    m_target.Refresh();
}

void CActiveObjectCallbackComponent::OnDetach()
{
    m_target.Clear();
}

void CActiveObjectCallbackComponent::OnSiblingAttached(CComponent* sibling)
{
    // Only a sibling of the complete type "activeobject" can change what the query finds; every
    // other sibling is ignored.
    if (sibling && sibling->GetType() == ComponentTypes::ActiveObject().GetFull())
        BindTarget();
}

void CActiveObjectCallbackComponent::OnSiblingDetached(CComponent* sibling)
{
    if (sibling && sibling->GetType() == ComponentTypes::ActiveObject().GetFull())
        BindTarget();
}

void CActiveObjectCallbackComponent::SetTarget(Name path)
{
    m_target.SetPath(path);
    BindTarget();
}

void CActiveObjectCallbackComponent::BindTarget()
{
    m_target.Follow(IsAttached());
}

IActiveObjectComponent* CActiveObjectCallbackComponent::GetTarget()
{
    return m_target.Get();
}

Name CActiveObjectCallbackComponent::GetObjectName() const
{
    const CComponentPtr& parent = GetParent();
    // For example, with a parent at "scene.door" the script receives "scene.door"; a component
    // without a parent passes its own complete path.
    return parent ? parent->GetPath() : GetPath();
}

template <class Tell> void CActiveObjectCallbackComponent::Emit(Event event, const Numbers& numbers, const Tell& tell)
{
    // A disabled component tells neither the listeners nor the script.
    if (!IsEnabled())
        return;
    // A listener or the script may let go of this component's last other holder.
    const CComponentPtr self = HoldSelf();
    // GetTarget runs for each listener, so each one sees the target as resolved at its turn, or
    // null without an active object.
    TellListeners([&](Notify* listener) { tell(listener, GetTarget()); });
    // The function name and the object name are read after the listeners, so a listener that
    // changes them affects this event's own script call.
    const std::string& function = GetFunction(event);
    const Name object = GetObjectName();
    // The count sets how many numbers the script gets: 0 gives (name), 2 gives (name, x, y), and
    // any other count gives (name, x, y, button).
    switch (numbers.count)
    {
    case 0:
        CallScriptCallback(function, object);
        break;
    case 2:
        CallScriptCallback(function, object, numbers.x, numbers.y);
        break;
    default:
        CallScriptCallback(function, object, numbers.x, numbers.y, numbers.button);
        break;
    }
}

void CActiveObjectCallbackComponent::MouseEnter(int32_t x, int32_t y)
{
    // Count 2: the button slot is 0 and never reaches the script.
    Emit(Event::MouseEnter, {2, x, y, 0},
         [&](Notify* listener, IActiveObjectComponent* object) { listener->OnMouseEnter(object, x, y); });
}

void CActiveObjectCallbackComponent::MouseLeave(int32_t x, int32_t y)
{
    Emit(Event::MouseLeave, {2, x, y, 0},
         [&](Notify* listener, IActiveObjectComponent* object) { listener->OnMouseLeave(object, x, y); });
}

void CActiveObjectCallbackComponent::FocusGain()
{
    // Count 0: all the numbers are zero and none reaches the script.
    Emit(Event::FocusGain, {0, 0, 0, 0},
         [&](Notify* listener, IActiveObjectComponent* object) { listener->OnFocusGain(object); });
}

void CActiveObjectCallbackComponent::FocusLost()
{
    Emit(Event::FocusLost, {0, 0, 0, 0},
         [&](Notify* listener, IActiveObjectComponent* object) { listener->OnFocusLost(object); });
}

void CActiveObjectCallbackComponent::MouseDown(int32_t x, int32_t y, int32_t button)
{
    // Count 3: MouseDown(10, 20, 1) calls the function as (object, 10, 20, 1).
    Emit(Event::MouseDown, {3, x, y, button},
         [&](Notify* listener, IActiveObjectComponent* object) { listener->OnMouseDown(object, x, y, button); });
}

void CActiveObjectCallbackComponent::MouseUp(int32_t x, int32_t y, int32_t button)
{
    Emit(Event::MouseUp, {3, x, y, button},
         [&](Notify* listener, IActiveObjectComponent* object) { listener->OnMouseUp(object, x, y, button); });
}

void CActiveObjectCallbackComponent::MouseClick(int32_t x, int32_t y, int32_t button)
{
    Emit(Event::MouseClick, {3, x, y, button},
         [&](Notify* listener, IActiveObjectComponent* object) { listener->OnMouseClick(object, x, y, button); });
}

void CActiveObjectCallbackComponent::DragStarted(int32_t x, int32_t y, int32_t button)
{
    Emit(Event::DragStarted, {3, x, y, button},
         [&](Notify* listener, IActiveObjectComponent* object) { listener->OnDragStarted(object, x, y, button); });
}

void CActiveObjectCallbackComponent::DragFinished(int32_t x, int32_t y, int32_t button)
{
    Emit(Event::DragFinished, {3, x, y, button},
         [&](Notify* listener, IActiveObjectComponent* object) { listener->OnDragFinished(object, x, y, button); });
}

void CActiveObjectCallbackComponent::Picked(int32_t x, int32_t y, int32_t button)
{
    Emit(Event::Picked, {3, x, y, button},
         [&](Notify* listener, IActiveObjectComponent* object) { listener->OnPicked(object, x, y, button); });
}

void CActiveObjectCallbackComponent::Dropped(int32_t x, int32_t y, int32_t button)
{
    Emit(Event::Dropped, {3, x, y, button},
         [&](Notify* listener, IActiveObjectComponent* object) { listener->OnDropped(object, x, y, button); });
}
