/*
 * A scene object that passes hint events on to script callbacks. Static handler entries tie the
 * two helper-answer event keys and the hint-bar ready key to member handlers. Each handler picks
 * its Event value, fetches the callback name for it and calls that function through
 * SceneScriptCalls, with the event's fields as strings. The destructor calls Unregister before the
 * object goes.
 */
#include "game/ui/CHintEventsSceneObject.h"

#include "game/ui/HintBarEvents.h"
#include "interactive/SceneScriptCalls.h"

namespace
{
// The helper's answers; nothing in the game posts them yet.
using HelperYesEvent = CGenericCustomEventContainer<HintEvents::kCategory, 27, HintEvents::HintEvent, DummyEvent, 1, 0>;
using HelperNoEvent = CGenericCustomEventContainer<HintEvents::kCategory, 28, HintEvents::HintEvent, DummyEvent, 1, 0>;

// The entries are file-level statics, so they exist before any object of the class is made.
SystemEventHandlerEntry<CHintEventsSceneObject> s_onHelperYes(HelperYesEvent::kKey,
                                                              &CHintEventsSceneObject::OnHelperYes);
SystemEventHandlerEntry<CHintEventsSceneObject> s_onHelperNo(HelperNoEvent::kKey, &CHintEventsSceneObject::OnHelperNo);
SystemEventHandlerEntry<CHintEventsSceneObject> s_onReady(HintBarEvents::ReadyEvent::kKey,
                                                          &CHintEventsSceneObject::OnHintbarReady);
} // namespace

Name CHintEventsSceneObject::TypeKey()
{
    static const Name s_key("sceneobject/hint/events");
    return s_key;
}

Name CHintEventsSceneObject::EventKey(Event event)
{
    // The array follows the order of the Event enumeration, because EventKey uses the event's
    // value as the index.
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
    SceneScriptCalls::Call(function, dispatcher.str(), prototype.str(), name.str());
}

bool CHintEventsSceneObject::OnHelperYes(HintEvents::HintEvent* event, DummyEvent*)
{
    // A null payload is skipped without calling the script; the event's first, hint and parameter
    // fields become the dispatcher, prototype and name.
    if (event)
        Run(Event::HelperYes, event->first, event->hint, event->parameter);
    // Every handler in this file returns false.
    return false;
}

bool CHintEventsSceneObject::OnHelperNo(HintEvents::HintEvent* event, DummyEvent*)
{
    if (event)
        Run(Event::HelperNo, event->first, event->hint, event->parameter);
    return false;
}

bool CHintEventsSceneObject::OnHintbarReady(DummyEvent*, DummyEvent*)
{
    const std::string function = GetCallback(Event::HintbarReady);
    // The ready event carries no payload, so only this object's name goes with the call.
    SceneScriptCalls::CallWithoutArguments(function, GetName().str());
    return false;
}
