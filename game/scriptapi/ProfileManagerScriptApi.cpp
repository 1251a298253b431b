#include "game/scriptapi/ProfileManagerScriptApi.h"

#include "game/profiles/UserProfilesProfile.h"
#include "game/profiles/UserProfilesProfileManager.h"
#include "scene/CTextSceneObject.h"
#include "script/LuaBindingSupport.h"

namespace LuaProfileManager
{

Manager::~Manager()
{
    if (uiProfileController* controller = uiProfileController::InstancePointer())
        controller->RemoveListener(this);
}

void Manager::Invoke()
{
    m_finished = false;
    uiProfileController* controller = uiProfileController::Instance();
    controller->AddListener(this);
    controller->Invoke();
}

void Manager::OnClosed()
{
    m_finished = true;
    if (uiProfileController* controller = uiProfileController::InstancePointer())
        controller->RemoveListener(this);
}

} // namespace LuaProfileManager

namespace
{

void DisplayCurrentProfileName(CTextSceneObject* text)
{
    if (!text)
        return;
    const UserProfiles::ProfilePtr& active = UserProfiles::ProfileManager::Instance()->GetActiveProfile();
    if (active)
        text->GetTextObject().SetWideText(active->GetName(), 0);
    else
        text->GetTextObject().Clear();
}

// Without an active profile nothing would be saved, whether or not profiles exist (the active one deleted with the
// game ended meanwhile, or a list naming an id it does not hold).
bool IsProfileRequired()
{
    return !UserProfiles::ProfileManager::Instance()->GetActiveProfile();
}

bool IsFinished()
{
    return LuaProfileManager::Manager::Instance()->IsFinished();
}

void Invoke()
{
    LuaProfileManager::Manager::Instance()->Invoke();
}

} // namespace

void RegisterProfileManagerScriptApi(lua_State* state)
{
    using luabind::def;
    luabind::module(state, "ProfileManager")[def("DisplayCurrentProfileName", &DisplayCurrentProfileName),
                                             def("IsProfileRequired", &IsProfileRequired), def("Invoke", &Invoke),
                                             def("IsFinished", &IsFinished)];
}
