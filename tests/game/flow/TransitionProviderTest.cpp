// The game's transition effect provider over the locations' parameters, and the effects its answers make: one
// object for a switch whose steps name the same effect, none for "none".
#include "LocationFixture.h"
#include "TransitionFixture.h"

#include "game/locations/CGameLocationTransitionTeleportEffect.h"
#include "game/locations/CLocationTransitionBlackOutEffect.h"
#include "game/locations/CLocationTransitionEffectProvider.h"

#include <optional>

using namespace LocationTest;
using namespace TransitionTest;

namespace
{

// The teleport's creator is registered so that "teleport" can be made by name. TearDown destroys
// the provider before the scope's singletons and the base fixture.
class TransitionProviderTest : public LocationFixture
{
  protected:
    void SetUp() override
    {
        LocationFixture::SetUp();
        scope.emplace();
        CLocationTransitionEffectFactory::Instance()->RegisterCreator(CGameLocationTransitionTeleportEffect::TypeName(),
                                                                      &CGameLocationTransitionTeleportEffect::Create);
    }
    void TearDown() override
    {
        CLocationTransitionEffectProvider::DestroyInstance();
        scope.reset();
        LocationFixture::TearDown();
    }

    FakeGraphics graphics;
    std::optional<TransitionScope> scope;
};

// This wraps entries in a param element of type "params" under the given key, which is how a
// location lists its transitions.
std::string Block(const char* key, const std::string& entries)
{
    return std::string("<param name=\"") + key + "\" type=\"params\">" + entries + "</param>";
}

} // namespace

// The hall enters by teleport from the main menu and by black-out otherwise, and leaves by
// black-out. The main menu leaves for the hall by teleport. The attic's entry from the hall is an
// int, not a name. The cellar names nothing.
TEST_F(TransitionProviderTest, AnswersFromTheLocationsParametersAndNamesOneEffectForEqualAnswers)
{
    Describe(Description("hall", Block("transition-enter", LocationTest::Param("mainmenu", "name", "teleport") +
                                                               LocationTest::Param("default", "name", "blackout")) +
                                     Block("transition-leave", LocationTest::Param("default", "name", "blackout"))) +
             Description("mainmenu", Block("transition-leave", LocationTest::Param("hall", "name", "teleport"))) +
             Description("attic", Block("transition-enter", LocationTest::Param("hall", "int", "5"))) +
             Description("cellar"));

    struct Case
    {
        const char* from;
        const char* to;
        const char* enter;
        const char* leave;
        const char* loading;
    };
    // Leave comes from the origin's transition-leave and enter from the destination's
    // transition-enter, each as "none" when not named. In each case here, loading is whichever of
    // the two is not "none". The attic's int entry counts as "none".
    const Case cases[] = {
        {"mainmenu", "hall", "teleport", "teleport", "teleport"},
        {"cellar", "hall", "blackout", "none", "blackout"},
        {"", "hall", "blackout", "none", "blackout"},
        {"hall", "cellar", "none", "blackout", "blackout"},
        {"hall", "attic", "none", "blackout", "blackout"},
        {"cellar", "", "none", "none", "none"},
    };
    CLocationTransitionEffectProvider* provider = CLocationTransitionEffectProvider::Instance();
    CLocationTransitionEffectManager* effects = CLocationTransitionEffectManager::Instance();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.from) + " to " + c.to);
        const Name from(c.from), to(c.to);
        const Name leave = provider->GetLeaveTransition(from, to);
        const Name loading = provider->GetLoadingTransition(from, to);
        const Name enter = provider->GetEnterTransition(from, to);
        EXPECT_EQ(leave.str(), c.leave);
        EXPECT_EQ(loading.str(), c.loading);
        EXPECT_EQ(enter.str(), c.enter);

        // The phases make each step's effect by name: equal names are one object, "none" is none.
        CLocationTransitionEffect* leaving = effects->CreateEffect(leave);
        CLocationTransitionEffect* entering = effects->CreateEffect(enter);
        // A leave of "none" makes no effect.
        EXPECT_EQ(leaving == nullptr, leave == Name("none"));
        EXPECT_EQ(leaving == entering, leave == enter);
        // Asking twice for the same name gives the same pointer, or null both times for "none".
        EXPECT_EQ(effects->CreateEffect(loading), effects->CreateEffect(loading));
    }
    // After the loop, both names remain kept as effects of their own types.
    EXPECT_NE(dynamic_cast<CGameLocationTransitionTeleportEffect*>(effects->FindEffect(Name("teleport"))), nullptr);
    EXPECT_NE(dynamic_cast<CLocationTransitionBlackOutEffect*>(effects->FindEffect(Name("blackout"))), nullptr);
}

TEST_F(TransitionProviderTest, OneEffectShownThroughLeaveLoadingAndEnterIsStartedOnceAndEndsClear)
{
    // Leaving the main menu and entering the hall both default to the black-out, so all three
    // steps name it.
    Describe(Description("hall", Block("transition-enter", LocationTest::Param("default", "name", "blackout"))) +
             Description("mainmenu", Block("transition-leave", LocationTest::Param("default", "name", "blackout"))));
    CLocationTransitionEffectProvider* provider = CLocationTransitionEffectProvider::Instance();
    CLocationTransitionEffectManager* effects = CLocationTransitionEffectManager::Instance();
    const Name from("mainmenu"), to("hall");

    // Each step as its phase shows it: the step's effect by name, its mode, and Start only for an effect not yet
    // shown.
    CLocationTransitionEffect* shown = nullptr;
    int starts = 0;
    // An effect is stopped and replaced only when a step names a different effect from the one
    // shown.
    const auto step = [&](Name name, int mode) {
        CLocationTransitionEffect* effect = effects->CreateEffect(name);
        ASSERT_NE(effect, nullptr);
        effect->SetMode(mode);
        effect->OnModeChanged();
        if (effect != shown)
        {
            if (shown)
                shown->Stop();
            shown = effect;
            effect->Start();
            ++starts;
        }
    };
    step(provider->GetLeaveTransition(from, to), CLocationTransitionEffect::kModeLeave);
    auto* blackOut = dynamic_cast<CLocationTransitionBlackOutEffect*>(shown);
    ASSERT_NE(blackOut, nullptr);
    while (!blackOut->IsFinished())
        blackOut->Update(0.1f);
    // Loading names the same black-out, so it is not started again and stays black.
    step(provider->GetLoadingTransition(from, to), CLocationTransitionEffect::kModeLoading);
    blackOut->Update(0.1f);
    EXPECT_NE(blackOut->GetContainer(), nullptr);
    EXPECT_EQ(AlphaOf(blackOut->GetQuad().v[0].color), 255u) << "black while loading";
    // Entering on the same object restarts its run through OnModeChanged alone, so Start is still
    // called only once.
    step(provider->GetEnterTransition(from, to), CLocationTransitionEffect::kModeEnter);
    EXPECT_EQ(shown, blackOut);
    EXPECT_EQ(starts, 1);
    EXPECT_FALSE(blackOut->IsFinished()) << "entering restarted the run";
    while (!blackOut->IsFinished())
        blackOut->Update(0.1f);
    EXPECT_EQ(AlphaOf(blackOut->GetQuad().v[0].color), 0u);
    // Stop detaches the black-out from its layer.
    blackOut->Stop();
    EXPECT_EQ(blackOut->GetContainer(), nullptr);
}
