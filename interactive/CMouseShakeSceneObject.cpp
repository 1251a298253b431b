/*
 * Ties the scene object's enabled flag to two registrations: its own listener for the posted shake
 * event, and its detector's mouse-move handler. While the object is enabled, each tick tests the
 * detector, and a shake event it hears calls the script callback with the object's name.
 */
#include "interactive/CMouseShakeSceneObject.h"

#include "script/ScriptCallback.h"

Name CMouseShakeSceneObject::TypeKey()
{
    static const Name s_key("sceneobject/mouseshake");
    return s_key;
}

CMouseShakeSceneObject::CMouseShakeSceneObject() : CActiveSceneObject(TypeKey()), CSystemEventListener(false, 0)
{
    // This applies the starting flag in the same way that OnEnabledChanged applies later changes.
    if (IsEnabled())
        Register();
    m_detector.Enable(IsEnabled());
}

CMouseShakeSceneObject::~CMouseShakeSceneObject() = default;

void CMouseShakeSceneObject::OnUpdate(float dt)
{
    if (IsEnabled())
        m_detector.Update(dt);
}

void CMouseShakeSceneObject::OnSystemEvent(SystemEvent& event)
{
    if (event.type != CMouseShakeDetector::kShakeEventType || m_callback.empty() || GetName().Empty())
        return;
    const std::string function = m_callback; // the function may remove this object
    CallScriptCallback(function, GetName());
}

void CMouseShakeSceneObject::OnEnabledChanged()
{
    if (IsEnabled())
    {
        if (!CSystemEventListener::IsRegistered())
            Register();
    }
    else if (CSystemEventListener::IsRegistered())
        Unregister();
    m_detector.Enable(IsEnabled());
}
