#include "core/LowLevelLog.h"

#include "core/DataPath.h"
#include "platform/os/FileSystem.h"

#include <cstdarg>
#include <cstdio>
#include <ctime>

namespace LowLevel
{

void Log::Initialize()
{
    m_fileName = "init.log";
    DataPath::Instance()->FileInUserFolder(m_fileName);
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
    // Without its file (a user folder that cannot be written) the line goes to standard error.
    std::FILE* opened = std::fopen(m_fileName.c_str(), "a");
    std::FILE* file = opened ? opened : stderr;

    char stamp[64];
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) && std::strftime(stamp, sizeof stamp, "%d %b %Y %H:%M:%S\t", &local) > 0)
        std::fputs(stamp, file);
    std::vfprintf(file, format, arguments);
    std::fputc('\n', file);
    std::fflush(file);
    if (opened)
        std::fclose(opened);
}

} // namespace LowLevel
