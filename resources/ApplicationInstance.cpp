/*
 * Runs the engine's configuration and shut-down in a fixed order. Init creates the singletons.
 * Configure reads the application definition before it creates the data source, which needs the
 * long name, then configures the log, then loads the settings. Settings come in two layers: the
 * system-files storage copy, then the user copy read over it. m_userSettings records how the user
 * file read, and SaveSettings refuses to write while that record gives a reason.
 * LoadSystemDocument is the common loader for the storage's documents.
 */
#include "resources/ApplicationInstance.h"

#include "core/CLog.h"
#include "core/CSettingsManager.h"
#include "core/DataPath.h"
#include "core/LowLevelLog.h"
#include "resources/ApplicationDefinition.h"
#include "resources/DataSource.h"
#include "resources/DocumentIO.h"
#include "resources/FileSystem.h"
#include "resources/MoveAside.h"
#include "resources/SettingsDocument.h"
#include "resources/SystemFilesStorage.h"

#include <tinyxml.h>

#include <memory>

namespace
{

constexpr const char* kSettingsFile = "settings.xml";

/// A user file that is there but does not read is kept aside: the shut-down would write the "app" settings over
/// it, and the player's options with it.
void SetAsideUserFile()
{
    const std::string path = LowLevel::ApplicationInstance::UserSettingsPath();
    if (!FileSystem::IsFile(path))
        return; // missing, or nothing a save could write over
    // An empty result means the file could not be moved, and the log says so.
    const std::string aside = FileSystem::MoveAside(path);
    if (aside.empty())
        LowLevel::Log::Write("ApplicationInstance: \"%s\" does not load and cannot be kept aside", path.c_str());
    else
        LowLevel::Log::Write("ApplicationInstance: \"%s\" does not load; kept aside as \"%s\"", path.c_str(),
                             aside.c_str());
}

} // namespace

bool LoadSystemDocument(TiXmlDocument& document, const std::string& fileName)
{
    document.Clear();
    // A name the data path cannot normalise is rejected before the storage is touched.
    const char* normalized = LowLevel::DataPath::NormalizeFilePathStatic(fileName);
    if (!normalized)
    {
        LowLevel::Log::Write("LoadDocument(): invalid file name (\"%s\")", fileName.c_str());
        return false;
    }
    const std::string name = normalized;
    std::unique_ptr<char[]> bytes = SystemFilesStorage::Instance()->LoadFile(name);
    if (!bytes)
    {
        LowLevel::Log::Write("LoadDocument(): failed to load file (\"%s\")", name.c_str());
        return false;
    }
    ParseDocumentText(document, bytes.get());
    bytes.reset();
    if (document.Error())
    {
        LowLevel::Log::Write("LoadDocument(): failed to load document (\"%s\"). Error: '%s' (%d) [%d:%d]", name.c_str(),
                             document.ErrorDesc(), document.ErrorId(), document.ErrorRow() + 1,
                             document.ErrorCol() + 1);
        // Clearing on error means a caller never works on a partly parsed tree.
        document.Clear();
        return false;
    }
    return true;
}

namespace LowLevel
{

void ApplicationInstance::Init()
{
    CLog::Instance();
    DataPath::Instance();
    CSettingsManager::Instance();
    ApplicationDefinition::Instance();
}

void ApplicationInstance::Configure()
{
    TiXmlDocument document;
    // When this load fails the definition is left unread, and the data source still gets whatever
    // long name it currently holds.
    if (LoadSystemDocument(document, "application.xml"))
        ApplicationDefinition::Instance()->Read(document);
    else
        Log::Write("ApplicationInstance: failed to configure application definition");

    // The data source mounts a folder named after the definition's long name, so it comes after it.
    DataSource::Instance()->Init(ApplicationDefinition::Instance()->LongName);

    // The same document object is reused; LoadSystemDocument clears it first, so nothing from
    // "application.xml" carries over.
    if (LoadSystemDocument(document, "logconfig.xml"))
        CLog::Instance()->Configure(document);
    else
        Log::Write("ApplicationInstance: failed to configure log");

    LoadSettings();
}

bool ApplicationInstance::LoadSettings()
{
    CSettingsManager* settings = CSettingsManager::Instance();

    TiXmlDocument document;
    bool systemRead = false;
    // systemRead stays false both when the file does not load and when its settings do not read.
    if (LoadSystemDocument(document, kSettingsFile))
        systemRead = Settings::ReadSettingsUnchecked(*settings, document.RootElement());

    // The user's file goes over the storage's, as one batch.
    settings->BeginUpdate();
    const bool userRead = Settings::ReadFile(kSettingsFile, *settings, &m_userSettings);
    settings->EndUpdate();
    // There are three outcomes. A good read is merged. An unreadable file that may not be replaced
    // stays put and blocks saves. Any other failing file is moved aside so the next save starts a
    // fresh one.
    if (userRead)
        settings->Merge();
    else if (!m_userSettings.MayBeReplaced())
        // Its bytes may be whole: it stays where it is, and this run saves nothing over it.
        Log::Write("ApplicationInstance: \"%s\" %s; it is left as it is and not saved over", UserSettingsPath().c_str(),
                   m_userSettings.WhyNotReplaced().c_str());
    else
        SetAsideUserFile();

    // Either source alone is enough; false only when both failed.
    if (!systemRead && !userRead)
    {
        Log::Write("ApplicationInstance: failed to load settings");
        return false;
    }
    return true;
}

bool ApplicationInstance::SaveSettings(std::string* failure)
{
    // A reason recorded at load time blocks the write outright, and it is passed back as this
    // save's failure.
    std::string reason = m_userSettings.WhyNotReplaced();
    bool written = false;
    if (reason.empty())
    {
        const Settings::SectionManager& app = CSettingsManager::Instance()->GetSectionManager(Settings::APP);
        written = Settings::WriteFile(kSettingsFile, app, &reason);
    }
    // WriteFile can succeed and still fill the reason, which then says only that the folder could
    // not be put on disk. A true result with an empty reason is full success.
    if (written && !reason.empty())
        Log::Write("ApplicationInstance: saved settings, but their folder could not be put on disk: %s",
                   reason.c_str());
    else if (!written)
        Log::Write("ApplicationInstance: failed to save settings: %s", reason.c_str());
    if (failure)
        *failure = reason;
    return written;
}

std::string ApplicationInstance::UserSettingsPath()
{
    // FileInUserFolder rewrites the path in place.
    std::string path = kSettingsFile;
    DataPath::Instance()->FileInUserFolder(path);
    return path;
}

void ApplicationInstance::Shutdown()
{
    // The save must come first, because it reads the settings manager that is destroyed next.
    SaveSettings();
    ApplicationDefinition::DestroyInstance();
    CSettingsManager::DestroyInstance();
    DataSource::DestroyInstance();
    CLog::DestroyInstance();
}

} // namespace LowLevel
