#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace FileSystem
{

/// The traditional zip password encryption: three keys stepped by every plain byte. Each entry starts
/// with a 12-byte header whose last byte checks the password.
class ZipCrypto
{
  public:
    static constexpr size_t kHeaderSize = 12;

    explicit ZipCrypto(const std::string& password);

    void Decrypt(uint8_t* data, size_t count);
    void Encrypt(uint8_t* data, size_t count);

  private:
    uint8_t KeyStreamByte() const;
    void UpdateKeys(uint8_t plain);

    uint32_t m_keys[3];
};

} // namespace FileSystem
