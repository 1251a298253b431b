/*
 * Exercises the render tree: a manager singleton holding a "screen" stage of eight predefined
 * layers, the display objects and plain containers placed in them, and the layer edicts that turn
 * stage and layer names into codes and resolved pointers. Probe stands in for a drawable. It
 * appends its label to a shared log when rendered and counts each change hook, so tests can read
 * both draw order and notifications. Each test works on CRenderManager::Instance(), and TearDown
 * destroys that instance so the next test starts from a fresh tree. Screen and Layer look nodes up
 * by name on every call rather than keeping pointers across that reset.
 */
#include "FakeDevice.h"
#include "render/CRenderLayer.h"
#include "render/CRenderManager.h"
#include "render/CRenderStage.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

// Records its renders (by label) and counts its change hooks.
class Probe : public CDisplayObject
{
  public:
    // The default layer index 3 is "scene" in the predefined table, so a probe built with no
    // arguments belongs to the scene layer.
    explicit Probe(std::string label = "", std::vector<std::string>* log = nullptr, int32_t layer = 3)
        : CDisplayObject(layer), m_label(std::move(label)), m_log(log)
    {
    }
    ~Probe() override
    {
        // Detaching on destruction keeps a layer from holding a pointer to a dead probe;
        // NoDanglingLinksWhicheverSideGoesFirst relies on this.
        Detach();
    }
    void Render() override
    {
        // Probes built without a log render silently, for tests that only check placement or
        // hooks.
        if (m_log)
            m_log->push_back(m_label);
    }
    void OnVisibilityChanged() override
    {
        ++visibilityChanges;
    }
    void OnBlendModeChanged() override
    {
        ++blendChanges;
    }
    void OnColorChanged() override
    {
        ++colorChanges;
    }
    void OnZChanged() override
    {
        ++zChanges;
    }

    // Read by tests to see whether a setter judged its new value a real change and called the
    // hook.
    int visibilityChanges = 0, blendChanges = 0, colorChanges = 0, zChanges = 0;

  private:
    std::string m_label;
    std::vector<std::string>* m_log;
};

// Adds nothing to the base, so child ordering, propagation and membership can be tested outside
// any render layer.
class Container : public CDisplayObjectContainer
{
};

class RenderTreeTest : public ::testing::Test
{
  protected:
    void TearDown() override
    {
        // Destroying the singleton after each test empties every stage and layer, so probes
        // attached in one test never appear in the next.
        CRenderManager::DestroyInstance();
    }

    static CRenderStage* Screen()
    {
        return CRenderManager::Instance()->FindStage(Name("screen"));
    }
    static CRenderLayer* Layer(const char* name)
    {
        return Screen()->FindLayer(Name(name));
    }
};

// Expected draw order of the predefined layers, highest depth first: screen-background at 1.0 is
// drawn before everything and screen-overlay at -1.0 last.
const char* const kDrawOrder[8] = {"screen-background", "scene-background", "scene",
                                   "scene-overlay",     "ui-background",    "ui",
                                   "ui-overlay",        "screen-overlay"};

TEST_F(RenderTreeTest, ManagerStartsWithScreenStageAndEightLayersDrawnByDepth)
{
    CRenderManager* manager = CRenderManager::Instance();
    ASSERT_EQ(manager->GetChildren().size(), 1u);
    CRenderStage* stage = Screen();
    ASSERT_EQ(manager->GetChildren()[0], stage);
    EXPECT_EQ(stage->GetZ(), 0.0f);
    EXPECT_EQ(stage->GetChildren().size(), 8u);
    for (int32_t index = 0; index < 8; ++index)
    {
        SCOPED_TRACE(index);
        CRenderLayer* layer = stage->FindLayer(GetPredefinedRenderLayerName(index));
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->GetZ(), GetPredefinedRenderLayerDepth(index));
    }

    FakeGraphics graphics;
    std::vector<std::string> drawn;
    std::vector<std::unique_ptr<Probe>> probes;
    // Probes are attached in reverse table order, one per layer, so the order drawn can only come
    // from layer depth and not from attach order.
    for (int32_t index = 7; index >= 0; --index)
    {
        // Each probe carries its layer's name as label and that layer's index, so the log reads as
        // the list of layers in drawing order.
        probes.push_back(std::make_unique<Probe>(GetPredefinedRenderLayerName(index).str(), &drawn, index));
        ASSERT_TRUE(probes.back()->Attach());
    }
    manager->Render();
    EXPECT_EQ(drawn, std::vector<std::string>(kDrawOrder, kDrawOrder + 8));
    // One frame makes exactly three device calls around the layer draws: begin, clear and end.
    EXPECT_EQ(graphics.device->calls, (std::vector<std::string>{"begin -1", "clear 0", "end"}));
}

TEST_F(RenderTreeTest, PredefinedLayerTable)
{
    // Indices inside the table give their own name and depth. 8 and -1 fall back to "scene" at
    // 0.5, while 100 and 200 give an empty name and depth 0.
    struct Case
    {
        int32_t index;
        const char* name;
        float depth;
    } cases[] = {{0, "screen-background", 1.0f},
                 {1, "screen-overlay", -1.0f},
                 {3, "scene", 0.5f},
                 {7, "ui-overlay", -0.75f},
                 {8, "scene", 0.5f},
                 {-1, "scene", 0.5f},
                 {100, "", 0.0f},
                 {200, "", 0.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(GetPredefinedRenderLayerName(c.index).str(), c.name);
        EXPECT_EQ(GetPredefinedRenderLayerDepth(c.index), c.depth);
    }
}

TEST_F(RenderTreeTest, RegistrationRefusesBadIndicesAndTakenNames)
{
    TestSupport::LogCapture log;
    CRenderManager* manager = CRenderManager::Instance();
    CRenderStage* stage = Screen();
    // Out-of-range indices return null and write nothing to the log.
    EXPECT_EQ(manager->CreatePredefinedLayer(stage, 8), nullptr);
    EXPECT_EQ(manager->CreatePredefinedLayer(stage, -1), nullptr);
    EXPECT_TRUE(log.Entries().empty());

    // A second layer named "ui": refused, the first holder stays.
    CRenderLayer* ui = Layer("ui");
    auto duplicate = std::make_unique<CRenderLayer>(Name("ui"));
    // Layer names are unique within a stage: the duplicate is refused and the stage keeps its
    // eight children. Null and an already-added layer are refused too.
    EXPECT_FALSE(stage->AddLayer(duplicate.get()));
    EXPECT_EQ(Layer("ui"), ui);
    EXPECT_EQ(stage->GetChildren().size(), 8u);
    EXPECT_FALSE(stage->AddLayer(nullptr));
    EXPECT_FALSE(stage->AddLayer(ui));

    auto secondScreen = std::make_unique<CRenderStage>(Name("screen"));
    // Stage names are unique within the manager in the same way.
    EXPECT_FALSE(manager->RegisterStage(secondScreen.get()));
    EXPECT_EQ(Screen(), stage);
    EXPECT_EQ(manager->GetChildren().size(), 1u);

    // A stage of its own with a custom layer resolves for objects naming both.
    auto* extra = new CRenderStage(Name("minimap"));
    ASSERT_TRUE(manager->RegisterStage(extra));
    ASSERT_TRUE(extra->AddLayer(new CRenderLayer(Name("markers"))));
    Probe probe;
    probe.SetRenderStage(Name("minimap"));
    probe.SetRenderLayer(Name("markers"));
    // A custom layer name carries kOtherCode rather than a table index, yet Attach still finds the
    // layer through the named stage.
    EXPECT_EQ(probe.GetEdict().LayerCode(), RenderSystem::kOtherCode);
    EXPECT_TRUE(probe.Attach());
    EXPECT_EQ(probe.GetContainer(), extra->FindLayer(Name("markers")));
}

TEST_F(RenderTreeTest, EdictCodesAndResolution)
{
    RenderSystem::LayerEdict edict;
    // A fresh edict has empty codes for both stage and layer.
    EXPECT_EQ(edict.StageCode(), RenderSystem::kEmptyCode);
    EXPECT_EQ(edict.LayerCode(), RenderSystem::kEmptyCode);
    edict.Reset();
    edict.SetName(Name("scene"));
    edict.Resolve();
    EXPECT_EQ(edict.ResolvedLayer(), Layer("scene"));
    EXPECT_EQ(edict.ResolvedStage(), Screen());

    uint32_t before = edict.ChangeCounter();
    // Names match without regard to case: "UI" gets code 6, the table index of "ui". Across both
    // spellings the counter rises by exactly one.
    edict.SetName(Name("UI"));
    EXPECT_EQ(edict.LayerCode(), 6);
    edict.SetName(Name("ui"));
    EXPECT_EQ(edict.ChangeCounter(), before + 1);
    // Reset is not counted as a change.
    edict.Reset();
    EXPECT_EQ(edict.ChangeCounter(), before + 1);

    // An empty layer name resolves to no layer and an empty code.
    edict.SetName(Name());
    edict.Resolve();
    EXPECT_EQ(edict.ResolvedLayer(), nullptr);
    EXPECT_EQ(edict.LayerCode(), RenderSystem::kEmptyCode);

    edict.SetName(Name("scene"));
    // The StageEdict base's SetName changes only the stage part. An empty stage name resolves no
    // layer even though the layer name is valid.
    edict.StageEdict::SetName(Name());
    edict.Resolve();
    EXPECT_EQ(edict.ResolvedLayer(), nullptr);
    EXPECT_EQ(edict.StageCode(), RenderSystem::kEmptyCode);

    // An unknown stage name gets kOtherCode and, with no such stage registered, resolves nothing.
    edict.StageEdict::SetName(Name("elsewhere"));
    EXPECT_EQ(edict.StageCode(), RenderSystem::kOtherCode);
    edict.Resolve();
    EXPECT_EQ(edict.ResolvedLayer(), nullptr);

    // An out-of-table index keeps its code but names "scene".
    edict.SetIndex(42);
    EXPECT_EQ(edict.LayerCode(), 42);
    EXPECT_EQ(edict.LayerName().str(), "scene");
}

TEST_F(RenderTreeTest, NewDisplayObjectDefaults)
{
    Probe probe;
    EXPECT_TRUE(probe.IsVisible());
    EXPECT_EQ(probe.GetColor().r, 1.0f);
    EXPECT_EQ(probe.GetColor().a, 1.0f);
    EXPECT_EQ(probe.GetBlendMode(), 18);
    // The default depth 0.5 equals the "scene" layer's depth in the predefined table.
    EXPECT_EQ(probe.GetZ(), 0.5f);
    EXPECT_EQ(probe.GetRenderStage().str(), "screen");
    EXPECT_EQ(probe.GetRenderLayer().str(), "scene");
    EXPECT_EQ(probe.GetContainer(), nullptr);

    // A constructor layer index outside 0..7 falls back to "scene", as
    // GetPredefinedRenderLayerName does for 8 and -1.
    EXPECT_EQ(Probe("", nullptr, 9).GetRenderLayer().str(), "scene");
    EXPECT_EQ(Probe("", nullptr, -1).GetRenderLayer().str(), "scene");
    EXPECT_EQ(Probe("", nullptr, 7).GetRenderLayer().str(), "ui-overlay");
}

TEST_F(RenderTreeTest, ChangesWithinToleranceDoNotNotify)
{
    Probe probe;
    // SetZ compares within a tolerance: a 1e-8 shift is ignored with no hook call, while 0.0001
    // counts and is stored.
    probe.SetZ(0.5f + 1e-8f);
    EXPECT_EQ(probe.zChanges, 0);
    probe.SetZ(0.5001f);
    EXPECT_EQ(probe.zChanges, 1);
    EXPECT_EQ(probe.GetZ(), 0.5001f);

    // A colour within tolerance on every channel is dropped entirely, so red stays exactly 1.0.
    probe.SetColor(Color(1.0f - 1e-7f, 1.0f - 1e-7f, 1.0f - 1e-7f, 1.0f - 1e-7f));
    EXPECT_EQ(probe.colorChanges, 0);
    EXPECT_EQ(probe.GetColor().r, 1.0f);
    // Once one channel moves past tolerance, the whole new colour is stored, including the tiny
    // shifts on the other channels.
    probe.SetColor(Color(1.0f - 1e-7f, 1.0f - 1e-7f, 0.999f, 1.0f - 1e-7f));
    EXPECT_EQ(probe.colorChanges, 1);
    EXPECT_EQ(probe.GetColor().b, 0.999f);
    EXPECT_EQ(probe.GetColor().r, 1.0f - 1e-7f);

    // Setting visibility or blend mode to its current value calls no hook.
    probe.SetVisible(true);
    probe.SetBlendMode(18);
    EXPECT_EQ(probe.visibilityChanges + probe.blendChanges, 0);
    probe.SetVisible(false);
    probe.SetBlendMode(2);
    EXPECT_EQ(probe.visibilityChanges, 1);
    EXPECT_EQ(probe.blendChanges, 1);
}

TEST_F(RenderTreeTest, AttachDetachAndMovingBetweenLayers)
{
    Probe probe;
    // Attach puts the object in the layer its edict names. A second Attach succeeds without adding
    // it twice.
    ASSERT_TRUE(probe.Attach());
    CRenderLayer* scene = Layer("scene");
    EXPECT_EQ(probe.GetContainer(), scene);
    EXPECT_TRUE(probe.Attach());
    EXPECT_EQ(scene->GetChildren().size(), 1u);

    // A rename moves an object sitting in a render layer.
    probe.SetRenderLayer(Name("ui"));
    EXPECT_EQ(probe.GetContainer(), Layer("ui"));
    EXPECT_TRUE(scene->GetChildren().empty());

    // An unknown layer leaves it detached, and Attach then fails.
    probe.SetRenderLayer(Name("nowhere"));
    EXPECT_EQ(probe.GetContainer(), nullptr);
    EXPECT_TRUE(Layer("ui")->GetChildren().empty());
    EXPECT_FALSE(probe.Attach());

    // A detached object picks up a new name at its next Attach.
    probe.SetRenderLayer(Name("scene-overlay"));
    EXPECT_EQ(probe.GetContainer(), nullptr);
    EXPECT_TRUE(probe.Attach());
    EXPECT_EQ(probe.GetContainer(), Layer("scene-overlay"));
    // Detach on an already detached object still returns true.
    EXPECT_TRUE(probe.Detach());
    EXPECT_TRUE(probe.Detach());
    EXPECT_TRUE(Layer("scene-overlay")->GetChildren().empty());

    // Layers and stages are placed only by the manager.
    EXPECT_FALSE(scene->Attach());
    EXPECT_FALSE(scene->Detach());
    EXPECT_FALSE(Screen()->Attach());
}

TEST_F(RenderTreeTest, ObjectInAnOwnersContainerStaysThereOnRename)
{
    Container group;
    Probe probe;
    // SetContainer adds the probe to group's children directly, outside any render layer.
    probe.SetContainer(&group);
    EXPECT_EQ(group.GetChildren().size(), 1u);
    // While the probe sits in a container that is not a render layer, renaming the layer and
    // calling Attach both leave it where it is.
    probe.SetRenderLayer(Name("ui"));
    EXPECT_EQ(probe.GetContainer(), &group);
    EXPECT_TRUE(probe.Attach());
    EXPECT_EQ(probe.GetContainer(), &group);
    // Passing null removes it from the group.
    probe.SetContainer(nullptr);
    EXPECT_TRUE(group.GetChildren().empty());
}

TEST_F(RenderTreeTest, ContainerDrawsVisibleChildrenByDescendingZ)
{
    std::vector<std::string> drawn;
    Container group;
    // The hidden probe has the highest Z, so it is the one that would be drawn first if visibility
    // were not checked.
    Probe low("low", &drawn), high("high", &drawn), middle("middle", &drawn), hidden("hidden", &drawn);
    low.SetZ(-1.0f);
    high.SetZ(1.0f);
    middle.SetZ(0.0f);
    hidden.SetZ(2.0f);
    hidden.SetVisible(false);
    for (Probe* p : {&low, &high, &middle, &hidden})
        ASSERT_TRUE(group.AddChild(p));
    // Adding a child already present, or null, fails.
    EXPECT_FALSE(group.AddChild(&low));
    EXPECT_FALSE(group.AddChild(nullptr));

    group.Render();
    EXPECT_EQ(drawn, (std::vector<std::string>{"high", "middle", "low"}));
    // After Render the child list is in descending Z order, with the hidden child at Z 2 first.
    EXPECT_EQ(group.GetChildren(), (std::vector<CDisplayObject*>{&hidden, &high, &middle, &low}));

    EXPECT_TRUE(group.RemoveChild(&high));
    // Removing a child twice fails the second time and keeps the others in order.
    EXPECT_FALSE(group.RemoveChild(&high));
    EXPECT_EQ(group.GetChildren(), (std::vector<CDisplayObject*>{&hidden, &middle, &low}));
}

TEST_F(RenderTreeTest, ContainerPassesColourAndBlendModeDown)
{
    Container outer, inner;
    Probe direct, nested;
    outer.AddChild(&direct);
    outer.AddChild(&inner);
    inner.AddChild(&nested);
    // SetColor on a container reaches every descendant through inner containers, and each calls
    // its own hook once; SetBlendMode below does the same.
    outer.SetColor(Color(0.5f, 0.25f, 1.0f, 1.0f));
    EXPECT_EQ(direct.GetColor().g, 0.25f);
    EXPECT_EQ(nested.GetColor().r, 0.5f);
    EXPECT_EQ(nested.colorChanges, 1);

    outer.SetBlendMode(3);
    EXPECT_EQ(direct.GetBlendMode(), 3);
    EXPECT_EQ(nested.GetBlendMode(), 3);
    EXPECT_EQ(nested.blendChanges, 1);
}

TEST_F(RenderTreeTest, HiddenLayersAndFailedScenesDrawNothing)
{
    FakeGraphics graphics;
    std::vector<std::string> drawn;
    Probe inScene("scene", &drawn), inUi("ui", &drawn, 6);
    inScene.Attach();
    inUi.Attach();
    // A hidden layer skips its children while the other layers still draw.
    Layer("ui")->SetVisible(false);
    CRenderManager::Instance()->Render();
    EXPECT_EQ(drawn, std::vector<std::string>{"scene"});

    drawn.clear();
    graphics.device->calls.clear();
    // A hidden stage stops the frame before the device is touched at all.
    Screen()->SetVisible(false);
    CRenderManager::Instance()->Render();
    EXPECT_TRUE(drawn.empty());
    EXPECT_TRUE(graphics.device->calls.empty());

    Screen()->SetVisible(true);
    // When the device's begin fails the frame ends there: no clear, no end, no draws.
    graphics.device->beginSucceeds = false;
    CRenderManager::Instance()->Render();
    EXPECT_TRUE(drawn.empty());
    EXPECT_EQ(graphics.device->calls, std::vector<std::string>{"begin -1"});
}

TEST_F(RenderTreeTest, NoDanglingLinksWhicheverSideGoesFirst)
{
    {
        // The probe's destructor detaches it, so the layer is empty once it leaves scope.
        Probe shortLived;
        shortLived.Attach();
    }
    EXPECT_TRUE(Layer("scene")->GetChildren().empty());

    Probe outlives;
    ASSERT_TRUE(outlives.Attach());
    // Destroying the manager first clears the surviving probe's container link.
    CRenderManager::DestroyInstance();
    EXPECT_EQ(outlives.GetContainer(), nullptr);
}

} // namespace
