/*
 * Converts between text and values for data files: numbers, number lists, flag words, transforms,
 * colours and GUIDs. The numeric readers all end in ParseWhole, which first tries the float words
 * and then uses a per-thread stream in the classic locale that must consume the whole text. List
 * readers split the text with ForEachItem and convert item by item, skipping items that do not
 * convert. Flag words come from tables of bits to set and clear, applied in text order. The Format
 * functions write through a classic-locale stream with six fixed decimals, so their output reads
 * back through the matching parsers.
 */
#include "core/ValueText.h"

#include "core/Box2.h"
#include "core/Color.h"
#include "core/Transform.h"

#include <boost/uuid/string_generator.hpp>
#include <boost/uuid/uuid.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <limits>
#include <locale>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <type_traits>
#include <vector>

namespace
{

// One reusable stream per thread: loader threads parse documents too.
std::istringstream& NumberStream(const char* text)
{
    // The stream is built once per thread. The classic locale makes '.' the decimal point whatever
    // the process locale, and with skipws off leading white space makes extraction fail instead of
    // being skipped.
    thread_local std::istringstream stream = [] {
        std::istringstream s;
        s.imbue(std::locale::classic());
        s.unsetf(std::ios::skipws);
        return s;
    }();
    // clear() drops the eof or fail state left by the previous parse; without it, every parse
    // after a failed one would fail at once. str() copies the text, so the caller's buffer is not
    // kept.
    stream.clear();
    stream.str(text);
    return stream;
}

/// The words the float writer gives for values without digits: "inf" and "nan" (any letter case), with an
/// optional sign; the stream extraction does not read them back.
bool ParseFloatWord(const char* text, float& out)
{
    // The sign is stripped before the word test and put back afterwards, so "-INF" gives negative
    // infinity and "+nan" gives a NaN.
    const bool negative = *text == '-';
    const char* word = (*text == '-' || *text == '+') ? text + 1 : text;
    float value = 0.0f;
    if (EqualsNoCase(word, "inf"))
        value = std::numeric_limits<float>::infinity();
    else if (EqualsNoCase(word, "nan"))
        value = std::numeric_limits<float>::quiet_NaN();
    else
        return false;
    out = negative ? -value : value;
    return true;
}

template <class T> bool ParseWhole(const char* text, T& out)
{
    if (!text || !*text)
        return false;
    // For floats the words are tried before the stream, because the stream extraction does not
    // read them.
    if constexpr (std::is_same_v<T, float>)
        if (ParseFloatWord(text, out))
            return true;
    std::istringstream& stream = NumberStream(text);
    T value{};
    stream >> value;
    // Extraction fails on text that starts with no number or holds one outside the type's range.
    // peek() not at eof means characters are left over, so "12abc" fails, and so does "1.5" for an
    // integer, which reads 1 and leaves ".5".
    if (stream.fail() || stream.peek() != std::char_traits<char>::eof())
        return false;
    out = value;
    return true;
}

bool IsSeparator(char c)
{
    return c == ' ' || c == ';' || c == ',';
}

/// Calls fn(item) for every non-empty item of a value list until fn returns false.
template <class Fn> void ForEachItem(const char* text, Fn&& fn)
{
    // One string is reused for every item, so its buffer is not reallocated per item.
    std::string item;
    const char* p = text;
    while (*p)
    {
        while (*p && IsSeparator(*p))
            ++p;
        const char* start = p;
        while (*p && !IsSeparator(*p))
            ++p;
        // This happens only when separators run to the end of the text, as with the trailing ", "
        // in "1 2, ", so fn is never called with an empty item.
        if (p == start)
            break;
        item.assign(start, p);
        if (!fn(item))
            return;
    }
}

template <class T> bool ParseFixedList(const char* text, T* out, int count)
{
    if (!text || !out || count < 0)
        return false;
    // Read into scratch so that a short list leaves the caller's numbers as they were.
    std::vector<T> values;
    // A count of 0 reads nothing and succeeds, leaving out untouched.
    if (count > 0)
    {
        values.reserve(static_cast<size_t>(count));
        ForEachItem(text, [&](const std::string& item) {
            T value{};
            if (ParseWhole(item.c_str(), value))
                values.push_back(value);
            // Unreadable items are skipped and not counted. Returning false once count values are
            // held stops the scan, so "1 x 3 4" with count 2 gives 1 and 3 and never looks at 4.
            return values.size() < static_cast<size_t>(count);
        });
    }
    if (values.size() != static_cast<size_t>(count))
        return false;
    std::copy(values.begin(), values.end(), out);
    return true;
}

// A word in a flag table, with the bits it sets and the bits it clears.
struct FlagWord
{
    const char* word;
    int set;
    int clear;
};

constexpr FlagWord kBlendWords[] = {
    {"COLORMUL", 0, 1}, {"COLORADD", 1, 0}, {"ALPHABLEND", 2, 0}, {"ALPHAADD", 0, 2},     {"ZWRITE", 4, 0},
    {"NOZWRITE", 0, 4}, {"OVERLAY", 8, 0},  {"NOOVERLAY", 0, 8},  {"TRANSLUCENT", 16, 0}, {"OPAQUE", 0, 16},
};

constexpr FlagWord kAnimationWords[] = {
    {"FORWARD", 0, 1}, {"REVERSE", 1, 0}, {"PINGPONG", 2, 0}, {"NOPINGPONG", 0, 2}, {"LOOP", 4, 0}, {"NOLOOP", 0, 4},
};

constexpr FlagWord kAlignWords[] = {
    {"LEFT", 0, 2 | 4}, {"RIGHT", 2, 4}, {"CENTER", 4, 2}, {"TOP", 0, 32 | 64}, {"BOTTOM", 32, 64}, {"MIDDLE", 64, 32},
};

template <size_t N> bool ParseFlagWords(const char* text, int& flags, const FlagWord (&table)[N])
{
    if (!text)
        return false;
    // The work is done on a copy, so text with no known word leaves the caller's flags as they
    // were.
    int value = flags;
    int matched = 0;
    ForEachItem(text, [&](const std::string& item) {
        for (const FlagWord& word : table)
            if (EqualsNoCase(item.c_str(), word.word))
            {
                // Set is applied before clear, and later words override earlier ones. From 0,
                // "RIGHT,MIDDLE" gives 2, then (2|64)&~32 = 66. "LOOP,NOLOOP" ends with bit 4
                // clear. Unknown words are ignored as long as another word matches.
                value = (value | word.set) & ~word.clear;
                ++matched;
            }
        return true;
    });
    if (matched == 0)
        return false;
    flags = value;
    return true;
}

/// A colour component: negative gives 0, above 255 gives 1, above 1 is a byte value, else a fraction.
float ColorComponent(float c)
{
    // Examples: -3 gives 0, 300 gives 1, 128 gives 128/255 ≈ 0.502, while 1 and 0.5 stay as
    // fractions.
    if (c < 0.0f)
        return 0.0f;
    if (c > 255.0f)
        return 1.0f;
    if (c > 1.0f)
        return c / 255.0f;
    return c;
}

// Fixed notation with precision six writes 1.5f as "1.500000". Integers ignore the float settings.
// The stream is returned by move.
std::ostringstream FixedStream()
{
    std::ostringstream stream;
    stream.imbue(std::locale::classic());
    stream.setf(std::ios::fixed, std::ios::floatfield);
    stream.precision(6);
    return stream;
}

} // namespace

bool TryParseInt(const char* text, int32_t& out)
{
    return ParseWhole(text, out);
}

bool TryParseUnsigned(const char* text, uint32_t& out)
{
    return ParseWhole(text, out);
}

bool TryParseFloat(const char* text, float& out)
{
    return ParseWhole(text, out);
}

bool TryParseInt(const std::string& text, int32_t& out)
{
    // A string holding '\0' is rejected, because c_str() would end the text there and "12\0x"
    // would otherwise read as 12.
    return text.find('\0') == std::string::npos && ParseWhole(text.c_str(), out);
}

bool TryParseUnsigned(const std::string& text, uint32_t& out)
{
    return text.find('\0') == std::string::npos && ParseWhole(text.c_str(), out);
}

bool TryParseFloat(const std::string& text, float& out)
{
    return text.find('\0') == std::string::npos && ParseWhole(text.c_str(), out);
}

bool ParseBool(const char* text, bool& out)
{
    if (!text || !*text)
        return false;
    // Only the first character is tested here, so "10" reads true and "0x" reads false.
    if (text[0] == '1')
    {
        out = true;
        return true;
    }
    if (text[0] == '0')
    {
        out = false;
        return true;
    }
    if (EqualsNoCase(text, "yes") || EqualsNoCase(text, "true"))
    {
        out = true;
        return true;
    }
    if (EqualsNoCase(text, "no") || EqualsNoCase(text, "false"))
    {
        out = false;
        return true;
    }
    return false;
}

bool ParseNumberList(const char* text, float* out, int maxCount, int& count)
{
    if (!text || !*text || !out || maxCount < 0)
        return false;
    int read = 0;
    if (maxCount > 0)
    {
        // Each number that converts is written straight into out. Text whose items all fail still
        // succeeds with count 0, and callers decide whether that is enough.
        ForEachItem(text, [&](const std::string& item) {
            float value = 0.0f;
            if (ParseWhole(item.c_str(), value))
                out[read++] = value;
            return read < maxCount;
        });
    }
    count = read;
    return true;
}

bool ParseFloatList(const char* text, float* out, int count)
{
    return ParseFixedList(text, out, count);
}

bool ParseIntList(const char* text, int32_t* out, int count)
{
    return ParseFixedList(text, out, count);
}

bool ParseTransformText(const char* text, EX::Transform& transform)
{
    float numbers[5];
    int count = 0;
    // "5" or "5 x" fails and leaves the transform untouched. "1 a 2" sets the position to (1, 2),
    // because unreadable items are skipped.
    if (!ParseNumberList(text, numbers, 5, count) || count < 2)
        return false;
    transform.SetPosition(numbers[0], numbers[1]);
    if (count >= 3)
        transform.SetRotationDegrees(numbers[2]);
    // Three numbers leave the scale as it was, four set a uniform scale and five set both axes.
    // This matches the forms FormatTransform writes.
    if (count == 4)
        transform.SetScale(numbers[3]);
    else if (count == 5)
        transform.SetScale(numbers[3], numbers[4]);
    return true;
}

bool PackedColorNumber(float number, uint32_t& packed)
{
    // Example: 0.5 gives 2147483648, which packs to 0x80000000. NaN fails the range test below
    // because any comparison with NaN is false, and infinity is not below the bound. The bound
    // keeps the conversion to int64 within range.
    const float scaled = std::floor(number * 4294967296.0f);
    // Beyond 64 bits the packed form has no meaning (and the conversion none either).
    if (!(std::fabs(scaled) < 9.2e18f))
        return false;
    // Converting int64 to uint64 is modular, so a negative number keeps its low 32 bits: -0.25
    // gives -1073741824, which packs to 0xC0000000.
    packed = static_cast<uint32_t>(static_cast<uint64_t>(static_cast<int64_t>(scaled)) & 0xFFFFFFFFu);
    return true;
}

bool ParseColorText(const char* text, Color& color)
{
    float numbers[4];
    int count = 0;
    // Count is 0 when the text holds only separators or unreadable items.
    if (!ParseNumberList(text, numbers, 4, count) || count == 0)
        return false;
    switch (count)
    {
    case 1: {
        uint32_t packed = 0;
        if (!PackedColorNumber(numbers[0], packed))
            return false;
        color = Color::FromPacked(packed);
        return true;
    }
    case 2: {
        const float grey = ColorComponent(numbers[0]);
        // Example: "128 0.5" gives a grey of 128/255 ≈ 0.502 with alpha 0.5.
        color = Color(grey, grey, grey, ColorComponent(numbers[1]));
        return true;
    }
    case 3:
        color = Color(ColorComponent(numbers[0]), ColorComponent(numbers[1]), ColorComponent(numbers[2]), 1.0f);
        return true;
    default:
        color = Color(ColorComponent(numbers[0]), ColorComponent(numbers[1]), ColorComponent(numbers[2]),
                      ColorComponent(numbers[3]));
        return true;
    }
}

bool ParseGuidText(const char* text, boost::uuids::uuid& guid)
{
    if (!text || !*text)
        return false;
    try
    {
        // string_generator reports malformed text by throwing std::runtime_error. The catch turns
        // that into false, so guid is written only on success.
        const boost::uuids::uuid value = boost::uuids::string_generator()(text, text + std::strlen(text));
        if (value.is_nil())
            return false;
        guid = value;
        return true;
    }
    catch (const std::runtime_error&)
    {
        return false;
    }
}

bool ParseBlendMode(const char* text, int& flags)
{
    return ParseFlagWords(text, flags, kBlendWords);
}

bool ParseAnimationMode(const char* text, int& flags)
{
    return ParseFlagWords(text, flags, kAnimationWords);
}

bool ParseTextAlign(const char* text, int& flags)
{
    return ParseFlagWords(text, flags, kAlignWords);
}

std::string FormatBlendMode(int flags)
{
    // Each of the five bits picks one word. Reading this text with ParseBlendMode restores those
    // five bits whatever the starting flags, because each word sets or clears exactly one of them.
    std::string text = (flags & 1) ? "COLORADD" : "COLORMUL";
    text += (flags & 2) ? ",ALPHABLEND" : ",ALPHAADD";
    text += (flags & 4) ? ",ZWRITE" : ",NOZWRITE";
    text += (flags & 8) ? ",OVERLAY" : ",NOOVERLAY";
    text += (flags & 16) ? ",TRANSLUCENT" : ",OPAQUE";
    return text;
}

std::string FormatTextAlign(int flags)
{
    // With both horizontal bits set (6), neither test matches and LEFT is written. The vertical
    // pair behaves the same way and falls back to TOP.
    const int horizontal = flags & (2 | 4);
    const int vertical = flags & (32 | 64);
    std::string text = horizontal == 2 ? "RIGHT" : (horizontal == 4 ? "CENTER" : "LEFT");
    text += vertical == 32 ? ",BOTTOM" : (vertical == 64 ? ",MIDDLE" : ",TOP");
    return text;
}

std::string FormatInt(int32_t value)
{
    std::ostringstream stream = FixedStream();
    stream << value;
    return stream.str();
}

std::string FormatUnsigned(uint32_t value)
{
    std::ostringstream stream = FixedStream();
    stream << value;
    return stream.str();
}

std::string FormatBool(bool value)
{
    // Writes "1" or "0", which ParseBool reads back.
    return value ? "1" : "0";
}

std::string FormatFloat(float value)
{
    std::ostringstream stream = FixedStream();
    stream << value;
    return stream.str();
}

std::string FormatFloatExact(float value)
{
    // NaN is checked with isnan because NaN never compares equal to itself. The sign-bit test
    // keeps -0 and 0 apart.
    const auto readsBack = [value](const std::string& text) {
        float back = 0.0f;
        if (!TryParseFloat(text, back))
            return false;
        if (std::isnan(value))
            return std::isnan(back);
        return back == value && std::signbit(back) == std::signbit(value);
    };
    const std::string fixed = FormatFloat(value);
    if (readsBack(fixed))
        return fixed;
    // This loop uses general notation with rising precision, so the first text that reads back is
    // the shortest. For 1e-30 the fixed text "0.000000" reads back as 0, and precision 1 gives
    // "1e-30".
    for (int digits = 1; digits <= std::numeric_limits<float>::max_digits10; ++digits)
    {
        std::ostringstream stream;
        stream.imbue(std::locale::classic());
        stream.precision(digits);
        stream << value;
        if (readsBack(stream.str()))
            return stream.str();
    }
    return fixed;
}

std::string FormatVector(const Vector2<float>& value)
{
    std::ostringstream stream = FixedStream();
    stream << value.x << ' ' << value.y;
    return stream.str();
}

std::string FormatVector(const Vector2<int32_t>& value)
{
    std::ostringstream stream = FixedStream();
    stream << value.x << ' ' << value.y;
    return stream.str();
}

std::string FormatBox(const Box2<float>& value)
{
    std::ostringstream stream = FixedStream();
    stream << value.min.x << ' ' << value.min.y << ' ' << value.max.x << ' ' << value.max.y;
    return stream.str();
}

std::string FormatBox(const Box2<int32_t>& value)
{
    std::ostringstream stream = FixedStream();
    stream << value.min.x << ' ' << value.min.y << ' ' << value.max.x << ' ' << value.max.y;
    return stream.str();
}

std::string FormatTransform(const EX::Transform& value)
{
    std::ostringstream stream = FixedStream();
    stream << value.GetX() << ' ' << value.GetY() << ' ' << value.GetAngleDegrees();
    // The scale is written only when it says something, so unscaled transforms keep the classic form.
    const float sx = value.GetScaleX();
    const float sy = value.GetScaleY();
    if (sx != 1.0f || sy != 1.0f)
    {
        stream << ' ' << sx;
        if (sy != sx)
            stream << ' ' << sy;
    }
    return stream.str();
}

std::string FormatColor(const Color& value)
{
    std::ostringstream stream = FixedStream();
    // Components are written as stored. Values within 0..1 read back through ParseColorText as
    // fractions.
    stream << value.r << ' ' << value.g << ' ' << value.b << ' ' << value.a;
    return stream.str();
}
