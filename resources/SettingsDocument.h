#pragma once

#include <string>

class TiXmlDocument;
class TiXmlElement;

namespace UserFolderDocument
{
class AsRead;
}

namespace Settings
{
class Manager;
class Section;
class SectionManager;

// The "settings.xml" form: a root element (written as "settings") with "version" 1, holding "section"
// elements with "name" and "domain" ("system", "app", "default", "user") whose "param" children are the
// section's values. Relative file names are taken relative to the user folder.

/// Reads a settings document with version 1 into the stored domains of `manager`. The caller merges. `asRead`, when
/// given, notes what the read found: whether the file is there, and whether its bytes could be read (one that could
/// not be is not damaged) and parsed.
bool ReadFile(const std::string& fileName, Manager& manager, UserFolderDocument::AsRead* asRead = nullptr);

/// Checks "version" is 1, then reads the sections into their domains. Always true after the check.
bool ReadSettings(Manager& manager, const TiXmlElement* root);
/// Reads the sections without a version check, as one batch, and merges the view once afterwards.
bool ReadSettingsUnchecked(Manager& manager, const TiXmlElement* root);
/// Reads only the sections of `manager`'s own domain; the others are skipped silently.
bool ReadSettings(SectionManager& manager, const TiXmlElement* root);
inline bool ReadSettings(const TiXmlElement* root, SectionManager& manager)
{
    return ReadSettings(manager, root);
}

/// Writes the sections of one stored domain as a settings document, replacing the file as a whole; true when the new
/// file is in place. `failure`, when given, gets this write's own reason: on failure the system's words or what stood
/// in the way, and with true why its folder could not be put on disk after (empty when it was).
bool WriteFile(const std::string& fileName, const SectionManager& manager, std::string* failure = nullptr);
/// Appends one "section" element per section of `manager` to `root`.
bool WriteSectionManager(const SectionManager& manager, TiXmlElement* root);
/// Appends one "section" element holding the section's values to `parent`.
bool WriteSection(const std::string& name, const Section& section, const char* domainWord, TiXmlElement* parent);
/// Writes the document to the file (through a temporary file, so a failed write leaves the old file).
bool SaveXmlFile(const std::string& fileName, const TiXmlDocument& document);

} // namespace Settings
