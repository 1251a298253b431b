/*
 * Reads the log files that a log configuration declares, and scans log text and program output for
 * error records, sanitizer reports, trailing lines and lines that hold a given string. Each
 * scanner splits its text with the same getline helper, so a final newline adds no empty line and
 * any '\r' stays part of its line. ReadText supplies the file contents that the scanners take.
 */
#include "tests/playthrough/driver/GameLogs.h"

#include "core/ParamReaders.h"
#include "core/XmlAttributes.h"

#include <tinyxml.h>

#include <fstream>
#include <regex>
#include <sstream>

namespace Playthrough
{
namespace
{

// Splits on '\n' only. Empty text gives no lines, and text without a final newline still gives its
// last line.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

} // namespace

bool ReadLogConfig(const std::string& path, std::vector<LogFile>& files, std::string& error)
{
    files.clear();
    TiXmlDocument document;
    // Fails on a missing or malformed file, and also when there is no root element, since the
    // devices are read from the root's children.
    if (!document.LoadFile(path.c_str()) || !document.FirstChildElement())
    {
        error = path + ": cannot be read as XML";
        return false;
    }
    // The same devices the program's logger opens: named file devices with a file name.
    for (const TiXmlElement* device = document.FirstChildElement()->FirstChildElement("device"); device;
         device = device->NextSiblingElement("device"))
    {
        const char* name = device->Attribute("name");
        const char* type = device->Attribute("type");
        const TiXmlElement* fileParam = XmlFindParamElement(device, "file");
        const char* file = fileParam ? fileParam->Attribute("value") : nullptr;
        // A device is kept only if it has a non-empty name, the type "file" and a non-empty file
        // parameter; the name itself is not stored.
        if (!name || !*name || !type || std::string(type) != "file" || !file || !*file)
            continue;
        LogFile log;
        log.name = file;
        ReadParamBool("severity", device, log.severity);
        files.push_back(log);
    }
    return true;
}

bool IsErrorLine(const std::string& line)
{
    // Group 1 is an optional bracketed index, group 2 an optional time, and group 3 the level,
    // padded to five characters. For example, "[ 12] [error] x" matches with group 3 equal to
    // "error".
    static const std::regex prefix(
        R"(^(\[ *[0-9]+\])?( [0-9]{2} [^ \t]+ [0-9]+ [0-9]{2}:[0-9]{2}:[0-9]{2})? \[(trace|debug| info| warn|error|FATAL)\])");
    std::smatch match;
    // Only the prefix matters; the record's text may be long.
    const std::string head = line.substr(0, 80);
    // The ^ anchor only allows a match at the start of the line, and only the exact "error" and
    // "FATAL" count.
    return std::regex_search(head, match, prefix) && (match[3] == "error" || match[3] == "FATAL");
}

std::vector<std::string> ErrorLines(const std::string& text)
{
    std::vector<std::string> found;
    for (const std::string& line : Lines(text))
        if (IsErrorLine(line))
            found.push_back(line);
    return found;
}

// Keeps a line that holds "Sanitizer" together with "ERROR:" or "SUMMARY:", or that holds ":
// runtime error: ".
std::vector<std::string> SanitizerLines(const std::string& text)
{
    std::vector<std::string> found;
    for (const std::string& line : Lines(text))
        if ((line.find("Sanitizer") != std::string::npos &&
             (line.find("ERROR:") != std::string::npos || line.find("SUMMARY:") != std::string::npos)) ||
            line.find(": runtime error: ") != std::string::npos)
            found.push_back(line);
    return found;
}

std::vector<std::string> LastLines(const std::string& text, size_t count, size_t end)
{
    std::vector<std::string> lines = Lines(text);
    if (end < lines.size())
        lines.resize(end);
    if (lines.size() > count)
        lines.erase(lines.begin(), lines.end() - static_cast<std::ptrdiff_t>(count));
    return lines;
}

// Counts lines, not occurrences: after a hit the search jumps past the next newline. For example,
// "ab ab\nab" with "ab" gives 2. An empty needle gives 0.
int CountLinesHolding(const std::string& text, const std::string& needle)
{
    int count = 0;
    size_t at = needle.empty() ? std::string::npos : text.find(needle);
    while (at != std::string::npos)
    {
        ++count;
        // A hit on a last line without a newline ends the count there.
        const size_t end = text.find('\n', at);
        if (end == std::string::npos)
            break;
        at = text.find(needle, end + 1);
    }
    return count;
}

std::string ReadText(const std::string& path)
{
    // Binary mode keeps the bytes unchanged, '\r' included.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace Playthrough
