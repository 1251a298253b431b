// Reading "logconfig.xml" into the logger's devices and filters.
#include "core/CLog.h"

#include "core/CStreamIOFactory.h"
#include "core/CTextStream.h"
#include "core/DataPath.h"
#include "core/ParamReaders.h"
#include "core/StrayEntry.h"
#include "core/ValueText.h"
#include "core/XmlAttributes.h"

#include <tinyxml.h>

namespace
{

// Indexed by level, from trace at LOG_TRACE to fatal at LOG_FATAL; ReadSeverity matches the word
// ignoring case.
const char* const kSeverityWords[] = {"trace", "debug", "info", "warn", "error", "fatal"};

bool ReadSeverity(const TiXmlElement* element, int& out)
{
    const TiXmlElement* param = XmlFindParamElement(element, "severity");
    const char* text = param ? param->Attribute("value") : nullptr;
    // A missing or unknown word returns false and leaves `out` as it was, so the caller's default
    // of debug stands.
    if (!text)
        return false;
    for (int level = LOG_TRACE; level <= LOG_FATAL; ++level)
        if (EqualsNoCase(text, kSeverityWords[level]))
        {
            out = level;
            return true;
        }
    return false;
}

void ReadFlag(const TiXmlElement* element, const char* key, uint32_t bit, uint32_t& flags)
{
    bool on = false;
    if (!ReadParamBool(key, element, on))
        return;
    // An absent key leaves the bit alone, and a present one sets or clears it. Example: from the
    // default 12 (category plus severity), index true gives 13, then severity false gives 5.
    flags = on ? flags | bit : flags & ~bit;
}

} // namespace

bool CLog::Configure(const TiXmlDocument& document)
{
    const TiXmlElement* root = document.FirstChildElement();
    if (!root)
        return false;

    for (const TiXmlElement* element = root->FirstChildElement("device"); element;
         element = element->NextSiblingElement("device"))
    {
        const Name name(element->Attribute("name"));
        const Name type(element->Attribute("type"));
        // Only named devices of type "file" are built; any other element is skipped without a
        // message.
        if (name.Empty() || type != Name("file"))
            continue;
        const TiXmlElement* fileParam = XmlFindParamElement(element, "file");
        const char* file = fileParam ? fileParam->Attribute("value") : nullptr;
        if (!file || !*file)
            continue;

        uint32_t flags = LOG_FORMAT_DEFAULT;
        ReadFlag(element, "index", LOG_FORMAT_INDEX, flags);
        ReadFlag(element, "systemtime", LOG_FORMAT_SYSTEMTIME, flags);
        ReadFlag(element, "category", LOG_FORMAT_CATEGORY, flags);
        ReadFlag(element, "severity", LOG_FORMAT_SEVERITY, flags);

        const std::string path = LowLevel::DataPath::Instance()->UserFolder + file;
        bool stray = false;
        // A non-empty result describes what was removed at the path; below it becomes the device's
        // first line, written past the filters.
        const std::string found = LowLevel::ClearStrayEntry(path, "the log file", &stray);
        CStreamFactory::Instance();
        // Without a file of its own (something not ours was left at the name) the device's lines go to standard error.
        boost::intrusive_ptr<CAbstractLogStream> stream(
            new CDefaultLogStream(stray ? nullptr : CreateTextStream(path.c_str())));
        // CreateDevice replaces an earlier device of the same name, so a later duplicate in the
        // document wins.
        if (boost::intrusive_ptr<CLogDevice> device = CreateDevice(name, stream))
        {
            device->SetFlags(flags);
            if (!found.empty())
                WriteToDevice(*device, found);
        }
    }

    // With no device no filter could be built, so filters are not read and the caller gets false.
    if (m_devices.empty())
        return false;

    for (const TiXmlElement* element = root->FirstChildElement("filter"); element;
         element = element->NextSiblingElement("filter"))
    {
        const Name name(element->Attribute("name"));
        const Name deviceName(element->Attribute("device"));
        if (name.Empty() || deviceName.Empty())
            continue;
        boost::intrusive_ptr<CLogDevice> device = FindDevice(deviceName);
        // A filter naming a device that is not configured, or that was skipped above, is dropped.
        if (!device)
            continue;
        boost::intrusive_ptr<CLogFilter> filter = CreateFilter(device, name);
        if (!filter)
            continue;
        // A filter without a valid severity word keeps debug.
        int severity = LOG_DEBUG;
        ReadSeverity(element, severity);
        filter->SetSeverity(severity);
        Name category;
        if (ReadParamName("category", element, category))
            filter->SetCategory(category);
        Name exclude;
        if (ReadParamName("exclude", element, exclude))
            filter->SetExclude(exclude);
        // Sorting after each filter keeps the list in severity order. The stable sort keeps
        // document order among equal severities, and that order decides which of them wins in
        // Write.
        SortFilters();
    }
    return true;
}
