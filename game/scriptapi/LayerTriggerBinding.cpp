// The script classes of the layer and of the clickable scene objects: LayerSceneObject, TriggerSceneObject,
// HintingTriggerSceneObject, SpriteTriggerSceneObject and MouseShakeSceneObject. A trigger's five callback
// properties name the global script functions it calls on pointer events: reading gives "" for none, writing nil or
// "" clears one; the name is not checked against the script's functions. Index: layer, callbacks, sprite trigger,
// registrations.
#include "game/scriptapi/SceneBinding.h"
#include "interactive/CHintingTriggerSceneObject.h"
#include "interactive/CMouseShakeSceneObject.h"
#include "interactive/CSpriteTriggerSceneObject.h"
#include "interactive/CTriggerSceneObject.h"
#include "scene/CLayerSceneObject.h"

#include <string>

namespace
{

using LuaBinding::ObjectRef;
using Event = CTriggerSceneObject::Event;

// ---------------------------------------------------------------------------------------------------------------
// Layer: "enabled" and "active" are one flag; setting the flag it has passes nothing on to the children.

bool IsLayerEnabled(const CLayerSceneObject& layer)
{
    return layer.IsEnabled();
}

void SetLayerEnabled(CLayerSceneObject& layer, bool on)
{
    layer.SetEnabled(on);
}

// ---------------------------------------------------------------------------------------------------------------
// Callbacks of both trigger classes (the sprite trigger keeps its own five, as every trigger object does).

// Each class binds them on its own type: the script classes do not derive one another.
template <class Trigger, Event E> std::string CallbackOf(const Trigger* trigger)
{
    return trigger ? trigger->GetCallback(E) : std::string();
}

template <class Trigger, Event E> void SetCallback(Trigger* trigger, const char* function)
{
    if (trigger)
        trigger->SetCallback(E, function ? function : "");
}

template <class Trigger, class Class> Class& WithCallbacks(Class& binding)
{
    binding.property("onEnter", &CallbackOf<Trigger, Event::Enter>, &SetCallback<Trigger, Event::Enter>)
        .property("onLeave", &CallbackOf<Trigger, Event::Leave>, &SetCallback<Trigger, Event::Leave>)
        .property("onPressed", &CallbackOf<Trigger, Event::Pressed>, &SetCallback<Trigger, Event::Pressed>)
        .property("onReleased", &CallbackOf<Trigger, Event::Released>, &SetCallback<Trigger, Event::Released>)
        .property("onActivate", &CallbackOf<Trigger, Event::Activate>, &SetCallback<Trigger, Event::Activate>);
    return binding;
}

// ---------------------------------------------------------------------------------------------------------------
// Sprite trigger.

ResourceName SpriteOf(CSpriteTriggerSceneObject* trigger)
{
    return trigger ? trigger->GetResource() : ResourceName();
}

/// A new sprite rebuilds the look and the hit area.
void SetSprite(CSpriteTriggerSceneObject* trigger, const ResourceName& name)
{
    if (trigger)
        trigger->SetResource(name);
}

} // namespace

namespace SceneBinding
{

void RegisterLayerClass(lua_State* state)
{
    luabind::module(state)[luabind::class_<CLayerSceneObject, ObjectRef<CLayerSceneObject>,
                                           luabind::bases<CSceneObject, CDisplayObject>>("LayerSceneObject")
                               .property("enabled", &IsLayerEnabled, &SetLayerEnabled)
                               .property("active", &IsLayerEnabled, &SetLayerEnabled)];
}

void RegisterTriggerClass(lua_State* state)
{
    luabind::class_<CTriggerSceneObject, ObjectRef<CTriggerSceneObject>,
                    luabind::bases<CActiveSceneObject, CAggregateSceneObjectBase>>
        trigger("TriggerSceneObject");
    trigger.def(luabind::constructor<>());
    luabind::module(state)[WithCallbacks<CTriggerSceneObject>(trigger)];
    LuaBinding::GuardConstructors<CTriggerSceneObject>(state);
}

void RegisterHintingTriggerClass(lua_State* state)
{
    luabind::module(state)[luabind::class_<CHintingTriggerSceneObject, ObjectRef<CHintingTriggerSceneObject>,
                                           luabind::bases<CActiveSceneObject, CAggregateSceneObjectBase>>(
                               "HintingTriggerSceneObject")
                               .def(luabind::constructor<>())];
    LuaBinding::GuardConstructors<CHintingTriggerSceneObject>(state);
}

void RegisterSpriteTriggerClass(lua_State* state)
{
    luabind::class_<CSpriteTriggerSceneObject, ObjectRef<CSpriteTriggerSceneObject>,
                    luabind::bases<CActiveSceneObject, CAggregateSceneObjectBase, IRenderableSceneObject>>
        trigger("SpriteTriggerSceneObject");
    trigger.def(luabind::constructor<>())
        .def("GetResource", &SpriteOf)
        .def("SetResource", &SetSprite)
        .property("resource", &SpriteOf, &SetSprite);
    luabind::module(state)[WithCallbacks<CSpriteTriggerSceneObject>(trigger)];
    LuaBinding::GuardConstructors<CSpriteTriggerSceneObject>(state);
}

void RegisterMouseShakeClass(lua_State* state)
{
    luabind::module(state)[luabind::class_<CMouseShakeSceneObject, ObjectRef<CMouseShakeSceneObject>,
                                           luabind::bases<CActiveSceneObject>>("MouseShakeSceneObject")];
}

} // namespace SceneBinding
