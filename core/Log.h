#pragma once

#include <cstdarg>

// Log levels: 0 trace, 1 debug, 2 info, 3 warn, 4 error, 5 fatal (clamped to that range).
enum LogLevel : int
{
    LOG_TRACE = 0,
    LOG_DEBUG = 1,
    LOG_INFO = 2,
    LOG_WARN = 3,
    LOG_ERROR = 4,
    LOG_FATAL = 5
};

/// Formats one record and hands it to the process-wide logger; `channel` is a dotted lowercase name.
/// Safe from any thread. Records are dropped until the log configuration has been read.
void LogPrint(int level, const char* channel, const char* format, ...) __attribute__((format(printf, 3, 4)));
