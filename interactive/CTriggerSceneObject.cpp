/*
 * Holds one script function name per pointer event and calls it, with the trigger's name and the
 * event's numbers, when the trigger base reports that event. EventKey maps each Event to its
 * document key by the enum's index, so the table must keep the enum's order. The protected
 * constructor lets derived types add parts to the tree; the public one adds none.
 */
#include "interactive/CTriggerSceneObject.h"

#include "script/ScriptCallback.h"

Name CTriggerSceneObject::TypeKey()
{
    static const Name s_key("sceneobject/active/trigger");
    return s_key;
}

Name CTriggerSceneObject::EventKey(Event callback)
{
    static const Name s_keys[kEventCount] = {Name("onactivate"), Name("onpressed"), Name("onreleased"), Name("onenter"),
                                             Name("onleave")};
    return s_keys[static_cast<size_t>(callback)];
}

CTriggerSceneObject::CTriggerSceneObject() : CTriggerSceneObject(TypeKey(), {})
{
}

CTriggerSceneObject::CTriggerSceneObject(Name type, std::initializer_list<AggregatePart> extraParts)
    : CTriggerSceneObjectBase(type, extraParts)
{
}

CTriggerSceneObject::~CTriggerSceneObject() = default;

template <class... Numbers> void CTriggerSceneObject::RunCallback(Event callback, Numbers... numbers)
{
    // Copies: the function may unregister (and so delete) this trigger.
    const std::string function = GetCallback(callback);
    // The name is copied for the same reason as the function.
    const Name name = GetName();
    CallScriptCallback(function, name, numbers...);
}

void CTriggerSceneObject::OnEnter(int32_t x, int32_t y)
{
    RunCallback(Event::Enter, x, y);
}

void CTriggerSceneObject::OnLeave(int32_t x, int32_t y)
{
    RunCallback(Event::Leave, x, y);
}

void CTriggerSceneObject::OnActivate(int32_t x, int32_t y, int32_t button)
{
    RunCallback(Event::Activate, x, y, button);
}

void CTriggerSceneObject::OnPressed(int32_t x, int32_t y, int32_t button)
{
    RunCallback(Event::Pressed, x, y, button);
}

void CTriggerSceneObject::OnReleased(int32_t x, int32_t y, int32_t button)
{
    RunCallback(Event::Released, x, y, button);
}
