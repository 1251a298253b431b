#pragma once

#include "core/Singleton.h"
#include "resources/UserFolderDocument.h"

#include <string>

class TiXmlDocument;

namespace LowLevel
{

// The configuration step of the engine's start: brings the logger, data path, settings manager and
// application definition into existence, reads "application.xml", "logconfig.xml" and "settings.xml"
// from the system-files storage (and the user's "settings.xml"), and at shut-down saves the "app"
// settings to the user folder and destroys those singletons again. Every problem goes to "init.log".
class ApplicationInstance : public Singleton<ApplicationInstance, SingletonBehavior::SelfDestroy>
{
  public:
    void Initialize() override
    {
        Init();
    }
    /// Creates the logger, the data path, the settings manager and the application definition.
    void Init();
    /// Reads the definition, creates the data source, configures the log and loads the settings.
    void Configure();
    /// The storage's "settings.xml" then the user's; false (and a line in "init.log") when neither was read. A user
    /// file that does not load is kept aside; one whose bytes could not be read (GetUserSettings) stays as it is, and
    /// no save of this run writes over it.
    bool LoadSettings();
    /// Writes the "app" domain to "settings.xml" in the user folder; true when the new file is in place. `failure`,
    /// when given, gets this save's own reason: why it failed, or with true why the folder could not be put on disk
    /// after (empty when it was).
    bool SaveSettings(std::string* failure = nullptr);
    /// The user's "settings.xml" as the last LoadSettings found it.
    const UserFolderDocument::AsRead& GetUserSettings() const
    {
        return m_userSettings;
    }
    /// Where SaveSettings writes: "settings.xml" in the user folder.
    static std::string UserSettingsPath();
    /// Saves the settings, then deletes the definition, the settings manager, the data source and the logger.
    void Shutdown();

  private:
    UserFolderDocument::AsRead m_userSettings;
};

} // namespace LowLevel

/// Fills `document` (emptied first) from a file of the system-files storage; false with a line in "init.log".
bool LoadSystemDocument(TiXmlDocument& document, const std::string& fileName);
