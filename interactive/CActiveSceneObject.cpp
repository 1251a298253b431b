/*
 * Gives scene objects the pointer can act on their base behaviour: flag setters that call a change
 * hook only on a real change, inert defaults for priority, cursor, hint and hit body for derived
 * classes to override, and event firing that runs the object's own hook and then the scene event
 * dispatcher. The debug view is shown while the debug flag is set, when the object is registered
 * or the flag turns on, and hidden on the reverse. Fire checks a liveness flag between the hook
 * and the dispatcher, because the hook may destroy the object.
 */
#include "interactive/CActiveSceneObject.h"

#include "render/CHitBody.h"
#include "scene/CSceneEventDispatcher.h"

CActiveSceneObject::CActiveSceneObject(Name type) : CSceneObject(type)
{
}

CActiveSceneObject::~CActiveSceneObject() = default;

void CActiveSceneObject::SetEnabled(bool enabled)
{
    // Repeating the current value returns here, so OnEnabledChanged runs only on a change; the
    // debug and occluder setters follow the same rule.
    if (enabled == IsEnabled())
        return;
    m_enabled = enabled;
    OnEnabledChanged();
}

void CActiveSceneObject::SetDebug(bool debug)
{
    if (debug == IsDebug())
        return;
    m_debug = debug;
    OnDebugChanged();
}

void CActiveSceneObject::SetOccluder(bool occluder)
{
    if (occluder == IsOccluder())
        return;
    m_occluder = occluder;
    OnOccluderChanged();
}

void CActiveSceneObject::SetPriority(int32_t)
{
}

void CActiveSceneObject::SetCursor(const Name&)
{
}

void CActiveSceneObject::SetAutoHint(bool)
{
}

void CActiveSceneObject::SetHitBody(CHitBody* body)
{
    // Handing back the body already held returns before ownership is taken, so it is not
    // destroyed; with the base GetHitBody answering null, SetHitBody(nullptr) does nothing.
    if (body == GetHitBody())
        return;
    // Ownership is taken at once; the base ApplyHitBody ignores its argument, so there the body is
    // destroyed when that call returns.
    std::unique_ptr<CHitBody> owned(body);
    // The debug view is hidden while the old body still exists and shown again once the new one is
    // applied.
    if (m_debug)
        HideDebugView();
    ApplyHitBody(std::move(owned));
    if (m_debug)
        ShowDebugView();
}

int32_t CActiveSceneObject::GetPriority() const
{
    return 0;
}

const Name& CActiveSceneObject::GetCursor() const
{
    // A function-local static keeps the returned reference valid after the call.
    static const Name s_none;
    return s_none;
}

bool CActiveSceneObject::IsAutoHint() const
{
    return false;
}

CHitBody* CActiveSceneObject::GetHitBody() const
{
    return nullptr;
}

void CActiveSceneObject::OnRegistered()
{
    if (m_debug)
        ShowDebugView();
}

void CActiveSceneObject::OnUnregistered()
{
    if (m_debug)
        HideDebugView();
}

template <class Hook, class Fan> void CActiveSceneObject::Fire(const Hook& hook, const Fan& fan)
{
    // A script run by the hook may unregister the object, which deletes it: the listeners are then not handed a
    // dead object.
    const LivenessFlagPtr alive = GetLivenessFlag();
    hook();
    if (!alive->IsAlive())
        return;
    // Without a dispatcher only the object's own hook runs.
    if (CSceneEventDispatcher* dispatcher = CSceneEventDispatcher::InstancePointer())
        fan(*dispatcher);
}

void CActiveSceneObject::FireEnter(int32_t x, int32_t y)
{
    Fire([&] { OnEnter(x, y); }, [&](CSceneEventDispatcher& d) { d.FireObjectEnter(this, x, y); });
}

void CActiveSceneObject::FireLeave(int32_t x, int32_t y)
{
    Fire([&] { OnLeave(x, y); }, [&](CSceneEventDispatcher& d) { d.FireObjectLeave(this, x, y); });
}

void CActiveSceneObject::FireActivate(int32_t x, int32_t y, int32_t button)
{
    Fire(
        [&] {
            // A disabled object skips its own OnActivate, but the dispatcher still reports the
            // activation to its listeners.
            if (m_enabled)
                OnActivate(x, y, button);
        },
        [&](CSceneEventDispatcher& d) { d.FireObjectActivate(this, x, y, button); });
}

void CActiveSceneObject::OnEnter(int32_t, int32_t)
{
}

void CActiveSceneObject::OnLeave(int32_t, int32_t)
{
}

void CActiveSceneObject::OnActivate(int32_t, int32_t, int32_t)
{
}

void CActiveSceneObject::OnPressed(int32_t, int32_t, int32_t)
{
}

void CActiveSceneObject::OnReleased(int32_t, int32_t, int32_t)
{
}

void CActiveSceneObject::OnDebugChanged()
{
    if (m_debug)
        ShowDebugView();
    else
        HideDebugView();
}

void CActiveSceneObject::OnEnabledChanged()
{
}

void CActiveSceneObject::OnOccluderChanged()
{
}

void CActiveSceneObject::ApplyHitBody(std::unique_ptr<CHitBody>)
{
}

void CActiveSceneObject::ShowDebugView()
{
}

void CActiveSceneObject::HideDebugView()
{
}
