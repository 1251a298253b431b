/*
 * Turns assigned narrow or wide text into the shown 16-bit string. Narrow input is decoded
 * (Windows-1252 or UTF-8) into a shared wide scratch buffer, then TakeScratch copies it into
 * m_text and decodes the backslash escapes. Every assignment ends with OnStringChanged. Format
 * builds its narrow text in a second, growing scratch buffer before going the same way. Both
 * buffers are function-local statics kept across calls, so the pointers from AnsiToWide and
 * Utf8ToWide are overwritten by the next conversion.
 */
#include "text/hgexString.h"

#include "core/Log.h"
#include "text/TextEncoding.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace
{

const char* const kChannel = "fonts.text.string";
constexpr size_t kScratchCapacity = 1024;

// The two scratch buffers of every conversion and format; they keep their capacity for the next one.
std::u16string& WideScratch()
{
    // The lambda runs once, on first use, so only the capacity is reserved and the string starts
    // empty.
    static std::u16string buffer = [] {
        std::u16string initial;
        initial.reserve(kScratchCapacity);
        return initial;
    }();
    return buffer;
}

std::vector<char>& NarrowScratch()
{
    // Sized rather than reserved, because vsnprintf writes straight into its elements.
    static std::vector<char> buffer(kScratchCapacity);
    return buffer;
}

/// Decodes \n, \r and \t (either case) in place; any other backslash stays, and what follows it is read anew.
void Unescape(std::u16string& text)
{
    // Compacts in place: each decoded escape pair becomes one character, so out never passes in.
    // For example, a, backslash, n, b (4 characters) becomes a, newline, b (3).
    size_t out = 0;
    for (size_t in = 0; in < text.size(); ++in)
    {
        char16_t c = text[in];
        // A backslash at the very end has no next character and is copied as it is.
        if (c == u'\\' && in + 1 < text.size())
        {
            const char16_t next = text[in + 1];
            const char16_t decoded = (next == u'n' || next == u'N')   ? u'\n'
                                     : (next == u'r' || next == u'R') ? u'\r'
                                     : (next == u't' || next == u'T') ? u'\t'
                                                                      : char16_t(0);
            // For an unknown escape only the backslash is copied, and the next character is read
            // on the following pass. So backslash, backslash, n ends as a backslash followed by a
            // newline.
            if (decoded)
            {
                c = decoded;
                ++in;
            }
        }
        text[out++] = c;
    }
    text.resize(out);
}

/// Formats into the narrow scratch buffer, growing it until the whole result fits; null when the C library
/// cannot format the arguments at all.
const char* FormatScratch(const char* format, va_list args)
{
    std::vector<char>& buffer = NarrowScratch();
    if (buffer.empty())
        buffer.resize(kScratchCapacity);
    for (;;)
    {
        // Each attempt reads the arguments from a fresh copy: a list once read cannot be read again.
        va_list attempt;
        va_copy(attempt, args);
        // One element is held back from vsnprintf's size, and a result of buffer.size() - 1
        // characters or more counts as cut short. For example, with 1024 elements a 1023-character
        // result grows the buffer to 2048 and the format runs again.
        const int written = std::vsnprintf(buffer.data(), buffer.size() - 1, format, attempt);
        va_end(attempt);
        // A negative result is a formatting error that no larger buffer would cure.
        if (written < 0)
            return nullptr;
        if (size_t(written) < buffer.size() - 1)
            return buffer.data();
        buffer.resize(buffer.size() * 2);
    }
}

} // namespace

void hgexString::SetText(const char* text, int32_t encoding)
{
    if (encoding == kDefault || encoding == kUtf8 || encoding == kAnsi)
        AssignNarrow(text, encoding);
    else
        Clear();
}

void hgexString::SetTextFromString(const std::string& text, int32_t encoding)
{
    SetText(text.c_str(), encoding);
}

void hgexString::SetWideText(const char16_t* text, int32_t encoding)
{
    if (encoding == kDefault || encoding == kWide)
        AssignWide(text);
    else
        Clear();
}

void hgexString::SetWideText(const std::u16string& text, int32_t encoding)
{
    SetWideText(text.c_str(), encoding);
}

void hgexString::AssignNarrow(const char* text, int32_t encoding)
{
    // Default is stored as UTF-8, so GetEncoding never reports 0 after a successful narrow
    // assignment.
    if (encoding == kDefault)
        encoding = kUtf8;
    if (encoding != kAnsi && encoding != kUtf8)
    {
        Clear();
        return;
    }
    m_sourceKind = kNarrowSource;
    m_encoding = encoding;
    m_wide.clear();
    // Empty input skips the decoder and the scratch buffer; m_text is emptied directly.
    if (!text || !*text)
    {
        m_narrow.clear();
        m_text.clear();
    }
    else
    {
        // The source is kept byte for byte; only m_text is decoded and unescaped.
        m_narrow.assign(text);
        if (encoding == kAnsi)
            AnsiToWide(text);
        else
            Utf8ToWide(text);
        TakeScratch();
    }
    OnStringChanged();
}

void hgexString::AssignWide(const char16_t* text)
{
    m_narrow.clear();
    m_sourceKind = kWideSource;
    m_encoding = kWide;
    // Routed through the scratch buffer so that TakeScratch decodes escapes exactly as it does for
    // narrow input.
    std::u16string& scratch = WideScratch();
    scratch.clear();
    if (text)
        scratch.append(text);
    m_wide = scratch;
    TakeScratch();
    OnStringChanged();
}

void hgexString::AssignWideLiteral(const char16_t* text)
{
    m_narrow.clear();
    m_sourceKind = kWideSource;
    m_encoding = kWide;
    m_wide.assign(text ? text : u"");
    // No TakeScratch here: escapes stay as given, so a backslash followed by n remains two
    // characters.
    m_text = m_wide;
    OnStringChanged();
}

void hgexString::Format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

void hgexString::FormatV(const char* format, va_list args)
{
    // A null format gives an empty text without a log entry; a format that fails is logged and
    // also gives an empty text.
    const char* formatted = format ? FormatScratch(format, args) : nullptr;
    if (!formatted)
    {
        if (format)
            LogPrint(LOG_ERROR, kChannel, "Failed to format text \"%s\"", format);
        formatted = "";
    }
    m_narrow.assign(formatted);
    m_wide.clear();
    m_sourceKind = kNarrowSource;
    m_encoding = kUtf8;
    // Formatted text is always read as UTF-8, whatever encoding the string had before.
    Utf8ToWide(m_narrow.c_str());
    TakeScratch();
    OnStringChanged();
}

void hgexString::Clear()
{
    m_text.clear();
    m_narrow.clear();
    m_wide.clear();
    // Resets to encoding 0 and no source, and still notifies even when the string was already
    // empty.
    m_encoding = kDefault;
    m_sourceKind = kNoSource;
    OnStringChanged();
}

const char16_t* hgexString::AnsiToWide(const char* text)
{
    std::u16string& scratch = WideScratch();
    scratch.clear();
    if (text)
        TextEncoding::AppendWindows1252(text, std::strlen(text), scratch);
    return scratch.c_str();
}

const char16_t* hgexString::Utf8ToWide(const char* text)
{
    std::u16string& scratch = WideScratch();
    scratch.clear();
    if (text)
        TextEncoding::AppendUtf8(text, std::strlen(text), scratch);
    return scratch.c_str();
}

void hgexString::TakeScratch()
{
    // Copies rather than moves, so the scratch buffer keeps its capacity for later conversions.
    m_text.assign(WideScratch());
    Unescape(m_text);
}
