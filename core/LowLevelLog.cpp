#include "core/LowLevelLog.h"

#include "core/DataPath.h"
#include "core/StrayEntry.h"
#include "platform/os/FileSystem.h"
#include "platform/os/NoFollow.h"

#include <cstdarg>
#include <cstdio>
#include <ctime>

namespace LowLevel
{

namespace
{

// The local time at the start of a line: "16 Dec 2026 11:13:13" and a tab.
std::string Stamp()
{
    char stamp[64];
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (!localtime_r(&now, &local) || std::strftime(stamp, sizeof stamp, "%d %b %Y %H:%M:%S\t", &local) == 0)
        return std::string();
    return stamp;
}

} // namespace

void Log::Initialize()
{
    m_fileName = "init.log";
    DataPath::Instance()->FileInUserFolder(m_fileName);
}

void Log::Write(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    Instance()->WriteLine(format, arguments);
    va_end(arguments);
}

void Log::HoldLines()
{
    Instance()->m_mode = Mode::Holding;
}

void Log::WriteHeldLines()
{
    Log* log = Instance();
    log->m_mode = Mode::Writing;
    if (!log->m_held.empty())
        log->Append(log->m_held);
    log->m_held.clear();
}

void Log::DropHeldLines()
{
    Log* log = Instance();
    log->m_mode = Mode::Dropping;
    log->m_held.clear();
}

void Log::WriteLine(const char* format, va_list arguments)
{
    if (!format || m_fileName.empty() || m_mode == Mode::Dropping)
        return;
    std::string line = Stamp();
    va_list measured;
    va_copy(measured, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, measured);
    va_end(measured);
    if (length > 0)
    {
        const size_t at = line.size();
        line.resize(at + static_cast<size_t>(length) + 1);
        std::vsnprintf(&line[at], static_cast<size_t>(length) + 1, format, arguments);
        line.pop_back();
    }
    line += '\n';
    if (m_mode == Mode::Holding)
        m_held.push_back(line);
    else
        Append({line});
}

void Log::Append(const std::vector<std::string>& lines)
{
    std::string note;
    if (!m_started)
    {
        m_started = true;
        // Anything but a plain file of one name at the name is no file of ours: it is removed (a link is not
        // followed) and the first line says what it was.
        note = ClearStrayEntry(m_fileName, "the start-up log", &m_stray);
        if (note.empty())
            Platform::RemoveFile(m_fileName);
        else
            note = Stamp() + note + "\n";
    }
    // Without its file (a user folder that cannot be written, something else at its name) the lines go to
    // standard error.
    std::FILE* opened = m_stray ? nullptr : Platform::OpenPlainFile(m_fileName, "a");
    std::FILE* file = opened ? opened : stderr;
    std::fputs(note.c_str(), file);
    for (const std::string& line : lines)
        std::fputs(line.c_str(), file);
    std::fflush(file);
    if (opened)
        std::fclose(opened);
}

} // namespace LowLevel
