/*
 * Tests renderable scene objects against the render manager: joining the "screen" stage's "scene"
 * layer on registration, bounds taken from the world transform, one profiler sample per Render,
 * the default-resource flags, and reading and writing renderable properties as "param" children of
 * a "sceneObject" element. The fixture creates the render manager after the base setup and
 * destroys it after the base teardown, so each test starts with a new manager and its layers. The
 * helpers look up a layer of the screen stage by name, test layer membership by pointer, and wrap
 * param text in a parsed root element.
 */
#include "SceneFixture.h"

#include "core/CTransformNode.h"
#include "core/Color.h"
#include "core/Profiler.h"
#include "core/Transform.h"
#include "render/CRenderLayer.h"
#include "render/CRenderManager.h"
#include "render/CRenderStage.h"
#include "scene/CRenderableSceneObject.h"
#include "scene/SceneProperties.h"
#include "tests/support/FakeTimer.h"

#include <algorithm>

using namespace SceneTest;

namespace
{

class SceneRenderable : public SceneTestBase
{
  protected:
    void SetUp() override
    {
        SceneTestBase::SetUp();
        // Called only for its side effect of creating the manager, so that objects registered in a
        // test have a stage and layers to join.
        CRenderManager::Instance();
    }
    void TearDown() override
    {
        SceneTestBase::TearDown();
        // The manager goes after the base teardown, so the scene is taken down while its layers
        // still exist.
        CRenderManager::DestroyInstance();
    }
    static CRenderLayer* Layer(const char* name)
    {
        // Requires the "screen" stage to exist, since the stage pointer is used unchecked.
        return CRenderManager::Instance()->FindStage(Name("screen"))->FindLayer(Name(name));
    }
    static bool Holds(CRenderLayer* layer, CDisplayObject* object)
    {
        const auto& children = layer->GetChildren();
        // Membership is by pointer identity, so only that exact object counts.
        return std::find(children.begin(), children.end(), object) != children.end();
    }
    static std::unique_ptr<TiXmlDocument> Element(const std::string& params)
    {
        // The params become children of a single root element, the shape LoadRenderableProperties
        // reads.
        return ParseXml("<sceneObject>" + params + "</sceneObject>");
    }
};

TEST_F(SceneRenderable, RegisteredObjectJoinsTheSceneLayerAndASlaveNone)
{
    // These raw objects are left to the registry, since the test never deletes them.
    auto* shown = new TestRenderable();
    auto* slave = new TestRenderable();
    // A slave is registered yet placed in no layer, as the checks below expect.
    slave->SetSlave(true);
    Registry().AddObject(shown);
    Registry().AddObject(slave);
    EXPECT_TRUE(Holds(Layer("scene"), shown));
    EXPECT_EQ(slave->GetContainer(), nullptr);
    EXPECT_TRUE(slave->IsRegistered());

    // Held by a unique_ptr because the object is read after its removal, so removing an eternal
    // object must leave it alive for the test to free.
    auto eternal = std::make_unique<TestRenderable>();
    eternal->SetEternal(true);
    Registry().AddObject(eternal.get());
    Registry().RemoveObject(eternal.get());
    EXPECT_EQ(eternal->GetContainer(), nullptr);
}

TEST_F(SceneRenderable, BoundsFollowTheWorldPositionAndAngleButNotTheScale)
{
    auto* object = new TestRenderable();
    Registry().AddObject(object);
    // Dimensions are local: a 20 by 10 box centred on the origin.
    object->SetDimension(Box2<float>(-10, -5, 10, 5));
    EX::Transform transform;
    transform.SetPosition(100, 50);
    object->SetTransform(transform);
    const Box2<float> moved = object->GetBounds();
    // Moving to (100, 50) shifts the box by that amount, giving (90, 45, 110, 55).
    EXPECT_EQ(moved, Box2<float>(90, 45, 110, 55));

    // A 90-degree turn swaps the half extents from 10 and 5 to 5 and 10, so the bounds become
    // 95..105 by 40..60.
    transform.SetRotationDegrees(90);
    object->SetTransform(transform);
    const Box2<float> turned = object->GetBounds();
    EXPECT_NEAR(turned.min.x, 95, 1e-4f);
    EXPECT_NEAR(turned.min.y, 40, 1e-4f);
    EXPECT_NEAR(turned.max.x, 105, 1e-4f);
    EXPECT_NEAR(turned.max.y, 60, 1e-4f);

    // With scale 3 the size stays at 10 by 20, the turned but unscaled box, so scale is not
    // applied to bounds.
    transform.SetScale(3);
    object->SetTransform(transform);
    const Box2<float> scaled = object->GetBounds();
    EXPECT_NEAR(scaled.GetWidth(), 10, 1e-4f);
    EXPECT_NEAR(scaled.GetHeight(), 20, 1e-4f);
}

TEST_F(SceneRenderable, EachRenderIsOneProfilerSampleUnderTheTypeKey)
{
    // The fake timer gives the profiler a clock under the test's control.
    TestSupport::FakeTimer timer;
    Profiler::Manager* profiler = Profiler::Manager::Instance();
    profiler->SetTimer(&timer);
    // Scans every slot for an occupied one named by the type key and returns its count, or 0 when
    // no such slot exists.
    const auto count = [&] {
        for (int i = 0; i < Profiler::Manager::kSlotCount; ++i)
            if (!profiler->GetSample(i).free && profiler->GetSample(i).name == TestRenderable::TypeKey())
                return profiler->GetSample(i).count;
        return 0u;
    };
    TestRenderable object;
    // Measured first, since earlier tests in the same process may already have sampled this type.
    const uint32_t before = count();
    object.Render();
    object.Render();
    EXPECT_EQ(count(), before + 2);
    EXPECT_EQ(object.renders, 2);
    // Reset because the profiler singleton would otherwise keep a pointer to the local timer after
    // it is gone.
    profiler->SetTimer(nullptr);
}

TEST_F(SceneRenderable, ResourceDefaultsAreAppliedOnlyWhenAFlagComesOnAgain)
{
    TestRenderable object;
    // Both flags start on, so turning them on again applies no defaults.
    object.SetDefParams(true);
    object.SetDefTransform(true);
    EXPECT_EQ(object.defaultParams + object.defaultTransforms, 0);
    object.SetDefParams(false);
    // Each off-then-on pass applies the defaults once, counted by the test hooks.
    object.SetDefParams(true);
    object.SetDefTransform(false);
    object.SetDefTransform(true);
    EXPECT_EQ(object.defaultParams, 1);
    EXPECT_EQ(object.defaultTransforms, 1);
}

TEST_F(SceneRenderable, RenderablePropertiesReadEveryKey)
{
    // "Render-Stage" is given in capitals and still read, so this key is matched regardless of
    // letter case.
    const auto document = Element(R"(<param name="Render-Stage" value="screen"/>
        <param name="render-layer" value="scene-overlay"/>
        <param name="visible" value="no"/>
        <param name="defparams" value="0"/>
        <param name="deftransform" value="false"/>
        <param name="color" value="255 128 0"/>
        <param name="zorder" value="0.25"/>
        <param name="blendmode" value="COLORADD,ALPHABLEND,ZWRITE"/>)");
    TestRenderable object;
    ASSERT_TRUE(LoadRenderableProperties(document->RootElement(), &object));
    EXPECT_EQ(object.GetRenderStage(), Name("screen"));
    EXPECT_EQ(object.GetRenderLayer(), Name("scene-overlay"));
    EXPECT_FALSE(object.IsVisible());
    EXPECT_FALSE(object.GetDefParams());
    EXPECT_FALSE(object.GetDefTransform());
    // Colour components are read as 0-255 values, so 128 becomes 128/255, and a missing alpha
    // gives 1.
    EXPECT_NEAR(object.GetColor().g, 128 / 255.0f, 1e-6f);
    EXPECT_EQ(object.GetColor().a, 1.0f);
    EXPECT_FLOAT_EQ(object.GetZ(), 0.25f);
    EXPECT_EQ(object.GetBlendMode(), 1 | 2 | 4 | 16); // TRANSLUCENT (16) of the default mode kept
    // Visibility and blend mode both changed, so each hook ran exactly once.
    EXPECT_EQ(object.visibilityHooks, 1);
    EXPECT_EQ(object.blendHooks, 1);
    // A null element or a null object makes loading fail rather than be skipped.
    EXPECT_FALSE(LoadRenderableProperties(nullptr, &object));
    EXPECT_FALSE(LoadRenderableProperties(document->RootElement(), nullptr));
}

TEST_F(SceneRenderable, UnchangedOrUnreadableValuesCallNoHook)
{
    struct Case
    {
        const char* params;
    };
    // Each case must leave the defaults and fire no hook: an unknown blend word, the default mode
    // spelled out, an empty value, the visibility already set, an unreadable boolean, and a
    // misnamed element.
    const Case cases[] = {
        {R"(<param name="blendmode" value="shiny"/>)"},
        {R"(<param name="blendmode" value="COLORMUL,ALPHABLEND,NOZWRITE,NOOVERLAY,TRANSLUCENT"/>)"}, // 18, the default
        {R"(<param name="blendmode" value=""/>)"},
        {R"(<param name="visible" value="true"/>)"},
        {R"(<param name="visible" value="maybe"/>)"},
        {R"(<PARAM name="visible" value="0"/>)"}, // not a param: element names are exact
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.params);
        TestRenderable object;
        ASSERT_TRUE(LoadRenderableProperties(Element(c.params)->RootElement(), &object));
        EXPECT_EQ(object.blendHooks + object.visibilityHooks, 0);
        EXPECT_EQ(object.GetBlendMode(), CDisplayObject::kDefaultBlendMode);
        EXPECT_TRUE(object.IsVisible());
    }
}

TEST_F(SceneRenderable, RenderablePropertiesAreWrittenInTheirOrder)
{
    TestRenderable object;
    object.SetColor(Color(1, 0.5f, 0, 1));
    object.SetZ(0.75f);
    TiXmlElement element("sceneObject");
    ASSERT_TRUE(SaveRenderableProperties(&element, &object));
    std::vector<std::string> written;
    // Collects name=value pairs in element order, so the comparison below also checks the order.
    for (const TiXmlElement* p = element.FirstChildElement(); p; p = p->NextSiblingElement())
        written.push_back(std::string(p->Attribute("name")) + "=" + p->Attribute("value"));
    // zorder comes last, after blendmode, and colours are written with six decimals per component,
    // alpha included.
    EXPECT_EQ(written, (std::vector<std::string>{
                           "render-stage=screen", "render-layer=scene", "visible=1", "defparams=1", "deftransform=1",
                           "color=1.000000 0.500000 0.000000 1.000000",
                           "blendmode=COLORMUL,ALPHABLEND,NOZWRITE,NOOVERLAY,TRANSLUCENT", "zorder=0.750000"}));
}

} // namespace
