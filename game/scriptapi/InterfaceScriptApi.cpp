// The interface functions: panels by number ("AttachInterface" and the others, the class "interface"), the
// end-game guard and the modal state ("UI"), cutscene dialogues, the mini-game panel's description, the smartphone
// and the hint bar's caption.
#include "game/dialogues/CCutsceneDialogsStorage.h"
#include "game/dialogues/CSmartphoneModel.h"
#include "game/interface/uiController.h"
#include "game/interface/uiEndGameHelper.h"
#include "game/interface/uiManager.h"
#include "game/screens/HintBarEvents.h"
#include "game/screens/uiGameScreenPanels.h"
#include "game/scriptapi/GameScriptModules.h"
#include "game/scriptapi/ScriptArguments.h"
#include "gui/xguiWindowManager.h"
#include "script/LuaBindingSupport.h"

#include <cstdint>
#include <string>

namespace LuaUI
{
/// Holder of the constant class "interface"; never made.
struct Dummy
{
};
} // namespace LuaUI

namespace
{

using ScriptArguments::OptionalText;

constexpr int32_t kCutsceneDialogInterface = 5;

/// Queues the request for the panel of the number; an unknown number names no panel and queues nothing.
template <void (uiController::*Request)(Name)> bool RequestInterface(int32_t index)
{
    const Name id = GetInterfaceId(index);
    uiController* controller = uiController::InstancePointer();
    if (controller && !id.Empty())
        (controller->*Request)(id);
    return true;
}

void ShowCredits()
{
}

bool IsModal()
{
    const xguiWindowManager* windows = xguiWindowManager::Current();
    return windows && !windows->GetModalStack().empty();
}

void DenyEndGame()
{
    uiEndGameHelper::Instance()->DenyEndGame();
}

void AllowEndGame()
{
    uiEndGameHelper::Instance()->AllowEndGame();
}

/// A nil name counts as the empty one: a dialogue so named does not exist, so the request is refused, while a
/// dialogue without a callback plays and calls nothing at its end.
void StartCutsceneDialog(const luabind::object& dialog, const luabind::object& callback)
{
    const std::string dialogName = OptionalText(dialog, 1, "Start");
    const std::string callbackName = OptionalText(callback, 2, "Start");
    if (dialogName.empty())
        return;
    if (CutsceneDialogSharedData::Instance()->Start(dialogName, callbackName))
        RequestInterface<&uiController::ActivateInterface>(kCutsceneDialogInterface);
}

/// The mini-game panel shows the string table's text of the key; false for nil or without the panel.
bool SetMinigameDescription(const luabind::object& key)
{
    const std::string text = OptionalText(key, 1, "SetDescription");
    if (luabind::type(key) == LUA_TNIL)
        return false;
    const uiManager* interfaces = uiManager::InstancePointer();
    auto* panel = interfaces ? dynamic_cast<uiMinigame*>(interfaces->GetMinigamePanel()) : nullptr;
    if (!panel)
        return false;
    panel->SetDescription(text.c_str());
    return true;
}

void CompleteTask(const luabind::object& task)
{
    CSmartphoneModel::Instance()->CompleteTask(OptionalText(task, 1, "CompleteTask"));
}

void AddTaskNote(const luabind::object& task)
{
    CSmartphoneModel::Instance()->AddTaskNote(OptionalText(task, 1, "AddTaskNote"));
}

/// A nil callback makes the call or message arrive without one.
void IncomingCall(const luabind::object& callback)
{
    CSmartphoneModel::Instance()->SetIncoming(CSmartphoneModel::IncomingCall,
                                              OptionalText(callback, 1, "IncomingCall"));
}

void IncomingSms(const luabind::object& callback)
{
    CSmartphoneModel::Instance()->SetIncoming(CSmartphoneModel::IncomingSms, OptionalText(callback, 1, "IncomingSMS"));
}

void SwitchToHintCaption()
{
    PostHintBarButtonState(HintCaption);
}

} // namespace

namespace GameScriptModules
{

void RegisterInterfaceScriptApi(lua_State* state)
{
    using luabind::def;
    using luabind::value;
    luabind::module(
        state)[def("AttachInterface", &RequestInterface<&uiController::AttachInterface>),
               def("DetachInterface", &RequestInterface<&uiController::DetachInterface>),
               def("ActivateInterface", &RequestInterface<&uiController::ActivateInterface>),
               def("DeactivateInterface", &RequestInterface<&uiController::DeactivateInterface>),
               def("ShowCredits", &ShowCredits),
               luabind::class_<LuaUI::Dummy>("interface")
                   .enum_("constants")[value("menupanelhintbar", 0), value("inventory", 2), value("hiddenobjects", 3),
                                       value("minigame", 6), value("smartphone", 7), value("smartphoneTasksImages", 9),
                                       value("mainMenuLogos", 10)]];
    luabind::module(
        state, "UI")[def("IsModal", &IsModal), def("DenyEndGame", &DenyEndGame), def("AllowEndGame", &AllowEndGame)];
    luabind::module(state, "CutsceneDialog")[def("Start", &StartCutsceneDialog)];
    luabind::module(state, "MinigamePanel")[def("SetDescription", &SetMinigameDescription)];
    luabind::module(state, "Smartphone")[def("CompleteTask", &CompleteTask), def("AddTaskNote", &AddTaskNote),
                                         def("IncomingCall", &IncomingCall), def("IncomingSMS", &IncomingSms)];
    luabind::module(state, "Hintbar")[def("SwitchToHintCaption", &SwitchToHintCaption)];
    LuaBinding::RemoveConstructors(state, typeid(LuaUI::Dummy));
}

} // namespace GameScriptModules
