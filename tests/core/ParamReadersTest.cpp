/*
 * Tests for functions that read a typed value from a "param" child, found by its name attribute,
 * of a parsed XML element. Each reader returns true and writes its output only on success, leaving
 * the output alone otherwise.
 */
#include "core/ParamReaders.h"
#include "core/Color.h"
#include "core/Transform.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <string>

namespace
{
// A small element of "param" children, parsed from text.
class ParamReadersTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // Each child covers one case: good values, a list with odd separators, an empty value, an
        // unparsable one and one with no value attribute.
        m_document.Parse("<object>"
                         "<param name='Speed' value='2.5'/>"
                         "<param name='count' value='7'/>"
                         "<param name='visible' value='yes'/>"
                         "<param name='tint' value='255 0 0'/>"
                         "<param name='corners' value='1 x 2;3'/>"
                         "<param name='state' value='Idle'/>"
                         "<param name='empty' value=''/>"
                         "<param name='broken' value='abc'/>"
                         "<param name='novalue'/>"
                         "<param name='transform' value='10 20 0 2'/>"
                         "</object>");
        ASSERT_FALSE(m_document.Error());
        m_element = m_document.RootElement();
    }

    TiXmlDocument m_document;
    const TiXmlElement* m_element = nullptr;
};
} // namespace

TEST_F(ParamReadersTest, ReadsByKeyInAnyLetterCase)
{
    float speed = 0;
    // The key "SPEED" finds name='Speed', so keys ignore letter case.
    EXPECT_TRUE(ReadParamFloat("SPEED", m_element, speed));
    EXPECT_EQ(speed, 2.5f);
    int32_t count = 0;
    EXPECT_TRUE(ReadParamInt("Count", m_element, count));
    EXPECT_EQ(count, 7);
    uint32_t unsignedCount = 0;
    EXPECT_TRUE(ReadParamUInt("count", m_element, unsignedCount));
    EXPECT_EQ(unsignedCount, 7u);
    bool visible = false;
    EXPECT_TRUE(ReadParamBool("visible", m_element, visible));
    EXPECT_TRUE(visible);
    Color tint;
    // '255 0 0' gives Color(1, 0, 0, 1): 255 maps to 1, 0 maps to 0, and the missing alpha comes
    // back as 1.
    EXPECT_TRUE(ReadParamColor("tint", m_element, tint));
    EXPECT_EQ(tint, Color(1, 0, 0, 1));
    Name state;
    EXPECT_TRUE(ReadParamName("state", m_element, state));
    EXPECT_EQ(state, Name("IDLE"));
    EX::Transform transform;
    // Takes no key; it reads the "transform" child, whose fourth number, 2, comes back as scale
    // (2, 2).
    EXPECT_TRUE(ReadTransformParam(m_element, transform));
    EXPECT_EQ(transform.GetScale(), Vector2<float>(2, 2));
}

TEST_F(ParamReadersTest, FailuresLeaveTheOutputAlone)
{
    float f = -1;
    int32_t i = -1;
    bool b = false;
    Name name("unchanged");
    // A missing key, unparsable text, no value attribute and empty text each make every reader
    // fail.
    for (const char* key : {"missing", "broken", "novalue", "empty"})
    {
        SCOPED_TRACE(key);
        EXPECT_FALSE(ReadParamFloat(key, m_element, f));
        EXPECT_FALSE(ReadParamInt(key, m_element, i));
        EXPECT_FALSE(ReadParamBool(key, m_element, b));
        if (std::string(key) != "broken") // "abc" is a fine name
        {
            EXPECT_FALSE(ReadParamName(key, m_element, name));
        }
    }
    EXPECT_EQ(f, -1);
    EXPECT_EQ(i, -1);
    EXPECT_FALSE(b);
    EXPECT_EQ(name, Name("unchanged"));
    // A null element or an empty key fails as well.
    EXPECT_FALSE(ReadParamInt("count", nullptr, i));
    EXPECT_FALSE(ReadParamInt(Name(), m_element, i));
    EXPECT_FALSE(ReadParamInt("speed", m_element, i)); // 2.5 is no int
    EXPECT_EQ(i, -1);
}

TEST_F(ParamReadersTest, FloatsAreCopiedOnlyWhenComplete)
{
    float out[4] = {9, 9, 9, 9};
    // In '1 x 2;3' the x and the semicolon separate numbers, giving 1, 2 and 3; only the three
    // requested slots are written, so out[3] keeps 9.
    EXPECT_TRUE(ReadParamFloats("corners", m_element, 3, out));
    EXPECT_EQ(out[0], 1);
    EXPECT_EQ(out[1], 2);
    EXPECT_EQ(out[2], 3);
    EXPECT_EQ(out[3], 9);

    float untouched[4] = {9, 9, 9, 9};
    // Four values are requested and only three exist, so the call fails and nothing is written.
    EXPECT_FALSE(ReadParamFloats("corners", m_element, 4, untouched));
    for (float v : untouched)
        EXPECT_EQ(v, 9);
}
