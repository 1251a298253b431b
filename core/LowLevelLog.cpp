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

void Log::Initialize()
{
    m_fileName = "init.log";
    DataPath::Instance()->FileInUserFolder(m_fileName);
    // Anything but a plain file at the name is no file of ours: it is removed (a link is not followed) and the first
    // line says what it was.
    m_note = ClearStrayEntry(m_fileName, "the start-up log");
    if (m_note.empty())
        Platform::RemoveFile(m_fileName);
}

void Log::Write(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    Instance()->WriteLine(format, arguments);
    va_end(arguments);
}

void Log::WriteLine(const char* format, va_list arguments)
{
    if (!format || m_fileName.empty())
        return;
    // Without its file (a user folder that cannot be written, something else at its name) the line goes to
    // standard error.
    std::FILE* opened = Platform::OpenPlainFile(m_fileName, "a");
    std::FILE* file = opened ? opened : stderr;

    char stamp[64];
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (!localtime_r(&now, &local) || std::strftime(stamp, sizeof stamp, "%d %b %Y %H:%M:%S\t", &local) == 0)
        stamp[0] = '\0';
    if (!m_note.empty())
    {
        std::fprintf(file, "%s%s\n", stamp, m_note.c_str());
        m_note.clear();
    }
    std::fputs(stamp, file);
    std::vfprintf(file, format, arguments);
    std::fputc('\n', file);
    std::fflush(file);
    if (opened)
        std::fclose(opened);
}

} // namespace LowLevel
