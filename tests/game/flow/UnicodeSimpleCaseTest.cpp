#include "game/profiles/UnicodeSimpleCase.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

namespace
{

TEST(UnicodeSimpleCaseTest, FoldsLatinGreekAndCyrillicWhateverTheLocale)
{
    // The process locale has no say: the C locale knows no letters beyond ASCII.
    std::setlocale(LC_ALL, "C");
    struct Case
    {
        std::u16string a;
        std::u16string b;
        bool equal;
    };
    const std::vector<Case> cases = {
        {u"\u00C6r\u00F8", u"\u00E6R\u00D8", true},                                    // Ærø, æRØ
        {u"\u00FFves", u"\u0178VES", true},                                            // ÿ and Ÿ lie apart
        {u"\u0141\u00F3d\u017A", u"\u0142\u00D3D\u0179", true},                        // Łódź
        {u"\u03A3\u03BF\u03C6\u03AF\u03B1", u"\u03C3\u039F\u03A6\u0399\u0391", false}, // accented ί is not Ι
        {u"\u03A3\u03BF\u03C6\u03AF\u03B1", u"\u03C3\u039F\u03A6\u038A\u0391", true},
        {u"\u043E\u043B\u044F", u"\u041E\u041B\u042F", true}, // оля, ОЛЯ
        {u"\u0451\u0436", u"\u0401\u0416", true},             // ёж
        {u"\u96EA", u"\u96EA", true},                         // no case
        {u"stra\u00DFe", u"STRASSE", false},                  // one character maps to one only
        {u"Anna", u"Anne", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.a.begin(), c.a.end()));
        EXPECT_EQ(UnicodeSimpleCase::EqualsIgnoringCase(c.a, c.b), c.equal);
    }
    EXPECT_EQ(UnicodeSimpleCase::ToLower(u"HALL \u00C6R\u00D8 \u0394\u041F"), u"hall \u00E6r\u00F8 \u03B4\u043F");
    EXPECT_EQ(UnicodeSimpleCase::ToLower(u'\u03A3'), u'\u03C3'); // not the final form
    EXPECT_EQ(UnicodeSimpleCase::ToUpper(u'\u03C2'), u'\u03A3');
    EXPECT_EQ(UnicodeSimpleCase::ToLower(u'S'), u's'); // not the long s
}

TEST(UnicodeSimpleCaseTest, TrimsUnicodeWhiteSpaceOnly)
{
    EXPECT_EQ(UnicodeSimpleCase::Trim(u" \t\u00A0\u3000\u2003 \u00C6r\u00F8 \u2028\n"), u"\u00C6r\u00F8");
    EXPECT_EQ(UnicodeSimpleCase::Trim(u"\u200B\u00C6\u200B"), u"\u200B\u00C6\u200B"); // zero width is no space
    EXPECT_EQ(UnicodeSimpleCase::Trim(u" a b "), u"a b");
    EXPECT_EQ(UnicodeSimpleCase::Trim(u" \u3000 "), u"");
}

} // namespace
