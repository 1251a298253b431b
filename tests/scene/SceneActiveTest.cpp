/*
 * Checks the shared active-object property code: how "active" and "enabled" decide the enabled
 * flag, that every key survives a save and reload, and that the active handler turns away objects
 * without IActiveSceneObject. Element wraps param text in a sceneObject root, and ParamNames lists
 * a saved element's child names in order, so tests can check both values and key layout.
 */
#include "SceneFixture.h"

#include "scene/SceneProperties.h"

using namespace SceneTest;

namespace
{

// The returned document owns the tree, so a RootElement() pointer is only good while the document
// lives; inside a call argument, that lasts until the end of the full expression.
std::unique_ptr<TiXmlDocument> Element(const std::string& params)
{
    return ParseXml("<sceneObject>" + params + "</sceneObject>");
}

std::vector<std::string> ParamNames(const TiXmlElement& element)
{
    std::vector<std::string> names;
    for (const TiXmlElement* p = element.FirstChildElement(); p; p = p->NextSiblingElement())
        names.push_back(p->Attribute("name"));
    return names;
}

TEST(SceneActiveProperties, ActiveIsReadBeforeEnabled)
{
    struct Case
    {
        const char* params;
        bool enabled;
    };
    // Rows one and three show "active" winning over "enabled" both ways. Row four shows an
    // unreadable "active" leaving the choice to "enabled", which reads "no" as false. The last row
    // keeps TestActive's default of enabled.
    const Case cases[] = {
        {R"(<param name="active" value="0"/><param name="enabled" value="1"/>)", false},
        {R"(<param name="enabled" value="0"/>)", false},
        {R"(<param name="active" value="1"/><param name="enabled" value="0"/>)", true},
        {R"(<param name="active" value="perhaps"/><param name="enabled" value="no"/>)", false},
        {R"(<param name="other" value="0"/>)", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.params);
        TestActive object;
        ASSERT_TRUE(LoadActiveProperties(Element(c.params)->RootElement(), &object, false));
        EXPECT_EQ(object.IsEnabled(), c.enabled);
    }
}

TEST(SceneActiveProperties, EveryKeyIsReadAndWrittenBackWithActiveOnly)
{
    const auto document = Element(R"(<param name="priority" value="-7"/><param name="enabled" value="0"/>
        <param name="debug" value="1"/><param name="occluder" value="yes"/><param name="autohint" value="TRUE"/>
        <param name="cursor" value="hand"/>)");
    TestActive object;
    ASSERT_TRUE(LoadActiveProperties(document->RootElement(), &object, false));
    EXPECT_EQ(object.GetPriority(), -7);
    EXPECT_FALSE(object.IsEnabled());
    EXPECT_TRUE(object.IsDebug());
    EXPECT_TRUE(object.IsOccluder());
    EXPECT_TRUE(object.IsAutoHint());
    EXPECT_EQ(object.GetCursor(), Name("hand"));

    TiXmlElement saved("sceneObject");
    ASSERT_TRUE(SaveActiveProperties(&saved, &object, false));
    // The enabled flag is written back under "active" and never as "enabled".
    EXPECT_EQ(ParamNames(saved),
              (std::vector<std::string>{"priority", "active", "debug", "occluder", "autohint", "cursor"}));
    TestActive reloaded;
    ASSERT_TRUE(LoadActiveProperties(&saved, &reloaded, false));
    EXPECT_FALSE(reloaded.IsEnabled());
    EXPECT_EQ(reloaded.GetPriority(), -7);
    EXPECT_EQ(reloaded.GetCursor(), Name("hand"));
    // A null element or a null object makes each function report failure.
    EXPECT_FALSE(SaveActiveProperties(nullptr, &object, false));
    EXPECT_FALSE(LoadActiveProperties(&saved, nullptr, false));
}

TEST(SceneActiveProperties, HandlerRefusesAnObjectWithoutTheActiveInterface)
{
    TestActiveHandler handler;
    TestObject plain;
    TestActive active;
    const auto document = Element(R"(<param name="label" value="pull me"/>)");
    // TestObject lacks IActiveSceneObject, so the load fails; TestActive gets through to
    // LoadActiveObjectProperties, which sets the label.
    EXPECT_FALSE(handler.LoadProperties(document->RootElement(), &plain));
    ASSERT_TRUE(handler.LoadProperties(document->RootElement(), &active));
    EXPECT_EQ(active.label, "pull me");
    TiXmlElement saved("sceneObject");
    EXPECT_FALSE(handler.SaveProperties(&saved, &plain));
}

} // namespace
