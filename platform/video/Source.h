#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace VideoKit
{

// Where a clip's bytes come from, read front to back by the decoding thread (one reader at a time).
class Source
{
  public:
    virtual ~Source() = default;

    /// Copies up to `size` bytes from the current position; the number copied, 0 at the end.
    virtual size_t Read(void* buffer, size_t size) = 0;
    /// Back to the first byte; false when the source cannot go back.
    virtual bool Rewind() = 0;
    /// The name messages use.
    virtual const std::string& GetName() const = 0;
};

// A source over bytes held in memory, by itself or by whatever `keeper` holds.
class MemorySource : public Source
{
  public:
    MemorySource(std::string name, std::vector<uint8_t> bytes);
    /// Reads `size` bytes at `data`, which stay valid while `keeper` lives.
    MemorySource(std::string name, const uint8_t* data, size_t size, std::shared_ptr<const void> keeper);

    size_t Read(void* buffer, size_t size) override;
    bool Rewind() override
    {
        m_position = 0;
        return true;
    }
    const std::string& GetName() const override
    {
        return m_name;
    }

  private:
    std::string m_name;
    std::shared_ptr<const void> m_keeper;
    const uint8_t* m_data = nullptr;
    size_t m_size = 0;
    size_t m_position = 0;
};

} // namespace VideoKit
