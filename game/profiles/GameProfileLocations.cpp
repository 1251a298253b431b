#include "game/profiles/GameProfile.h"

#include "core/Log.h"
#include "game/locations/CLocationController.h"
#include "game/locations/CLocationManager.h"
#include "game/locations/LocationParams.h"
#include "game/locations/LocationPersistenceContext.h"
#include "game/profiles/SaveOutcomeRecorder.h"
#include "game/profiles/UnicodeSimpleCase.h"
#include "game/profiles/UserProfilesProfile.h"
#include "game/profiles/UserProfilesProfileManager.h"
#include "resources/DocumentIO.h"
#include "resources/FileSystem.h"
#include "text/TextEncoding.h"

namespace Game
{

namespace
{
constexpr const char* kChannel = "game";

// The folder of a saved scene's file, ending in "/" as a profile's folder does.
std::string FolderOf(const std::string& file)
{
    return FileSystem::ParentPath(file) + "/";
}

// One name of a file in a folder: a separator, "." or ".." would place the scene elsewhere.
bool IsPlainFileName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos;
}
} // namespace

bool Profile::GetLocationFile(Name location, std::string& path) const
{
    const UserProfiles::ProfilePtr& profile = UserProfiles::ProfileManager::Instance()->GetActiveProfile();
    if (!profile || location.Empty())
        return false;
    const std::string name = location.str();
    std::u16string wide;
    TextEncoding::AppendUtf8(name.data(), name.size(), wide);
    std::string back;
    TextEncoding::AppendUtf16AsUtf8(wide, back);
    std::string lower;
    TextEncoding::AppendUtf16AsUtf8(UnicodeSimpleCase::ToLower(wide), lower);
    // Text that is not UTF-8 has no lower case of its own; the profile's own document lies in the same folder.
    if (back != name || !IsPlainFileName(lower) || lower == "profile")
    {
        LogPrint(LOG_WARN, kChannel, "No scene file for location \"%s\": not a plain file name", name.c_str());
        return false;
    }
    path = profile->GetFolder() + lower + ".xml";
    return true;
}

void Profile::AttachToLocationManager()
{
    CLocationManager::Instance()->AddListener(this);
}

void Profile::DetachFromLocationManager()
{
    if (CLocationManager* manager = CLocationManager::InstancePointer())
        manager->RemoveListener(this);
}

void Profile::SetStartLocation(Name location)
{
    CLocationController::Instance()->SetStartLocation(location);
}

void Profile::DeactivateGameLocation()
{
    CLocationController* controller = CLocationController::InstancePointer();
    if (!controller)
        return;
    const Name current = controller->GetCurrentLocationName();
    if (!current.Empty() && !IsMainMenuOrCreditsLocation(current))
        controller->DeactivateLocation(Name());
}

bool Profile::SaveLeftGame()
{
    if (!m_gameLocationLeft)
        return false;
    m_gameLocationLeft = false;
    if (!IsSavingAllowed())
        return false;
    StoreGameState();
    UserProfiles::ProfileManager::Instance()->SaveActiveProfile();
    return true;
}

void Profile::OnLocationActivating(const Name& location)
{
    if (IsMainMenuOrCreditsLocation(location))
    {
        // The game location left for a menu is saved as the end of the game saves it: what happened there since
        // its entry would be lost otherwise.
        SaveLeftGame();
        return;
    }
    m_gameLocationLeft = false;
    m_location = location;
    m_continue = true;
    StoreGameState();
    if (IsSavingAllowed())
        UserProfiles::ProfileManager::Instance()->SaveActiveProfile();
}

void Profile::OnLocationDeactivated(const Name& location)
{
    if (!location.Empty() && !IsMainMenuOrCreditsLocation(location) && !m_leavingGame)
        m_gameLocationLeft = true;
    m_leavingGame = false;
}

void Profile::CanSaveLocationScene(const Name&, bool& allowed)
{
    if (!IsSavingAllowed() || m_leavingGame)
        allowed = false;
}

void Profile::GetLocationSaveFile(LocationPersistenceContext& context)
{
    std::string path;
    if (!IsSavingAllowed() || m_leavingGame || context.IsValid() || !GetLocationFile(context.GetLocation(), path))
        return;
    // Anything but a file in its place (a folder) keeps the scene from being saved there.
    if (FileSystem::Exists(path) && !FileSystem::IsFile(path))
    {
        SaveOutcomeRecorder::Instance()->Failed(FolderOf(path), path, "not a file");
        return;
    }
    context.SetKind(LocationPersistenceContext::File);
    context.AddFile(path);
}

void Profile::OnLocationSceneSaved(const Name&, const std::string& file, bool saved)
{
    SaveOutcomeRecorder* recorder = SaveOutcomeRecorder::Instance();
    if (saved)
        recorder->Succeeded();
    else
        recorder->Failed(FolderOf(file), file, GetLastSaveFailure().empty() ? "not written" : GetLastSaveFailure());
}

void Profile::GetLocationLoadFile(LocationPersistenceContext& context)
{
    std::string path;
    if (!m_persistenceEnabled || context.IsValid() || !GetLocationFile(context.GetLocation(), path))
        return;
    if (!FileSystem::IsFile(path))
        return;
    context.SetKind(LocationPersistenceContext::File);
    context.AddFile(path);
}

} // namespace Game
