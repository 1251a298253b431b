/*
 * Forwards hint and hint-bar events to script functions named, one per event, on this scene
 * object. Each handler checks its header, then Run looks up the function for that event and calls
 * it with the dispatcher, prototype and hint name as text. The ready event is called through
 * CallWithoutArguments and is given this object's own name.
 */
#include "game/screens/CHintEventsSceneObject.h"

#include "game/hints/HintSystemEvents.h"
#include "game/screens/HintBarEvents.h"
#include "interactive/SceneScriptCalls.h"

namespace
{
// Each handler names its own Event when it calls Run, so the binding order here does not matter.
SystemEventHandlerEntry<CHintEventsSceneObject> s_onHelperYes(HintEvents::HelperYesEvent::kKey,
                                                              &CHintEventsSceneObject::OnHelperYes);
SystemEventHandlerEntry<CHintEventsSceneObject> s_onHelperNo(HintEvents::HelperNoEvent::kKey,
                                                             &CHintEventsSceneObject::OnHelperNo);
SystemEventHandlerEntry<CHintEventsSceneObject> s_onStarted(HintEvents::HintStartedEvent::kKey,
                                                            &CHintEventsSceneObject::OnHintStarted);
SystemEventHandlerEntry<CHintEventsSceneObject> s_onFinished(HintEvents::HintFinishedEvent::kKey,
                                                             &CHintEventsSceneObject::OnHintFinished);
SystemEventHandlerEntry<CHintEventsSceneObject> s_onReady(HintBarEvents::ReadyEvent::kKey,
                                                          &CHintEventsSceneObject::OnHintbarReady);
} // namespace

Name CHintEventsSceneObject::TypeKey()
{
    // Built once on the first call and returned by value afterwards.
    static const Name s_key("sceneobject/hint/events");
    return s_key;
}

Name CHintEventsSceneObject::EventKey(Event event)
{
    // Indexed by the enum's value, so the array order must follow the Event order, and kEventCount
    // must equal the number of enumerators.
    static const Name s_keys[kEventCount] = {Name("helper-yes"), Name("helper-no"), Name("hint-started"),
                                             Name("hint-finished"), Name("hintbar-ready")};
    return s_keys[static_cast<size_t>(event)];
}

CHintEventsSceneObject::CHintEventsSceneObject()
    : CSceneObject(TypeKey()), CGenericSystemEventListenerHandler<CHintEventsSceneObject>(true, 0)
{
}

CHintEventsSceneObject::~CHintEventsSceneObject()
{
    Unregister();
}

void CHintEventsSceneObject::Run(Event event, const Name& dispatcher, const Name& prototype, const Name& name)
{
    const std::string function = GetCallback(event); // the function may remove this object
    // An empty or unknown function name is left to SceneScriptCalls to handle.
    SceneScriptCalls::Call(function, dispatcher.str(), prototype.str(), name.str());
}

bool CHintEventsSceneObject::OnHelperYes(HintEvents::HintEvent* event, DummyEvent*)
{
    if (event)
        Run(Event::HelperYes, event->dispatcher, event->prototype, event->name);
    return false;
}

bool CHintEventsSceneObject::OnHelperNo(HintEvents::HintEvent* event, DummyEvent*)
{
    if (event)
        Run(Event::HelperNo, event->dispatcher, event->prototype, event->name);
    return false;
}

bool CHintEventsSceneObject::OnHintStarted(CHintPtr* hint, DummyEvent*)
{
    // Both the pointer and the hint it holds must be non-null; otherwise the event passes without
    // a call.
    if (hint && *hint)
        Run(Event::HintStarted, (*hint)->GetDispatcher(), (*hint)->GetPrototype(), (*hint)->GetName());
    return false;
}

bool CHintEventsSceneObject::OnHintFinished(CHintPtr* hint, DummyEvent*)
{
    if (hint && *hint)
        Run(Event::HintFinished, (*hint)->GetDispatcher(), (*hint)->GetPrototype(), (*hint)->GetName());
    return false;
}

bool CHintEventsSceneObject::OnHintbarReady(DummyEvent*, DummyEvent*)
{
    // Copied as in Run, because the called function may remove this object.
    const std::string function = GetCallback(Event::HintbarReady);
    SceneScriptCalls::CallWithoutArguments(function, GetName().str());
    return false;
}
