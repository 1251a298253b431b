/*
 * Tests for CHiddenObjectSupervisor: which names a location's search draws, how a saved search
 * resumes, when the location is declared complete, and how the per-location context and the
 * collect times are read from the settings. SetUp loads thirteen obligatory o-names plus eight g-
 * and eight s-names that are not obligatory, each with inventory and scene variants, and describes
 * "attic" with groupstoselect 0. Tests add objects, enter a location, drive Tick and Pump, and
 * read controller statuses through the supervisor's manager. Table-driven tests call TearDown and
 * SetUp inside the loop so each case starts from a fresh fixture.
 */
#include "HiddenObjectFixture.h"

#include "core/CParamValue.h"
#include "core/CSettingsManager.h"
#include "core/SettingsSection.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

using namespace HiddenObjectTest;

namespace
{

using Names = std::set<std::string>;

class HiddenObjectSupervisorTest : public HiddenObjectFixture
{
  protected:
    void SetUp() override
    {
        HiddenObjectFixture::SetUp();
        std::string items;
        for (int i = 1; i <= 13; ++i)
            items += ItemText("o" + std::to_string(i), true);
        for (int i = 1; i <= 8; ++i)
            items += ItemText("g" + std::to_string(i), false) + ItemText("s" + std::to_string(i), false);
        ItemTest::LoadItems("<items>" + items + "</items>");
        // "attic" asks for zero groups; the case with fewer groups asked than obligatory ones and
        // the seed test rely on it.
        DescribeLocations(
            Location("attic", ItemTest::P("mode", "name", "hiddenobject") + ItemTest::P("groupstoselect", "int", "0")));
    }
    static std::string ItemText(const std::string& id, bool obligatory)
    {
        using namespace ItemTest;
        return Item(id.c_str(), P("type", "name", "hiddenobject") +
                                    Variants({Variant("inventory", "inv"), Variant("scene", "scene")}) +
                                    Flags(obligatory ? True("obligatory") : ""));
    }
    /// `count` objects of the item, named "<item>-<n>".
    void AddMany(const std::string& item, int count)
    {
        // Objects are numbered from 0, so AddMany("g1", 2) makes "g1-0" and "g1-1", the paths the
        // resume test detaches by name.
        for (int i = 0; i < count; ++i)
            Add(item + "-" + std::to_string(i), item.c_str());
    }
    /// The item names of the controllers in that status.
    static Names NamesIn(HiddenObjectStatus status)
    {
        // A set, so a name with several objects appears once; CountOf therefore counts names, not
        // objects.
        Names names;
        for (const CHiddenObjectControllerPtr& controller : Supervisor().GetManager().GetControllers())
            if (controller->GetStatus() == status)
                names.insert(controller->GetItemName().str());
        return names;
    }
    static size_t CountIn(HiddenObjectStatus status)
    {
        size_t count = 0;
        for (const CHiddenObjectControllerPtr& controller : Supervisor().GetManager().GetControllers())
            count += controller->GetStatus() == status ? 1 : 0;
        return count;
    }
    static size_t CountOf(const Names& names, char prefix)
    {
        size_t count = 0;
        // The item names used here all start with o, g or s, which is what the prefix count tells
        // apart.
        for (const std::string& name : names)
            count += name[0] == prefix ? 1 : 0;
        return count;
    }
};

class Refuser : public CHiddenObjectSupervisorListener
{
  public:
    // Only "s1" is vetoed by clearing allow; every other name leaves allow as it came in.
    void CanSelectHiddenObject(Name itemName, bool& allow) override
    {
        if (itemName == Name("s1"))
            allow = false;
    }
};

TEST_F(HiddenObjectSupervisorTest, AFreshDrawTakesTheObligatoryNamesTheGroupsAndFillsUpWithSingles)
{
    const struct
    {
        const char* label;
        const char* location;
        int obligatory;         // o1.. with one object each
        int obligatoryGroupOf2; // o-names with two objects (after the single ones)
        int groups;             // g1.. with two objects each
        int singles;            // s1..
        bool refuse;            // a listener keeps "s1" out
        size_t groupsTaken;
        size_t singlesTaken;
    } cases[] = {
        {"5 obligatory, 3 groups, all groups", "study", 5, 0, 3, 8, false, 3, 4},
        {"2 groups asked, one obligatory group", "den", 0, 1, 3, 8, false, 1, 8},
        {"fewer groups asked than obligatory ones", "attic", 0, 1, 3, 8, false, 0, 8},
        {"13 obligatory names", "study", 13, 0, 2, 3, false, 0, 0},
        {"a refused name stays registered", "study", 0, 0, 0, 3, true, 0, 2},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        // One counter for all o-names, so obligatory groups of two take the numbers after the
        // single ones: with 5 singles they would start at o6.
        int next = 1;
        for (int i = 0; i < c.obligatory; ++i)
            AddMany("o" + std::to_string(next++), 1);
        for (int i = 0; i < c.obligatoryGroupOf2; ++i)
            AddMany("o" + std::to_string(next++), 2);
        for (int i = 1; i <= c.groups; ++i)
            AddMany("g" + std::to_string(i), 2);
        for (int i = 1; i <= c.singles; ++i)
            AddMany("s" + std::to_string(i), 1);
        Refuser refuser;
        if (c.refuse)
            Supervisor().AddListener(&refuser);

        Enter(c.location);
        const Names selected = NamesIn(Selected);
        EXPECT_EQ(CountOf(selected, 'o'), static_cast<size_t>(c.obligatory + c.obligatoryGroupOf2));
        EXPECT_EQ(CountOf(selected, 'g'), c.groupsTaken);
        EXPECT_EQ(CountOf(selected, 's'), c.singlesTaken);
        if (c.refuse)
        {
            EXPECT_EQ(selected.count("s1"), 0u);
        }
        // Every object of a chosen name is chosen.
        for (const CHiddenObjectControllerPtr& controller : Supervisor().GetManager().GetControllers())
        {
            if (selected.count(controller->GetItemName().str()))
            {
                EXPECT_EQ(controller->GetStatus(), Selected) << controller->GetItemName().str();
            }
        }
        EXPECT_EQ(Supervisor().GetSelectedCount(), CountIn(Selected));
        EXPECT_EQ(Supervisor().GetActivationLimit(), CountIn(Selected));
        // One Tick must turn every selected controller active, matching the selected count.
        Tick();
        EXPECT_EQ(CountIn(Active), Supervisor().GetSelectedCount()) << "all active at the next update";

        // Removed unconditionally, so the refuser, which lives only for this iteration, is never
        // left registered for the next case.
        Supervisor().RemoveListener(&refuser);
        Leave(c.location);
        // Restarting the fixture inside the test gives each case fresh singletons and settings;
        // the test framework's own TearDown ends the last one.
        TearDown();
        SetUp();
    }
}

TEST_F(HiddenObjectSupervisorTest, TheSameSeedDrawsTheSameObjects)
{
    Names first;
    for (int run = 0; run < 2; ++run)
    {
        // Reseeding before each run, with the same objects added in the same order, is what makes
        // the two draws comparable.
        Random::Seed(99);
        for (int i = 1; i <= 8; ++i)
            AddMany("g" + std::to_string(i), 2);
        for (int i = 1; i <= 8; ++i)
            AddMany("s" + std::to_string(i), 1);
        Enter("attic");
        if (run == 0)
            first = NamesIn(Selected);
        else
            EXPECT_EQ(NamesIn(Selected), first);
        // Checked in both runs, so the first run's set already has to hold eight names.
        EXPECT_EQ(first.size(), 8u);
        Leave("attic");
        TearDown();
        SetUp();
    }
}

TEST_F(HiddenObjectSupervisorTest, AResumedSearchCountsObjectsAndCollectsFoundNamesAtOnce)
{
    // Saved: three names chosen, the group "g1" found once already (one of its three objects gone).
    Settings::Section* saved = CSettingsManager::Instance()->ObtainSection(Name("study"), Settings::USER);
    ParamValueArray selected(3);
    selected[0].SetName(Name("g1"));
    selected[1].SetName(Name("s1"));
    selected[2].SetName(Name("s2"));
    ParamValueArray collected(2);
    collected[0].SetName(Name("g1"));
    collected[1].SetName(Name("s3")); // found, and no object of it is left
    saved->SetArray(Name("ho-selected"), selected);
    saved->SetArray(Name("ho-collected"), collected);
    saved->SetBool(Name("ho-complete"), false);

    // The scene holds two g1 objects, one each of s1 and s2, and s4, which is in neither saved
    // array; s3 has no object.
    AddMany("g1", 2);
    AddMany("s1", 1);
    AddMany("s2", 1);
    AddMany("s4", 1);
    Enter("study");
    // Collected names are applied at once: g1's objects start Collected, s1 and s2 stay Selected,
    // and s4 remains only Registered.
    EXPECT_EQ(NamesIn(Selected), (Names{"s1", "s2"}));
    EXPECT_EQ(NamesIn(Collected), (Names{"g1"}));
    EXPECT_EQ(NamesIn(HiddenObjectStatus::Registered), (Names{"s4"}));
    EXPECT_EQ(Supervisor().GetSelectedCount(), 5u) << "s1, s2, both g1 objects, and s3";
    EXPECT_EQ(Supervisor().GetFoundCount(), 1u) << "s3";
    EXPECT_EQ(Supervisor().GetGoneCount(), 1u);
    EXPECT_EQ(Supervisor().GetActivationLimit(), 12u) << "kept from before";
    // After the events are handled the found count grows from 1 (s3) to 3, adding the two g1
    // objects.
    Pump();
    EXPECT_EQ(Supervisor().GetFoundCount(), 3u);

    // Finding the rest and taking every found object away completes the location.
    Tick();
    // Every object still active, s1 and s2 here, is collected so that all five selected count as
    // found.
    for (const CHiddenObjectControllerPtr& controller : Supervisor().GetManager().GetControllers())
        if (controller->GetStatus() == Active)
            controller->SetStatus(Collected);
    Pump();
    EXPECT_EQ(Supervisor().GetActiveCount(), 0);
    // The roots are found by path and their hidden part detached, which the gone count picks up at
    // the next Tick: 1 + 4 = 5.
    for (const char* name : {"g1-0", "g1-1", "s1-0", "s2-0"})
        for (const CComponentPtr& root : m_roots)
            if (root->GetPath() == Name(name))
                Hidden(root)->Detach();
    Tick();
    Pump();
    EXPECT_EQ(Supervisor().GetGoneCount(), 5u);
    events.Take();
    // Sixteen ticks cover the half-second wait at 30 ticks a second.
    Tick(16);
    Pump();
    EXPECT_EQ(events.Take(), (Log{"22:6"}));
    EXPECT_TRUE(captured.Contains("Complete (#0 = yes, #1 = no)")) << "four objects removed of five";
    EXPECT_TRUE(Supervisor().FindContext(Name("study"))->IsComplete());
}

// A saved selection whose names no object of the scene bears (the scene changed since) would leave nothing to find
// and the location never complete: the search draws anew instead.
TEST_F(HiddenObjectSupervisorTest, ASavedSelectionOfNoObjectInTheSceneIsDrawnAnew)
{
    Settings::Section* saved = CSettingsManager::Instance()->ObtainSection(Name("study"), Settings::USER);
    ParamValueArray selected(2);
    selected[0].SetName(Name("s7"));
    selected[1].SetName(Name("s8"));
    saved->SetArray(Name("ho-selected"), selected);
    // Neither saved name has an object here, while s1 and s2 do, so the draw falls back to them.
    AddMany("s1", 1);
    AddMany("s2", 1);
    Enter("study");
    EXPECT_EQ(NamesIn(Selected), (Names{"s1", "s2"}));
    EXPECT_EQ(Supervisor().GetSelectedCount(), 2u);
    EXPECT_EQ(Supervisor().GetActivationLimit(), 2u);
    EXPECT_TRUE(captured.Contains("\"study\"")) << "the fresh draw is logged";
    // The Pump stores the fresh draw in the location's context.
    Pump();
    EXPECT_EQ(Supervisor().FindContext(Name("study"))->Selected(),
              (CHiddenObjectGameContext::Names{Name("s1"), Name("s2")}));

    Tick();
    for (const CHiddenObjectControllerPtr& controller : Supervisor().GetManager().GetControllers())
        controller->SetStatus(Collected);
    Pump();
    for (const CComponentPtr& root : m_roots)
        Hidden(root)->Detach();
    events.Take();
    // Seventeen ticks, a little over half a second, after collecting and detaching everything.
    Tick(17);
    Pump();
    const Log log = events.Take();
    EXPECT_NE(std::find(log.begin(), log.end(), "22:6"), log.end()) << "the location completes";
}

TEST_F(HiddenObjectSupervisorTest, CompletionFollowsHalfASecondAfterTheCondition)
{
    const CComponentPtr key = Add("key", "o1");
    Enter("attic");
    Tick();
    ControllerOf(key)->SetStatus(Collected);
    Pump();
    Hidden(key)->Detach();
    Tick();
    Pump();
    captured.Clear();
    events.Take();

    int ticks = 0;
    // Ticks one by one until the first event, capped at 30, so the count measures the wait after
    // the condition first holds.
    while (ticks < 30 && events.log.empty())
    {
        Tick();
        Pump();
        ++ticks;
    }
    EXPECT_EQ(events.Take(), (Log{"22:6"}));
    EXPECT_GE(ticks, 14);
    EXPECT_LE(ticks, 16) << "about half a second at 30 ticks a second";
    EXPECT_TRUE(captured.Contains("Complete (#0 = yes, #1 = yes)"));
    ASSERT_FALSE(scene.log.empty());
    EXPECT_EQ(scene.log.back(), "complete attic");
    // Completion resets the counts, and further ticks must not post again.
    EXPECT_EQ(Supervisor().GetSelectedCount(), 0u) << "the counts start over";
    Tick(30);
    Pump();
    EXPECT_TRUE(events.Take().empty()) << "no second completion";
}

TEST_F(HiddenObjectSupervisorTest, CompletionComesOnSlowFramesToo)
{
    // Frames of more than half a second (a slow display): the wait starts with the condition and ends at the next
    // frame, instead of starting over at every frame.
    const CComponentPtr key = Add("key", "o1");
    Enter("attic");
    Tick();
    ControllerOf(key)->SetStatus(Collected);
    Pump();
    Hidden(key)->Detach();
    events.Take();
    for (int frame = 0; frame < 3; ++frame)
    {
        // UpdateAll is called directly with 0.6 s frames, longer than the half-second wait, and
        // three frames are enough for both log entries.
        CUpdateManager::Instance()->UpdateAll(0.6f);
        Pump();
    }
    EXPECT_EQ(events.Take(), (Log{"22:1/6", "22:6"}));
}

TEST_F(HiddenObjectSupervisorTest, AConditionHoldingForOneTickPostsNothingAndTheTimerWaits)
{
    // A resumed search whose found name "s3" has no object left: the last removal does not reach the selection.
    Settings::Section* saved = CSettingsManager::Instance()->ObtainSection(Name("study"), Settings::USER);
    ParamValueArray selected(2);
    selected[0].SetName(Name("s1"));
    selected[1].SetName(Name("s3"));
    ParamValueArray collected(1);
    collected[0].SetName(Name("s3"));
    saved->SetArray(Name("ho-selected"), selected);
    saved->SetArray(Name("ho-collected"), collected);
    AddMany("s1", 1);
    AddMany("s4", 1);
    Enter("study");
    Tick();
    // Indexing assumes the manager lists controllers in the order the objects were added; the
    // ASSERT checks index 0 is s1.
    CHiddenObjectControllerPtr s1 = Supervisor().GetManager().GetControllers()[0];
    CHiddenObjectControllerPtr s4 = Supervisor().GetManager().GetControllers()[1];
    ASSERT_EQ(s1->GetItemName(), Name("s1"));
    s1->SetStatus(Collected);
    Pump();
    // m_roots[0] is the s1 object; detaching it makes found and gone equal, so the condition
    // holds.
    Hidden(m_roots[0])->Detach();
    Tick();
    Pump();
    Tick();
    EXPECT_FLOAT_EQ(Supervisor().GetCompleteTimer(), 0.5f) << "the condition holds";

    // A script collects an object that was never chosen: more found than gone, the condition fails.
    s4->SetStatus(Collected);
    Pump();
    events.Take();
    Tick(30);
    Pump();
    EXPECT_TRUE(events.Take().empty());
    EXPECT_FLOAT_EQ(Supervisor().GetCompleteTimer(), 0.5f) << "kept while the condition fails";

    // Detaching s4's root balances found and gone again, and 16 more ticks bring both events.
    Hidden(m_roots[1])->Detach();
    Tick();
    Pump();
    for (int i = 0; i < 16; ++i)
    {
        Tick();
        Pump();
    }
    EXPECT_EQ(events.Take(), (Log{"22:1/6", "22:6"}));
}

TEST_F(HiddenObjectSupervisorTest, TheContextIsSavedOnLeavingAndReadBackSkippingDamagedValues)
{
    AddMany("s1", 1);
    AddMany("s2", 1);
    Enter("study");
    Tick();
    for (const CHiddenObjectControllerPtr& controller : Supervisor().GetManager().GetControllers())
        if (controller->GetItemName() == Name("s1"))
            controller->SetStatus(Collected);
    Pump();
    Leave("study");
    // Leaving drops the context and stops the search, after saving it to the user section read
    // below.
    EXPECT_FALSE(Supervisor().FindContext(Name("study")));
    EXPECT_FALSE(Supervisor().IsRunning());

    Settings::Section* section = CSettingsManager::Instance()->FindSection(Name("study"), Settings::USER);
    ASSERT_TRUE(section);
    bool complete = true;
    EXPECT_TRUE(section->GetBool(Name("ho-complete"), complete));
    EXPECT_FALSE(complete);
    // Damage: a number among the found names.
    ParamValueArray collected = *section->GetParam(Name("ho-collected"))->TryGet<ParamValueArray>();
    // An int appended among the names must be skipped by Load, leaving only "s1" collected.
    collected.emplace_back();
    collected.back().SetInt(3);
    section->SetArray(Name("ho-collected"), collected);

    CHiddenObjectGameContext context{Name("study")};
    ASSERT_TRUE(context.Load());
    EXPECT_EQ(context.Selected(), (CHiddenObjectGameContext::Names{Name("s1"), Name("s2")}));
    EXPECT_EQ(context.Collected(), (CHiddenObjectGameContext::Names{Name("s1")}));
    EXPECT_TRUE(context.IsFresh());
    EXPECT_TRUE(context.HasSelection());

    // Other kinds of whole keys read as missing.
    section->SetInt(Name("ho-complete"), 1);
    section->SetName(Name("ho-selected"), Name("s1"));
    ASSERT_TRUE(context.Load());
    EXPECT_FALSE(context.IsComplete());
    EXPECT_FALSE(context.HasSelection());
    // Load fails for a context with an empty name.
    EXPECT_FALSE(CHiddenObjectGameContext(Name()).Load());
}

TEST_F(HiddenObjectSupervisorTest, ACompleteLocationIsNotPlayedAgain)
{
    // A saved complete flag must keep the search from starting: no nesting, no selection, and none
    // left after leaving.
    CSettingsManager::Instance()->ObtainSection(Name("study"), Settings::USER)->SetBool(Name("ho-complete"), true);
    AddMany("s1", 1);
    Enter("study");
    EXPECT_FALSE(Supervisor().IsRunning());
    EXPECT_EQ(Supervisor().GetNesting(), 0u);
    Tick();
    Pump();
    EXPECT_TRUE(NamesIn(Selected).empty());
    Leave("study");
    EXPECT_EQ(Supervisor().GetNesting(), 0u);
}

// The collect times come from the settings; one that is not a finite number is refused with a warning and reads as
// the 1 second default (an infinite hold would keep every found object for good).
TEST_F(HiddenObjectSupervisorTest, CollectTimesThatAreNoFiniteNumbersReadAsTheirDefaults)
{
    struct Case
    {
        const char* what;
        float effect;
        float hold;
        float wantEffect;
        float wantHold;
        size_t warnings;
    };
    const Case cases[] = {
        {"given", 0.25f, 2.0f, 0.25f, 2.0f, 0},
        {"not finite", std::nanf(""), std::numeric_limits<float>::infinity(), 1.0f, 1.0f, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Settings::Section* section =
            CSettingsManager::Instance()->ObtainSection(Name("game/hiddenobject"), Settings::USER);
        section->SetFloat(Name("collect-effect-time"), c.effect);
        section->SetFloat(Name("collect-hold-time"), c.hold);
        // The merged settings are only read when the supervisor is created, hence DestroyInstance
        // so the next Supervisor() call rebuilds it.
        CSettingsManager::Instance()->Merge();
        CHiddenObjectSupervisor::DestroyInstance();
        // Cleared before Supervisor() recreates the instance, so the captured warnings are only
        // those from reading these two settings.
        captured.Clear();
        EXPECT_EQ(Supervisor().GetSettings().collectEffectTime, c.wantEffect);
        EXPECT_EQ(Supervisor().GetSettings().collectHoldTime, c.wantHold);
        EXPECT_EQ(captured.Entries().size(), c.warnings);
    }
    // The last case's captures are kept after the loop, so its warning text is checked here.
    EXPECT_TRUE(captured.Contains("\"collect-hold-time\" of \"game/hiddenobject\" is not a finite number"));
}

} // namespace
