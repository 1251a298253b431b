#pragma once

#include "core/Singleton.h"

#include <cstdarg>
#include <string>
#include <vector>

namespace LowLevel
{

// The start-up log "init.log" in the user folder, for messages written before the configured logger exists
// and for the failures of its configuration. The file of the previous run is deleted on the first line written to
// the file in a run; anything else at its name (a symbolic link, a FIFO, a file with other names...) is removed then
// too, never written through, and the first line says what it was. When it cannot be removed, the run's lines go to
// standard error.
class Log : public Singleton<Log, SingletonBehavior::SelfDestroy>
{
  public:
    void Initialize() override;

    /// Appends one time-stamped line; silently lost when the file cannot be opened. Opens and closes the
    /// file per line and takes no lock. Creates the log (and the data path) on first use.
    static void Write(const char* format, ...) __attribute__((format(printf, 1, 2)));

    /// Keeps the lines written from now on in memory and the file as it is, until WriteHeldLines or DropHeldLines: a
    /// start that may yet find another instance running leaves that one's start-up log alone.
    static void HoldLines();
    /// Writes the held lines to the file (the first starts it afresh, as ever) and every later line at once again.
    static void WriteHeldLines();
    /// Forgets the held lines and every later one; the file stays as it is.
    static void DropHeldLines();

    const std::string& FileName() const
    {
        return m_fileName;
    }

  private:
    enum class Mode
    {
        Writing,
        Holding,
        Dropping
    };

    void WriteLine(const char* format, va_list arguments) __attribute__((format(printf, 2, 0)));
    /// Appends whole lines to the file, starting it afresh first when this run has not written it yet.
    void Append(const std::vector<std::string>& lines);

    std::string m_fileName;
    bool m_started = false; // the previous run's file is gone
    bool m_stray = false;   // something not ours stands at the name and could not be removed
    Mode m_mode = Mode::Writing;
    std::vector<std::string> m_held;
};

} // namespace LowLevel
