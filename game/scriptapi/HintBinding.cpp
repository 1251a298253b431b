// The table Hint: requests to show, hide and terminate hints by name, posted as events of category 24 that the hint
// system handles on a later pump. Every function has a string form (nil and "" give the empty name) and a Name form;
// one call takes names of one kind only.
#include "game/hints/HintDesc.h"
#include "game/hints/HintSystemEvents.h"
#include "game/scriptapi/HintScriptApi.h"
#include "game/scriptapi/NameForms.h"
#include "interactive/HintEvents.h"
#include "script/LuaBindingSupport.h"

namespace LuaHint
{

/// The holder type of the constant class HintAction.
struct ActionDummy
{
};

} // namespace LuaHint

namespace
{

using HintEvents::HintEvent;

HintEvent Request(Name dispatcher, Name prototype, Name name)
{
    HintEvent event;
    event.dispatcher = dispatcher;
    event.prototype = prototype;
    event.name = name;
    return event;
}

/// A hint named after its prototype unless it is given a name.
template <class N> void Show(N dispatcher, N prototype)
{
    HintEvents::PostShowHintEvent(Request(Name(dispatcher), Name(prototype), Name(prototype)));
}
template <class N> void ShowNamed(N dispatcher, N prototype, N name)
{
    HintEvents::PostShowHintEvent(Request(Name(dispatcher), Name(prototype), Name(name)));
}
/// The prototype's own dispatcher takes the hint.
template <class N> void ShowEx(N prototype)
{
    HintEvents::PostShowHintEvent(Request(Name(), Name(prototype), Name(prototype)));
}
template <class N> void ShowExNamed(N prototype, N name)
{
    HintEvents::PostShowHintEvent(Request(Name(), Name(prototype), Name(name)));
}
template <class N> void Hide(N dispatcher)
{
    HintEvents::PostHideHintEvent(Request(Name(dispatcher), Name(), Name()));
}
template <class N> void HideNamed(N dispatcher, N name)
{
    HintEvents::PostHideHintEvent(Request(Name(dispatcher), Name(), Name(name)));
}
template <class N> void Terminate(N dispatcher)
{
    HintEvents::PostTerminateHintEvent(Request(Name(dispatcher), Name(), Name()));
}
template <class N> void TerminateNamed(N dispatcher, N name)
{
    HintEvents::PostTerminateHintEvent(Request(Name(dispatcher), Name(), Name(name)));
}

constexpr int ActionValue(Hint::Action action)
{
    return static_cast<int>(action);
}

} // namespace

void RegisterHintEventScriptApi(lua_State* state)
{
    luabind::module(
        state,
        "Hint")[BRINDLEMOOR_NAME_FORMS("Show", Show), BRINDLEMOOR_NAME_FORMS("Show", ShowNamed),
                BRINDLEMOOR_NAME_FORMS("ShowEx", ShowEx), BRINDLEMOOR_NAME_FORMS("ShowEx", ShowExNamed),
                BRINDLEMOOR_NAME_FORMS("Hide", Hide), BRINDLEMOOR_NAME_FORMS("Hide", HideNamed),
                BRINDLEMOOR_NAME_FORMS("Terminate", Terminate), BRINDLEMOOR_NAME_FORMS("Terminate", TerminateNamed)];
    luabind::module(
        state)[luabind::class_<LuaHint::ActionDummy>("HintAction")
                   .enum_("constants")[luabind::value("DEFAULT", ActionValue(Hint::Action::Default)),
                                       luabind::value("NONE", ActionValue(Hint::Action::None)),
                                       luabind::value("SCENE_DEFAULT", ActionValue(Hint::Action::SceneDefault)),
                                       luabind::value("CUSTOM", ActionValue(Hint::Action::Custom))]];
    LuaBinding::RemoveConstructors(state, typeid(LuaHint::ActionDummy));
}
