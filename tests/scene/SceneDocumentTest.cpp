/*
 * Checks reading and writing whole scene documents: the text forms of bool, colour and transform
 * params, which elements count as scene objects, skipping of unknown or failing objects, GUID
 * handling, leaving temporary objects out of a save, the hint proto unit keeping its element, and
 * a full save, load and save round trip. The fixture adds handlers for the three test types on top
 * of the fresh managers that SceneTestBase builds for each test. Describe flattens each object's
 * state into one line, so two loads of the same scene can be compared line by line.
 */
#include "SceneFixture.h"

#include "core/Color.h"
#include "core/Transform.h"
#include "core/ValueText.h"
#include "render/CHitBody.h"
#include "scene/CHintProtoUnitSceneObject.h"
#include "scene/CSceneObjectElementUserData.h"
#include "scene/SceneDocument.h"
#include "scene/SceneProperties.h"
#include "tests/support/LogCapture.h"

#include <cmath>
#include <sstream>

using namespace SceneTest;

namespace
{

class SceneDocument : public SceneTestBase
{
  protected:
    void SetUp() override
    {
        SceneTestBase::SetUp();
        // The object handler is kept in m_objects so tests can read its created counter after
        // loading.
        Handlers().RegisterHandler(TestObject::TypeKey(), m_objects);
        Handlers().RegisterHandler(TestRenderable::TypeKey(), new TestRenderableHandler());
        Handlers().RegisterHandler(TestActive::TypeKey(), new TestActiveHandler());
    }

    /// Loads the document's text into the current scene.
    static bool Load(const std::string& text)
    {
        // ParseXml already fails the test on malformed text, so the result is the scene loader's
        // verdict alone.
        return LoadSceneDocument(*ParseXml(text));
    }
    /// The current scene saved and printed.
    static std::string Save()
    {
        TiXmlDocument document;
        // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions
        // returning void.
        EXPECT_TRUE(SaveSceneDocument(document));
        return PrintXml(document);
    }

    boost::intrusive_ptr<TestObjectHandler> m_objects{new TestObjectHandler()};
};

TEST(SceneTextForms, ValuesReadByKind)
{
    enum class Kind
    {
        Bool,
        Color,
        Transform
    };
    struct Case
    {
        Kind kind;
        const char* text;
        bool read;
        std::vector<float> expected; // bool: {0|1}; colour: r g b a; transform: x y degrees sx sy
    };
    // Bool: "1abc" reads as true, while "maybe" and the empty string do not read. Colour: "0.5 1"
    // gives grey 0.5 with alpha 1, three values default alpha to 1, "300" ends up at 1, and 255
    // and 128 read as 1 and 128/255. A single number is packed ARGB, while five numbers and "red"
    // are rejected. Transform: x y, then degrees, then one scale for both axes or two separate
    // scales. Commas and semicolons separate values like spaces do.
    const Case cases[] = {
        {Kind::Bool, "1abc", true, {1}},
        {Kind::Bool, "0", true, {0}},
        {Kind::Bool, "YES", true, {1}},
        {Kind::Bool, "True", true, {1}},
        {Kind::Bool, "no", true, {0}},
        {Kind::Bool, "FALSE", true, {0}},
        {Kind::Bool, "maybe", false, {}},
        {Kind::Bool, "", false, {}},
        {Kind::Color, "0.5 1", true, {0.5f, 0.5f, 0.5f, 1}},
        {Kind::Color, "300 0 0", true, {1, 0, 0, 1}},
        {Kind::Color, "1 0.5 0 1", true, {1, 0.5f, 0, 1}},
        {Kind::Color, "255,128;0 255", true, {1, 128 / 255.0f, 0, 1}},
        {Kind::Color, "0.5", true, {0, 0, 0, 128 / 255.0f}}, // packed ARGB 0x80000000
        {Kind::Color, "0.25 0.25 0.25 0.25 0.25", false, {}},
        {Kind::Color, "red", false, {}},
        {Kind::Transform, "10 20", true, {10, 20, 0, 1, 1}},
        {Kind::Transform, "10 20 90", true, {10, 20, 90, 1, 1}},
        {Kind::Transform, "10,20;0 2", true, {10, 20, 0, 2, 2}},
        {Kind::Transform, "10 20 0 2 3", true, {10, 20, 0, 2, 3}},
        {Kind::Transform, "10", false, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        // Every kind reads the param named "transform", so one element shape serves all rows.
        const auto document = ParseXml(std::string("<e><param name=\"transform\" value=\"") + c.text + "\"/></e>");
        const TiXmlElement* element = document->RootElement();
        std::vector<float> got;
        bool read = false;
        switch (c.kind)
        {
        case Kind::Bool: {
            bool value = false;
            read = ReadParamBool(Name("transform"), element, value);
            got = {value ? 1.0f : 0.0f};
            break;
        }
        case Kind::Color: {
            // Pre-filled with values that no row expects, so a member the reader left untouched
            // would fail the comparison instead of passing by chance.
            Color value(0.1f, 0.2f, 0.3f, 0.4f);
            read = ReadSceneColor(Name("transform"), element, value);
            got = {value.r, value.g, value.b, value.a};
            break;
        }
        case Kind::Transform: {
            EX::Transform value;
            read = ReadTransformParam(element, value);
            got = {value.GetX(), value.GetY(), value.GetAngleDegrees(), value.GetScaleX(), value.GetScaleY()};
            break;
        }
        }
        EXPECT_EQ(read, c.read);
        // After a failed read, the value's contents are not checked.
        if (!c.read)
            continue;
        ASSERT_EQ(got.size(), c.expected.size());
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_NEAR(got[i], c.expected[i], 1e-4f) << "member " << i;
    }
}

// The root's name is not checked, "WEIGHT" still matches "weight", and "Param" is not a param, so
// b keeps weight 0. A "SceneObject" element is not an object at all, so only two objects load.
TEST_F(SceneDocument, AnyRootLoadsAndParamNamesIgnoreCaseButElementNamesDoNot)
{
    ASSERT_TRUE(Load(R"(<level>
        <sceneObject type="test/object" name="a"><param name="WEIGHT" value="2.5"/></sceneObject>
        <sceneObject type="test/object" name="b"><Param name="weight" value="2.5"/></sceneObject>
        <SceneObject type="test/object" name="c"/>
    </level>)"));
    ASSERT_EQ(Registry().GetObjects().size(), 2u);
    EXPECT_FLOAT_EQ(static_cast<TestObject*>(Registry().FindByName(Name("a")))->weight, 2.5f);
    EXPECT_FLOAT_EQ(static_cast<TestObject*>(Registry().FindByName(Name("b")))->weight, 0.0f);
    // A document or range with no scene objects in it makes loading fail.
    EXPECT_FALSE(Load("<scene/>"));
    EXPECT_FALSE(LoadSceneObjects(SceneElementIterator{}));
}

// Unknown and untyped objects are skipped without calling any handler. "broken" is created but
// fails LoadProperties, so the handler created three objects while only two are registered, in
// document order.
TEST_F(SceneDocument, UnknownTypesAndFailedObjectsAreSkipped)
{
    ASSERT_TRUE(Load(R"(<scene>
        <sceneObject type="test/unknown" name="u1"/>
        <sceneObject type="test/object" name="first"/>
        <sceneObject type="test/unknown" name="u2"/>
        <sceneObject type="test/object" name="broken"><param name="fail" value="1"/></sceneObject>
        <sceneObject name="untyped"/>
        <sceneObject type="test/object" name="last"/>
    </scene>)"));
    EXPECT_EQ(m_objects->created, 3);
    ASSERT_EQ(Registry().GetObjects().size(), 2u);
    EXPECT_EQ(Registry().GetObjects()[0]->GetName(), Name("first"));
    EXPECT_EQ(Registry().GetObjects()[1]->GetName(), Name("last"));

    CSceneObject* single = nullptr;
    const auto broken = ParseXml(R"(<sceneObject type="test/object"><param name="fail" value="1"/></sceneObject>)");
    // On failure, the out-pointer is left null and no object escapes.
    EXPECT_FALSE(LoadSceneObject(broken->RootElement(), single));
    EXPECT_EQ(single, nullptr);
}

TEST_F(SceneDocument, GuidTextsThatDoNotReadCountAsNoGuid)
{
    struct Case
    {
        const char* attribute;
        bool kept;
        bool warned;
    };
    // Missing, empty or nil GUIDs silently get a fresh GUID. An unreadable one also gets a fresh
    // GUID but logs a warning. The bare 32-digit and braced forms are both read and kept, and they
    // print in the hyphenated form.
    const Case cases[] = {
        {"", false, false},
        {R"(guid="")", false, false},
        {R"(guid="00000000-0000-0000-0000-000000000000")", false, false},
        {R"(guid="not-a-guid")", false, true},
        {R"(guid="0123456789abcdef0123456789abcdef")", true, false},
        {R"(guid="{01234567-89ab-cdef-0123-456789abcdef}")", true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.attribute);
        TestSupport::LogCapture log;
        ASSERT_TRUE(
            Load(std::string("<scene><sceneObject type=\"test/object\" name=\"n\" ") + c.attribute + "/></scene>"));
        ASSERT_EQ(Registry().GetObjects().size(), 1u);
        const Guid guid = Registry().GetObjects()[0]->GetGUID();
        EXPECT_FALSE(guid.is_nil());
        EXPECT_EQ(FormatGuid(guid) == "01234567-89ab-cdef-0123-456789abcdef", c.kept);
        EXPECT_EQ(log.Contains("unreadable guid \"not-a-guid\""), c.warned);
        // Emptying the registry lets each row find exactly one object.
        Registry().UnregisterAll();
    }
}

// The temporary object is left out of the save. The scaled one writes name, guid and type
// attributes, then a five-value transform carrying both scales, then its weight. Reloading into a
// fresh context restores the scale and the same GUID.
TEST_F(SceneDocument, SavedObjectsCarryTheirScaleAndLeaveOutTemporaryOnes)
{
    auto* scaled = new TestObject("scaled");
    EX::Transform transform(10, 20);
    transform.SetScale(2, 3);
    scaled->SetTransform(transform);
    scaled->weight = 1.5f;
    auto* temporary = new TestObject("temporary");
    temporary->SetTemporary(true);
    Registry().AddObject(scaled);
    Registry().AddObject(temporary);
    const std::string guid = FormatGuid(scaled->GetGUID());

    const std::string saved = Save();
    EXPECT_EQ(saved, "<scene>\n    <sceneObject name=\"scaled\" guid=\"" + guid +
                         "\" type=\"test/object\">\n"
                         "        <param name=\"transform\" value=\"10.000000 20.000000 0.000000 2.000000 "
                         "3.000000\" />\n"
                         "        <param name=\"weight\" value=\"1.500000\" />\n"
                         "    </sceneObject>\n</scene>\n");

    // A new context starts with an empty registry, so the reload does not meet the objects just
    // saved.
    CSceneManager::Instance()->CreateContext();
    ASSERT_TRUE(Load(saved));
    ASSERT_EQ(Registry().GetObjects().size(), 1u);
    const EX::Transform& loaded = Registry().GetObjects()[0]->GetTransform();
    EXPECT_FLOAT_EQ(loaded.GetScaleX(), 2);
    EXPECT_FLOAT_EQ(loaded.GetScaleY(), 3);
    EXPECT_EQ(FormatGuid(Registry().GetObjects()[0]->GetGUID()), guid);
}

// Records what the hint system would do with a proto unit.
class RecordingLoader : public CHintProtoUnit::Loader
{
  public:
    // Acts as the hint system: it turns each hint child's id into a unit key through
    // OnPrototypeAdded and counts its calls. Comments and params are never looked at.
    bool LoadPrototypes(CHintProtoUnit& unit, const TiXmlElement* element) override
    {
        for (const TiXmlElement* hint = element->FirstChildElement("hint"); hint;
             hint = hint->NextSiblingElement("hint"))
            unit.OnPrototypeAdded(Name(hint->Attribute("id")), false);
        ++loads;
        return true;
    }
    void RemovePrototypes(CHintProtoUnit& unit) override
    {
        // Runs when the unit is taken away, so removed adds up the keys the unit still held; that
        // is 2 in the test below.
        removed += static_cast<int>(unit.GetKeys().size());
    }
    int loads = 0;
    int removed = 0;
};

TEST_F(SceneDocument, HintProtoUnitHandsItsElementToTheHintSystemAndKeepsIt)
{
    const char* text = R"(<scene><sceneObject type="sceneobject/hint/protounit" name="hints">
        <param name="transform" value="1 2"/><!-- a note --><hint id="h1"/><hint id="h2"/>
    </sceneObject></scene>)";
    // Without a loader, the unit still registers and keeps a copy of its element, but it gets no
    // keys.
    ASSERT_TRUE(Load(text)); // no hint system: nothing read, the element kept all the same
    auto* unit = dynamic_cast<CHintProtoUnitSceneObject*>(Registry().FindByName(Name("hints")));
    ASSERT_NE(unit, nullptr);
    EXPECT_TRUE(unit->GetKeys().empty());
    ASSERT_TRUE(unit->GetUserData() && unit->GetUserData()->GetElement());
    // The kept copy carries no comments.
    EXPECT_EQ(PrintXml(*unit->GetUserData()->GetElement()).find("a note"), std::string::npos);
    Registry().UnregisterAll();

    RecordingLoader loader;
    CHintProtoUnit::SetLoader(&loader);
    ASSERT_TRUE(Load(text));
    unit = dynamic_cast<CHintProtoUnitSceneObject*>(Registry().FindByName(Name("hints")));
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->GetKeys(), (std::set<Name>{Name("h1"), Name("h2")}));
    // Unregistering the unit hands it back to the loader, so RemovePrototypes sees both keys.
    Registry().UnregisterAll();
    EXPECT_EQ(loader.loads, 1);
    EXPECT_EQ(loader.removed, 2);
    // The loader is global and this one is a local, so it is cleared before going out of scope.
    CHintProtoUnit::SetLoader(nullptr);

    auto bare = std::make_unique<CHintProtoUnitSceneObject>();
    TiXmlElement element("sceneObject");
    EXPECT_FALSE(SaveSceneObject(bare.get(), &element)); // nothing kept, nothing to write back
}

/// Everything a test object holds, as text.
std::string Describe(CSceneObject* object)
{
    // One line holds the type, name, GUID and transform, and then whatever extra state the
    // object's dynamic type holds, so any lost or changed member shows up when two descriptions
    // are compared.
    std::ostringstream s;
    s << object->GetType().str() << " '" << object->GetName().str() << "' " << FormatGuid(object->GetGUID()) << " "
      << FormatTransform(object->GetTransform());
    if (auto* plain = dynamic_cast<TestObject*>(object))
        s << " weight " << FormatFloat(plain->weight);
    if (auto* shown = dynamic_cast<TestRenderable*>(object))
        s << " " << shown->GetRenderStage().str() << "/" << shown->GetRenderLayer().str() << " visible "
          << shown->IsVisible() << " defaults " << shown->GetDefParams() << shown->GetDefTransform() << " colour "
          << FormatColor(shown->GetColor()) << " blend " << shown->GetBlendMode() << " z "
          << FormatFloat(shown->GetZ());
    if (auto* active = dynamic_cast<TestActive*>(object))
        s << " priority " << active->GetPriority() << " flags " << active->IsEnabled() << active->IsDebug()
          << active->IsOccluder() << active->IsAutoHint() << " cursor " << active->GetCursor().str() << " label '"
          << active->label << "'";
    if (auto* active = dynamic_cast<TestActive*>(object); active && active->GetHitBody())
    {
        CHitBody* body = active->GetHitBody();
        // The lever sits at -4,8; the other probes lie 6 and 9 units further along y, so the hit
        // pattern shows where the body actually sits.
        s << " hit body " << FormatTransform(body->GetTransform()) << " hits " << body->TestPoint(-4, 8)
          << body->TestPoint(-4, 14) << body->TestPoint(-4, 17);
    }
    if (auto* unit = dynamic_cast<CHintProtoUnitSceneObject*>(object))
    {
        const TiXmlElement* kept = unit->GetUserData()->GetElement();
        for (const TiXmlElement* child = kept->FirstChildElement(); child; child = child->NextSiblingElement())
            if (std::string(child->Value()) != "param")
                s << " " << PrintXml(*child);
    }
    return s.str();
}

// Uses registry order, so comparing two descriptions also checks that the order of objects
// survives.
std::vector<std::string> DescribeScene()
{
    std::vector<std::string> lines;
    for (CSceneObject* object : CSceneManager::Instance()->GetObjectManager()->GetObjects())
        lines.push_back(Describe(object));
    return lines;
}

TEST_F(SceneDocument, SceneSavedLoadedAndSavedAgainComesOutTheSame)
{
    // One object of each kind with every key set, including a hit body defined by nested params
    // and a hint with a nested param.
    ASSERT_TRUE(Load(R"(<scene>
        <sceneObject name="crate" guid="6f9619ff-8b86-d011-b42d-00c04fc964ff" type="test/object">
            <param name="transform" value="10 20 30 2 3"/><param name="weight" value="1.5"/>
        </sceneObject>
        <sceneObject name="lamp" type="test/renderable">
            <param name="transform" value="5 6 90"/>
            <param name="render-stage" value="screen"/><param name="render-layer" value="scene-overlay"/>
            <param name="visible" value="0"/><param name="defparams" value="0"/><param name="deftransform" value="0"/>
            <param name="color" value="1 0.5 0 0.25"/><param name="zorder" value="0.3"/>
            <param name="blendmode" value="COLORADD,ALPHABLEND,ZWRITE,NOOVERLAY,OPAQUE"/>
        </sceneObject>
        <sceneObject name="lever" type="test/active">
            <param name="transform" value="-4 8 -45 0.5"/>
            <param name="priority" value="3"/><param name="active" value="0"/><param name="debug" value="1"/>
            <param name="occluder" value="1"/><param name="autohint" value="1"/><param name="cursor" value="hand"/>
            <param name="label" value="pull"/>
            <param name="hitbody" type="params">
                <param name="transform" type="transform" value="0 6"/>
                <param name="proxy" type="params"><param name="shape" type="name" value="rect"/>
                    <param name="width" type="float" value="4"/><param name="height" type="float" value="4"/></param>
            </param>
        </sceneObject>
        <sceneObject name="hints" type="sceneobject/hint/protounit">
            <param name="transform" value="1 2"/><!-- kept without this -->
            <hint id="h1" base="h0"><param name="delay" type="float" value="2"/></hint>
        </sceneObject>
    </scene>)"));
    const std::vector<std::string> first = DescribeScene();
    ASSERT_EQ(first.size(), 4u);
    // The lever's body hangs under the lever: hit at its own offset, not at the lever's position.
    EXPECT_NE(first[2].find(" hit body 0.000000 6.000000 0.000000 hits 010"), std::string::npos) << first[2];
    // Saves are compared with each other, not with the input text, because the writer formats
    // numbers and orders keys its own way.
    const std::string firstSave = Save();

    CSceneManager::Instance()->CreateContext();
    // The new context must start empty, so the reload cannot pass by finding the old objects.
    ASSERT_TRUE(Registry().GetObjects().empty());
    ASSERT_TRUE(Load(firstSave));
    EXPECT_EQ(DescribeScene(), first);
    // The second save must match the first byte for byte, so a round trip neither loses nor adds
    // anything.
    EXPECT_EQ(Save(), firstSave);
}

} // namespace
