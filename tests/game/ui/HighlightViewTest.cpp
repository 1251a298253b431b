// The highlight view: three particle effects over its hint's target at depths around the target's, run through the
// effect manager, hiding the hint when they are gone or none could be shown.
#include "game/hints/CHintFactory.h"
#include "game/hints/CHintManager.h"
#include "game/screens/CNewGameHintHighlightObjectView.h"
#include "game/screens/CNewHighlightObjectHintEffect.h"
#include "game/screens/HighlightObjectHint.h"
#include "particles/hgexParticleSystem.h"
#include "render/CDisplayObjectContainer.h"
#include "render/CHitBody.h"
#include "render/CHitBodyRectShape.h"
#include "render/CRenderManager.h"
#include "tests/game/ui/GameHintFixture.h"
#include "tests/game/ui/HighlightFixture.h"
#include "tests/render/FakeDevice.h"
#include "tests/resources/TestPng.h"
#include "tests/support/LibraryLoading.h"

namespace
{

using HintTest::Block;
using HintTest::Def;
using HintTest::P;
using HintTest::Stage;

// Draws nothing. It only gives the view a depth and a container to place its effects in.
class TestDisplay : public CDisplayObject
{
  public:
    void Render() override
    {
    }
};

// A target the test places.
class TestContext : public HighlightObjectHint::Context
{
};

// A hint whose target is the test's context.
class TestHint : public CHint
{
  public:
    // Set by the fixture before a hint is shown. Every TestHint started afterwards gets this
    // context, and null when it has been reset.
    static HighlightObjectHint::ContextPtr s_context;
    void Start() override
    {
        CHint::Start();
        // The context is set after the base Start has run.
        SetContext(s_context);
    }
};
HighlightObjectHint::ContextPtr TestHint::s_context;

class HighlightViewTest : public GameHintTest::GameHintFixture
{
  protected:
    void SetUp() override
    {
        GameHintTest::GameHintFixture::SetUp();
        GameHints();
        // Prototypes of type "test/highlight" are created as TestHint, so the view's target is the
        // test's context.
        CHintFactory::Instance()->RegisterCreator(Name("test/highlight"), []() -> CHint* { return new TestHint(); });
        // The fixture keeps one reference to the context, and the static keeps another so that
        // hints started later receive it.
        context = new TestContext();
        TestHint::s_context = context;
        auto shape = std::make_unique<CHitBodyRectShape>();
        shape->SetSize(40.0f, 20.0f);
        body.SetShape(std::move(shape));
        body.SetTransform(EX::Transform(100.0f, 60.0f));
        // The default target depth is 0.5. Some tests set other depths.
        target.SetZ(0.5f);
    }
    void TearDown() override
    {
        // The target is detached first. The static context is reset because a static outlives the
        // fixture and would otherwise carry this test's context into the next test.
        target.Detach();
        TestHint::s_context.reset();
        context.reset();
        GameHintTest::GameHintFixture::TearDown();
        // The render manager is destroyed last, after the base fixture's own teardown.
        CRenderManager::DestroyInstance();
    }

    /// The particle resources named, each emitting for 0.2 s.
    void LoadParticles(std::initializer_list<const char*> names)
    {
        // Each call makes a fresh resource scope and folder, replacing any earlier one.
        resources = std::make_unique<::UiTest::ResourceScope>();
        const std::string folder = resources->folder.Path();
        // A 4×4 image at 4 bytes per pixel makes 64 bytes, all 0xFF.
        std::vector<uint8_t> pixels(4 * 4 * 4, 0xFF);
        TestSupport::WriteFile(folder + "/dot.png", TestPng::Encode(4, 4, 6, pixels));
        TestSupport::WriteFile(folder + "/fx.xml", HighlightTest::ParticleDocument());
        std::string entries = Entry("texture", "dot-tex", Param("filename", "dot.png")) +
                              Entry("sprite", "dot", Param("texture", "dot-tex") + Param("rect", "0 0 4 4"));
        for (const char* name : names)
            entries += Entry("particlex", name, Param("filename", "fx.xml") + Param("sprite", "dot"));
        // A particle entry is written only for each name passed in, so a test can leave out a
        // resource such as the clouds.
        TestSupport::WriteFile(folder + "/particles.xml", "<resources>" + entries + "</resources>");
        // The folder must be mounted before the library is loaded, or the file names in the
        // library do not resolve.
        ASSERT_TRUE(DataSource::Instance()->Mount(folder));
        TestSupport::LoadAndPublishLibrary("particles.xml");
    }
    /// A highlight prototype over the test's target with the view parameters given.
    static void DefineHighlight(const char* id, const std::string& view)
    {
        // Display is timed at 0.5 s instead of infinite, so an untouched hint finishes on its own.
        Define(Def(id, P("type", "name", "test/highlight") + P("dispatcher", "name", CHintBar::kDispatcherName) +
                           P("spawner", "name", "default") +
                           Block("view", P("type", "name", "hint/hintbar/highlight") + view) +
                           Block("controller", Stage("appear", "immediate") + Stage("display", "timed", "0.5") +
                                                   Stage("disappear", "immediate"))));
    }
    static std::string Resources3(const char* clouds = "clouds")
    {
        return P("clouds", "resource", clouds) + P("stars", "resource", "stars") + P("flash", "resource", "flash");
    }
    /// The highlight effects the effect manager holds (the accept sound is one of its effects too).
    static size_t HighlightEffects()
    {
        size_t count = 0;
        for (CEffect* effect : CEffectManager::Instance()->GetEffects())
            count += dynamic_cast<CNewHighlightObjectHintEffect*>(effect) ? 1 : 0;
        return count;
    }
    static CHintPtr Current()
    {
        return GameHints().GetDispatcher(0)->GetCurrent();
    }
    static CNewGameHintHighlightObjectView* ViewOf(const CHintPtr& hint)
    {
        // Null when the hint has no view or its view is not the highlight view.
        return dynamic_cast<CNewGameHintHighlightObjectView*>(CHintManager::Instance()->GetView(hint.get()).get());
    }
    void PlaceTarget()
    {
        // Attach must succeed so that the target sits in a container. Only then are the context's
        // display and body pointed at the test's own objects.
        ASSERT_TRUE(target.Attach());
        context->display = &target;
        context->body = &body;
    }

  public:
    // Members are destroyed in reverse order of declaration, so the body and the target go before
    // the context, the resources and the fake graphics.
    FakeGraphics graphics{false};
    std::unique_ptr<::UiTest::ResourceScope> resources;
    boost::intrusive_ptr<TestContext> context;
    TestDisplay target;
    CHitBody body;
};

TEST_F(HighlightViewTest, TheEffectsSitAroundTheTargetsDepthWithinTheBounds)
{
    struct Case
    {
        const char* what;
        float depth;
        std::string view;
        float clouds, stars, flash;
    };
    // Each row expects clouds above and stars below the target's depth, and flash at -1 unless the
    // bounds set it. For example, the defaults at depth 0.5 give 0.6 and 0.4. At depth 0.95 the
    // clouds stop at 1.0 while the stars take 0.85. A zoffset of 0 still keeps the clouds just
    // above and the stars just below. A zoffset given as an int is ignored, and crossed bounds
    // expect 0.2, 0.5 and 0.2.
    const Case cases[] = {
        {"defaults", 0.5f, "", 0.6f, 0.4f, -1.0f},
        {"near the top", 0.95f, "", 1.0f, 0.85f, -1.0f},
        {"zoffset 0", 0.5f, P("zoffset", "float", "0"), 0.500001f, 0.499999f, -1.0f},
        {"zoffset 3", 0.5f, P("zoffset", "float", "3"), 1.0f, -0.5f, -1.0f},
        {"zmin -4", 0.5f, P("zmin", "float", "-4"), 0.6f, 0.4f, -1.0f},
        {"crossed bounds", 0.5f, P("zmin", "float", "0.5") + P("zmax", "float", "0.2"), 0.2f, 0.5f, 0.2f},
        {"zoffset of another kind", 0.5f, P("zoffset", "int", "3"), 0.6f, 0.4f, -1.0f},
    };
    LoadParticles({"clouds", "stars", "flash"});
    PlaceTarget();
    int index = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::string id = "case" + std::to_string(index++);
        DefineHighlight(id.c_str(), Resources3() + c.view);
        target.SetZ(c.depth);
        // Each case uses its own prototype id. Reset clears the hint bar before the new hint is
        // shown.
        GameHints().Reset();
        Show(CHintBar::kDispatcherName, id.c_str());
        // The first tick starts the hint and the second begins its appear stage. The effects exist
        // only after the second tick, so the depths are read then.
        Tick();
        Tick(); // the appear stage begins
        const CHintPtr hint = Current();
        ASSERT_TRUE(hint);
        CNewGameHintHighlightObjectView* view = ViewOf(hint);
        ASSERT_NE(view, nullptr);
        ASSERT_NE(view->GetClouds(), nullptr);
        EXPECT_NEAR(view->GetClouds()->GetZ(), c.clouds, 1e-6f);
        EXPECT_NEAR(view->GetStars()->GetZ(), c.stars, 1e-6f);
        EXPECT_NEAR(view->GetFlash()->GetZ(), c.flash, 1e-6f);
        EXPECT_EQ(view->GetClouds()->GetContainer(), target.GetContainer()) << "in the target's layer";
        // The hint is ended and ticked away so the next case begins with no hint or effects left
        // over.
        hint->Terminate();
        Tick(0.1f, 3);
    }
}

TEST_F(HighlightViewTest, StarsAndFlashPlayWhenOnlyTheCloudsAreMissingAndTheHintEndsWithThem)
{
    // No clouds resource is loaded, so only the stars and the flash can be made.
    LoadParticles({"stars", "flash"});
    CDisplayObjectContainer siblings;
    // The target is placed in a local container without Attach. The effects are expected to join
    // that same container.
    target.SetContainer(&siblings);
    context->display = &target;
    context->body = &body;
    DefineHighlight("partial", Resources3());
    Show(CHintBar::kDispatcherName, "partial");
    Tick();
    const CHintPtr hint = Current();
    ASSERT_TRUE(hint);
    CNewGameHintHighlightObjectView* view = ViewOf(hint);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetStars()->GetContainer(), &siblings) << "among the target's siblings";
    Tick();
    // The clouds effect has nothing to emit and is gone after the first tick, while the stars
    // already have live particles.
    EXPECT_EQ(view->GetClouds(), nullptr) << "the empty effect went at its first tick";
    ASSERT_NE(view->GetStars(), nullptr);
    EXPECT_GT(view->GetStars()->GetSystem()->GetParticlesAlive(), 0u);
    EXPECT_NE(view->GetFlash(), nullptr);
    int ticks = 0;
    // The 100-tick cap keeps the loop finite if the hint never ends. EXPECT_LT then shows that the
    // hint ended before the cap, once the remaining effects finished.
    while (Current() && ticks < 100)
    {
        Tick(0.05f);
        ++ticks;
    }
    EXPECT_FALSE(Current());
    EXPECT_LT(ticks, 100);
    // `siblings` is local and is destroyed at the end of this test, while the target is a fixture
    // member. The container is cleared first so that the target does not keep a pointer to it.
    target.SetContainer(nullptr);
}

TEST_F(HighlightViewTest, WithoutAShownTargetThereAreNoEffectsAndTheHintHidesItself)
{
    LoadParticles({"clouds", "stars", "flash"});
    struct Case
    {
        const char* what;
        void (*place)(HighlightViewTest&);
    };
    // The three cases leave the target unshown in three ways: the context has a body but no
    // display, the display is in no container, or the hint gets no context at all because the
    // static is reset.
    const Case cases[] = {
        {"no display", [](HighlightViewTest& t) { t.context->body = &t.body; }},
        {"in no container",
         [](HighlightViewTest& t) {
             t.context->display = &t.target;
             t.context->body = &t.body;
         }},
        {"no highlight context", [](HighlightViewTest&) { TestHint::s_context.reset(); }},
    };
    int index = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A fresh context per case keeps one case's display and body from leaking into the next.
        context = new TestContext();
        TestHint::s_context = context;
        c.place(*this);
        const std::string id = "none" + std::to_string(index++);
        DefineHighlight(id.c_str(), Resources3());
        GameHints().Reset();
        Show(CHintBar::kDispatcherName, id.c_str());
        Tick();
        const CHintPtr hint = Current();
        ASSERT_TRUE(hint);
        // No effects are made, so the clouds stay null. The hint then hides itself within the ten
        // ticks, and no highlight effect remains in the manager.
        EXPECT_EQ(ViewOf(hint)->GetClouds(), nullptr);
        Tick(0.1f, 10);
        EXPECT_FALSE(Current()) << "hidden at its appear stage";
        EXPECT_EQ(HighlightEffects(), 0u);
    }
}

TEST_F(HighlightViewTest, AViewReleasedBeforeItsHintFinishedLeavesTheEffectManager)
{
    LoadParticles({"clouds", "stars", "flash"});
    PlaceTarget();
    DefineHighlight("released", Resources3());
    Show(CHintBar::kDispatcherName, "released");
    Tick();
    Tick(); // the appear stage begins
    // The pointer is kept beyond the block where the hint's last local reference ends. It is later
    // used only as an address to compare.
    const CNewGameHintHighlightObjectView* view = nullptr;
    {
        const CHintPtr hint = Current();
        ASSERT_TRUE(hint);
        view = ViewOf(hint);
        ASSERT_NE(view, nullptr);
    }
    // The view listens to the effect manager, which holds all three of its effects.
    EXPECT_TRUE(CEffectManager::Instance()->HasListener(view));
    EXPECT_EQ(HighlightEffects(), 3u);
    // The game's services end while the hint shows: its view goes without hearing the hint finish.
    CGameTaskManager::DestroyInstance();
    CGameHintSystem::DestroyInstance();
    EXPECT_FALSE(CEffectManager::Instance()->HasListener(view)); // compares the address only
    EXPECT_EQ(HighlightEffects(), 0u);
    Tick(0.1f, 3);
}

// A highlight that waited behind another hint starts on the hint system's update tick, and its appear stage begins
// on the same tick (the task manager updates after the hint system, as in the game): its effects are made then and
// show, rather than the view finding none and hiding the hint.
TEST_F(HighlightViewTest, AHighlightThatWaitedInTheQueueShowsItsEffects)
{
    LoadParticles({"clouds", "stars", "flash"});
    PlaceTarget();
    // "before" has no type or view and an infinite display, so it holds the hint bar until it is
    // hidden. "waiting" is queued behind it.
    Define(Def("before", P("dispatcher", "name", CHintBar::kDispatcherName) + P("spawner", "name", "default") +
                             Block("controller", Stage("appear", "immediate") + Stage("display", "infinite") +
                                                     Stage("disappear", "immediate"))) +
           Def("waiting", P("type", "name", "test/highlight") + P("dispatcher", "name", CHintBar::kDispatcherName) +
                              P("spawner", "name", "default") + P("queued", "bool", "true") +
                              Block("view", P("type", "name", "hint/hintbar/highlight") + Resources3()) +
                              Block("controller", Stage("appear", "immediate") + Stage("display", "infinite") +
                                                      Stage("disappear", "immediate"))));
    Show(CHintBar::kDispatcherName, "before");
    Tick();
    Show(CHintBar::kDispatcherName, "waiting");
    Tick();
    ASSERT_TRUE(Current());
    // These checks confirm the starting state: "before" is showing and "waiting" is the one hint
    // in the normal queue.
    ASSERT_EQ(Current()->GetPrototype(), Name("before"));
    ASSERT_EQ(GameHints().GetDispatcher(0)->GetNormalQueue().size(), 1u);

    // Hiding "before" lets the queued hint start on a later tick. The loop allows up to 30 ticks
    // for that.
    Current()->Hide();
    int ticks = 0;
    while ((!Current() || Current()->GetPrototype() != Name("waiting")) && ticks < 30)
    {
        Tick();
        ++ticks;
    }
    const CHintPtr hint = Current();
    ASSERT_TRUE(hint);
    ASSERT_EQ(hint->GetPrototype(), Name("waiting"));
    Tick();
    const CHintControllerPtr controller = CHintManager::Instance()->GetController(hint.get());
    ASSERT_TRUE(controller);
    // The view found its effects when its appear stage began, so no hide is requested, and all
    // three effects are in the manager.
    EXPECT_FALSE(controller->GetCallback()->IsHideRequested());
    EXPECT_EQ(HighlightEffects(), 3u);
    ASSERT_NE(ViewOf(hint), nullptr);
    EXPECT_NE(ViewOf(hint)->GetClouds(), nullptr);
    // The display stage is infinite, so the hint is still the current one after these ticks.
    // Terminate then ends it before teardown.
    Tick(0.1f, 3);
    EXPECT_EQ(Current(), hint) << "still shown";
    hint->Terminate();
    Tick(0.1f, 3);
}

} // namespace
