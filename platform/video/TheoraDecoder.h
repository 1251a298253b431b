#pragma once

#include "platform/video/Frame.h"

#include <cstdint>
#include <memory>
#include <string>

namespace VideoKit
{

class Source;

// Reads the Theora stream of an Ogg file from a source and decodes it picture by picture; every other logical
// stream (audio included) is skipped. Used by one thread at a time.
class TheoraDecoder
{
  public:
    enum class Result
    {
        Frame, ///< a picture was decoded
        End    ///< the stream has no further picture
    };

    explicit TheoraDecoder(std::unique_ptr<Source> source);
    ~TheoraDecoder();
    TheoraDecoder(const TheoraDecoder&) = delete;
    TheoraDecoder& operator=(const TheoraDecoder&) = delete;

    /// Reads the stream headers; false (with the reason in `error`) for a file without a usable Theora stream.
    bool Open(std::string& error);
    /// Back to the first picture.
    bool Rewind();
    /// Decodes the next picture; `index` gets its number from 0.
    Result DecodeNext(int64_t& index);
    /// Writes the picture region of the last decoded picture as 4-byte pixels, rows `stride` pixels apart.
    void Convert(uint8_t* out, int32_t stride, OutputMode mode) const;

    /// Size of the picture region (not the padded frame).
    int32_t GetWidth() const;
    int32_t GetHeight() const;
    /// Frames per second; 0 before Open.
    double GetFrameRate() const;
    const std::string& GetName() const;

  private:
    struct State;

    bool ReadPage();
    void Close();

    std::unique_ptr<Source> m_source;
    std::unique_ptr<State> m_state;
};

} // namespace VideoKit
