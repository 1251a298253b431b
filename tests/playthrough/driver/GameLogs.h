#pragma once

#include <string>
#include <vector>

namespace Playthrough
{

/// A log file the program writes, as its log configuration names it.
struct LogFile
{
    std::string name;     ///< in the user folder
    bool severity = true; ///< its lines carry their level
};

/// The file devices of a "logconfig.xml"; false with `error` when it cannot be read.
bool ReadLogConfig(const std::string& path, std::vector<LogFile>& files, std::string& error);

/// True for a log record at error level or above ("[error]" or "[FATAL]" in the line's prefix, after the
/// optional index and time and before the category).
bool IsErrorLine(const std::string& line);

/// The lines of `text` that IsErrorLine accepts.
std::vector<std::string> ErrorLines(const std::string& text);

/// The lines of a program's output that report a sanitizer finding.
std::vector<std::string> SanitizerLines(const std::string& text);

/// The last `count` lines of `text`, or the lines before line `end` (counted from 0) when given.
std::vector<std::string> LastLines(const std::string& text, size_t count, size_t end = static_cast<size_t>(-1));

/// How many lines of `text` hold `needle`.
int CountLinesHolding(const std::string& text, const std::string& needle);

/// The whole content of a file; empty when it cannot be read.
std::string ReadText(const std::string& path);

} // namespace Playthrough
