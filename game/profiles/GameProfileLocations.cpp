#include "game/profiles/GameProfile.h"

#include "core/Log.h"
#include "game/locations/CLocationController.h"
#include "game/locations/CLocationManager.h"
#include "game/locations/LocationParams.h"
#include "game/locations/LocationPersistenceContext.h"
#include "game/profiles/SaveOutcomeRecorder.h"
#include "game/profiles/UserProfilesProfile.h"
#include "game/profiles/UserProfilesProfileManager.h"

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

ProfileScenes* Profile::GetScenes()
{
    const UserProfiles::ProfilePtr& profile = UserProfiles::ProfileManager::Instance()->GetActiveProfile();
    if (!profile || !m_persistenceEnabled)
        return nullptr;
    // A profile made active before the game profile listened (or taken up anew) has its scenes taken up now.
    if (m_scenes.GetFolder() != profile->GetFolder())
        m_scenes.Recover(*profile);
    return &m_scenes;
}

bool Profile::SaveProfile()
{
    UserProfiles::ProfileManager* manager = UserProfiles::ProfileManager::Instance();
    const UserProfiles::ProfilePtr profile = manager->GetActiveProfile();
    ProfileScenes* scenes = GetScenes();
    if (!profile || !scenes || !IsSavingAllowed())
        return false;
    // The document commits only scenes on disk: while one cannot be written, the document on disk stays as it was,
    // a moment whose scenes are all there.
    // The profile's document tells the player of its own failure; a scene kept back is told here.
    std::string file;
    std::string reason;
    if (!scenes->WriteKept(file, reason))
        SaveOutcomeRecorder::Instance()->Failed(profile->GetFolder(), file, reason);
    else
    {
        scenes->StoreRecord(*profile);
        if (manager->SaveActiveProfile(&reason))
        {
            scenes->OnCommitted();
            return true;
        }
        file = profile->GetDocumentPath();
    }
    LogPrint(LOG_ERROR, kChannel, "The game was not saved: \"%s\": %s; the saved game stays as it was last saved",
             file.c_str(), reason.c_str());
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
    // A saved file the start could not read is told as soon as the interface can show it.
    SaveOutcomeRecorder::Instance()->TellUntold();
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

bool Profile::IsActiveDocumentUnread()
{
    const UserProfiles::ProfilePtr& profile = UserProfiles::ProfileManager::Instance()->GetActiveProfile();
    return profile && !profile->GetDocumentAsRead().MayBeReplaced();
}

void Profile::CanSaveLocationScene(const Name& location, bool& allowed)
{
    // The main menu and the credits are no part of the game the profile keeps: no save point commits their scenes.
    // Nor is a scene written for a profile whose document could not be read: it would be a moment of its own. Without
    // an active profile there is nowhere to save it, and a name that gives no scene file has none (said once, by the
    // stem): none of these is a save that failed.
    std::string stem;
    if (!IsSavingAllowed() || m_leavingGame || IsMainMenuOrCreditsLocation(location) || IsActiveDocumentUnread() ||
        !UserProfiles::ProfileManager::Instance()->GetActiveProfile() || !GetLocationStem(location, stem))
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
    // Past the last generation the scene is not saved; the next save fails for it.
    const std::string file = scenes->NextSaveFile(stem);
    if (file.empty())
        return;
    context.SetKind(LocationPersistenceContext::File);
    context.AddFile(file);
}

void Profile::GetLocationLoadFile(LocationPersistenceContext& context)
{
    std::string stem;
    // While the profile's document could not be read, the game goes on from its start: the scenes it commits are not
    // of this game.
    if (!m_persistenceEnabled || context.IsValid() || !UserProfiles::ProfileManager::Instance()->GetActiveProfile() ||
        IsActiveDocumentUnread() || !GetLocationStem(context.GetLocation(), stem))
        return;
    ProfileScenes* scenes = GetScenes();
    if (!scenes)
        return;
    const ProfileScenes::Source source = scenes->TakeLoadSource(stem);
    if (!source.file.empty())
    {
        context.SetKind(LocationPersistenceContext::File);
        context.AddFile(source.file);
        context.SetDocument(source.document); // as read already, when it was
    }
    else if (source.document)
    {
        context.SetKind(LocationPersistenceContext::Memory);
        context.SetDocument(source.document);
    }
}

void Profile::CanEnterLocation(const Name& location, bool& allowed)
{
    // The location's saved scene is read before it is entered: one that cannot be read now would show as the stock
    // scene, and nothing played there could be kept. The player stays where they are, told, and may try again.
    std::string stem;
    if (!allowed || !m_persistenceEnabled || IsMainMenuOrCreditsLocation(location) ||
        !UserProfiles::ProfileManager::Instance()->GetActiveProfile() || IsActiveDocumentUnread() ||
        !GetLocationStem(location, stem))
        return;
    ProfileScenes* scenes = GetScenes();
    std::string file;
    std::string cause;
    if (!scenes || scenes->ReadAhead(stem, file, cause))
        return;
    allowed = false;
    LogPrint(LOG_WARN, kChannel, "Location \"%s\" is not entered: its saved scene \"%s\" could not be read (%s)",
             location.c_str(), file.c_str(), cause.c_str());
    SaveOutcomeRecorder::Instance()->Unreadable(scenes->GetFolder(), file, cause);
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

void Profile::OnLocationSceneUnread(const LocationPersistenceContext& context, const std::string& file,
                                    const std::string& cause)
{
    std::string stem;
    ProfileScenes* scenes = GetScenes();
    if (context.GetKind() != LocationPersistenceContext::File || !scenes ||
        !ProfileScenes::StemOf(context.GetLocation().str(), stem) || file.rfind(scenes->GetFolder(), 0) != 0)
        return;
    // Told once for the file, however often its location is entered meanwhile.
    if (scenes->HoldUnread(file, cause))
        SaveOutcomeRecorder::Instance()->Unreadable(scenes->GetFolder(), file, cause);
}

} // namespace Game
