/*
 * Reads and writes settings XML documents. On the read side, ReadFile resolves the name into the
 * user folder, loads and parses the document, and passes the root to ReadSettings. ReadSettings
 * checks the version and hands the root to ReadSections. ReadSections turns each "section" element
 * into a section of the SectionManager that a callback picks for its domain. On the write side,
 * WriteFile checks the target path, builds a "settings" root with version 1 and fills it through
 * WriteSectionManager, which calls WriteSection once per section. SaveXmlFile then saves the
 * document.
 */
#include "resources/SettingsDocument.h"

#include "core/DataPath.h"
#include "core/Log.h"
#include "core/ParamXml.h"
#include "core/SettingsManager.h"
#include "core/XmlAttributes.h"
#include "platform/os/FileSystem.h"
#include "resources/DocumentIO.h"
#include "resources/FileSystem.h"
#include "resources/UserFolderDocument.h"

#include <tinyxml.h>

namespace Settings
{

namespace
{

constexpr const char* kReaderChannel = "io.settings.reader.xml";
constexpr const char* kWriterChannel = "io.settings.writer.xml";

/// A relative name lies in the user folder.
std::string ResolveInUserFolder(const std::string& fileName)
{
    // An absolute name is used as it is. A relative one is rewritten in place by FileInUserFolder.
    if (FileSystem::IsAbsolute(fileName))
        return fileName;
    std::string path = fileName;
    LowLevel::DataPath::Instance()->FileInUserFolder(path);
    return path;
}

// Turns a null attribute into "", so it can be used in format arguments and attribute values.
const char* Text(const char* text)
{
    return text ? text : "";
}

// The two section readers differ only in their messages.
enum class Style
{
    Manager,
    SectionManager
};

// Reads the "section" children of `root` into the sections of the domains `managerFor` gives; a null
// manager skips the section (the caller has said why, when there is a reason to).
template <class ManagerFor> void ReadSections(const TiXmlElement* root, Style style, ManagerFor&& managerFor)
{
    // The style only picks the wording of the log messages; both styles read the same way.
    const bool all = style == Style::Manager;
    ParamReadScope wholeDocument; // the sections' arrays share one budget
    for (const TiXmlElement* element = root->FirstChildElement("section"); element;
         element = element->NextSiblingElement("section"))
    {
        Name name;
        // A missing or empty name or domain attribute skips just this section; the rest of the
        // document is still read.
        if (!XmlReadNameAttribute(element, Name("name"), name) || name.Empty())
        {
            if (all)
                LogPrint(LOG_ERROR, kReaderChannel, "ReadSettings() - Unspecified section name");
            else
                LogPrint(LOG_ERROR, kReaderChannel, "ReadSettings() - unspecified section name");
            continue;
        }
        Name domainWord;
        if (!XmlReadNameAttribute(element, Name("domain"), domainWord) || domainWord.Empty())
        {
            if (all)
                LogPrint(LOG_ERROR, kReaderChannel, "Unspecified section domain");
            else
                LogPrint(LOG_ERROR, kReaderChannel, "ReadSettings() - unspecified section domain");
            continue;
        }
        // The callback gets both the parsed domain and the raw attribute text, so it can quote the
        // text in its own message. The text is "" when the attribute is absent.
        SectionManager* manager = managerFor(DomainFromWord(domainWord), Text(element->Attribute("domain")));
        if (!manager)
            continue;
        const char* sectionName = Text(element->Attribute("name"));
        Section* section = nullptr;
        if (!manager->ObtainSection(name, section) || !section)
        {
            if (all)
                LogPrint(LOG_ERROR, kReaderChannel, "Unable to create section '%s'", sectionName);
            else
                LogPrint(LOG_ERROR, kReaderChannel, "ReadSettings() - unable to create section \"%s\"", sectionName);
            continue;
        }
        // Values add to and replace what the section holds.
        if (!ReadParamsElement(element, section->AccessValues()))
        {
            if (all)
                LogPrint(LOG_WARN, kReaderChannel, "Section '%s' was not read", sectionName);
            else
                LogPrint(LOG_WARN, kReaderChannel, "ReadSettings() - section \"%s\" was not read", sectionName);
        }
        // Listeners are notified even when the values were not read, as long as the section itself
        // could be obtained.
        section->NotifyListeners();
    }
}

void ReadSectionsInto(Manager& manager, const TiXmlElement* root)
{
    ReadSections(root, Style::Manager, [&manager](int32_t domain, const char* word) -> SectionManager* {
        // A negative domain means the word was not recognised. That section is skipped with an
        // error.
        if (domain < 0)
        {
            LogPrint(LOG_ERROR, kReaderChannel, "Invalid section domain \"%s\"", word);
            return nullptr;
        }
        return &manager.GetStoredSectionManager(domain);
    });
}

} // namespace

// The version attribute must be present and exactly 1; for example, version="2" fails as
// incompatible. After that check the result is true even when every section was skipped. Nothing
// is merged here.
bool ReadSettings(Manager& manager, const TiXmlElement* root)
{
    if (!root)
    {
        LogPrint(LOG_ERROR, kReaderChannel, "ReadSettings() - invalid element");
        return false;
    }
    unsigned version = 0;
    if (!XmlReadUnsignedAttribute(root, Name("version"), version))
    {
        LogPrint(LOG_ERROR, kReaderChannel, "ReadSettings() - invalid version (not specified)");
        return false;
    }
    if (version != 1)
    {
        LogPrint(LOG_ERROR, kReaderChannel, "ReadSettings() - invalid version (incompatible)");
        return false;
    }
    ReadSectionsInto(manager, root);
    return true;
}

bool ReadSettingsUnchecked(Manager& manager, const TiXmlElement* root)
{
    if (!root)
    {
        LogPrint(LOG_ERROR, kReaderChannel, "ReadSettings() - invalid element");
        return false;
    }
    // Reading between BeginUpdate and EndUpdate makes all the sections one batch, so Merge runs
    // only once, after the whole document.
    manager.BeginUpdate();
    ReadSectionsInto(manager, root);
    manager.EndUpdate();
    manager.Merge();
    return true;
}

// A section of another domain, or one with a domain word that was not recognised, gets a null
// manager and is skipped without a message.
bool ReadSettings(SectionManager& manager, const TiXmlElement* root)
{
    if (!root)
    {
        LogPrint(LOG_ERROR, kReaderChannel, "ReadSettings() - invalid element");
        return false;
    }
    ReadSections(root, Style::SectionManager, [&manager](int32_t domain, const char*) {
        return domain >= 0 && domain == manager.GetDomain() ? &manager : nullptr;
    });
    return true;
}

bool ReadFile(const std::string& fileName, Manager& manager, UserFolderDocument::AsRead* asRead)
{
    UserFolderDocument::AsRead found;
    // Without a caller's AsRead, a local one takes the notes, so the noting below never needs a
    // null check.
    UserFolderDocument::AsRead& read = asRead ? *asRead : found;
    // Noting Missing first means an early return for an empty name still leaves a result in the
    // caller's AsRead.
    read.Note(UserFolderDocument::ReadResult::Missing);
    if (fileName.empty())
    {
        LogPrint(LOG_ERROR, kReaderChannel, "ReadFile() - invalid file name");
        return false;
    }
    const std::string path = ResolveInUserFolder(fileName);
    TiXmlDocument document;
    std::string cause;
    const UserFolderDocument::ReadResult result = UserFolderDocument::Read(path, document, cause);
    read.Note(result, cause);
    switch (result)
    {
    case UserFolderDocument::ReadResult::Missing:
        // A missing path and one that is not a file are logged only at debug level. An unreadable
        // file is logged as an error with the cause.
        LogPrint(LOG_DEBUG, kReaderChannel, "ReadFile() - file does not exist \"%s\"", path.c_str());
        return false;
    case UserFolderDocument::ReadResult::NotAFile:
        LogPrint(LOG_DEBUG, kReaderChannel, "ReadFile() - \"%s\" does not name a file", path.c_str());
        return false;
    case UserFolderDocument::ReadResult::Unreadable:
        LogPrint(LOG_ERROR, kReaderChannel, "ReadFile() - failed to read document file \"%s\": %s", path.c_str(),
                 cause.c_str());
        return false;
    case UserFolderDocument::ReadResult::Unparsable:
    case UserFolderDocument::ReadResult::Ok:
        break;
    }
    // An unparsable document and one without a root element fail with the same message.
    if (result == UserFolderDocument::ReadResult::Unparsable || !document.RootElement())
    {
        LogPrint(LOG_ERROR, kReaderChannel, "ReadFile() - failed to read document file \"%s\"", path.c_str());
        return false;
    }
    if (!ReadSettings(manager, document.RootElement()))
    {
        LogPrint(LOG_ERROR, kReaderChannel, "ReadFile() - failed to read settings from \"%s\"", path.c_str());
        return false;
    }
    LogPrint(LOG_TRACE, kReaderChannel, "ReadFile() - susccessfully read settings from \"%s\"", path.c_str());
    return true;
}

// The element is built on the stack; TinyXML's InsertEndChild appends a copy. When the parent or
// the domain word is null, or the values cannot be written, nothing is appended.
bool WriteSection(const std::string& name, const Section& section, const char* domainWord, TiXmlElement* parent)
{
    TiXmlElement element("section");
    element.SetAttribute("name", name);
    element.SetAttribute("domain", Text(domainWord));
    if (!parent || !domainWord || !WriteParamsElement(&element, section.Values()))
    {
        LogPrint(LOG_ERROR, kWriterChannel, "WriteSection() - failed to write section");
        return false;
    }
    parent->InsertEndChild(element);
    return true;
}

bool WriteSectionManager(const SectionManager& manager, TiXmlElement* root)
{
    if (!root)
    {
        LogPrint(LOG_ERROR, kWriterChannel, "WriteSectionManager() - invalid root element");
        return false;
    }
    // A domain with no word fails before any section is written.
    const char* domainWord = DomainWord(manager.GetDomain());
    if (!domainWord)
    {
        LogPrint(LOG_ERROR, kWriterChannel, "WriteSection() - invalid domain");
        return false;
    }
    // Failing to write one section only gives a warning. The result is still true and the other
    // sections are written.
    for (const auto& entry : manager.GetSections())
    {
        const std::string name = entry.first.str();
        if (!WriteSection(name, entry.second, domainWord, root))
            LogPrint(LOG_WARN, kWriterChannel, "WriteSectionManager() - failed to write section \"%s\" (@%s)",
                     name.c_str(), domainWord);
    }
    return true;
}

bool SaveXmlFile(const std::string& fileName, const TiXmlDocument& document)
{
    return SaveDocument(document, fileName);
}

bool WriteFile(const std::string& fileName, const SectionManager& manager, std::string* failure)
{
    // Each failure return goes through this lambda, which stores the reason when the caller asked
    // for one.
    const auto fail = [failure](const std::string& reason) {
        if (failure)
            *failure = reason;
        return false;
    };
    // Cleared first, so a plain success leaves the caller's string empty.
    if (failure)
        failure->clear();
    if (fileName.empty())
    {
        LogPrint(LOG_ERROR, kWriterChannel, "WriteFile() - invalid file name");
        return fail("missing filename");
    }
    const std::string path = ResolveInUserFolder(fileName);
    // A path that cannot be examined is left to the write, which fails with the system's reason.
    const Platform::PathKind kind = Platform::GetPathKind(path);
    // A missing path is created by the write. Any existing object other than a file, such as a
    // folder, stops the write with "not a file".
    if (kind != Platform::PathKind::Missing && kind != Platform::PathKind::Unknown && kind != Platform::PathKind::File)
    {
        LogPrint(LOG_ERROR, kWriterChannel, "WriteFile() - \"%s\" does not name a file", path.c_str());
        return fail("not a file");
    }
    const FileSystem::Path parent = FileSystem::ParentPath(path);
    if (!parent.empty())
        FileSystem::CreateFolders(parent); // a failure shows when the file is written

    TiXmlElement root("settings");
    root.SetAttribute("version", "1");
    if (!WriteSectionManager(manager, &root))
    {
        LogPrint(LOG_ERROR, kWriterChannel, "WriteFile() - failed to write settings");
        return fail("its settings could not be written");
    }
    TiXmlDocument document;
    document.InsertEndChild(root);
    if (!SaveXmlFile(path, document))
    {
        LogPrint(LOG_ERROR, kWriterChannel, "WriteFile() - failed to write document file \"%s\"", path.c_str());
        return fail(GetLastSaveFailure());
    }
    // The save reported success, but the outcome says the file did not reach the disk. The call
    // still returns true, hands the save's failure text to the caller, and skips the success
    // trace.
    if (GetLastSaveOutcome() == SaveOutcome::NotOnDisk)
    {
        if (failure)
            *failure = GetLastSaveFailure();
        return true;
    }
    LogPrint(LOG_TRACE, kWriterChannel, "WriteFile() - successfully wrote settings to \"%s\"", path.c_str());
    return true;
}

} // namespace Settings
