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

bool Holds(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}
} // namespace

void SaveOutcomeRecorder::Failed(const std::string& folder, const std::string& file, const std::string& reason)
{
    LogPrint(LOG_WARN, kChannel, "Progress not kept: \"%s\" was not saved (%s)", file.c_str(), reason.c_str());
    // Told already, and nothing was kept there since; or refused for the file the player was told could not be read.
    if (Holds(m_toldFailing, folder) || IsToldUnread(file))
        return;
    bool (*tell)(const std::string&) = AccessStateHooks().saveNotice.tell;
    NoteTelling(tell && tell(folder), "cannot be kept", folder);
}

void SaveOutcomeRecorder::Succeeded(const std::string& folder, const std::string& file)
{
    m_toldFailing.erase(std::remove(m_toldFailing.begin(), m_toldFailing.end(), folder), m_toldFailing.end());
    // The options' file is a place of its own; a saved file's place is its folder.
    m_told.erase(std::remove_if(m_told.begin(), m_told.end(),
                                [&](const UnreadPlace& told) { return told.place == (told.options ? file : folder); }),
                 m_told.end());
}

void SaveOutcomeRecorder::Readable(const std::string& file)
{
    // Its refused saves are its own again. The place stays told for its cause until a save into it succeeds: the
    // player heard of it once, and nothing kept there since.
    for (UnreadPlace& told : m_told)
        told.files.erase(std::remove(told.files.begin(), told.files.end(), file), told.files.end());
}

bool SaveOutcomeRecorder::IsToldUnread(const std::string& file) const
{
    return std::any_of(m_told.begin(), m_told.end(),
                       [&file](const UnreadPlace& told) { return Holds(told.files, file); });
}

void SaveOutcomeRecorder::NotOnDisk(const std::string& folder, const std::string& file, const std::string& reason)
{
    LogPrint(LOG_WARN, kChannel,
             "Progress kept, not on disk: \"%s\" was replaced, but its folder could not be put on disk (%s)",
             file.c_str(), reason.c_str());
    if (Holds(m_toldFailing, folder))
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
    m_toldFailing.push_back(folder);
}

void SaveOutcomeRecorder::Unreadable(const std::string& folder, const std::string& file, const std::string& cause)
{
    LogPrint(LOG_WARN, kChannel, "\"%s\" could not be read (%s): it is left as it is, and nothing is saved over it",
             file.c_str(), cause.c_str());
    Note({false, folder, cause, {file}});
}

void SaveOutcomeRecorder::NotReset(const std::string& folder, const std::string& cause, bool unread)
{
    LogPrint(LOG_WARN, kChannel, "No new game: the saved game in \"%s\" could not be %s (%s); it stays", folder.c_str(),
             unread ? "read" : "emptied", cause.c_str());
    // Each answer to the question is the player's: each failure is told.
    const StateHooks::SaveNotice& hooks = AccessStateHooks().saveNotice;
    bool (*tell)(const std::string&, const std::string&) = unread ? hooks.tellNotResetUnread : hooks.tellNotReset;
    if (tell && tell(folder, cause))
        LogPrint(LOG_INFO, kChannel, "The player is told that no new game was begun in \"%s\"", folder.c_str());
    else
        LogPrint(LOG_WARN, kChannel, "Nothing could tell the player that no new game was begun in \"%s\"",
                 folder.c_str());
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

void SaveOutcomeRecorder::Note(UnreadPlace unread)
{
    const auto same = [&unread](const UnreadPlace& other) {
        return other.options == unread.options && other.place == unread.place && other.cause == unread.cause;
    };
    const auto told = std::find_if(m_told.begin(), m_told.end(), same);
    if (told != m_told.end())
    {
        // Told of the place for that cause, and not released since (found again when the game is taken up anew, say):
        // nothing to tell, and the file's refused saves have the cause told.
        if (!Holds(told->files, unread.files.front()))
            told->files.push_back(unread.files.front());
        return;
    }
    const auto found = std::find_if(m_untold.begin(), m_untold.end(), same);
    if (found == m_untold.end())
        m_untold.push_back(std::move(unread));
    else if (!Holds(found->files, unread.files.front()))
        found->files.push_back(unread.files.front()); // told with the first
    TellUntold();
}

void SaveOutcomeRecorder::TellUntold()
{
    const StateHooks::SaveNotice& hooks = AccessStateHooks().saveNotice;
    while (!m_untold.empty())
    {
        const UnreadPlace next = m_untold.front(); // a copy: telling may note another file
        bool (*tell)(const std::string&, const std::string&) =
            next.options ? hooks.tellOptionsUnreadable : hooks.tellUnreadable;
        if (!tell || !tell(next.place, next.cause))
            return; // tried again when the interface can show it
        if (next.options)
            LogPrint(LOG_INFO, kChannel, "The player is told that \"%s\" could not be read", next.place.c_str());
        else
            LogPrint(LOG_INFO, kChannel, "The player is told that a file in \"%s\" could not be read",
                     next.place.c_str());
        // The saves they refuse from now on have the cause just told: they are not told until the place is released.
        m_told.push_back(next);
        m_untold.erase(m_untold.begin());
    }
}

} // namespace Game
