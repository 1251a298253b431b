/*
 * Tests for the on-screen list of objects to find, kept by the uiHiddenObjectSupervisor singleton
 * on top of the game search the fixture drives. SetUp loads thirteen obligatory items n1 to n13
 * and then creates the effect manager and the list supervisor. Each test adds scene objects by
 * item name, starts the search in "study", clicks or collects objects, and steps frames. It then
 * checks the texts, counts, waiting entries, fade timing, delayed deletion and random hint picks
 * the list reports. Frame keeps a fixed order: game tick, event pump, then the list update at 1/30
 * s, so list changes appear after the events of a find are handled.
 */
#include "HiddenObjectFixture.h"

#include "components/IEntityComponent.h"
#include "effects/CEffectManager.h"
#include "game/hiddenobjects/DelayedDeleteManager.h"
#include "game/hiddenobjects/uiHiddenObjectController.h"
#include "game/hiddenobjects/uiHiddenObjectSupervisor.h"

#include <algorithm>
#include <set>

using namespace HiddenObjectTest;

namespace
{

class HiddenObjectListTest : public HiddenObjectFixture
{
  protected:
    void SetUp() override
    {
        HiddenObjectFixture::SetUp();
        std::string items;
        // Thirteen obligatory names n1 to n13, each with a "scene" variant; only the
        // thirteenth-entry test adds objects of them, while the other tests use names such as coin
        // or cup that are not among them.
        for (int i = 1; i <= 13; ++i)
        {
            const std::string id = "n" + std::to_string(i);
            items += ItemTest::Item(id.c_str(), ItemTest::P("type", "name", "hiddenobject") +
                                                    ItemTest::Variants({ItemTest::Variant("scene", "scene")}) +
                                                    ItemTest::Flags(ItemTest::True("obligatory")));
        }
        ItemTest::LoadItems("<items>" + items + "</items>");
        // Created after the base SetUp and destroyed in TearDown before the base TearDown, so the
        // list lives only inside the fixture's game state.
        CEffectManager::Instance();
        uiHiddenObjectSupervisor::Instance();
    }
    void TearDown() override
    {
        uiHiddenObjectSupervisor::DestroyInstance();
        CEffectManager::DestroyInstance();
        HiddenObjectFixture::TearDown();
    }
    // Dereferences the singleton without a check, so it is only valid between SetUp and TearDown.
    static uiHiddenObjectSupervisor& View()
    {
        return *uiHiddenObjectSupervisor::Instance();
    }
    /// The search and the list start in "study"; every object is activated and listed.
    void Start()
    {
        Enter("study");
        View().OnLocationActivated(Name("study"));
        Frame();
    }
    /// One frame: the game tick, the event pump, then the list's own update.
    void Frame(int count = 1)
    {
        for (int i = 0; i < count; ++i)
        {
            Tick();
            Pump();
            // The fixed step of 1/30 s is why the timing tests turn frame counts into seconds by
            // dividing by 30.
            View().Update(1.0f / 30.0f);
        }
    }
    std::string Shown(const char* item)
    {
        const uiHiddenObjectControllerPtr entry = View().FindEntry(Name(item));
        // A missing entry yields "(none)", so an expectation fails with readable text instead of
        // dereferencing null.
        return entry ? entry->GetShownText() : "(none)";
    }
};

// The count is dropped at one left: three coins show "Coin (3)", one find gives "Coin (2)", a
// second gives plain "Coin", and the last marks the entry done without removing it from the shown
// list.
TEST_F(HiddenObjectListTest, AnEntryCountsItsObjectsUntilOneIsLeft)
{
    const CComponentPtr coins[] = {Add("coin-a", "coin"), Add("coin-b", "coin"), Add("coin-c", "coin")};
    Add("key", "key");
    Start();
    EXPECT_EQ(Shown("coin"), "Coin (3)");
    EXPECT_EQ(Shown("key"), "Key");
    EXPECT_EQ(View().GetShownCount(), 2);
    for (const CComponentPtr& coin : coins)
        EXPECT_EQ(StatusOf(ControllerOf(coin)), Collectable);

    Click(coins[0]);
    Frame();
    EXPECT_EQ(Shown("coin"), "Coin (2)");
    Click(coins[1]);
    Frame();
    EXPECT_EQ(Shown("coin"), "Coin");
    EXPECT_EQ(View().GetShownCount(), 2);
    Click(coins[2]);
    Frame();
    EXPECT_EQ(View().GetShownCount(), 1) << "the entry is done but keeps its place";
    EXPECT_EQ(View().GetShown().size(), 2u);
}

// With thirteen obligatory names all are chosen, yet only twelve entries are shown and the
// thirteenth waits in the pending list while its single object can already be collected.
TEST_F(HiddenObjectListTest, TheThirteenthEntryWaitsButItsObjectIsCollectable)
{
    std::vector<CComponentPtr> objects;
    for (int i = 1; i <= 13; ++i)
        objects.push_back(Add("obj" + std::to_string(i), ("n" + std::to_string(i)).c_str()));
    Start(); // thirteen obligatory names: all chosen
    ASSERT_EQ(View().GetEntries().size(), 13u);
    EXPECT_EQ(View().GetShown().size(), 12u);
    ASSERT_EQ(View().GetPending().size(), 1u);
    const uiHiddenObjectControllerPtr waiting = View().GetPending().front();
    ASSERT_EQ(waiting->GetObjects().size(), 1u);
    const CHiddenObjectControllerPtr object = *waiting->GetObjects().begin();
    EXPECT_EQ(object->GetStatus(), Collectable);

    // Finding it counts it off although it was never shown; a freed place is not given to it either.
    Click(objects[0]);
    Frame();
    EXPECT_EQ(View().GetShown().size(), 12u);
    EXPECT_EQ(View().GetPending().size(), 1u);
    EXPECT_EQ(View().GetShownCount(), 11);
    // Collecting the waiting object directly, with no click, lowers the shown count from 11 to 10
    // even though its entry never appeared.
    object->SetStatus(Collected);
    Frame();
    EXPECT_EQ(View().GetShownCount(), 10) << "the waiting entry was done without ever being shown";
    EXPECT_EQ(View().GetQueuedSequences(), 1u) << "its fade waits for the first one";
}

// A script that removes the found object on its click takes it apart before the events of the find are handled:
// the find still counts, is kept in the location's context, and its entry is crossed out.
TEST_F(HiddenObjectListTest, AFoundObjectTakenApartBeforeTheEventsStillCounts)
{
    const CComponentPtr cup = Add("cup", "cup");
    Add("vase", "vase");
    Start();
    const uiHiddenObjectControllerPtr entry = View().FindEntry(Name("cup"));
    ASSERT_TRUE(entry);
    Click(cup);
    // The click's events are still queued when the component is released, so the Pump inside Frame
    // handles a find whose object is already gone.
    ComponentTest::Release(cup);
    Frame();

    EXPECT_TRUE(entry->GetObjects().empty());
    EXPECT_EQ(View().GetShownCount(), 1);
    const CHiddenObjectGameContextPtr context = Supervisor().FindContext(Name("study"));
    ASSERT_TRUE(context);
    EXPECT_EQ(context->Collected(), (CHiddenObjectGameContext::Names{Name("cup")}));
    EXPECT_EQ(Supervisor().GetFoundCount(), 1u);
    EXPECT_EQ(Supervisor().GetActiveCount(), 1);
    EXPECT_NE(std::find(scene.log.begin(), scene.log.end(), "collect cup"), scene.log.end());
    // Only the vase's entry is left unfinished, so every one of four picks, including those after
    // the hinted marks start over, must avoid the cup's entry.
    for (int pick = 0; pick < 4; ++pick)
    {
        const uiHiddenObjectControllerPtr picked = View().PickRandomObject();
        ASSERT_TRUE(picked);
        EXPECT_NE(picked, entry) << "a hint no longer points at it";
        View().MarkHinted(picked->GetSerial());
    }
}

// An object that joined no entry (made after the draw, collected by a script) leaves a finished entry of its name
// as it is: no second count off, no second fade.
TEST_F(HiddenObjectListTest, AnObjectTheListNeverShowedCountsNothingOff)
{
    const CComponentPtr cup = Add("cup-a", "cup");
    Add("vase", "vase");
    Start();
    Click(cup);
    Frame();
    ASSERT_EQ(View().GetShownCount(), 1);
    const size_t sequences = View().GetQueuedSequences();

    // Added after Start, so this cup joins no list entry although the "cup" entry already exists
    // and is finished.
    const CComponentPtr late = Add("cup-b", "cup");
    Frame();
    const CHiddenObjectControllerPtr controller = ControllerOf(late);
    ASSERT_TRUE(controller);
    controller->SetStatus(Collected);
    Frame();
    EXPECT_EQ(View().GetShownCount(), 1) << "the vase is still to find";
    // LE rather than EQ lets earlier sequences drain during these frames; the test only forbids a
    // new sequence being queued.
    EXPECT_LE(View().GetQueuedSequences(), sequences);
    EXPECT_TRUE(View().PickRandomObject()) << "the vase's entry is still shown";
}

TEST_F(HiddenObjectListTest, CompletedEntriesFadeOneAfterTheOther)
{
    const CComponentPtr cup = Add("cup", "cup");
    const CComponentPtr vase = Add("vase", "vase");
    Start();
    Click(cup);
    Click(vase);
    Frame();
    EXPECT_EQ(View().GetShownCount(), 0);
    const uiHiddenObjectControllerPtr first = View().FindEntry(Name("cup"));
    const uiHiddenObjectControllerPtr second = View().FindEntry(Name("vase"));
    ASSERT_TRUE(first && second);

    int crossedFirst = -1;
    int crossedSecond = -1;
    // Up to 150 frames (5 s), stopping as soon as the second entry is crossed out; both frame
    // numbers stay -1 if never crossed.
    for (int frame = 1; frame <= 150 && crossedSecond < 0; ++frame)
    {
        Frame();
        if (crossedFirst < 0 && first->IsCrossed())
            crossedFirst = frame;
        if (crossedSecond < 0 && second->IsCrossed())
            crossedSecond = frame;
    }
    ASSERT_GT(crossedFirst, 0);
    ASSERT_GT(crossedSecond, 0);
    // The next sequence starts on the frames after the first ends.
    EXPECT_NEAR((crossedSecond - crossedFirst) / 30.0f, 1.6f, 4.0f / 30.0f);
    EXPECT_NEAR(crossedFirst / 30.0f, 0.8f, 3.0f / 30.0f);
    EXPECT_FLOAT_EQ(first->GetColor().a, 0.3f) << "faded and still visible";
    // Sixty more frames (2 s) give the second fade time to reach the resting alpha of 0.3.
    Frame(60);
    EXPECT_FLOAT_EQ(second->GetColor().a, 0.3f);
}

TEST_F(HiddenObjectListTest, AFoundObjectsAggregateGoesAfterTheHoldTime)
{
    const CComponentPtr cup = Add("cup", "cup");
    Add("vase", "vase");
    Start();
    Click(cup);
    Tick();
    Pump();
    // One Tick and Pump without a list update queues the found cup for delayed deletion exactly
    // once.
    EXPECT_EQ(DelayedDeleteManager::Instance()->GetQueuedCount(), 1u);
    auto destructors = [&] {
        int count = 0;
        for (const CComponentPtr& child : cup->GetChildren())
            count += child->GetType() == ComponentTypes::Destructor().GetFull() ? 1 : 0;
        return count;
    };
    // The list is updated directly to control time: 0.9 s stays under the 1 s hold, and the next
    // 0.11 s (1.01 s in all) passes it, adding one destructor child and emptying the
    // delayed-delete queue.
    View().Update(0.9f);
    EXPECT_EQ(destructors(), 0);
    View().Update(0.11f);
    EXPECT_EQ(destructors(), 1);
    EXPECT_EQ(DelayedDeleteManager::Instance()->GetQueuedCount(), 0u);
    // Two full frames let the destructor take the object apart, leaving no children.
    Frame(2);
    EXPECT_TRUE(cup->GetChildren().empty()) << "taken apart";
}

TEST_F(HiddenObjectListTest, RandomPicksTakeEveryShownEntryBeforeStartingOver)
{
    Add("cup", "cup");
    Add("vase", "vase");
    Add("lamp", "lamp");
    Start();
    std::set<uint32_t> picked;
    for (int i = 0; i < 3; ++i)
    {
        const uiHiddenObjectControllerPtr entry = View().PickRandomObject();
        ASSERT_TRUE(entry);
        EXPECT_TRUE(picked.insert(entry->GetSerial()).second) << "picked twice before all were";
        // Marking each pick as hinted is what excludes it from the next picks; three shown entries
        // give three distinct serials before the fourth pick starts over.
        View().MarkHinted(entry->GetSerial());
    }
    EXPECT_TRUE(View().PickRandomObject()) << "all picked: starting over";
    const uiHiddenObjectControllerPtr again = View().PickRandomObject();
    ASSERT_TRUE(again);
    EXPECT_TRUE(picked.count(again->GetSerial()));

    // The hint's target is not picked while it is the target.
    for (const uiHiddenObjectControllerPtr& entry : View().GetShown())
        if (entry != again)
            entry->BeginHintFocus();
    EXPECT_EQ(View().PickRandomObject(), again);
}

// A hint's target is the picture and the body of one of the entry's objects, each of them now and then; once all
// are found there is none.
TEST_F(HiddenObjectListTest, ARandomTargetIsOneOfTheEntrysObjectsWithItsPictureAndBody)
{
    const CComponentPtr coins[] = {Add("coin-1", "coin"), Add("coin-2", "coin"), Add("coin-3", "coin")};
    Start();
    const uiHiddenObjectControllerPtr entry = View().FindEntry(Name("coin"));
    ASSERT_TRUE(entry);
    std::set<const CComponent*> targets;
    // Sixty draws make it practically certain that each of the three coins comes up at least once.
    for (int draw = 0; draw < 60; ++draw)
    {
        CRenderItemComponent* picture = nullptr;
        IEntityComponent* body = nullptr;
        ASSERT_TRUE(entry->PickRandomTarget(picture, body));
        const CComponent* owner = nullptr;
        // The picked picture is matched against each coin's "graphics" part to find which coin it
        // belongs to.
        for (const CComponentPtr& coin : coins)
            if (Part<CRenderItemComponent>(coin, "graphics") == picture)
                owner = coin.get();
        ASSERT_NE(owner, nullptr) << "the picture of one of the coins";
        EXPECT_EQ(dynamic_cast<CComponent*>(body)->GetParent().get(), owner) << "with that coin's body";
        targets.insert(owner);
    }
    EXPECT_EQ(targets.size(), 3u);

    for (const CComponentPtr& coin : coins)
        Click(coin);
    Frame();
    EXPECT_TRUE(entry->GetObjects().empty());
    CRenderItemComponent* picture = nullptr;
    IEntityComponent* body = nullptr;
    // With every coin found the entry has no objects, so the pick fails and leaves the out
    // parameters null.
    EXPECT_FALSE(entry->PickRandomTarget(picture, body));
    EXPECT_EQ(picture, nullptr);
}

} // namespace
