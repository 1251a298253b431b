/*
 * Forwards one printf-style record, with its level and channel, to the CLog singleton.
 */
#include "core/Log.h"

#include "core/CLog.h"

void LogPrint(int level, const char* channel, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    CLog::Instance()->Write(level, channel, format, arguments);
    va_end(arguments);
}
