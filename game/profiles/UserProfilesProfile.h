#pragma once

#include "core/SettingsSectionManager.h"
#include "core/SmartBase.h"
#include "game/profiles/Fwd.h"
#include "resources/UserFolderDocument.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace UserProfiles
{

// One player's profile: a fixed id, a folder of its own in the user folder and a name, with the settings
// sections its "profile.xml" holds. Shared by reference count; main thread only.
class Profile : public SmartBase::Simple
{
  public:
    /// `name` is trimmed of white space.
    Profile(unsigned id, const std::string& folder, const std::u16string& name);

    unsigned GetId() const
    {
        return m_id;
    }
    /// The profile's folder, ending in "/".
    const std::string& GetFolder() const
    {
        return m_folder;
    }
    void SetFolder(const std::string& folder)
    {
        m_folder = folder;
    }
    /// The name as the player typed it, trimmed.
    const std::u16string& GetName() const
    {
        return m_name;
    }
    /// The name as UTF-8.
    std::string GetNarrowName() const;
    /// Stores `name` trimmed of white space.
    void SetName(const std::u16string& name);

    /// The settings of domain "user" the profile document holds.
    Settings::SectionManager& GetSettings()
    {
        return m_settings;
    }
    const Settings::SectionManager& GetSettings() const
    {
        return m_settings;
    }
    /// The profile's settings become a copy of the process settings' "user" domain.
    void CopySettingsFromUser();
    /// The process settings' "user" domain becomes a copy of the profile's settings.
    void CopySettingsToUser() const;

    /// "profile.xml" in the profile's folder.
    std::string GetDocumentPath() const;

    /// The record of the saved scenes that go with the profile's document (kept by the game profile, ProfileScenes):
    /// each location's stem with its generation as written. The document holds it in a place of its own, apart from
    /// the settings sections, whose names the game's scripts choose.
    using SceneRecord = std::vector<std::pair<std::string, std::string>>;
    /// The record the document holds or the game stored; null when there is none (none read, or a document saved
    /// before the record had a place of its own).
    const SceneRecord* GetSceneRecord() const
    {
        return m_sceneRecord ? &*m_sceneRecord : nullptr;
    }
    void SetSceneRecord(std::optional<SceneRecord> record)
    {
        m_sceneRecord = std::move(record);
    }
    /// The profile's document as the last load found it. Only a document that was read (WasRead) says which saved
    /// scenes are the profile's; while one could not be read (MayBeReplaced is false), nothing of the profile is saved
    /// over or removed: the document may be whole, and a later start that can read it takes the game up from there.
    const UserFolderDocument::AsRead& GetDocumentAsRead() const
    {
        return m_document;
    }
    void NoteDocumentRead(UserFolderDocument::ReadResult result, const std::string& cause = std::string())
    {
        m_document.Note(result, cause);
    }
    /// Whether the profile's folder was made by this run for a new game and nothing was saved in it yet: it holds
    /// nothing, and nothing of it needs reading (a look that fails there cannot keep the new game's saves out).
    bool IsFolderNew() const
    {
        return m_folderNew;
    }
    void SetFolderNew(bool folderNew)
    {
        m_folderNew = folderNew;
    }

  private:
    unsigned m_id;
    std::string m_folder;
    std::u16string m_name;
    Settings::SectionManager m_settings;
    std::optional<SceneRecord> m_sceneRecord;
    UserFolderDocument::AsRead m_document;
    bool m_folderNew = false;
};

} // namespace UserProfiles
