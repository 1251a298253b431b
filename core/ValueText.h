#pragma once

#include "core/TextCase.h"

#include <cstdint>
#include <string>

// Text forms of values as data files write them. Numbers use the classic "C" format whatever the process
// locale; lists are separated by spaces, ';' or ',' (runs count as one). Every reader returns false on text it
// cannot read and leaves its output as it was. Nothing here logs.

template <class T> struct Vector2;
template <class T> struct Box2;
struct Color;
namespace EX
{
class Transform;
}
namespace boost::uuids
{
struct uuid;
}

/// The whole text as one number: no white space before or after, nothing left over. Floats also read the
/// writer's "inf", "-inf" and "nan" (any letter case), so every written float reads back.
bool TryParseInt(const char* text, int32_t& out);
bool TryParseUnsigned(const char* text, uint32_t& out);
bool TryParseFloat(const char* text, float& out);
bool TryParseInt(const std::string& text, int32_t& out);
bool TryParseUnsigned(const std::string& text, uint32_t& out);
bool TryParseFloat(const std::string& text, float& out);

/// A first character '1' reads true and '0' false, whatever follows; else "yes"/"true" and "no"/"false" in any
/// letter case. Null, empty and other texts fail.
bool ParseBool(const char* text, bool& out);
inline bool ParseBoolText(const char* text, bool& out)
{
    return ParseBool(text, out);
}

/// Up to maxCount numbers into out, skipping items that do not convert; fails only on a null or empty text.
bool ParseNumberList(const char* text, float* out, int maxCount, int& count);
/// Exactly count numbers (further items ignored, unreadable ones skipped); the output is written only on success.
bool ParseFloatList(const char* text, float* out, int count);
bool ParseIntList(const char* text, int32_t* out, int count);
inline bool ReadFloatList(const char* text, float* out, int count)
{
    return ParseFloatList(text, out, count);
}

/// "x y [degrees [scale | scalex scaley]]"; fields the text does not give keep their values.
bool ParseTransformText(const char* text, EX::Transform& transform);
/// One number: a packed colour (red in the low byte, alpha 0); two: grey and alpha; three: RGB with alpha 1;
/// four: RGBA. Components above 1 are read as bytes (/255), clamped to 0..1.
bool ParseColorText(const char* text, Color& color);
/// The packed value a one-number colour stands for: the number times 2^32, rounded down, its low 32 bits; false
/// for a number beyond any 64-bit value.
bool PackedColorNumber(float number, uint32_t& packed);
/// 32 hexadecimal digits, run together or grouped 8-4-4-4-12 with dashes, optionally in braces; the all-zero
/// GUID fails.
bool ParseGuidText(const char* text, boost::uuids::uuid& guid);

/// Flag words applied in order to the flags in place; true when at least one word matched.
bool ParseBlendMode(const char* text, int& flags);
bool ParseAnimationMode(const char* text, int& flags);
bool ParseTextAlign(const char* text, int& flags);
/// Five words joined by ',' (for example "COLORMUL,ALPHABLEND,ZWRITE,NOOVERLAY,OPAQUE").
std::string FormatBlendMode(int flags);
/// The horizontal word, ',', the vertical word.
std::string FormatTextAlign(int flags);

// Writing: fixed notation with six decimals for floats, single spaces between members.
std::string FormatInt(int32_t value);
std::string FormatUnsigned(uint32_t value);
std::string FormatBool(bool value);
std::string FormatFloat(float value);
/// FormatFloat's text when it reads back as the same float; otherwise the shortest text that does (up to nine
/// significant digits, "1e-30"). FormatFloat's text for a value no text reads back (below the normal range).
std::string FormatFloatExact(float value);
std::string FormatVector(const Vector2<float>& value);
std::string FormatVector(const Vector2<int32_t>& value);
std::string FormatBox(const Box2<float>& value);
std::string FormatBox(const Box2<int32_t>& value);
/// "x y degrees", followed by the scale when it is not (1, 1): "s" when uniform, else "sx sy".
std::string FormatTransform(const EX::Transform& value);
/// "r g b a" as fractions.
std::string FormatColor(const Color& value);
