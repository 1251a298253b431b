/*
 * Checks the text conversions of the value layer: whole-text numbers, the words for infinity and
 * NaN, independence from the global locale, case-insensitive comparison, booleans, and number
 * lists. It also covers the text forms of transforms, colours, GUIDs and flag sets. Most cases are
 * tables run in a loop under SCOPED_TRACE, so a failure names its input. A recurring rule is that
 * a failed parse leaves its output as it was, checked by presetting the output to a marker value
 * before the call.
 */
#include "core/ValueText.h"
#include "core/Box2.h"
#include "core/Color.h"
#include "core/Guid.h"
#include "core/Transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <locale>
#include <string>

TEST(ValueText, WholeTextNumbers)
{
    struct Case
    {
        const char* text;
        bool isInt;
        bool isUnsigned;
        bool isFloat;
    };
    // A number must fill the whole text: any space, comma, letter or hex prefix fails it.
    // "99999999999" is too large for 32-bit integers but still reads as a float, and "-3.5e2" is
    // no unsigned number.
    const Case cases[] = {
        {"42", true, true, true},      {"-3.5e2", false, false, true}, {" 42", false, false, false},
        {"42 ", false, false, false},  {"4 2", false, false, false},   {"1,5", false, false, false},
        {"", false, false, false},     {"12abc", false, false, false}, {"99999999999", false, false, true},
        {"0x10", false, false, false}, {"1.5", false, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        // 7 is the marker: a failed parse must leave it untouched.
        int32_t i = 7;
        uint32_t u = 7;
        float f = 7.0f;
        EXPECT_EQ(TryParseInt(c.text, i), c.isInt);
        EXPECT_EQ(TryParseUnsigned(c.text, u), c.isUnsigned);
        EXPECT_EQ(TryParseFloat(c.text, f), c.isFloat);
        if (!c.isInt)
        {
            EXPECT_EQ(i, 7);
        }
        if (!c.isFloat)
        {
            EXPECT_EQ(f, 7.0f);
        }
    }
    int32_t i = 0;
    ASSERT_TRUE(TryParseInt("42", i));
    EXPECT_EQ(i, 42);
    float f = 0.0f;
    ASSERT_TRUE(TryParseFloat("-3.5e2", f));
    EXPECT_FLOAT_EQ(f, -350.0f);
    EXPECT_FALSE(TryParseInt(static_cast<const char*>(nullptr), i));
}

TEST(ValueText, FloatsWithoutDigitsReadBackAsWritten)
{
    const float infinity = std::numeric_limits<float>::infinity();
    const float values[] = {infinity, -infinity, std::numeric_limits<float>::quiet_NaN(),
                            -std::numeric_limits<float>::quiet_NaN()};
    for (float value : values)
    {
        // NaN never compares equal to itself, so the round trip compares the formatted text
        // instead of the values; this also keeps the sign of the negative NaN in view.
        const std::string text = FormatFloat(value);
        SCOPED_TRACE(text);
        float back = 0.0f;
        ASSERT_TRUE(TryParseFloat(text, back));
        EXPECT_EQ(FormatFloat(back), text);
    }
    struct Case
    {
        const char* text;
        bool reads;
    };
    // Accepted words are inf and nan in any letter case with at most one sign; longer words,
    // trailing characters, a second sign or leading space all fail.
    const Case words[] = {{"inf", true},       {"-INF", true}, {"+Inf", true},  {"NaN", true},    {"-nan", true},
                          {"infinity", false}, {"in", false},  {"nan1", false}, {"--inf", false}, {" inf", false}};
    for (const Case& c : words)
    {
        SCOPED_TRACE(c.text);
        float f = 7.0f;
        EXPECT_EQ(TryParseFloat(c.text, f), c.reads);
        if (!c.reads)
        {
            EXPECT_EQ(f, 7.0f);
        }
    }
    float f = 0.0f;
    ASSERT_TRUE(TryParseFloat("-Inf", f));
    EXPECT_EQ(f, -infinity);
    float pair[2] = {0.0f, 0.0f};
    ASSERT_TRUE(ParseFloatList("inf nan", pair, 2)) << "lists read the words too";
    EXPECT_EQ(pair[0], infinity);
    EXPECT_TRUE(std::isnan(pair[1]));
}

namespace
{
// Decimal comma and dot grouping, as many European locales have.
struct CommaNumbers : std::numpunct<char>
{
    char do_decimal_point() const override
    {
        return ',';
    }
    char do_thousands_sep() const override
    {
        return '.';
    }
    std::string do_grouping() const override
    {
        return "\3";
    }
};
} // namespace

TEST(ValueText, NumbersIgnoreTheProcessLocale)
{
    // Installs a facet with a decimal comma and dot grouping as the global locale;
    // std::locale::global returns the previous one, which is put back before any result is
    // checked, so no check runs under the changed locale.
    const std::locale before = std::locale::global(std::locale(std::locale::classic(), new CommaNumbers));
    float f = 0.0f;
    const bool readPoint = TryParseFloat("1.5", f);
    float g = 0.0f;
    const bool readComma = TryParseFloat("1,5", g);
    int32_t i = 0;
    const bool readGrouped = TryParseInt("1.234", i);
    const std::string written = FormatFloat(1234.5f);
    const std::string writtenInt = FormatInt(1234567);
    std::locale::global(before);

    EXPECT_TRUE(readPoint);
    EXPECT_FLOAT_EQ(f, 1.5f);
    // With the locale ignored, "1,5" is not a number and "1.234" is no grouped integer, while
    // writing uses a dot and no group separators.
    EXPECT_FALSE(readComma);
    EXPECT_FALSE(readGrouped);
    EXPECT_EQ(written, "1234.500000");
    EXPECT_EQ(writtenInt, "1234567");
}

TEST(ValueText, EqualsNoCase)
{
    struct Case
    {
        const char* a;
        const char* b;
        bool equal;
    };
    // Comparison covers the whole text, so a prefix does not match; a null pointer on either side,
    // even on both, compares unequal.
    const Case cases[] = {
        {"Warn", "wARN", true}, {"", "", true},        {"warn", "warning", false}, {"warning", "warn", false},
        {"a_1", "A_1", true},   {"a", nullptr, false}, {nullptr, "a", false},      {nullptr, nullptr, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.a ? c.a : "(null)") + " / " + (c.b ? c.b : "(null)"));
        EXPECT_EQ(EqualsNoCase(c.a, c.b), c.equal);
    }
}

TEST(ValueText, Booleans)
{
    struct Case
    {
        const char* text;
        bool ok;
        bool value;
    };
    // A leading 1 or 0 decides the value whatever follows it, as "1abc" and "0yes" show, while
    // yes, true, no and false must match the whole text in any case; "on" is not accepted.
    const Case cases[] = {{"1", true, true},    {"1abc", true, true}, {"0", true, false},     {"0yes", true, false},
                          {"yes", true, true},  {"TRUE", true, true}, {"No", true, false},    {"fAlSe", true, false},
                          {"on", false, false}, {"", false, false},   {"truex", false, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        // The output starts opposite to the expected value, so a success that wrote nothing would
        // be caught.
        bool out = !c.value;
        EXPECT_EQ(ParseBool(c.text, out), c.ok);
        if (c.ok)
        {
            EXPECT_EQ(out, c.value);
        }
    }
    bool out = true;
    EXPECT_FALSE(ParseBool(nullptr, out));
    EXPECT_TRUE(out);
}

TEST(ValueText, NumberLists)
{
    // Commas, semicolons and spaces all separate items, runs of them count as one, an item that is
    // no number is skipped, and numbers beyond the requested count are ignored.
    for (const char* text : {"1;2", "1, 2", "1 x 2", "1 2 3", ",,1;;2,"})
    {
        SCOPED_TRACE(text);
        float out[2] = {0, 0};
        ASSERT_TRUE(ParseFloatList(text, out, 2));
        EXPECT_EQ(out[0], 1.0f);
        EXPECT_EQ(out[1], 2.0f);
    }
    float out[2] = {9, 9};
    EXPECT_FALSE(ParseFloatList("1", out, 2));
    EXPECT_FALSE(ParseFloatList("1\t2", out, 2)); // a tab is no separator: "1\t2" is one unreadable item
    // A short list writes nothing, not even the numbers it did read.
    EXPECT_EQ(out[0], 9.0f);
    EXPECT_EQ(out[1], 9.0f);

    int32_t ints[4] = {};
    EXPECT_TRUE(ParseIntList("1 2 3 4", ints, 4));
    EXPECT_EQ(ints[3], 4);
    // "2.5" is no integer; the checks after it expect the first two entries still to hold 1 and 2,
    // as the previous call left them.
    EXPECT_FALSE(ParseIntList("1 2.5 3", ints, 3));
    EXPECT_EQ(ints[0], 1);
    EXPECT_EQ(ints[1], 2);

    float numbers[3] = {};
    int count = -1;
    // Empty text fails, but text with no numbers succeeds with a count of zero, and the count
    // stops at the room given.
    EXPECT_FALSE(ParseNumberList("", numbers, 3, count));
    EXPECT_TRUE(ParseNumberList("a b", numbers, 3, count));
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(ParseNumberList("1 2 3 4 5", numbers, 3, count));
    EXPECT_EQ(count, 3);
}

TEST(ValueText, TransformText)
{
    EX::Transform t;
    // Two numbers set the position, a third the angle in degrees, a fourth a uniform scale and a
    // fifth a separate vertical scale.
    ASSERT_TRUE(ParseTransformText("10 20", t));
    EXPECT_EQ(t.GetPosition(), Vector2<float>(10, 20));
    EXPECT_EQ(t.GetAngle(), 0.0f);

    ASSERT_TRUE(ParseTransformText("10 20 90", t));
    // A 90 degree angle turns the direction to (0, 1).
    EXPECT_NEAR(t.GetDirection().x, 0.0f, 1e-6f);
    EXPECT_NEAR(t.GetDirection().y, 1.0f, 1e-6f);
    EXPECT_EQ(t.GetScale(), Vector2<float>(1, 1));

    ASSERT_TRUE(ParseTransformText("10 20 0 2", t));
    EXPECT_EQ(t.GetScale(), Vector2<float>(2, 2));
    ASSERT_TRUE(ParseTransformText("10 20 0 2 3", t));
    EXPECT_EQ(t.GetScale(), Vector2<float>(2, 3));

    const EX::Transform before = t;
    EXPECT_FALSE(ParseTransformText("10", t));
    EXPECT_EQ(t, before);
}

TEST(ValueText, ColorText)
{
    struct Case
    {
        const char* text;
        Color expected;
    };
    // "1 0.5 0 0.25" is taken as it stands, while in "255 128 0" and "-4 300 2" every channel is
    // divided by 255 and clamped to 0..1, so the last gives (0, 1, 2/255); alpha is 1 when three
    // numbers are given.
    const Case cases[] = {
        {"255 128 0", Color(1, 128 / 255.0f, 0, 1)},
        {"1 0.5 0 0.25", Color(1, 0.5f, 0, 0.25f)},
        {"0.5 0.5", Color(0.5f, 0.5f, 0.5f, 0.5f)},
        {"-4 300 2", Color(0, 1, 2 / 255.0f, 1)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        Color color;
        ASSERT_TRUE(ParseColorText(c.text, color));
        EXPECT_NEAR(color.r, c.expected.r, 1e-6f);
        EXPECT_NEAR(color.g, c.expected.g, 1e-6f);
        EXPECT_NEAR(color.b, c.expected.b, 1e-6f);
        EXPECT_NEAR(color.a, c.expected.a, 1e-6f);
    }

    // One number is a packed colour scaled by 2^32: 0.5 packs 0x80000000, whose low bytes are all 0.
    Color packed(1, 1, 1, 1);
    ASSERT_TRUE(ParseColorText("0.00390625", packed)); // 2^-8 -> 0x01000000: only bits 24..31
    EXPECT_EQ(packed, Color(0, 0, 0, 0));
    ASSERT_TRUE(ParseColorText("0.0000152587890625", packed)); // 2^-16 -> 0x00010000: blue 1/255
    EXPECT_NEAR(packed.b, 1 / 255.0f, 1e-6f);

    // A failed parse leaves the colour as it was.
    Color unchanged(0.1f, 0.2f, 0.3f, 0.4f);
    EXPECT_FALSE(ParseColorText("red", unchanged));
    EXPECT_FALSE(ParseColorText("1e30", unchanged)); // beyond any packed form
    EXPECT_EQ(unchanged, Color(0.1f, 0.2f, 0.3f, 0.4f));
}

TEST(ValueText, GuidText)
{
    Guid dashed;
    // The dashed lower-case form is the reference that the braced upper-case and undashed forms
    // must equal.
    ASSERT_TRUE(ParseGuidText("9a6dae90-cfbe-4069-a40a-8a6cc908d032", dashed));
    for (const char* text : {"{9A6DAE90-CFBE-4069-A40A-8A6CC908D032}", "9a6dae90cfbe4069a40a8a6cc908d032"})
    {
        SCOPED_TRACE(text);
        Guid other;
        ASSERT_TRUE(ParseGuidText(text, other));
        EXPECT_EQ(other, dashed);
    }
    Guid untouched = dashed;
    // Misplaced dashes, a lone brace, a short value, empty text and non-hex characters are
    // rejected, each leaving the target unchanged.
    for (const char* text : {"9a6dae90-cfbe4069-a40a-8a6cc908d032", "00000000-0000-0000-0000-000000000000",
                             "{9a6dae90-cfbe-4069-a40a-8a6cc908d032", "9a6dae90-cfbe-4069-a40a", "", "zz"})
    {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ParseGuidText(text, untouched));
    }
    EXPECT_EQ(untouched, dashed);
    // Writing gives the dashed lower-case form.
    EXPECT_EQ(FormatGuid(dashed), "9a6dae90-cfbe-4069-a40a-8a6cc908d032");
}

TEST(ValueText, FlagWords)
{
    int flags = 0;
    // Words may be split by commas, spaces or semicolons and match in any case; an unknown word
    // fails and leaves the flags unchanged.
    EXPECT_TRUE(ParseBlendMode("alphablend, zwrite", flags));
    EXPECT_EQ(flags, 6);

    flags = 5;
    EXPECT_FALSE(ParseBlendMode("shiny", flags));
    EXPECT_EQ(flags, 5);

    flags = 0;
    EXPECT_TRUE(ParseBlendMode("COLORADD COLORMUL", flags));
    EXPECT_EQ(flags & 1, 0);
    flags = 0;
    EXPECT_TRUE(ParseBlendMode("ALPHABLEND;ALPHAADD;TRANSLUCENT", flags));
    EXPECT_EQ(flags, 16);

    flags = 0;
    EXPECT_TRUE(ParseTextAlign("center middle", flags));
    EXPECT_EQ(flags, 68);
    // Formatting names one horizontal and one vertical word, as the three values checked here
    // show.
    EXPECT_EQ(FormatTextAlign(68), "CENTER,MIDDLE");
    EXPECT_EQ(FormatTextAlign(6), "LEFT,TOP");
    EXPECT_EQ(FormatTextAlign(2 | 32), "RIGHT,BOTTOM");

    flags = 0;
    EXPECT_TRUE(ParseAnimationMode("reverse,loop", flags));
    EXPECT_EQ(flags, 5);

    // Formatting names a word for every choice, set or not, so 6 gives five words; formatting 31
    // and reading it back returns 31.
    EXPECT_EQ(FormatBlendMode(6), "COLORMUL,ALPHABLEND,ZWRITE,NOOVERLAY,OPAQUE");
    int back = 0;
    ASSERT_TRUE(ParseBlendMode(FormatBlendMode(31).c_str(), back));
    EXPECT_EQ(back, 31);
}

TEST(ValueText, WritingValues)
{
    // Floats are written with six decimals, integer vectors and boxes without any, and true as
    // "1".
    EXPECT_EQ(FormatFloat(0.1f), "0.100000");
    EXPECT_EQ(FormatFloat(-3.0f), "-3.000000");
    EXPECT_EQ(FormatInt(-12), "-12");
    EXPECT_EQ(FormatUnsigned(4000000000u), "4000000000");
    EXPECT_EQ(FormatBool(true), "1");
    EXPECT_EQ(FormatVector(Vector2<float>(1.5f, 2)), "1.500000 2.000000");
    EXPECT_EQ(FormatVector(Vector2<int32_t>(3, 4)), "3 4");
    EXPECT_EQ(FormatBox(Box2<int32_t>(0, 0, 800, 600)), "0 0 800 600");
    EXPECT_EQ(FormatColor(Color(1, 0.5f, 0, 1)), "1.000000 0.500000 0.000000 1.000000");
}

TEST(ValueText, TransformTextKeepsScaleOnlyWhenScaled)
{
    struct Case
    {
        Vector2<float> scale;
        const char* text;
    };
    // The angle is written in degrees, and the scale only when it differs from (1, 1): one number
    // when both axes match, two otherwise, so (1, 0.5) still needs both.
    const Case cases[] = {{Vector2<float>(1, 1), "5.000000 6.000000 90.000000"},
                          {Vector2<float>(2, 2), "5.000000 6.000000 90.000000 2.000000"},
                          {Vector2<float>(2, 3), "5.000000 6.000000 90.000000 2.000000 3.000000"},
                          {Vector2<float>(1, 0.5f), "5.000000 6.000000 90.000000 1.000000 0.500000"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EX::Transform t(5, 6);
        // 1.5707964 radians is 90 degrees, written as 90.000000.
        t.SetRotation(1.5707964f);
        t.SetScale(c.scale);
        EXPECT_EQ(FormatTransform(t), c.text);
        EX::Transform back;
        ASSERT_TRUE(ParseTransformText(FormatTransform(t).c_str(), back));
        EXPECT_EQ(back.GetScale(), c.scale);
        EXPECT_NEAR(back.GetAngle(), t.GetAngle(), 1e-6f);
    }
}
