// The helper's strip: shown from the hint's start to its finish, faded by the appear and disappear stages, hidden by
// a click on it.
#include "game/hints/CHintManager.h"
#include "game/screens/CGameHintHelperView.h"
#include "gui/xguiMessages.h"
#include "gui/xguiPanel.h"
#include "gui/xguiTextWidget.h"
#include "tests/game/ui/GameHintFixture.h"

namespace
{

using HintTest::Block;
using HintTest::Def;
using HintTest::P;
using HintTest::Stage;

// The helper dispatcher's name, used both in each prototype and in every Show call.
const char* const kHelper = "hint/dispatcher/helper";

class HelperViewTest : public GameHintTest::GameHintFixture
{
  protected:
    void SetUp() override
    {
        GameHintTest::GameHintFixture::SetUp();
        GameHints();
    }
    /// A helper prototype with a 1 s appear, an endless display and a 1 s disappear.
    static void DefineHelper(const char* id, const std::string& view = std::string())
    {
        // Extra view properties are appended after the text, so a caller can add a font as the
        // missing-font test does.
        Define(
            Def(id, P("dispatcher", "name", kHelper) + P("spawner", "name", "default") + P("queued", "bool", "true") +
                        Block("view", P("type", "name", "hint/helper/text") + P("text", "string", "Look up") + view) +
                        Block("controller", Stage("appear", "timed", "1") + Stage("display", "infinite") +
                                                Stage("disappear", "timed", "1"))));
    }
    static CHintPtr Current()
    {
        // Dispatcher 1 is the one the helper hints go to; an empty pointer means no helper hint is
        // running.
        return GameHints().GetDispatcher(1)->GetCurrent();
    }
    static CGameHintHelperView* ViewOf(const CHintPtr& hint)
    {
        // The cast gives null when the hint's view is not a helper view, which the tests assert
        // against.
        return dynamic_cast<CGameHintHelperView*>(CHintManager::Instance()->GetView(hint.get()).get());
    }
    void Click(xguiWidget* sender)
    {
        xguiMessageHeader header;
        // The view decides by the sender's id; a null widget posts -1, which matches no widget.
        header.sender = sender ? sender->GetId() : -1;
        CCommonCustomEventSource::Instance()->Post(new xguiWidgetClickMessage(header, MouseButtonInputEvent()));
        Pump();
    }
};

TEST_F(HelperViewTest, TheStripFadesInOverTheAppearStageAndAClickOnItHidesTheHint)
{
    DefineHelper("hello");
    Show(kHelper, "hello");
    Tick();
    const CHintPtr hint = Current();
    ASSERT_TRUE(hint);
    CGameHintHelperView* view = ViewOf(hint);
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->IsHidden());
    EXPECT_NE(view->GetPanel()->GetParent(), nullptr);
    EXPECT_EQ(view->GetLabel()->GetText().GetNarrowSource(), "Look up");

    Tick(0.25f);
    Tick(0.25f);
    // Two 0.25 s ticks are half of the 1 s appear, so alpha is about 0.5; the next 1.0 s passes
    // the end of the stage, where it holds at 1.
    EXPECT_NEAR(view->GetAlpha(), 0.5f, 0.01f) << "half-way through a 1 s appear";
    Tick(0.5f);
    Tick(0.5f);
    EXPECT_NEAR(view->GetAlpha(), 1.0f, 1e-5f);

    Click(nullptr);
    Tick(0.25f);
    EXPECT_NEAR(view->GetAlpha(), 1.0f, 1e-5f) << "a click elsewhere does nothing";

    Click(view->GetPanel());
    // 0.75 s into the 1 s disappear alpha has dropped below 0.9; four more ticks of 0.5 s finish
    // the stage and hide the strip.
    Tick(0.5f);
    Tick(0.25f);
    EXPECT_LT(view->GetAlpha(), 0.9f) << "the hint disappears";
    Tick(0.5f, 4);
    EXPECT_TRUE(view->IsHidden());
    EXPECT_FALSE(Current());
}

TEST_F(HelperViewTest, AHintHiddenBeforeItStartsNeverShowsTheStrip)
{
    DefineHelper("first");
    DefineHelper("second");
    Show(kHelper, "first");
    Tick();
    Show(kHelper, "second");
    Tick();
    const CHintDispatcherPtr helper = GameHints().GetDispatcher(1);
    // The first hint is current, so the second waits as the only entry of the normal queue.
    ASSERT_EQ(helper->GetNormalQueue().size(), 1u);
    const CHintPtr waiting = helper->GetNormalQueue().front();
    CGameHintHelperView* view = ViewOf(waiting);
    ASSERT_NE(view, nullptr);
    // The waiting hint is hidden before its start, then the current one is ended so the queue
    // moves on.
    waiting->Hide();
    Current()->Terminate();
    bool shown = false;
    // 60 ticks of 0.1 s give 6 s, well past the 1 s appear, and the strip must not show at any of
    // them.
    for (int i = 0; i < 60; ++i)
    {
        Tick(0.1f);
        shown = shown || !view->IsHidden();
    }
    EXPECT_FALSE(shown);
    EXPECT_FALSE(Current());
}

TEST_F(HelperViewTest, AMissingFontIsLoggedAndTheViewWorksWithout)
{
    DefineHelper("fonted", P("font", "resource", "no-such-font"));
    Show(kHelper, "fonted");
    Tick();
    ASSERT_TRUE(Current());
    const GameHintTest::Log errors = Lines("hint.helper.text", LOG_ERROR);
    EXPECT_NE(std::find(errors.begin(), errors.end(), "Failed to obtain font (no-such-font)"), errors.end());
    // The strip's sprite is absent here too and is logged the same way, yet the view still shows.
    EXPECT_NE(std::find(errors.begin(), errors.end(), "Failed to obtain sprite (ui-hint-blackline)"), errors.end());
    EXPECT_FALSE(ViewOf(Current())->IsHidden());
}

} // namespace
