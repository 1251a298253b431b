/*
 * Implements the traditional zip password cipher: the password seeds three keys, each byte is
 * XORed with a key-stream byte drawn from the third key, and the keys then advance by the plain
 * byte.
 */
#include "resources/ZipCrypto.h"

#include <zlib.h>

namespace FileSystem
{

namespace
{
uint32_t CrcStep(uint32_t crc, uint8_t byte)
{
    static const z_crc_t* table = get_crc_table();
    return static_cast<uint32_t>(table[(crc ^ byte) & 0xFF]) ^ (crc >> 8);
}
} // namespace

ZipCrypto::ZipCrypto(const std::string& password) : m_keys{0x12345678u, 0x23456789u, 0x34567890u}
{
    for (char c : password)
        UpdateKeys(static_cast<uint8_t>(c));
}

uint8_t ZipCrypto::KeyStreamByte() const
{
    const uint32_t temp = (m_keys[2] & 0xFFFFu) | 2u;
    return static_cast<uint8_t>(((temp * (temp ^ 1u)) >> 8) & 0xFFu);
}

void ZipCrypto::UpdateKeys(uint8_t plain)
{
    m_keys[0] = CrcStep(m_keys[0], plain);
    m_keys[1] = (m_keys[1] + (m_keys[0] & 0xFFu)) * 134775813u + 1u;
    m_keys[2] = CrcStep(m_keys[2], static_cast<uint8_t>(m_keys[1] >> 24));
}

void ZipCrypto::Decrypt(uint8_t* data, size_t count)
{
    for (size_t i = 0; i < count; ++i)
    {
        data[i] = static_cast<uint8_t>(data[i] ^ KeyStreamByte());
        // Keys advance on the byte after decryption, so Decrypt undoes Encrypt only when both
        // start from the same keys and process bytes in the same order.
        UpdateKeys(data[i]);
    }
}

void ZipCrypto::Encrypt(uint8_t* data, size_t count)
{
    for (size_t i = 0; i < count; ++i)
    {
        // Taken before the update, because the key-stream byte must come from the keys as they
        // stood before this plain byte.
        const uint8_t key = KeyStreamByte();
        UpdateKeys(data[i]);
        data[i] = static_cast<uint8_t>(data[i] ^ key);
    }
}

} // namespace FileSystem
