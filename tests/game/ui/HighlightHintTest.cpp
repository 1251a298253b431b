// The highlight hint: its target read from the prototype, found by name, watched while the hint runs, and the
// spawner's judgement of the target.
#include "game/hints/CHintController.h"
#include "game/hints/CHintManager.h"
#include "game/hints/CHintSpawnerManager.h"
#include "game/hints/HintSystemEvents.h"
#include "game/locations/CLocationManager.h"
#include "game/locations/GameManagerListenerHost.h"
#include "game/screens/CGameHintHighlightObject.h"
#include "interactive/CTriggerSceneObject.h"
#include "render/CHitBody.h"
#include "render/CHitBodyRectShape.h"
#include "tests/game/ui/GameHintFixture.h"

namespace
{

using HintTest::Block;
using HintTest::Def;
using HintTest::P;
using HintTest::Stage;

// Each test registers triggers as scene objects and defines highlight prototypes whose target is
// given as a param block. It then shows hints on the hint bar or asks the highlight spawner about
// them.
class HighlightHintTest : public GameHintTest::GameHintFixture
{
  protected:
    void SetUp() override
    {
        GameHintTest::GameHintFixture::SetUp();
        // The hint system and the scene manager are created here, before any test registers a
        // trigger with the scene manager's object manager.
        GameHints();
        CSceneManager::Instance();
    }
    void TearDown() override
    {
        // The listener host is uninstalled first. Each trigger is then unregistered only if the
        // scene manager still exists, and the trigger objects are freed only after the base
        // fixture's teardown.
        GameManagerListenerHost::Uninstall();
        for (auto& trigger : triggers)
            if (CSceneManager* scenes = CSceneManager::InstancePointer())
                scenes->GetObjectManager()->UnregisterObject(trigger.get());
        GameHintTest::GameHintFixture::TearDown();
        triggers.clear();
    }

    /// A registered trigger of that name with a hit body, kept by the test.
    CTriggerSceneObject* AddTrigger(const char* name, bool enabled = true, bool autoHint = false)
    {
        auto shape = std::make_unique<CHitBodyRectShape>();
        shape->SetSize(30.0f, 30.0f);
        auto body = std::make_unique<CHitBody>();
        body->SetShape(std::move(shape));
        auto trigger = std::make_unique<CTriggerSceneObject>();
        trigger->SetName(Name(name));
        // release hands the body to the trigger as a raw pointer, so the test no longer deletes
        // it.
        trigger->SetHitBody(body.release());
        trigger->SetEnabled(enabled);
        trigger->SetAutoHint(autoHint);
        trigger->SetEternal(true);
        // The trigger is registered before it moves into `triggers`. Moving the unique_ptr keeps
        // the object's address, so the pointer returned stays valid until TearDown clears the
        // vector.
        EXPECT_TRUE(CSceneManager::Instance()->GetObjectManager()->RegisterObject(trigger.get()));
        triggers.push_back(std::move(trigger));
        return triggers.back().get();
    }
    /// A highlight prototype with the "target" given (a whole param element) and an endless display.
    static void DefineHighlight(const char* id, const std::string& target)
    {
        // `target` is spliced in verbatim, so a test can pass a missing, malformed or unknown
        // target. The display stage is infinite, so the hint ends only on request.
        Define(Def(id, P("type", "name", "hint/highlight") + P("dispatcher", "name", CHintBar::kDispatcherName) +
                           P("spawner", "name", "hint/spawner/highlight") + target +
                           Block("controller", Stage("appear", "immediate") + Stage("display", "infinite") +
                                                   Stage("disappear", "immediate"))));
    }
    // The "auto" flag is written only when it is given. Without it the target has no auto param at
    // all.
    static std::string SceneTarget(const char* name, const char* autoHint = nullptr)
    {
        return Block("target", P("type", "name", "sceneobject") + P("name", "name", name) +
                                   (autoHint ? P("auto", "bool", autoHint) : std::string()));
    }
    static CHintPtr Current()
    {
        return GameHints().GetDispatcher(0)->GetCurrent();
    }
    static CHintSpawner* Spawner()
    {
        // Null when no spawner is registered under that name. The tests assert on this before they
        // use it.
        return CHintSpawnerManager::Instance()->GetSpawner(Name("hint/spawner/highlight")).get();
    }

    std::vector<std::unique_ptr<CTriggerSceneObject>> triggers;
};

TEST_F(HighlightHintTest, ASceneObjectTargetIsFoundByNameAndItsLeavingHidesTheHint)
{
    CTriggerSceneObject* door = AddTrigger("door");
    DefineHighlight("door-hint", SceneTarget("door"));
    // The third argument here is "a-hint", yet the alias is expected to be "door", the target's
    // name.
    Show(CHintBar::kDispatcherName, "door-hint", "a-hint");
    Tick();
    CHintPtr hint = Current();
    ASSERT_TRUE(hint);
    EXPECT_EQ(hint->GetAlias(), Name("door"));
    auto* context = dynamic_cast<HighlightObjectHint::Context*>(hint->GetContext().get());
    ASSERT_NE(context, nullptr);
    // The context carries the trigger's own hit body. Its display is null because a trigger is not
    // drawn.
    EXPECT_EQ(context->body, door->GetHitBody());
    EXPECT_EQ(context->display, nullptr) << "a trigger draws nothing";

    // A hide request by the target's name finds the hint.
    HintEvents::PostHideHintEvent(HintEvents::HintEvent{Name(CHintBar::kDispatcherName), Name(), Name("door")});
    Tick(0.1f, 5);
    EXPECT_FALSE(Current());

    // Reset clears the hint bar so that the same prototype can be shown again.
    GameHints().Reset();
    Show(CHintBar::kDispatcherName, "door-hint", "again");
    Tick();
    hint = Current();
    ASSERT_TRUE(hint);
    const CHintControllerPtr controller = CHintManager::Instance()->GetController(hint.get());
    ASSERT_TRUE(controller);
    // The hide is requested at once when the trigger leaves the object manager, before any tick.
    // The ticks that follow then let the hint go.
    CSceneManager::Instance()->GetObjectManager()->UnregisterObject(door);
    EXPECT_TRUE(controller->GetCallback()->IsHideRequested()) << "the target left the registry";
    Tick(0.1f, 5);
    EXPECT_FALSE(Current());
}

TEST_F(HighlightHintTest, LeavingTheLocationTerminatesTheHint)
{
    // The listener host is installed so that the location's deactivation reaches the running hint.
    GameManagerListenerHost::Install();
    TiXmlDocument document;
    const std::string text = "<locations><location name=\"hall\"><param name=\"path\" value=\"hall/\"/>"
                             "<param name=\"definition\" value=\"def.xml\"/></location></locations>" +
                             std::string(4, '\0');
    ParseDocumentText(document, text.c_str());
    // The manager is unlocked before Setup, and Setup must succeed so the "hall" location exists
    // to deactivate.
    CLocationManager::Instance()->Unlock();
    ASSERT_TRUE(CLocationManager::Instance()->Setup(document.RootElement()));

    AddTrigger("door");
    DefineHighlight("door-hint", SceneTarget("door"));
    Show(CHintBar::kDispatcherName, "door-hint");
    Tick();
    const CHintPtr hint = Current();
    ASSERT_TRUE(hint);
    const CHintControllerPtr controller = CHintManager::Instance()->GetController(hint.get());
    ASSERT_TRUE(controller);
    const CHintCallbackPtr callback = controller->GetCallback();
    // Deactivation requests termination at once. The check comes before any tick, and the ticks
    // after it let the hint leave.
    CLocationManager::Instance()->DeactivateLocation(CLocationManager::Instance()->GetLocation(Name("hall")));
    EXPECT_TRUE(callback->IsTerminateRequested());
    Tick(0.1f, 3);
    EXPECT_FALSE(Current());
}

TEST_F(HighlightHintTest, TheSpawnerJudgesTheTarget)
{
    // The open door is enabled without auto-hint, the shut door is disabled, and the auto door is
    // enabled with auto-hint. "no-door" is never registered.
    AddTrigger("open-door");
    AddTrigger("shut-door", false);
    AddTrigger("auto-door", true, true);
    DefineHighlight("open", SceneTarget("open-door"));
    DefineHighlight("shut", SceneTarget("shut-door"));
    // The target asks for an auto hint, but the open door has none, so the spawner refuses it. The
    // auto door has one, so the spawner accepts it.
    DefineHighlight("open-auto", SceneTarget("open-door", "true"));
    DefineHighlight("auto", SceneTarget("auto-door", "true"));
    DefineHighlight("gone", SceneTarget("no-door"));
    // The malformed prototypes range from no target param, through a plain name instead of a block
    // and a missing or unknown type, to types that lack their name or path. Two are well formed
    // but have nothing to point at: a component path that leads to no component, and a
    // hidden-object target with no search running.
    DefineHighlight("no-target", "");
    DefineHighlight("not-a-map", P("target", "name", "door"));
    DefineHighlight("no-type", Block("target", P("name", "name", "open-door")));
    DefineHighlight("bad-type", Block("target", P("type", "name", "lamp")));
    DefineHighlight("no-name", Block("target", P("type", "name", "sceneobject")));
    DefineHighlight("no-path", Block("target", P("type", "name", "component")));
    DefineHighlight("no-component", Block("target", P("type", "name", "component") + P("path", "name", "a.b")));
    DefineHighlight("no-search", Block("target", P("type", "name", "hiddenobject")));
    ASSERT_NE(Spawner(), nullptr);
    struct Case
    {
        const char* prototype;
        bool available;
    };
    const Case cases[] = {{"open", true},      {"shut", false},      {"open-auto", false}, {"auto", true},
                          {"gone", false},     {"no-target", false}, {"not-a-map", false}, {"no-type", false},
                          {"bad-type", false}, {"no-name", false},   {"no-path", false},   {"no-component", false},
                          {"no-search", false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.prototype);
        // IsAvailable and Accept must agree in every case.
        EXPECT_EQ(Spawner()->IsAvailable(Name(c.prototype)), c.available);
        EXPECT_EQ(Spawner()->Accept(Name(c.prototype)), c.available);
    }
    // Each message only has to appear somewhere among the logger's lines at that level. The test
    // does not tie a message to a single case.
    const GameHintTest::Log errors = Lines("game.hint.highlightobject", LOG_ERROR);
    for (const char* line : {"Missing target descriptor", "Undefined target type", "Invalid target type (lamp)"})
        EXPECT_NE(std::find(errors.begin(), errors.end(), line), errors.end()) << line;
    const GameHintTest::Log debug = Lines("game.hint.highlightobject", LOG_DEBUG);
    for (const char* line : {"Missing scene object name", "Missing component path"})
        EXPECT_NE(std::find(debug.begin(), debug.end(), line), debug.end()) << line;
}

TEST_F(HighlightHintTest, AHintMadeWithoutItsTargetKeepsNoneAndHidesItself)
{
    for (const char* target : {"", "not-a-map"})
    {
        SCOPED_TRACE(target);
        // A hint built directly, with no target block or with "target" as a plain name, keeps no
        // target, and its alias stays empty.
        CGameHintHighlightObject hint;
        CParams params;
        if (std::string(target) == "not-a-map")
            params.SetName(Name("target"), Name("door"));
        hint.SetParams(params);
        EXPECT_FALSE(hint.GetTarget());
        EXPECT_EQ(hint.GetAlias(), Name());
    }

    // A scene object that is not there: the context is kept, empty, and the hint goes at its appear stage.
    Define(Def("lost", P("type", "name", "hint/highlight") + P("dispatcher", "name", CHintBar::kDispatcherName) +
                           P("spawner", "name", "default") + SceneTarget("no-door") +
                           Block("view", P("type", "name", "hint/hintbar/highlight")) +
                           Block("controller", Stage("appear", "immediate") + Stage("display", "infinite") +
                                                   Stage("disappear", "immediate"))));
    Show(CHintBar::kDispatcherName, "lost");
    Tick();
    const CHintPtr hint = Current();
    ASSERT_TRUE(hint);
    // The context exists even though the scene object was not found. The hint then goes by itself
    // within the ticks that follow.
    EXPECT_TRUE(hint->GetContext());
    Tick(0.1f, 5);
    EXPECT_FALSE(Current());
    const GameHintTest::Log debug = Lines("game.hint.highlightobject", LOG_DEBUG);
    EXPECT_NE(std::find(debug.begin(), debug.end(), "Scene object not found (no-door)"), debug.end());
}

} // namespace
