#pragma once

#include "core/Singleton.h"

#include <cstdarg>
#include <string>

namespace LowLevel
{

// The start-up log "init.log" in the user folder, for messages written before the configured logger exists
// and for the failures of its configuration. The file of the previous run is deleted when this object is
// created, that is on the first line of a run; anything else at its name (a symbolic link, a FIFO...) is removed
// then too, never written through, and the first line says what it was.
class Log : public Singleton<Log, SingletonBehavior::SelfDestroy>
{
  public:
    void Initialize() override;

    /// Appends one time-stamped line; silently lost when the file cannot be opened. Opens and closes the
    /// file per line and takes no lock. Creates the log (and the data path) on first use.
    static void Write(const char* format, ...) __attribute__((format(printf, 1, 2)));

    const std::string& FileName() const
    {
        return m_fileName;
    }

  private:
    void WriteLine(const char* format, va_list arguments) __attribute__((format(printf, 2, 0)));

    std::string m_fileName;
    std::string m_note; // what stood at the file's name, for the first line
};

} // namespace LowLevel
