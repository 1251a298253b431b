#include "game/profiles/GameProfile.h"

#include "core/Log.h"
#include "game/locations/CLocationController.h"
#include "game/locations/CLocationManager.h"
#include "game/locations/LocationParams.h"
#include "game/locations/LocationPersistenceContext.h"
#include "game/profiles/SaveOutcomeRecorder.h"
#include "game/profiles/UserProfilesProfile.h"
#include "game/profiles/UserProfilesProfileManager.h"
#include "resources/DocumentIO.h"
#include "resources/FileSystem.h"

namespace Game
{

namespace
{
constexpr const char* kChannel = "game";
} // namespace

bool Profile::GetLocationStem(Name location, std::string& stem)
{
    if (location.Empty())
        return false;
    if (!ProfileScenes::StemOf(location.str(), stem))
    {
        LogPrint(LOG_WARN, kChannel, "No scene file for location \"%s\": not a plain file name", location.c_str());
        return false;
    }
    return true;
}

bool Profile::GetLocationFile(Name location, std::string& path) const
{
    const UserProfiles::ProfilePtr& profile = UserProfiles::ProfileManager::Instance()->GetActiveProfile();
    std::string stem;
    if (!profile || !GetLocationStem(location, stem))
        return false;
    path = profile->GetFolder() + stem + ".xml";
    return true;
}

ProfileScenes* Profile::GetScenes()
{
    const UserProfiles::ProfilePtr& profile = UserProfiles::ProfileManager::Instance()->GetActiveProfile();
    if (!profile || !m_persistenceEnabled)
        return nullptr;
    // A profile made active before the game profile listened (or taken up anew) has its scenes taken up now.
    if (m_scenes.GetFolder() != profile->GetFolder())
        m_scenes.Recover(profile->GetFolder());
    return &m_scenes;
}

bool Profile::SaveProfile()
{
    UserProfiles::ProfileManager* manager = UserProfiles::ProfileManager::Instance();
    const UserProfiles::ProfilePtr profile = manager->GetActiveProfile();
    ProfileScenes* scenes = GetScenes();
    if (!profile || !scenes || !IsSavingAllowed())
        return false;
    m_lastSaveFailure = SaveFailure();
    // The document commits only scenes on disk: while one cannot be written, the document on disk stays as it was,
    // a moment whose scenes are all there.
    // The profile's document tells the player of its own failure; a scene kept back is told here.
    std::string file;
    if (!scenes->WriteKept(file))
    {
        const std::string& reason = ::GetLastSaveFailure();
        m_lastSaveFailure = {profile->GetFolder(), file, reason.empty() ? "the scene could not be written" : reason};
        SaveOutcomeRecorder::Instance()->Failed(m_lastSaveFailure.folder, file, m_lastSaveFailure.reason);
    }
    else
    {
        scenes->StoreRecord();
        if (manager->SaveActiveProfile())
        {
            scenes->OnCommitted();
            return true;
        }
        const std::string& reason = ::GetLastSaveFailure();
        m_lastSaveFailure = {profile->GetFolder(), profile->GetDocumentPath(),
                             reason.empty() ? "the profile could not be written" : reason};
    }
    LogPrint(LOG_ERROR, kChannel, "The game was not saved: \"%s\": %s; the saved game stays as it was last saved",
             m_lastSaveFailure.file.c_str(), m_lastSaveFailure.reason.c_str());
    return false;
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
    return SaveProfile();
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
        SaveProfile();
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
    std::string stem;
    if (!IsSavingAllowed() || m_leavingGame || context.IsValid() ||
        !UserProfiles::ProfileManager::Instance()->GetActiveProfile() || !GetLocationStem(context.GetLocation(), stem))
        return;
    ProfileScenes* scenes = GetScenes();
    if (!scenes)
        return;
    // Anything but a file in its place (a folder) keeps the scene from being saved there.
    const std::string plain = scenes->PlainFile(stem);
    if (FileSystem::Exists(plain) && !FileSystem::IsFile(plain))
    {
        SaveOutcomeRecorder::Instance()->Failed(scenes->GetFolder(), plain, "not a file");
        return;
    }
    context.SetKind(LocationPersistenceContext::File);
    context.AddFile(scenes->NextSaveFile(stem));
}

void Profile::GetLocationLoadFile(LocationPersistenceContext& context)
{
    std::string stem;
    if (!m_persistenceEnabled || context.IsValid() || !UserProfiles::ProfileManager::Instance()->GetActiveProfile() ||
        !GetLocationStem(context.GetLocation(), stem))
        return;
    ProfileScenes* scenes = GetScenes();
    if (!scenes)
        return;
    const ProfileScenes::Source source = scenes->GetLoadSource(stem);
    if (source.document)
    {
        context.SetKind(LocationPersistenceContext::Memory);
        context.SetDocument(source.document);
    }
    else if (!source.file.empty())
    {
        context.SetKind(LocationPersistenceContext::File);
        context.AddFile(source.file);
    }
}

void Profile::OnLocationSceneSaved(const LocationPersistenceContext& context, const TiXmlDocument& document,
                                   bool written)
{
    std::string stem;
    if (context.GetKind() != LocationPersistenceContext::File || context.GetFiles().empty() ||
        !ProfileScenes::StemOf(context.GetLocation().str(), stem))
        return;
    if (ProfileScenes* scenes = GetScenes())
        scenes->OnSaved(stem, context.GetFiles().front(), document, written);
}

} // namespace Game
