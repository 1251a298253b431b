#pragma once

#include <string>
#include <vector>

namespace TestSupport
{

// Replaces the process-wide logger with one that records every record of every level, for the lifetime of
// the object; the logger is reset (unconfigured) again afterwards.
class LogCapture
{
  public:
    struct Entry
    {
        int level;
        std::string channel;
        std::string text;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Entry>& Entries() const;
    /// The texts of the records on `channel`, in order.
    std::vector<std::string> Texts(const std::string& channel) const;
    /// Whether any record's text contains `part`.
    bool Contains(const std::string& part) const;
    void Clear();

  private:
    struct Recorder;
    Recorder* m_recorder; // owned by the logger's device, which the capture resets on destruction
};

} // namespace TestSupport
