#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Interned names: a 4-byte handle into a process-wide, case-insensitive table of texts.
// Kind 0 is a general name, kind 1 a resource name; each kind has its own table.
// Handle 0 is the empty name; handle n is the n-th distinct text interned in its table.
// Interning and lookups are safe from any thread.
namespace EdictTable
{
/// Interns `length` bytes of `text` in the table of `kind`; 0 for an empty text or one of 32,760 bytes or more.
int32_t Intern(int kind, const char* text, size_t length);
/// The stored text of a handle (the spelling of its first interning), or null for 0 or an unknown handle.
const char* Text(int kind, int32_t handle);
/// The number of texts interned in the table of `kind`.
int32_t Count(int kind);

constexpr size_t kMaxLength = 32759;
} // namespace EdictTable

template <int Kind> class StringEdict;

namespace Resources
{
/// The normal form of a resource name: only letters, digits, '-', '_', '/' and '.' survive, a backslash
/// becomes '/', runs of '/' or of '.' shrink to one, at most 256 characters. Letter case is kept.
std::string NormalizedName(const char* text);
} // namespace Resources

template <int Kind> class StringEdict
{
  public:
    StringEdict() = default;
    StringEdict(const char* text) : m_handle(text ? Intern(text) : 0)
    {
    }
    StringEdict(const std::string& text) : StringEdict(text.c_str())
    {
    }
    StringEdict(const StringEdict&) = default;
    StringEdict& operator=(const StringEdict&) = default;
    ~StringEdict()
    {
        m_handle = 0;
    }

    /// A general name of the same text as a resource name.
    template <int K = Kind, typename = std::enable_if_t<K == 0>>
    explicit StringEdict(const StringEdict<1>& resourceName) : StringEdict(resourceName.c_str())
    {
    }

    /// A general name from `length` bytes of `text`.
    template <int K = Kind, typename = std::enable_if_t<K == 0>>
    StringEdict(const char* text, size_t length) : m_handle(text ? EdictTable::Intern(0, text, length) : 0)
    {
    }

    static StringEdict FromHandle(int32_t handle)
    {
        StringEdict name;
        name.m_handle = handle;
        return name;
    }

    int32_t Handle() const
    {
        return m_handle;
    }
    bool Empty() const
    {
        return m_handle == 0;
    }
    explicit operator bool() const
    {
        return m_handle != 0;
    }

    /// Null (not "") for the empty name and for unknown handles.
    const char* c_str() const
    {
        return EdictTable::Text(Kind, m_handle);
    }
    /// The text, "" for the empty name.
    std::string str() const
    {
        const char* text = c_str();
        return text ? std::string(text) : std::string();
    }

    friend bool operator==(StringEdict a, StringEdict b)
    {
        return a.m_handle == b.m_handle;
    }
    friend bool operator!=(StringEdict a, StringEdict b)
    {
        return a.m_handle != b.m_handle;
    }
    friend bool operator<(StringEdict a, StringEdict b)
    {
        return a.m_handle < b.m_handle;
    }

  private:
    static int32_t Intern(const char* text);

    int32_t m_handle = 0;
};

template <> inline int32_t StringEdict<0>::Intern(const char* text)
{
    return EdictTable::Intern(0, text, std::char_traits<char>::length(text));
}

template <> inline int32_t StringEdict<1>::Intern(const char* text)
{
    const std::string normal = Resources::NormalizedName(text);
    return EdictTable::Intern(1, normal.data(), normal.size());
}

using Name = StringEdict<0>;
using ResourceName = StringEdict<1>;

namespace std
{
template <int Kind> struct hash<StringEdict<Kind>>
{
    size_t operator()(StringEdict<Kind> name) const noexcept
    {
        return static_cast<size_t>(name.Handle());
    }
};
} // namespace std
