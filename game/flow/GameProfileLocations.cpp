#include "game/flow/GameProfile.h"

#include "core/Log.h"
#include "game/flow/UnicodeSimpleCase.h"
#include "game/flow/UserProfilesProfile.h"
#include "game/flow/UserProfilesProfileManager.h"
#include "text/TextEncoding.h"

namespace Game
{

namespace
{
constexpr const char* kChannel = "game";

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
}

void Profile::DetachFromLocationManager()
{
}

void Profile::SetStartLocation(Name)
{
}

void Profile::DeactivateGameLocation()
{
}

void Profile::OnLocationActivating(const Name&)
{
}

void Profile::OnLocationDeactivated(const Name&)
{
    m_leavingGame = false;
}

void Profile::GetLocationSaveFile(LocationPersistenceContext&)
{
}

void Profile::GetLocationLoadFile(LocationPersistenceContext&)
{
}

} // namespace Game
