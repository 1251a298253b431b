/*
 * Forwards scene dispatcher events to the global script functions the object stores, one per
 * event. Registering adds the object as a dispatcher listener, and unregistering or destruction
 * removes it. Each handler turns its argument into text (a location name, or an object's or
 * effect's name) and calls Run, which looks up the function by the Event's index and passes the
 * text and any integers. The two hidden-object events first run a global function. The hint event
 * reads an integer back.
 */
#include "interactive/CSceneEventsSceneObject.h"

#include "interactive/EffectNames.h"
#include "interactive/IHiddenObjectGlobalCallbacks.h"
#include "interactive/SceneScriptCalls.h"
#include "scene/CSceneEventDispatcher.h"

namespace
{

// A null object gives the empty text, so the script is still called with a string.
std::string ObjectText(const CSceneObject* object)
{
    return object ? object->GetName().str() : std::string();
}

std::string EffectText(const CEffect* effect)
{
    return GetEffectName(effect).str();
}

} // namespace

Name CSceneEventsSceneObject::TypeKey()
{
    static const Name s_key("sceneobject/events");
    return s_key;
}

// The table's order must match the Event enum, because the enum's value is the index; an Event
// outside the 18 values would read past the table.
Name CSceneEventsSceneObject::EventKey(Event event)
{
    static const Name s_keys[kEventCount] = {Name("location-enter"),
                                             Name("location-leave"),
                                             Name("location-save"),
                                             Name("location-restore"),
                                             Name("location-hidden-complete"),
                                             Name("hidden-collect"),
                                             Name("hidden-click-active"),
                                             Name("object-registered"),
                                             Name("object-unregistered"),
                                             Name("object-enter"),
                                             Name("object-leave"),
                                             Name("object-activate"),
                                             Name("object-keydown"),
                                             Name("object-keyup"),
                                             Name("effect-registered"),
                                             Name("effect-unregistered"),
                                             Name("effect-finished"),
                                             Name("hint-activate")};
    return s_keys[static_cast<size_t>(event)];
}

CSceneEventsSceneObject::CSceneEventsSceneObject() : CSceneObject(TypeKey())
{
}

// The object may still be on the dispatcher's list if it was never unregistered; removal happens
// only when InstancePointer returns a dispatcher.
CSceneEventsSceneObject::~CSceneEventsSceneObject()
{
    if (CSceneEventDispatcher* dispatcher = CSceneEventDispatcher::InstancePointer())
        dispatcher->RemoveListener(this);
}

void CSceneEventsSceneObject::OnRegistered()
{
    CSceneEventDispatcher::Instance()->AddListener(this);
}

void CSceneEventsSceneObject::OnUnregistered()
{
    if (CSceneEventDispatcher* dispatcher = CSceneEventDispatcher::InstancePointer())
        dispatcher->RemoveListener(this);
}

// The function name comes from m_callbacks at the Event's index, and the integers follow the text
// in the call, e.g. ObjectActivate passes (name, x, y, button).
template <class... Numbers> void CSceneEventsSceneObject::Run(Event event, const std::string& text, Numbers... numbers)
{
    const std::string function = GetCallback(event);
    SceneScriptCalls::Call(function, text, numbers...);
}

void CSceneEventsSceneObject::OnLocationEnter(const Name& location)
{
    Run(Event::LocationEnter, location.str());
}

void CSceneEventsSceneObject::OnLocationLeave(const Name& location)
{
    Run(Event::LocationLeave, location.str());
}

void CSceneEventsSceneObject::OnLocationSave(const Name& location)
{
    Run(Event::LocationSave, location.str());
}

void CSceneEventsSceneObject::OnLocationRestore(const Name& location)
{
    Run(Event::LocationRestore, location.str());
}

// The liveness flag is taken and the name turned into text before the global call, because that
// call may destroy this object. The object's own function then runs only if the flag still reports
// it alive, and it uses the local text rather than `name`.
void CSceneEventsSceneObject::RunAfterGlobal(const std::string& global, Event event, const Name& name)
{
    const LivenessFlagPtr alive = GetLivenessFlag();
    const std::string text = name.str();
    SceneScriptCalls::Call(std::string(global), text);
    if (alive->IsAlive())
        Run(event, text);
}

void CSceneEventsSceneObject::OnLocationHiddenComplete(const Name& location)
{
    RunAfterGlobal(IHiddenObjectGlobalCallbacks::CompleteGlobalCallback(), Event::LocationHiddenComplete, location);
}

void CSceneEventsSceneObject::OnHiddenCollect(const Name& name)
{
    RunAfterGlobal(IHiddenObjectGlobalCallbacks::CollectGlobalCallback(), Event::HiddenCollect, name);
}

void CSceneEventsSceneObject::OnHiddenClickActive(const Name& name, int32_t a, int32_t b, int32_t c)
{
    Run(Event::HiddenClickActive, name.str(), a, b, c);
}

void CSceneEventsSceneObject::OnObjectRegistered(CSceneObject* object)
{
    Run(Event::ObjectRegistered, ObjectText(object));
}

void CSceneEventsSceneObject::OnObjectUnregistered(CSceneObject* object)
{
    Run(Event::ObjectUnregistered, ObjectText(object));
}

void CSceneEventsSceneObject::OnObjectEnter(CSceneObject* object, int32_t x, int32_t y)
{
    Run(Event::ObjectEnter, ObjectText(object), x, y);
}

void CSceneEventsSceneObject::OnObjectLeave(CSceneObject* object, int32_t x, int32_t y)
{
    Run(Event::ObjectLeave, ObjectText(object), x, y);
}

void CSceneEventsSceneObject::OnObjectActivate(CSceneObject* object, int32_t x, int32_t y, int32_t button)
{
    Run(Event::ObjectActivate, ObjectText(object), x, y, button);
}

void CSceneEventsSceneObject::OnObjectKeyDown(CSceneObject* object, int32_t a, int32_t b)
{
    Run(Event::ObjectKeyDown, ObjectText(object), a, b);
}

void CSceneEventsSceneObject::OnObjectKeyUp(CSceneObject* object, int32_t a, int32_t b)
{
    Run(Event::ObjectKeyUp, ObjectText(object), a, b);
}

void CSceneEventsSceneObject::OnEffectRegistered(CEffect* effect)
{
    Run(Event::EffectRegistered, EffectText(effect));
}

void CSceneEventsSceneObject::OnEffectUnregistered(CEffect* effect)
{
    Run(Event::EffectUnregistered, EffectText(effect));
}

void CSceneEventsSceneObject::OnEffectFinished(CEffect* effect)
{
    Run(Event::EffectFinished, EffectText(effect));
}

// Unlike Run, this call asks for an integer back. `answer` is written to `result` only when the
// call succeeds and `result` is non-null, so a null pointer drops the answer.
void CSceneEventsSceneObject::OnHintActivate(CSceneObject* object, int32_t* result)
{
    const std::string function = GetCallback(Event::HintActivate);
    int32_t answer = 0;
    // A failing function (logged) leaves the result to the listeners before.
    if (SceneScriptCalls::CallForInteger(function, ObjectText(object), answer) && result)
        *result = answer;
}
