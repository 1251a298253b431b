#include "game/profiles/SaveOutcomeRecorder.h"

#include "core/Log.h"
#include "game/profiles/GameStateHooks.h"

namespace Game
{

namespace
{
constexpr const char* kChannel = "game.saves";
} // namespace

void SaveOutcomeRecorder::Failed(const std::string& folder, const std::string& file, const std::string& reason)
{
    LogPrint(LOG_WARN, kChannel, "Progress not kept: \"%s\" was not saved (%s)", file.c_str(), reason.c_str());
    if (!m_armed)
        return; // told already, and nothing was kept since
    bool (*tell)(const std::string&) = AccessStateHooks().saveNotice.tell;
    if (!tell || !tell(folder))
    {
        LogPrint(LOG_WARN, kChannel, "Nothing could tell the player that progress cannot be kept in \"%s\"",
                 folder.c_str());
        return;
    }
    LogPrint(LOG_INFO, kChannel, "The player is told that progress cannot be kept in \"%s\"", folder.c_str());
    m_armed = false;
}

void SaveOutcomeRecorder::Succeeded()
{
    m_armed = true;
}

} // namespace Game
