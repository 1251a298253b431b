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

void SaveOutcomeRecorder::Unreadable(const std::string& folder, const std::string& file, const std::string& cause)
{
    LogPrint(LOG_WARN, kChannel, "\"%s\" could not be read (%s): it is left as it is, and nothing is saved over it",
             file.c_str(), cause.c_str());
    m_untoldFolder = folder;
    m_untoldCause = cause;
    TellUntold();
}

void SaveOutcomeRecorder::TellUntold()
{
    if (m_untoldFolder.empty())
        return;
    bool (*tell)(const std::string&, const std::string&) = AccessStateHooks().saveNotice.tellUnreadable;
    if (!tell || !tell(m_untoldFolder, m_untoldCause))
        return; // tried again when the interface can show it
    LogPrint(LOG_INFO, kChannel, "The player is told that a file in \"%s\" could not be read", m_untoldFolder.c_str());
    m_untoldFolder.clear();
    m_untoldCause.clear();
    // The saves it refuses from now on are of the same cause: they are not told again until one succeeded.
    m_armed = false;
}

} // namespace Game
