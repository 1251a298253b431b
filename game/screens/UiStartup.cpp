/*
 * Thin adapters from the game flow's hooks to the interface singletons: cursor registration, the
 * interface manager's lifetime, storage hand-overs, the smartphone's save state and the save
 * notices. Creators go through Instance, which makes the object when it is missing. Clear and the
 * notices go through InstancePointer and do nothing without an object.
 */
#include "game/screens/UiStartup.h"

#include "game/dialogues/CCutsceneDialogsStorage.h"
#include "game/dialogues/CSmartphoneModel.h"
#include "game/interface/uiArrowCursor.h"
#include "game/interface/uiClockCursor.h"
#include "game/interface/uiManager.h"
#include "game/screens/uiSaveNotice.h"
#include "gui/xguiCursorFactory.h"

namespace UI
{
void RegisterCursorTypes()
{
    xguiCursorFactory* factory = xguiCursorFactory::Instance();
    // Each creator makes a fresh cursor on every call, passing on the name it was asked for.
    factory->RegisterCreator(Name("arrow"), [](Name name) -> xguiCursor* { return new uiArrowCursor(name); });
    factory->RegisterCreator(Name("clock"), [](Name name) -> xguiCursor* { return new uiClockCursor(name); });
}

void CreateInterfaceManager()
{
    // Called only for its side effect of making the manager; the returned instance isn't kept.
    uiManager::Instance();
}

void DestroyInterfaceManager()
{
    uiManager::DestroyInstance();
}

// Each reader logs its own faults on its channel; the game goes on with what was read.
void LoadCutsceneDialogs(const TiXmlElement* root)
{
    CCutsceneDialogsStorage::Instance()->Load(root);
}

void LoadSmartphoneStorage(const TiXmlElement* root)
{
    CSmartphoneModel::Instance()->LoadStorage(root);
}

void SaveSmartphone()
{
    CSmartphoneModel::Instance()->Save();
}

void LoadSmartphone()
{
    CSmartphoneModel::Instance()->Load();
}

void ClearSmartphone()
{
    // InstancePointer rather than Instance, so no model is made just to be emptied.
    if (CSmartphoneModel* model = CSmartphoneModel::InstancePointer())
        model->Clear();
}

bool TellProgressNotKept(const std::string& folder)
{
    uiSaveNotice* notice = uiSaveNotice::InstancePointer();
    // The notice's result is passed on; with no notice the result is false and nothing is shown.
    return notice && notice->Show(folder);
}

bool TellSavedFileNotRead(const std::string& folder, const std::string& cause)
{
    uiSaveNotice* notice = uiSaveNotice::InstancePointer();
    return notice && notice->Show(folder, cause);
}

bool TellOptionsNotRead(const std::string& file, const std::string& cause)
{
    uiSaveNotice* notice = uiSaveNotice::InstancePointer();
    return notice && notice->ShowOptionsNotRead(file, cause);
}

bool TellProgressNotOnDisk(const std::string& folder, const std::string& cause)
{
    uiSaveNotice* notice = uiSaveNotice::InstancePointer();
    return notice && notice->ShowNotOnDisk(folder, cause);
}

bool TellNewGameNotBegun(const std::string& folder, const std::string& cause)
{
    uiSaveNotice* notice = uiSaveNotice::InstancePointer();
    return notice && notice->ShowNotReset(folder, cause);
}

bool TellNewGameNotBegunUnread(const std::string& folder, const std::string& cause)
{
    uiSaveNotice* notice = uiSaveNotice::InstancePointer();
    // The same notice as TellNewGameNotBegun, with the last argument set to true.
    return notice && notice->ShowNotReset(folder, cause, true);
}
} // namespace UI
