/*
 * Converts between narrow text and UTF-16. UTF-8 is decoded sequence by sequence, with a range
 * check on each lead byte and its first continuation byte. Windows-1252 goes through one table for
 * 0x80..0x9F. UTF-16 is encoded back to UTF-8 after surrogate pairs are joined.
 */
#include "text/TextEncoding.h"

#include <cstdint>

namespace
{

constexpr char16_t kReplacement = 0xFFFD;

// Windows-1252 0x80..0x9F; the unassigned bytes map to themselves.
constexpr char16_t kWindows1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                           0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                           0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                           0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

bool IsContinuation(uint8_t byte)
{
    return (byte & 0xC0) == 0x80;
}

// The number of continuation bytes a lead byte announces and the range its first one must lie in
// (which rules out overlong forms, surrogates and code points above U+10FFFF); false for a byte that
// starts no sequence.
bool Lead(uint8_t byte, int& count, uint8_t& low, uint8_t& high)
{
    low = 0x80, high = 0xBF;
    // 0xC0 and 0xC1 could only start overlong two-byte forms, so two-byte leads begin at 0xC2.
    if (byte >= 0xC2 && byte <= 0xDF)
        count = 1;
    else if (byte >= 0xE0 && byte <= 0xEF)
    {
        count = 2;
        if (byte == 0xE0)
            low = 0xA0;
        else if (byte == 0xED)
            high = 0x9F;
    }
    else if (byte >= 0xF0 && byte <= 0xF4)
    {
        count = 3;
        if (byte == 0xF0)
            low = 0x90;
        else if (byte == 0xF4)
            high = 0x8F;
    }
    else
        return false;
    // Stray continuation bytes 0x80..0xBF and the bytes 0xF5..0xFF fall to the false branch above.
    return true;
}

void AppendCodePoint(uint32_t code, std::u16string& out)
{
    if (code <= 0xFFFF)
    {
        out.push_back(char16_t(code));
        return;
    }
    // For example, U+1F600 less 0x10000 is 0xF600, which gives the pair 0xD83D and 0xDE00.
    code -= 0x10000;
    out.push_back(char16_t(0xD800 + (code >> 10)));
    out.push_back(char16_t(0xDC00 + (code & 0x3FF)));
}

} // namespace

namespace TextEncoding
{

void AppendUtf8(const char* text, size_t length, std::u16string& out)
{
    const auto* bytes = reinterpret_cast<const uint8_t*>(text);
    size_t i = 0;
    while (i < length)
    {
        const uint8_t byte = bytes[i];
        if (byte < 0x80)
        {
            out.push_back(char16_t(byte));
            ++i;
            continue;
        }
        int count = 0;
        uint8_t low = 0, high = 0;
        if (!Lead(byte, count, low, high))
        {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload bits: 0x1F, 0x0F or 0x07 for 1, 2 or 3
        // continuation bytes. C3 A9 gives 3, then 3 << 6 | 0x29 = 0xE9.
        uint32_t code = byte & (0x3F >> count);
        size_t next = i + 1;
        bool complete = true;
        for (int k = 0; k < count; ++k, ++next)
        {
            const uint8_t c = next < length ? bytes[next] : 0;
            const bool inRange = k == 0 ? (c >= low && c <= high) : IsContinuation(c);
            if (next >= length || !inRange)
            {
                complete = false;
                break;
            }
            code = code << 6 | (c & 0x3F);
        }
        // A broken sequence is replaced as a whole up to the byte that broke it, which starts anew.
        if (complete)
            AppendCodePoint(code, out);
        else
            out.push_back(kReplacement);
        // `next` stops on the byte that broke the sequence, so E2 82 41 yields U+FFFD and then
        // "A"; a sequence cut off by the end leaves `next` at `length`, which ends the loop.
        i = next;
    }
}

void AppendWindows1252(const char* text, size_t length, std::u16string& out)
{
    const auto* bytes = reinterpret_cast<const uint8_t*>(text);
    for (size_t i = 0; i < length; ++i)
    {
        const uint8_t byte = bytes[i];
        // Index 0 of the table stands for byte 0x80 and index 31 for byte 0x9F.
        out.push_back(byte >= 0x80 && byte <= 0x9F ? kWindows1252High[byte - 0x80] : char16_t(byte));
    }
}

void AppendUtf16AsUtf8(const std::u16string& text, std::string& out)
{
    for (size_t i = 0; i < text.size(); ++i)
    {
        uint32_t code = text[i];
        // A high surrogate joins only with a low surrogate right after it, and `i` then skips that
        // low surrogate.
        if (code >= 0xD800 && code <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)
            code = 0x10000 + ((code - 0xD800) << 10) + (text[++i] - 0xDC00);
        else if (code >= 0xD800 && code <= 0xDFFF)
            code = kReplacement;
        // The byte count follows the value: one below 0x80, two below 0x800, three below 0x10000
        // and four above. U+FFFD for a lone surrogate takes three bytes, and U+1F600 gives F0 9F
        // 98 80.
        if (code < 0x80)
            out += char(code);
        else if (code < 0x800)
        {
            out += char(0xC0 | (code >> 6));
            out += char(0x80 | (code & 0x3F));
        }
        else if (code < 0x10000)
        {
            out += char(0xE0 | (code >> 12));
            out += char(0x80 | ((code >> 6) & 0x3F));
            out += char(0x80 | (code & 0x3F));
        }
        else
        {
            out += char(0xF0 | (code >> 18));
            out += char(0x80 | ((code >> 12) & 0x3F));
            out += char(0x80 | ((code >> 6) & 0x3F));
            out += char(0x80 | (code & 0x3F));
        }
    }
}

} // namespace TextEncoding
