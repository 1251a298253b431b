#include "game/profiles/SaveOutcomeRecorder.h"

#include "core/Log.h"
#include "game/profiles/GameStateHooks.h"
#include "resources/ApplicationInstance.h"

#include <algorithm>
#include <utility>

namespace Game
{

namespace
{
constexpr const char* kChannel = "game.saves";
} // namespace

void SaveOutcomeRecorder::Failed(const std::string& folder, const std::string& file, const std::string& reason)
{
    LogPrint(LOG_WARN, kChannel, "Progress not kept: \"%s\" was not saved (%s)", file.c_str(), reason.c_str());
    // Told already, and nothing was kept since; or refused for the file the player was told could not be read.
    if (!m_armed || std::find(m_toldUnread.begin(), m_toldUnread.end(), file) != m_toldUnread.end())
        return;
    bool (*tell)(const std::string&) = AccessStateHooks().saveNotice.tell;
    NoteTelling(tell && tell(folder), "cannot be kept", folder);
}

void SaveOutcomeRecorder::Succeeded()
{
    m_armed = true;
    m_toldUnread.clear();
    m_toldPlaces.clear();
}

void SaveOutcomeRecorder::NotOnDisk(const std::string& folder, const std::string& file, const std::string& reason)
{
    LogPrint(LOG_WARN, kChannel,
             "Progress kept, not on disk: \"%s\" was replaced, but its folder could not be put on disk (%s)",
             file.c_str(), reason.c_str());
    if (!m_armed)
        return;
    bool (*tell)(const std::string&, const std::string&) = AccessStateHooks().saveNotice.tellNotOnDisk;
    NoteTelling(tell && tell(folder, reason), "is not on disk", folder);
}

void SaveOutcomeRecorder::NoteTelling(bool told, const char* progress, const std::string& folder)
{
    if (!told)
    {
        LogPrint(LOG_WARN, kChannel, "Nothing could tell the player that progress %s in \"%s\"", progress,
                 folder.c_str());
        return;
    }
    LogPrint(LOG_INFO, kChannel, "The player is told that progress %s in \"%s\"", progress, folder.c_str());
    m_armed = false;
}

void SaveOutcomeRecorder::Unreadable(const std::string& folder, const std::string& file, const std::string& cause)
{
    LogPrint(LOG_WARN, kChannel, "\"%s\" could not be read (%s): it is left as it is, and nothing is saved over it",
             file.c_str(), cause.c_str());
    Note({false, folder, cause, {file}});
}

void SaveOutcomeRecorder::UnreadableOptions(const std::string& file, const std::string& cause)
{
    LogPrint(LOG_WARN, kChannel, "\"%s\" could not be read (%s): it is left as it is, and nothing is saved over it",
             file.c_str(), cause.c_str());
    Note({true, file, cause, {file}});
}

void SaveOutcomeRecorder::TakeUpUserSettings()
{
    const LowLevel::ApplicationInstance* application = LowLevel::ApplicationInstance::InstancePointer();
    if (!application || application->GetUserSettings().MayBeReplaced())
        return;
    UnreadableOptions(LowLevel::ApplicationInstance::UserSettingsPath(), application->GetUserSettings().GetCause());
}

void SaveOutcomeRecorder::Note(Untold untold)
{
    const auto same = [&untold](const Untold& other) {
        return other.options == untold.options && other.place == untold.place && other.cause == untold.cause;
    };
    if (std::find_if(m_toldPlaces.begin(), m_toldPlaces.end(), same) != m_toldPlaces.end())
    {
        // Told of the place for that cause since the last save that succeeded (found again when the game is taken up
        // anew, say): nothing to tell, and the file's refused saves have the cause told.
        if (std::find(m_toldUnread.begin(), m_toldUnread.end(), untold.files.front()) == m_toldUnread.end())
            m_toldUnread.push_back(untold.files.front());
        return;
    }
    const auto found = std::find_if(m_untold.begin(), m_untold.end(), same);
    if (found == m_untold.end())
        m_untold.push_back(std::move(untold));
    else if (std::find(found->files.begin(), found->files.end(), untold.files.front()) == found->files.end())
        found->files.push_back(untold.files.front()); // told with the first
    TellUntold();
}

void SaveOutcomeRecorder::TellUntold()
{
    const StateHooks::SaveNotice& hooks = AccessStateHooks().saveNotice;
    while (!m_untold.empty())
    {
        const Untold next = m_untold.front(); // a copy: telling may note another file
        bool (*tell)(const std::string&, const std::string&) =
            next.options ? hooks.tellOptionsUnreadable : hooks.tellUnreadable;
        if (!tell || !tell(next.place, next.cause))
            return; // tried again when the interface can show it
        if (next.options)
            LogPrint(LOG_INFO, kChannel, "The player is told that \"%s\" could not be read", next.place.c_str());
        else
            LogPrint(LOG_INFO, kChannel, "The player is told that a file in \"%s\" could not be read",
                     next.place.c_str());
        // The saves they refuse from now on have the cause just told: they are not told until one succeeded.
        m_toldUnread.insert(m_toldUnread.end(), next.files.begin(), next.files.end());
        m_toldPlaces.push_back({next.options, next.place, next.cause, {}});
        m_untold.erase(m_untold.begin());
    }
}

} // namespace Game
