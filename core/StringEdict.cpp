#include "core/StringEdict.h"

#include <cctype>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

namespace
{

constexpr size_t kBlockSize = 32768;
constexpr uint32_t kBucketCount = 733;

struct Entry
{
    int32_t handle;
    Entry* next;
    char text[1]; // NUL-terminated, allocated to fit
};

// One table of interned texts. Entries are carved from 32 KB blocks that never move, so a text
// pointer handed out stays valid for the whole run; the lock makes interning safe while loader
// threads look names up.
class Table
{
  public:
    int32_t Intern(const char* text, size_t length)
    {
        if (length < 1 || length > EdictTable::kMaxLength)
            return 0;
        const uint32_t bucket = Hash(text, length) % kBucketCount;
        std::lock_guard<std::mutex> lock(m_mutex);
        for (Entry* entry = m_buckets[bucket]; entry; entry = entry->next)
            if (EqualNoCase(entry->text, text, length))
                return entry->handle;

        // Header, text and NUL, rounded so the next entry stays aligned for its pointer.
        constexpr size_t kAlign = alignof(Entry);
        const size_t size = (offsetof(Entry, text) + length + 1 + kAlign - 1) & ~(kAlign - 1);
        Entry* entry = static_cast<Entry*>(Allocate(size));
        std::memcpy(entry->text, text, length);
        entry->text[length] = '\0';
        m_texts.push_back(entry->text);
        entry->handle = static_cast<int32_t>(m_texts.size());
        entry->next = m_buckets[bucket];
        m_buckets[bucket] = entry;
        return entry->handle;
    }

    const char* Text(int32_t handle)
    {
        if (handle <= 0)
            return nullptr;
        std::lock_guard<std::mutex> lock(m_mutex);
        if (static_cast<size_t>(handle) > m_texts.size())
            return nullptr;
        return m_texts[static_cast<size_t>(handle) - 1];
    }

    int32_t Count()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return static_cast<int32_t>(m_texts.size());
    }

  private:
    static uint32_t Hash(const char* text, size_t length)
    {
        uint32_t h = 0;
        for (size_t i = 0; i < length; ++i)
        {
            const int folded = std::tolower(static_cast<unsigned char>(text[i]));
            const uint32_t t = static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(folded)));
            h ^= t + (h << 6) + (h >> 2) + 0x9E3779B9u;
        }
        return h;
    }

    static bool EqualNoCase(const char* stored, const char* text, size_t length)
    {
        for (size_t i = 0; i < length; ++i)
        {
            if (stored[i] == '\0')
                return false;
            if (std::tolower(static_cast<unsigned char>(stored[i])) !=
                std::tolower(static_cast<unsigned char>(text[i])))
                return false;
        }
        return stored[length] == '\0';
    }

    void* Allocate(size_t size)
    {
        // An entry larger than a block (a text near the length limit) gets a block of its own.
        const size_t blockSize = size > kBlockSize ? size : kBlockSize;
        if (m_blocks.empty() || kBlockSize - m_used < size || size > kBlockSize)
        {
            m_blocks.push_back(std::make_unique<unsigned char[]>(blockSize));
            m_used = 0;
            if (size > kBlockSize)
            {
                m_used = kBlockSize; // a private block: the next entry starts a fresh one
                return m_blocks.back().get();
            }
        }
        void* at = m_blocks.back().get() + m_used;
        m_used += size;
        return at;
    }

    std::mutex m_mutex;
    std::vector<std::unique_ptr<unsigned char[]>> m_blocks;
    size_t m_used = 0;
    std::vector<const char*> m_texts;
    Entry* m_buckets[kBucketCount] = {};
};

Table& TableOf(int kind)
{
    // Function-level statics: built on first use, even while static data is being initialised.
    static Table names;
    static Table resourceNames;
    return kind == 0 ? names : resourceNames;
}

} // namespace

namespace EdictTable
{

int32_t Intern(int kind, const char* text, size_t length)
{
    return text ? TableOf(kind).Intern(text, length) : 0;
}

const char* Text(int kind, int32_t handle)
{
    return TableOf(kind).Text(handle);
}

int32_t Count(int kind)
{
    return TableOf(kind).Count();
}

} // namespace EdictTable

namespace Resources
{

std::string NormalizedName(const char* text)
{
    std::string out;
    if (!text)
        return out;
    constexpr size_t kMaxNameLength = 256;
    char previous = 0;
    for (const char* at = text; *at && out.size() < kMaxNameLength; ++at)
    {
        const char c = *at;
        const bool plain =
            (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (plain)
        {
            out.push_back(c);
            previous = c;
        }
        else if (c == '/' || c == '.')
        {
            if (previous != c)
                out.push_back(c);
            previous = c;
        }
        else if (c == '\\')
        {
            if (previous != '/')
                out.push_back('/');
            previous = '/';
        }
        else
        {
            previous = c; // dropped, but it still separates runs
        }
    }
    return out;
}

} // namespace Resources
