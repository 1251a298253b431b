/*
 * Checks how hgexString turns its sources into the shown wide text: backslash escapes, the narrow,
 * wide and formatted assignment paths, UTF-8 and Windows-1252 decoding, and the source kind and
 * encoding each assignment records. CountingString and CountingParams override the change hooks to
 * count notifications. This shows both that every string assignment tells its owner and that font
 * parameter setters ignore changes within float rounding.
 */
#include "text/TextEncoding.h"
#include "text/hgexBaseFontParams.h"
#include "text/hgexString.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// Counts the changes it hears of.
class CountingString : public hgexString
{
  public:
    int changes = 0;

  protected:
    void OnStringChanged() override
    {
        ++changes;
    }
};

TEST(TextString, EscapesAreDecodedInEveryAssignment)
{
    struct Case
    {
        const char* source;
        std::u16string shown;
    };
    // Only n, r and t in either case are escapes; any other pair, two backslashes included, keeps
    // the first backslash as text, so a\\\\nb shows a, a backslash and a newline, and a trailing
    // backslash stays.
    const std::vector<Case> cases = {
        {"a\\nb", u"a\nb"},  {"a\\qb", u"a\\qb"}, {"\\N\\R\\T", u"\n\r\t"}, {"\\r\\t", u"\r\t"}, {"a\\\\nb", u"a\\\nb"},
        {"end\\", u"end\\"}, {"\\", u"\\"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.source);
        hgexString text;
        text.SetText(c.source);
        EXPECT_EQ(text.GetText(), c.shown);
        EXPECT_EQ(text.GetNarrowSource(), c.source) << "the source is kept as given";
        // Widened char by char so the wide path meets the same escapes.
        text.SetWideText(std::u16string(c.source, c.source + std::char_traits<char>::length(c.source)));
        EXPECT_EQ(text.GetText(), c.shown);
        text.Format("%s", c.source);
        EXPECT_EQ(text.GetText(), c.shown);
    }
}

TEST(TextString, SourcesAndEncodings)
{
    CountingString text;
    // Encoding argument 1 is recorded as kAnsi; with no argument the encoding is kUtf8.
    text.SetText("x", 1);
    EXPECT_EQ(text.GetSourceKind(), hgexString::kNarrowSource);
    EXPECT_EQ(text.GetEncoding(), hgexString::kAnsi);
    text.SetText("x");
    EXPECT_EQ(text.GetEncoding(), hgexString::kUtf8) << "the default reads UTF-8";

    // 7 is not an accepted encoding, so the assignment clears text, source, kind and encoding.
    text.SetText("shown", 7);
    EXPECT_TRUE(text.GetText().empty());
    EXPECT_TRUE(text.GetNarrowSource().empty());
    EXPECT_EQ(text.GetSourceKind(), hgexString::kNoSource);
    EXPECT_EQ(text.GetEncoding(), hgexString::kDefault);

    text.SetWideText(u"wide");
    EXPECT_EQ(text.GetSourceKind(), hgexString::kWideSource);
    EXPECT_EQ(text.GetEncoding(), hgexString::kWide);
    EXPECT_EQ(text.GetWideSource(), u"wide");
    EXPECT_TRUE(text.GetNarrowSource().empty());
    text.SetWideText(u"wide", 1);
    EXPECT_EQ(text.GetSourceKind(), hgexString::kNoSource) << "wide text with a narrow encoding clears";

    // An empty narrow text still records its kind and encoding.
    text.SetWideText(u"wide");
    // A null narrow text with ANSI empties the text yet records the narrow kind.
    text.AssignNarrow(nullptr, 1);
    EXPECT_TRUE(text.GetText().empty());
    EXPECT_TRUE(text.GetWideSource().empty());
    EXPECT_EQ(text.GetSourceKind(), hgexString::kNarrowSource);
    EXPECT_EQ(text.GetEncoding(), hgexString::kAnsi);
    // Seven assignments above, the cleared and null ones included, each counted once.
    EXPECT_EQ(text.changes, 7) << "every assignment tells the owner";
}

TEST(TextString, FormatLongerThanTheBufferIsWhole)
{
    hgexString text;
    // 3000 characters is more than the format buffer holds, so Format has to grow it.
    const std::string longWord(3000, 'w');
    text.Format("<%s|%d>", longWord.c_str(), 42);
    const std::string expected = "<" + longWord + "|42>";
    EXPECT_EQ(text.GetNarrowSource(), expected);
    ASSERT_EQ(text.GetText().size(), expected.size());
    EXPECT_EQ(text.GetText().back(), u'>');
    EXPECT_EQ(text.GetEncoding(), hgexString::kUtf8);
    // The grown buffer still serves a short result.
    text.Format("%u", 7u);
    EXPECT_EQ(text.GetText(), u"7");
}

TEST(TextString, Utf8Decoding)
{
    struct Case
    {
        const char* name;
        std::string bytes;
        std::u16string shown;
    };
    // A truncated sequence becomes one U+FFFD, while overlong forms, encoded surrogates and values
    // past U+10FFFF give one U+FFFD per byte.
    const std::vector<Case> cases = {
        {"ascii", "abc", u"abc"},
        {"two bytes", "\xC3\xA9t\xC3\xA9", u"\u00E9t\u00E9"},
        {"three bytes", "\xE2\x82\xAC", u"\u20AC"},
        {"four bytes become a surrogate pair", "\xF0\x9F\x98\x80!", u"\U0001F600!"},
        {"stray continuation", "a\x80z", u"a\uFFFDz"},
        {"invalid lead", "\xFF\xC0", u"\uFFFD\uFFFD"},
        {"truncated at the end", "ok\xE2\x82", u"ok\uFFFD"},
        {"truncated before ascii", "\xE2\x82z", u"\uFFFDz"},
        {"overlong", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
        {"surrogate code point", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(std::u16string(hgexString::Utf8ToWide(c.bytes.c_str())), c.shown);
    }
    // A null input decodes to the empty string.
    EXPECT_EQ(std::u16string(hgexString::Utf8ToWide(nullptr)), u"");

    // Valid text goes back to the same bytes; lone surrogates become U+FFFD.
    for (const char* valid : {"abc", "\xC3\xA9t\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80!"})
    {
        std::string encoded;
        // Decoding then encoding valid UTF-8 must give back the same bytes.
        TextEncoding::AppendUtf16AsUtf8(hgexString::Utf8ToWide(valid), encoded);
        EXPECT_EQ(encoded, valid);
    }
    std::string lone;
    // Each lone surrogate, high or low, encodes as EF BF BD.
    TextEncoding::AppendUtf16AsUtf8(std::u16string{u'a', char16_t(0xD800), u'b', char16_t(0xDC00)}, lone);
    EXPECT_EQ(lone, "a\xEF\xBF\xBD"
                    "b\xEF\xBF\xBD");
}

TEST(TextString, Windows1252Decoding)
{
    hgexString text;
    // 0x80 and 0x9F map to their Windows-1252 characters; 0x81, 0x8D, 0x8F, 0x90 and 0x9D,
    // unassigned there, keep their byte value as code point, as do 0xA0 and above.
    text.SetText("\x80\x81\x8D\x8F\x90\x9D\x9F\xA0\xE9\x7F", hgexString::kAnsi);
    EXPECT_EQ(text.GetText(), u"\u20AC\u0081\u008D\u008F\u0090\u009D\u0178\u00A0\u00E9\u007F");
}

// A parameter block owner that counts the changes it is told of.
class CountingParams : public hgexBaseFontParams
{
  public:
    // Both overloads hand out the owner's own block, so the setters change params directly.
    hgexFonts::FontParams& GetParams() override
    {
        return params;
    }
    const hgexFonts::FontParams& GetParams() const override
    {
        return params;
    }
    hgexFonts::FontParams params;
    int changes = 0;

  protected:
    void OnParamsChanged() override
    {
        ++changes;
    }
};

TEST(TextString, FontParamSettersIgnoreTinyChanges)
{
    CountingParams owner;
    owner.params.size = 20.0f;
    owner.params.Update();
    // One float epsilon, the smallest step above 1.0f.
    const float tiny = 1.1920929e-7f;
    owner.SetSpacing(1.0f + tiny);
    owner.SetScale(1.0f - tiny);
    owner.SetProportion(1.0f);
    owner.SetTracking(tiny);
    // Changes of one epsilon, and setting a value already held, notify no one.
    EXPECT_EQ(owner.changes, 0);

    owner.SetSpacing(1.5f);
    owner.SetProportion(2.0f);
    owner.SetScale(0.5f);
    owner.SetTracking(-1.0f);
    // Each real change notifies once.
    EXPECT_EQ(owner.changes, 4);
    const hgexFonts::FontParams& p = owner.params;
    // The horizontal factor 1 equals scale 0.5 times proportion 2, the scaled size 40 is 20 x 2,
    // and the line height 60 is 40 x spacing 1.5.
    EXPECT_FLOAT_EQ(p.horizontalFactor, 1.0f);
    EXPECT_FLOAT_EQ(p.verticalFactor, 2.0f);
    EXPECT_FLOAT_EQ(p.scaledSize, 40.0f);
    EXPECT_FLOAT_EQ(p.lineHeight, 60.0f);
    EXPECT_FLOAT_EQ(owner.GetProportion(), 2.0f);
}

} // namespace
