/*
 * Tests for reading a ParamMap from "param" elements of a TinyXML document and writing one back,
 * plus smaller XML helpers for finding, creating and reading elements and attributes. A read turns
 * each child with a name, a type and a value into a map entry, skipping children it cannot read.
 * Arrays take their children by running position or by index. The array elements one read may
 * allocate are bounded by a budget that ParamReadScope can share across reads. Writes are checked
 * by printing the document and reading the text back.
 */
#include "core/ParamXml.h"
#include "core/CParamValue.h"
#include "core/Spline.h"
#include "core/XmlAttributes.h"
#include "tests/support/LogCapture.h"

#include <boost/intrusive_ptr.hpp>
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

namespace
{
/// The root element of a document parsed from text; the document lives in the fixture.
class ParamXmlTest : public ::testing::Test
{
  protected:
    // Replaces the held document, so an element returned by an earlier call points into a freed
    // document; the new root stays valid until the next Parse.
    const TiXmlElement* Parse(const std::string& text)
    {
        m_document = std::make_unique<TiXmlDocument>();
        m_document->Parse(text.c_str());
        EXPECT_FALSE(m_document->Error()) << m_document->ErrorDesc();
        return m_document->RootElement();
    }

    // Also fails the test if the read reports failure.
    ParamMap ReadMap(const std::string& text)
    {
        ParamMap map;
        EXPECT_TRUE(ReadParamsElement(Parse(text), map));
        return map;
    }

    /// Writes the map into a fresh document, prints it and reads the printed text back.
    ParamMap RoundTrip(const ParamMap& map, std::string* printed = nullptr)
    {
        TiXmlDocument document;
        // LinkEndChild hands root to the document, which owns it from then on.
        auto* root = new TiXmlElement("root");
        document.LinkEndChild(root);
        EXPECT_TRUE(WriteParamsElement(root, map));
        TiXmlPrinter printer;
        document.Accept(&printer);
        if (printed)
            *printed = printer.CStr();
        // Reads back through ReadMap, so a failed read of the printed text also fails the test.
        return ReadMap(printer.CStr());
    }

    std::unique_ptr<TiXmlDocument> m_document;
};

CParamValue Int(int32_t v)
{
    CParamValue value;
    value.SetInt(v);
    return value;
}
} // namespace

TEST_F(ParamXmlTest, TypesAndTheirFailures)
{
    // Only four children reach the map: plain, shout, emptystring and the dup/DUP entry; the param
    // with no name is dropped along with the skipped ones.
    const ParamMap map = ReadMap("<r>"
                                 "<param name='plain' value='text'/>"
                                 "<param name='shout' type='INT' value='12'/>"
                                 "<param name='odd' type='quaternion' value='1'/>"
                                 "<param name='noname' type='name' value=''/>"
                                 "<param name='emptystring' type='string' value=''/>"
                                 "<param name='nostring' type='string'/>"
                                 "<param name='badint' type='int' value='1.5'/>"
                                 "<param name='shortvec' type='float2' value='1'/>"
                                 "<param name='badguid' type='guid' value='00000000000000000000000000000000'/>"
                                 "<param name='dup' type='int' value='1'/>"
                                 "<param name='DUP' type='float' value='2'/>"
                                 "<param type='int' value='5'/>"
                                 "<other name='notparam' value='x'/>"
                                 "</r>");
    // With no type attribute the value is kept as a string, and the type name ignores letter case,
    // as "INT" shows.
    EXPECT_EQ(GetParamType(map, Name("plain")), typeString);
    EXPECT_EQ(GetParamType(map, Name("shout")), typeInt);
    EXPECT_EQ(GetParamType(map, Name("emptystring")), typeString);
    // An empty value attribute is a valid empty string, but a string with no value attribute is
    // skipped.
    EXPECT_STREQ(map.at(Name("emptystring")).GetString(), "");
    // Each is dropped: an unknown type, an empty name, a missing value, "1.5" as an int, one
    // number for a float2, the bad guid, and an element not named param.
    for (const char* skipped : {"odd", "noname", "nostring", "badint", "shortvec", "badguid", "notparam"})
    {
        SCOPED_TRACE(skipped);
        EXPECT_EQ(GetParamType(map, Name(skipped)), typeUnknown);
    }
    // Keys ignore letter case, so DUP replaces dup, and its float type replaces the int.
    EXPECT_EQ(GetParamType(map, Name("dup")), typeFloat); // the later element wins
    EXPECT_EQ(map.size(), 4u);
}

TEST_F(ParamXmlTest, ReadingLayersOverExistingKeys)
{
    ParamMap map{{Name("kept"), Int(1)}, {Name("replaced"), Int(2)}};
    // Reading into a non-empty map adds and overwrites keys but never clears, so kept stays 1.
    ASSERT_TRUE(ReadParamsElement(Parse("<r><param name='replaced' type='int' value='3'/></r>"), map));
    EXPECT_EQ(map.at(Name("kept")).GetInt(), 1);
    EXPECT_EQ(map.at(Name("replaced")).GetInt(), 3);
    EXPECT_FALSE(ReadParamsElement(nullptr, map));

    Name key("before");
    CParamValue value = Int(9);
    // The value "x" is not an int, so the read fails and value keeps its 9.
    EXPECT_FALSE(ReadParamValue(Parse("<param name='k' type='int' value='x'/>"), key, value));
    EXPECT_EQ(key, Name("k")); // the key is read even when the value is not
    EXPECT_EQ(value.GetInt(), 9);
}

TEST_F(ParamXmlTest, ArraysBySizeAndIndex)
{
    struct Case
    {
        const char* label;
        const char* xml;
        std::vector<int> expected; // -1 for an empty element
    };
    // With a size, children fill a running position and an in-range index places a child at that
    // index. Indexes out of range, such as 5 and -1, drop the child without moving the position.
    // An unreadable child leaves a hole but still advances, and children past the size are
    // dropped. Without a size, index attributes are not used and unreadable children are skipped,
    // so case four gives [1, 2].
    const Case cases[] = {
        {"hole before an indexed child",
         "<param type='array' size='3'><param type='int' index='2' value='7'/></param>",
         {-1, -1, 7}},
        {"running index and skipped positions",
         "<param type='array' size='3'>"
         "<param type='int' value='0'/><param type='int' index='5' value='9'/><param type='int' index='-1' value='9'/>"
         "<param type='int' value='1'/><param type='int' value='2'/><param type='int' value='3'/></param>",
         {0, 1, 2}},
        {"an unreadable child still moves the running index",
         "<param type='array' size='3'><param type='int' value='x'/><param type='int' value='1'/></param>",
         {-1, 1, -1}},
        {"no size takes every readable child",
         "<param type='array'><param type='int' index='4' value='1'/><param type='int' value='bad'/>"
         "<param type='int' index='0' value='2'/></param>",
         {1, 2}},
        {"size 0 is empty", "<param type='array' size='0'><param type='int' value='1'/></param>", {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        Name key;
        CParamValue value;
        ASSERT_TRUE(ReadParamValue(Parse(c.xml), key, value));
        const ParamValueArray& array = value.GetArray();
        ASSERT_EQ(array.size(), c.expected.size());
        for (size_t i = 0; i < array.size(); ++i)
        {
            // An expected -1 marks a position no child filled, which stays typeEmpty.
            if (c.expected[i] < 0)
                EXPECT_EQ(array[i].GetType(), typeEmpty) << i;
            else
                EXPECT_EQ(array[i], Int(c.expected[i])) << i;
        }
    }
}

TEST_F(ParamXmlTest, HugeArraySizeIsRefused)
{
    // A size of 2000000000 is refused and the entry left out, while 1000000 still allocates.
    ParamMap map = ReadMap("<r><param name='big' type='array' size='2000000000'/>"
                           "<param name='fine' type='array' size='1000000'/></r>");
    EXPECT_EQ(GetParamType(map, Name("big")), typeUnknown);
    EXPECT_EQ(map.at(Name("fine")).GetArray().size(), 1000000u);
}

TEST_F(ParamXmlTest, OneReadAllocatesAtMostItsBudgetOfArrayElements)
{
    // Each array is under the per-array cap; together they would demand gigabytes from a few kilobytes.
    std::string text = "<r>";
    // 100 arrays of 1000000 elements each, asked for by text of a few kilobytes.
    for (int i = 0; i < 100; ++i)
        text += "<param name='a" + std::to_string(i) + "' type='array' size='1000000'/>";
    text += "<param name='nested' type='params'><param name='deep' type='array' size='1000000'/></param>";
    text += "<param name='after' type='int' value='5'/></r>";
    TestSupport::LogCapture log;
    ParamMap map;
    EXPECT_NO_THROW(EXPECT_TRUE(ReadParamsElement(Parse(text), map)));
    int read = 0;
    for (int i = 0; i < 100; ++i)
        read += GetParamType(map, Name(("a" + std::to_string(i)).c_str())) == typeArray;
    // The budget divided by the per-array size gives how many arrays fit; warnings[0] names a4, so
    // that quotient is 4 and a0 to a3 were read.
    EXPECT_EQ(read, kMaxParamReadElements / kMaxParamArraySize);
    EXPECT_TRUE(map.at(Name("nested")).GetParams().empty()) << "nested arrays draw on the same budget";
    EXPECT_EQ(map.at(Name("after")), Int(5)) << "the rest of the document still reads";
    const auto warnings = log.Texts("io.xml");
    // One warning for each refused top-level array, 96 here, plus one for "deep" inside "nested".
    ASSERT_EQ(warnings.size(), 100u - read + 1);
    EXPECT_EQ(warnings[0], "Array \"a4\" of size 1000000 skipped: too many array elements in one document");

    // Frees the four million read elements before the next part.
    map.clear();

    // Each read has its own budget, unless a scope makes several reads one.
    ParamMap again;
    // A fresh read outside any scope gets a full budget again, even after the read above used up
    // its own.
    ReadParamsElement(Parse("<r><param name='a' type='array' size='1000'/></r>"), again);
    EXPECT_EQ(GetParamType(again, Name("a")), typeArray);
    // Limits all reads inside this scope together to 5 array elements.
    ParamReadScope document(5);
    {
        ParamReadScope inner; // joins the outer budget
        ParamMap first;
        // Uses 3 of the 5.
        ReadParamsElement(Parse("<r><param name='a' type='array' size='3'/></r>"), first);
        EXPECT_EQ(first.size(), 1u);
    }
    ParamMap second;
    // b's two children bring the total to 5 and fit; c's one child would make 6, so c is refused.
    ReadParamsElement(Parse("<r><param name='b' type='array'><param value='x'/><param value='y'/></param>"
                            "<param name='c' type='array'><param value='z'/></param></r>"),
                      second);
    EXPECT_EQ(GetParamType(second, Name("b")), typeArray);
    EXPECT_EQ(GetParamType(second, Name("c")), typeUnknown) << "unsized arrays count too";
}

TEST_F(ParamXmlTest, EveryKindRoundTrips)
{
    ParamMap map;
    // Each entry covers one kind or edge case: an unsigned value past the int32 range, infinities,
    // XML special characters, an empty string, rotated and scaled transforms, an array with a
    // hole, nested maps and an empty array.
    auto set = [&](const char* key) -> CParamValue& { return map[Name(key)]; };
    set("int").SetInt(-42);
    set("uint").SetUnsigned(4000000000u);
    set("bool").SetBool(true);
    set("float").SetFloat(0.5f);
    set("infinite").SetFloat(std::numeric_limits<float>::infinity());
    set("negative").SetFloat(-std::numeric_limits<float>::infinity());
    set("string").SetString("a <quoted> & \"text\"");
    set("emptystring").SetString("");
    set("name").SetName(Name("Idle"));
    set("resource").SetResource(ResourceName("textures/wall.png"));
    set("float2").SetVector2f(Vector2<float>(1.5f, -2));
    set("int2").SetVector2i(Vector2<int32_t>(3, -4));
    set("rectf").SetBox2f(Box2<float>(0, 0.25f, 800, 600));
    set("rect").SetBox2i(Box2<int32_t>(-1, -2, 3, 4));
    EX::Transform turned(10, 20);
    turned.SetRotationDegrees(90);
    set("transform").SetTransform(turned);
    EX::Transform scaled(1, 2);
    scaled.SetScale(2, 3);
    set("scaled").SetTransform(scaled);
    EX::Transform uniform(1, 2);
    uniform.SetScale(0.5f);
    set("uniform").SetTransform(uniform);
    set("color").SetColor(Color(1, 0.5f, 0, 0.25f));
    set("guid").SetGUID(NewGuid());
    // Slot 1 stays empty, so the written array must keep the hole.
    ParamValueArray holes(3);
    holes[0].SetName(Name("first"));
    holes[2].SetFloat(2.5f);
    set("holes").SetArray(holes);
    ParamMap nested{{Name("x"), Int(3)}, {Name("inner"), CParamValue()}};
    nested[Name("inner")].SetParams(ParamMap{{Name("y"), Int(4)}});
    set("nested").SetParams(nested);
    set("emptyarray").SetArray(ParamValueArray());

    std::string printed;
    // Every key must come back once with an equal value; printed is shown on failure so the XML
    // can be read.
    const ParamMap back = RoundTrip(map, &printed);
    ASSERT_EQ(back.size(), map.size()) << printed;
    for (const auto& [key, value] : map)
    {
        SCOPED_TRACE(key.str());
        ASSERT_EQ(back.count(key), 1u);
        EXPECT_EQ(back.at(key), value);
    }
    // Not a number equals nothing, itself included: compare its text.
    ParamMap nan{{Name("nan"), CParamValue()}};
    nan[Name("nan")].SetFloat(std::numeric_limits<float>::quiet_NaN());
    std::string nanPrinted;
    const ParamMap nanBack = RoundTrip(nan, &nanPrinted);
    // The NaN must come back as a float, written as text that reads again as NaN.
    ASSERT_EQ(GetParamType(nanBack, Name("nan")), typeFloat) << nanPrinted;
    EXPECT_TRUE(std::isnan(nanBack.at(Name("nan")).GetFloat()));
    // Infinities are written as the words inf and -inf.
    EXPECT_NE(printed.find("value=\"inf\""), std::string::npos) << printed;
    EXPECT_NE(printed.find("value=\"-inf\""), std::string::npos) << printed;
    // The array keeps its hole: children with index 0 and 2 only, and size 3.
    EXPECT_NE(printed.find("<param name=\"holes\" type=\"array\" size=\"3\">"), std::string::npos) << printed;
    EXPECT_EQ(printed.find("index=\"1\""), std::string::npos) << printed;
}

TEST_F(ParamXmlTest, UnwritableValuesAreLeftOut)
{
    // Of three entries only kept can be written; the empty value and the reference are both left
    // out without failing the write.
    ParamMap map{{Name("empty"), CParamValue()}, {Name("kept"), Int(1)}};
    map[Name("reference")].SetReference(ParamReference(new SmartBase::Simple()));
    std::string printed;
    const ParamMap back = RoundTrip(map, &printed);
    EXPECT_EQ(back.size(), 1u) << printed;
    EXPECT_EQ(printed.find("empty"), std::string::npos);

    TiXmlElement element("param");
    // Writing an empty value fails and adds no attribute to the element.
    EXPECT_FALSE(WriteParamValue(&element, Name("x"), CParamValue()));
    EXPECT_EQ(element.FirstAttribute(), nullptr);
    // A null parent element makes the write fail.
    EXPECT_FALSE(WriteParamsElement(nullptr, map));
}

TEST_F(ParamXmlTest, WrittenAttributesComeInOrder)
{
    TiXmlElement element("param");
    CParamValue value;
    value.SetFloat(0.5f);
    ASSERT_TRUE(WriteParamValue(&element, Name("alpha"), value));
    TiXmlPrinter printer;
    element.Accept(&printer);
    // Attributes come in the order name, type, value, and the float is printed with six decimals.
    EXPECT_STREQ(printer.CStr(), "<param name=\"alpha\" type=\"float\" value=\"0.500000\" />\n");
}

TEST_F(ParamXmlTest, FindAndObtainParamElements)
{
    TiXmlDocument document;
    // One comment sits before the param and one is nested in group, so the find must skip
    // non-elements and the removal must reach nested comments.
    document.Parse("<r><!-- note --><param name='Speed' value='1'/><group><!-- deep --></group></r>");
    TiXmlElement* root = document.RootElement();
    ASSERT_NE(root, nullptr);
    // Finding ignores letter case, and obtaining an existing param returns that same element
    // rather than adding one.
    TiXmlElement* found = XmlFindParamElement(root, Name("SPEED"));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(XmlObtainParamElement(root, Name("speed")), found);
    EXPECT_EQ(XmlFindParamElement(root, Name()), nullptr);
    EXPECT_EQ(XmlFindParamElement(static_cast<TiXmlElement*>(nullptr), Name("speed")), nullptr);

    // No "Size" param exists, so one is appended as the root's last child, with the name spelled
    // as given.
    TiXmlElement* created = XmlObtainParamElement(root, Name("Size"));
    ASSERT_NE(created, nullptr);
    EXPECT_STREQ(created->Attribute("name"), "Size");
    EXPECT_EQ(root->LastChild(), created);
    EXPECT_EQ(XmlObtainParamElement(root, Name()), nullptr);

    // The element's own name "r" matches "R" because letter case is ignored; the empty name never
    // matches.
    EXPECT_TRUE(XmlElementNameIs(root, Name("R")));
    EXPECT_FALSE(XmlElementNameIs(root, Name()));

    XmlRemoveComments(root);
    TiXmlPrinter printer;
    document.Accept(&printer);
    // No "<!--" remains anywhere, so the comment inside group was removed too.
    EXPECT_EQ(std::string(printer.CStr()).find("<!--"), std::string::npos) << printer.CStr();
}

TEST_F(ParamXmlTest, AttributeReaders)
{
    // Interned first in another spelling: the name's text is "LABEL", the attribute is "label".
    const Name spelledOtherwise("LABEL");
    // One attribute for each reader: an int, a bool word, an empty text, a name, a three-number
    // list and an unreadable guid.
    const TiXmlElement* e = Parse("<e count='7' flag='yes' label='' id='Idle' value='1 2 3' guid='bad'/>");
    int32_t count = 0;
    EXPECT_TRUE(XmlReadIntAttribute(e, Name("count"), count));
    EXPECT_EQ(count, 7);
    EXPECT_FALSE(XmlReadIntAttribute(e, Name(), count));
    EXPECT_FALSE(XmlReadIntAttribute(nullptr, Name("count"), count));
    bool flag = false;
    EXPECT_TRUE(XmlReadBoolAttribute(e, Name("flag"), flag));
    EXPECT_TRUE(flag);
    std::string label = "x";
    // The lookup finds label although the name's text is LABEL, so attribute names ignore letter
    // case; the empty text reads as a valid empty string.
    EXPECT_TRUE(XmlReadStringAttribute(e, spelledOtherwise, label));
    EXPECT_EQ(label, "");
    Name name("old");
    EXPECT_FALSE(XmlReadNameAttribute(e, Name("label"), name));
    EXPECT_TRUE(name.Empty()); // an empty text clears the name and answers false
    EXPECT_TRUE(XmlReadNameAttribute(e, Name("id"), name));
    // Name comparison ignores case, so "Idle" equals "idle".
    EXPECT_EQ(name, Name("idle"));
    int32_t ints[3] = {};
    // Given no key, this reads the list "1 2 3" into the three slots.
    EXPECT_TRUE(XmlReadIntsAttribute(e, ints, 3));
    EXPECT_EQ(ints[2], 3);
    float floats[4] = {9, 9, 9, 9};
    // Three numbers cannot fill four slots, so the read fails.
    EXPECT_FALSE(XmlReadFloatsAttribute(e, Name("value"), floats, 4));
    EXPECT_EQ(floats[0], 9); // no partial list reaches the caller
    Guid guid{};
    EXPECT_FALSE(XmlReadGuidAttribute(e, Name("guid"), guid));

    TiXmlElement out("param");
    // An empty key or a null element makes the write fail.
    EXPECT_FALSE(WriteParamInt(&out, "", 1));
    EXPECT_FALSE(WriteParamInt(nullptr, "value", 1));
    // Writes a param child named state whose value keeps the spelling Walk.
    EXPECT_TRUE(WriteParamName(&out, Name("state"), Name("Walk")));
    ASSERT_NE(XmlFindParamElement(&out, Name("state")), nullptr);
    EXPECT_STREQ(XmlFindParamElement(&out, Name("state"))->Attribute("value"), "Walk");
}

TEST_F(ParamXmlTest, SplineFromParameters)
{
    boost::intrusive_ptr<Spline> spline;
    // looped=1 closes the spline. The int child inside points is not a point and is skipped,
    // leaving (0, 0) and (10, 0).
    ASSERT_TRUE(ReadSpline(Parse("<s><param name='looped' type='bool' value='1'/>"
                                 "<param name='points' type='array'>"
                                 "<param type='float2' value='0 0'/><param type='int' value='3'/>"
                                 "<param type='float2' value='10 0'/></param></s>"),
                           spline));
    ASSERT_TRUE(spline);
    EXPECT_TRUE(spline->IsClosed());
    // Two control points, closed back to the start when measured.
    ASSERT_EQ(spline->Points().size(), 3u);
    // 10 out to (10, 0) plus 10 back to the start gives 20.
    EXPECT_FLOAT_EQ(spline->GetLength(), 20);

    boost::intrusive_ptr<Spline> kept(new Spline());
    const Spline* before = kept.get();
    // A spline without points, or with points that are not an array, fails, and the pointer still
    // holds the same Spline as before.
    EXPECT_FALSE(ReadSpline(Parse("<s><param name='looped' type='bool' value='1'/></s>"), kept));
    EXPECT_FALSE(ReadSpline(Parse("<s><param name='points' type='float2' value='1 2'/></s>"), kept));
    EXPECT_EQ(kept.get(), before);
}
