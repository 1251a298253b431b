// The inventory's request queue tick by tick, the in-place game tasks with their fades and sounds, and the task
// factory's failures.
#include "ItemFixture.h"

#include "core/Log.h"
#include "core/SettingsSection.h"
#include "game/inventory/CGameInventoryFadeItemTask.h"
#include "game/inventory/CGameInventorySubTasks.h"
#include "game/inventory/CGameInventoryTaskFactory.h"
#include "game/inventory/IInventoryItemView.h"
#include "game/inventory/InventoryTaskParams.h"
#include "scene/ISoundEffectPlayer.h"
#include "tasks/CTaskController.h"

#include <cmath>
#include <limits>
#include <map>

using namespace ItemTest;
using Inventory::TaskState;

namespace
{

// One frame at 30 frames a second; the fade tests turn their times into tick counts with it, so
// 0.3 s is about 9 ticks and 0.6 s about 18.
constexpr float kTick = 1.0f / 30.0f;

// A picture that remembers the variant it was made for: asked for again after its item changed variant, it is a
// new picture, opaque white, as the panel's pictures are.
class TestView : public IInventoryItemView
{
  public:
    Color GetColor() const override
    {
        return color;
    }
    void SetColor(const Color& c) override
    {
        color = c;
    }
    // Starts opaque, so a fade that reads the picture's alpha on entry starts from 1 unless a test
    // sets another colour first.
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    // The variant name this picture was made for; GetItemView compares it with the item's current
    // variant to decide whether the picture is still valid.
    Name variant;
};

class TestViews : public IInventoryItemViewSource
{
  public:
    // operator[] inserts a null pointer for a controller seen for the first time, so the first
    // request always makes a picture. A later request makes a new opaque picture when the item now
    // shows a different variant. Whatever colour the new picture has afterwards is set by the
    // caller.
    IInventoryItemViewPtr GetItemView(const CInventoryItemControllerPtr& controller) override
    {
        boost::intrusive_ptr<TestView>& view = views[controller];
        // A controller without an item yields an empty Name, so a picture made while the item
        // existed no longer matches once the item is gone.
        const Name shown = controller->GetItem() ? controller->GetItem()->GetVariantName() : Name();
        if (!view || view->variant != shown)
        {
            view.reset(new TestView());
            view->variant = shown;
        }
        return view;
    }
    // Linear search by item id that returns the first match, or nullptr if no picture was ever
    // requested for that item; the tests dereference the result, so they call GetItemView for the
    // item before they read it.
    TestView* Of(const char* id)
    {
        for (const auto& [controller, view] : views)
            if (controller->GetItemId() == Name(id))
                return view.get();
        return nullptr;
    }
    // Ordered by pointer value; holding the controller pointer keeps every controller that was
    // ever given a picture alive until the fixture goes.
    std::map<CInventoryItemControllerPtr, boost::intrusive_ptr<TestView>> views;
};

// Writes "SOUND" or "SOUND proxy" (tracked sounds: "SOUND track").
class TestSounds : public ISoundEffectPlayer
{
  public:
    bool PlaySoundEffect(ResourceName sound, Name effectName, bool track, bool withProxy) override
    {
        // The effect name is appended only when it is non-empty. The flags come after it in a
        // fixed order, so one entry can read "inventory-item-remove proxy".
        played.push_back(sound.str() + (effectName.Empty() ? "" : " " + effectName.str()) + (track ? " track" : "") +
                         (withProxy ? " proxy" : ""));
        return true;
    }
    Log played;
};

class InventoryRequestTest : public InventoryFixture
{
  protected:
    void SetUp() override
    {
        InventoryFixture::SetUp();
        Inv(); // the inventory's tick comes before the task manager's
        // Created after Inv() so that its update runs after the inventory's on each tick.
        CGameTaskManager::Instance();
        SetSoundEffectPlayer(&sounds);
        // Both doubles are fixture members; TearDown uninstalls them in reverse order before the
        // base teardown, so no installed pointer outlives the members it names.
        IInventoryItemViewSource::Install(&views);
    }
    void TearDown() override
    {
        IInventoryItemViewSource::Install(nullptr);
        SetSoundEffectPlayer(nullptr);
        InventoryFixture::TearDown();
    }
    static void Tick(int count = 1)
    {
        // Each pass advances every registered updatable by one kTick, inventory first and then the
        // task manager.
        for (int i = 0; i < count; ++i)
            CUpdateManager::Instance()->UpdateAll(kTick);
    }
    static void SetFadeTime(float seconds)
    {
        // Writes to the user domain; CGameInventoryTaskFactory::GetFadeTime reads this value, as
        // the NaN test further down shows.
        CSettingsManager::Instance()
            ->ObtainSection(Name("effect/inventory"), Settings::USER)
            ->SetFloat(Name("fade-time"), seconds);
    }
    /// Ticks until the queue is empty (at most `limit` ticks); the ticks taken.
    static int RunQueue(int limit = 200)
    {
        int ticks = 0;
        // The limit keeps a request that never finishes from hanging the test; the expectation
        // below reports it without stopping the test.
        while (!Inv().GetRequests().empty() && ticks < limit)
        {
            Tick();
            ++ticks;
        }
        EXPECT_TRUE(Inv().GetRequests().empty());
        return ticks;
    }

    TestViews views;
    TestSounds sounds;
};

TEST_F(InventoryRequestTest, AnImmediateAddIsReadyRunDoneAndGoneOnFourTicks)
{
    Inv().QueueAddTask(Name("coin"), 2, Inventory::IMMEDIATE);
    const Inventory::TaskPtr request = Inv().GetRequests().front();
    EXPECT_EQ(request->GetKind(), Inventory::TaskKind::Add);
    EXPECT_EQ(request->GetState(), TaskState::New);
    // One row per tick: on the first tick the request becomes Ready, on the second Run, on the
    // third Done with the coins already in the row, and on the fourth it leaves the queue.
    const struct
    {
        TaskState state;
        const char* row;
        size_t queued;
    } ticks[] = {{TaskState::Ready, "", 1},
                 {TaskState::Run, "", 1},
                 {TaskState::Done, "coin:2", 1},
                 {TaskState::Done, "coin:2", 0}};
    int tick = 0;
    for (const auto& expected : ticks)
    {
        // The trace numbers the ticks from 1, so a failure names the tick it happened on.
        SCOPED_TRACE(++tick);
        Tick();
        EXPECT_EQ(request->GetState(), expected.state);
        EXPECT_EQ(Row(), expected.row);
        EXPECT_EQ(Inv().GetRequests().size(), expected.queued);
    }
    EXPECT_EQ(sounds.played, Log{}) << "an immediate add makes no sound";
    // An immediate request is applied by the inventory itself and never gets a game task.
    EXPECT_TRUE(CGameTaskManager::Instance()->GetControllers().empty());
}

TEST_F(InventoryRequestTest, InPlaceAddsRunOneAfterTheOther)
{
    Inv().QueueAddTask(Name("coin"), 3, Inventory::NORMAL);
    Inv().QueueAddTask(Name("key"), 1, Inventory::INPLACE);
    const Inventory::TaskPtr first = Inv().GetRequests()[0];
    const Inventory::TaskPtr second = Inv().GetRequests()[1];
    EXPECT_EQ(first->GetMode(), Inventory::TaskMode::InPlace) << "NORMAL is in place";

    bool sawLock = false;
    // Capped at 100 ticks so that a request that never finishes ends the loop; the ASSERT below
    // then reports it.
    for (int tick = 0; tick < 100 && first->GetState() != TaskState::Done; ++tick)
    {
        Tick();
        if (first->GetState() == TaskState::Running)
        {
            EXPECT_EQ(second->GetState(), TaskState::Waiting) << "held back while the first runs";
            // The lock is sampled only while the first task is Running, so a lock taken later by
            // the second request cannot satisfy this check.
            sawLock = sawLock || Inv().GetLockCount() != 0;
        }
    }
    ASSERT_EQ(first->GetState(), TaskState::Done);
    EXPECT_TRUE(sawLock) << "scrolling is locked while the task runs";
    EXPECT_EQ(Row(), "coin:3");
    // Runs the key request, which may only start once the first has finished.
    RunQueue();
    EXPECT_EQ(Row(), "coin:3 key:1");
    EXPECT_EQ(Take(), (Log{"added coin 3", "added key 1"}));
    EXPECT_EQ(Inv().GetLockCount(), 0u);
    EXPECT_EQ(sounds.played, (Log{"inventory-item-add", "inventory-item-add"}));
    // One more tick lets the task manager drop the controllers of the tasks that have just ended.
    Tick();
    EXPECT_TRUE(CGameTaskManager::Instance()->GetControllers().empty()) << "the tasks ended";
}

TEST_F(InventoryRequestTest, APickWaitsForTheItemToArrive)
{
    // The pick is queued first but finds no key, so it waits while the add queued behind it goes
    // through its four ticks.
    Inv().QueuePickTask(Name("key"));
    Inv().QueueAddTask(Name("key"), 1, Inventory::IMMEDIATE);
    const Inventory::TaskPtr pick = Inv().GetRequests()[0];
    EXPECT_EQ(pick->GetMode(), Inventory::TaskMode::Immediate);
    // Three ticks take the add to Done, as in the first test, while the pick is still Waiting.
    Tick(3);
    EXPECT_EQ(pick->GetState(), TaskState::Waiting);
    EXPECT_EQ(Row(), "key:1") << "the add ran meanwhile";
    EXPECT_EQ(Inv().GetHand(), nullptr);
    // Once the key is in the row, two more ticks take the pick to Done with the key in the hand.
    Tick(2);
    EXPECT_EQ(pick->GetState(), TaskState::Done);
    EXPECT_EQ(Inv().GetHand(), Controller("key"));
    Tick();
    EXPECT_TRUE(Inv().GetRequests().empty());
}

TEST_F(InventoryRequestTest, AWholeStackRemovedInPlaceDropsTheHandFadesOutAndRemovesTheSlot)
{
    SetFadeTime(0.3f);
    ASSERT_TRUE(Inv().AddItemNow(Name("coin"), 5));
    ASSERT_TRUE(Inv().AddItemNow(Name("key"), 1));
    ASSERT_TRUE(Inv().PickItemByName(Name("coin")));
    // Makes the coin's picture now so that views.Of returns it during the fade.
    views.GetItemView(Controller("coin"));
    // Discards the notices from the setup so that only the removal's notices are compared.
    Take();

    Inv().QueueRemoveTask(Name("coin"), 5, Inventory::INPLACE);
    std::vector<float> alphas;
    const Inventory::TaskPtr request = Inv().GetRequests().front();
    while (request->GetState() != TaskState::Done && alphas.size() < 100)
    {
        Tick();
        // Samples only on ticks where the count has reached 0 but the slot is still in the row,
        // which is the span of the fade.
        if (Row() == "coin:0 key:1")
            alphas.push_back(views.Of("coin")->color.a);
    }
    EXPECT_EQ(Row(), "key:1");
    EXPECT_EQ(Take(), (Log{"dropped coin", "removed coin 0"})) << "the hand is emptied first";
    // At 0.3 s and 30 ticks a second the fade takes 9 ticks; the range 9 to 11 allows a frame or
    // two on either side of it.
    ASSERT_GE(alphas.size(), 9u) << "the slot stays while it fades out over 0.3 s";
    EXPECT_LE(alphas.size(), 11u);
    // Read from the back, the sequence must be ascending, so the alpha must never rise from one
    // tick to the next.
    EXPECT_TRUE(std::is_sorted(alphas.rbegin(), alphas.rend()));
    EXPECT_NEAR(alphas.front(), 1.0f, 0.01f) << "the count reaches 0 before the fade";
    EXPECT_EQ(alphas.back(), 0.0f);
    EXPECT_EQ(Inv().GetLockCount(), 0u);
    EXPECT_EQ(sounds.played, (Log{"inventory-item-remove proxy"}));
}

// The inventory holds only what it holds: the picture of a removed item fades out in its slot, and the item can
// be neither picked, combined nor assembled meanwhile; an item whose count runs out leaves the hand.
TEST_F(InventoryRequestTest, AnItemFadingOutAfterItsRemovalCannotBeTakenIntoTheHand)
{
    SetFadeTime(0.3f);
    for (const char* id : {"rope", "hook", "map"})
        ASSERT_TRUE(Inv().AddItemNow(Name(id), 1));
    views.GetItemView(Controller("hook"));
    // Grants every consent, so any refusal below comes from the fading item and not from a
    // withheld consent.
    recorder.allowAll = true;
    Take();

    Inv().QueueRemoveTask(Name("hook"), 1, Inventory::INPLACE);
    const Inventory::TaskPtr request = Inv().GetRequests().front();
    int fadingTicks = 0;
    for (int i = 0; i < 100 && request->GetState() != TaskState::Done; ++i)
    {
        Tick();
        // Only the ticks that show the hook at count 0 in its slot are checked; before and after
        // the fade the row differs.
        if (Row() != "rope:1 hook:0 map:1")
            continue;
        ++fadingTicks;
        const CInventoryItemControllerPtr fading = Controller("hook");
        ASSERT_TRUE(fading);
        EXPECT_FALSE(Inv().PickItem(fading));
        EXPECT_FALSE(Inv().PickItemByName(Name("hook")));
        // The fading item is refused as the second item of a combination too, even with the rope
        // as a valid first item.
        EXPECT_FALSE(Inv().Combine(Controller("rope"), fading));
        EXPECT_EQ(Inv().GetHand(), nullptr);
    }
    EXPECT_GT(fadingTicks, 5);
    EXPECT_EQ(Row(), "rope:1 map:1");
    EXPECT_EQ(Inv().GetHand(), nullptr);
    EXPECT_EQ(Take(), (Log{"removed hook 0"}));

    // A held item whose count runs out in its slot is dropped before its removal is told.
    ASSERT_TRUE(Inv().PickItemByName(Name("map")));
    const CInventoryItemControllerPtr map = Controller("map");
    Take();
    // Removes the count directly from the slot, without a queued request, while the map is held.
    ASSERT_TRUE(Inv().RemoveItemFromSlot(Inv().FindSlot(Name("map")), 1));
    EXPECT_EQ(Inv().GetHand(), nullptr);
    EXPECT_FALSE(map->IsInHand());
    EXPECT_FALSE(Inv().Assemble(map));
    EXPECT_EQ(Take(), (Log{"dropped map", "removed map 0"}));
}

TEST_F(InventoryRequestTest, APartOfAStackRemovedInPlaceOnlyLowersTheCount)
{
    ASSERT_TRUE(Inv().AddItemNow(Name("coin"), 5));
    // Makes the coin's picture so that views.Of can read its alpha after the run.
    views.GetItemView(Controller("coin"));
    Take();
    Inv().QueueRemoveTask(Name("coin"), 2, Inventory::INPLACE);
    RunQueue();
    EXPECT_EQ(Row(), "coin:3");
    EXPECT_EQ(views.Of("coin")->color.a, 1.0f) << "no fade";
    EXPECT_EQ(Take(), Log{}) << "a stack that keeps some is not reported removed";
    EXPECT_EQ(sounds.played, (Log{"inventory-item-remove proxy"}));

    // A remove that cannot be carried out makes no task and leaves the queue.
    Inv().QueueRemoveTask(Name("key"), 1, Inventory::INPLACE);
    RunQueue();
    EXPECT_EQ(captured.Texts("inventory.gametask.factory"), (std::vector<std::string>{"Failed to create game task"}));
}

TEST_F(InventoryRequestTest, AVariantChangeFadesOutSwapsAndFadesIn)
{
    // 0.6 s is about 18 ticks, and the expectations below split them evenly between the fade out
    // and the fade in.
    SetFadeTime(0.6f);
    ASSERT_TRUE(Inv().AddItemNow(Name("coin"), 2));
    views.GetItemView(Controller("coin"));
    Take();
    // Two more coins onto the stack, which then shows the pile.
    Inventory::AmendInfo amend(Name("coin"), Name("pile"), 2);
    // The amend must be prepared before it is queued.
    ASSERT_TRUE(Inv().PrepareAmend(amend));
    Inv().QueueAmendTask(amend, Inventory::INPLACE);

    struct Frame
    {
        Name variant;
        float alpha;
    };
    std::vector<Frame> frames;
    const Inventory::TaskPtr request = Inv().GetRequests().front();
    while (request->GetState() != TaskState::Done && frames.size() < 100)
    {
        Tick();
        // Of returns whichever picture was made for the coin last, so after the swap it reads the
        // new pile picture.
        TestView* view = views.Of("coin");
        frames.push_back({Inv().GetItemVariant(Name("coin")), view->color.a});
    }
    // The first frame that shows the pile is the swap; the frames before it fade out and the
    // frames after it fade in.
    auto swap = std::find_if(frames.begin(), frames.end(), [](const Frame& f) { return f.variant == Name("pile"); });
    ASSERT_NE(swap, frames.end());
    EXPECT_EQ(swap->alpha, 0.0f) << "the new picture keeps the faded-out colour";
    // With 18 ticks in all, about 9 frames before the swap are below full alpha and about 9 after
    // it are above zero.
    const auto fadingOut = std::count_if(frames.begin(), swap, [](const Frame& f) { return f.alpha < 1.0f; });
    const auto fadingIn = std::count_if(swap + 1, frames.end(), [](const Frame& f) { return f.alpha > 0.0f; });
    EXPECT_NEAR(fadingOut, 9, 1) << "half the fade time out";
    EXPECT_NEAR(fadingIn, 9, 1) << "and half in";
    EXPECT_EQ(frames.back().alpha, 1.0f);
    EXPECT_EQ(Take(), Log{"added coin 4"});
    EXPECT_EQ(sounds.played, (Log{"inventory-item-add"}));
}

TEST_F(InventoryRequestTest, AmendsInPlacePutNewItemsAndStacksWithoutLosingCounts)
{
    ASSERT_TRUE(Inv().AddItemNow(Name("coin"), 1));
    Take();
    // A new item: put into its reserved slot invisible, then faded in.
    Inventory::AmendInfo rope(Name("rope"), Name(), 1);
    ASSERT_TRUE(Inv().PrepareAmend(rope));
    Inv().QueueAmendTask(rope, Inventory::INPLACE);
    // A stack amended without a variant: no fade, but the count arrives.
    Inventory::AmendInfo coins(Name("coin"), Name(), 4);
    ASSERT_TRUE(Inv().PrepareAmend(coins));
    Inv().QueueAmendTask(coins, Inventory::INPLACE);
    // -1 means not sampled yet; the alpha is read on the first tick on which the rope's slot
    // exists.
    float first = -1.0f;
    for (int tick = 0; tick < 100 && !Inv().GetRequests().empty(); ++tick)
    {
        Tick();
        if (first < 0.0f && Inv().FindSlot(Name("rope")))
            first = views.GetItemView(Controller("rope"))->GetColor().a;
    }
    EXPECT_EQ(Row(), "coin:5 rope:1");
    EXPECT_LT(first, 0.5f) << "the new picture starts from invisible";
    EXPECT_EQ(views.Of("rope")->color.a, 1.0f);
    // The notices come in queue order, the rope's amend first; the coin's notice carries the whole
    // stack of 5.
    EXPECT_EQ(Take(), (Log{"added rope 1", "added coin 5"}));
}

TEST_F(InventoryRequestTest, FadesClampTheirDurationAndContinueFromThePicturesAlpha)
{
    ASSERT_TRUE(Inv().AddItemNow(Name("key"), 1));
    CTaskController context; // the context an in-place task shares with its steps
    ASSERT_TRUE(InventoryTaskParams::SetSlot(&context, Inv().FindSlot(Name("key"))));
    struct Case
    {
        float given;
        float runs;
        float startAlpha;
    };
    // Each case gives a duration, the duration the fade should actually use, and a starting alpha.
    // Durations are clamped to the range 0.1 to 10, and NaN becomes 1. For {2, 2, 0.5}, the
    // remaining time is 0.5 × 2 − 1/30 ≈ 0.9667 and the alpha is 0.5 + (1/30)/2 ≈ 0.5167.
    const Case cases[] = {{0.05f, 0.1f, 0.0f}, {20.0f, 10.0f, 0.0f}, {2.0f, 2.0f, 0.5f}, {std::nanf(""), 1.0f, 0.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.given);
        views.GetItemView(Controller("key"))->SetColor(Color(1, 1, 1, c.startAlpha));
        // A fresh fade for every case, so no state carries over from the case before.
        CGameInventoryFadeInItemTask fade;
        fade.SetDuration(c.given);
        fade.SetContext(&context);
        fade.OnEntry();
        fade.Update(kTick);
        EXPECT_FLOAT_EQ(fade.GetDuration(), c.runs);
        EXPECT_NEAR(fade.GetRemaining(), (1.0f - c.startAlpha) * c.runs - kTick, 1e-5f)
            << "a picture half faded in needs half the time";
        EXPECT_NEAR(views.Of("key")->color.a, c.startAlpha + kTick / c.runs, 1e-5f);
        EXPECT_FALSE(fade.IsFinished());
        fade.OnExit();
        // OnExit lets go of the picture it worked on.
        EXPECT_EQ(fade.GetView(), nullptr);
        // The fade is detached from the shared context before it goes out of scope at the end of
        // the case.
        fade.SetContext(nullptr);
    }

    // Without a picture a fade is over at once and changes nothing.
    IInventoryItemViewSource::Install(nullptr);
    CGameInventoryFadeOutItemTask fade;
    fade.SetContext(&context);
    fade.OnEntry();
    EXPECT_TRUE(fade.IsFinished());
    fade.SetContext(nullptr);
}

// A fade time that is not a finite number is refused with a warning and reads as the 1 second default: a NaN would
// keep every later in-place add and remove waiting, with the strip locked.
TEST_F(InventoryRequestTest, AFadeTimeThatIsNoFiniteNumberReadsAsOneSecond)
{
    // Not a number last: the queue below runs with it in the settings.
    for (float given : {std::numeric_limits<float>::infinity(), std::nanf("")})
    {
        SCOPED_TRACE(given);
        SetFadeTime(given);
        // Cleared so that the single expected warning belongs to this read only.
        captured.Clear();
        EXPECT_EQ(CGameInventoryTaskFactory::GetFadeTime(), 1.0f);
        EXPECT_EQ(captured.Texts("inventory.gametask.factory"),
                  (Log{"\"fade-time\" of \"effect/inventory\" is not a finite number; 1 is used"}));
    }

    // Three in-place requests, each with a fade that must finish for the next to start; the queue
    // empties only if the fade time read is finite.
    Inv().QueueAddTask(Name("coin"), 2, Inventory::INPLACE);
    Inv().QueueRemoveTask(Name("coin"), 2, Inventory::INPLACE);
    Inv().QueueAddTask(Name("key"), 1, Inventory::INPLACE);
    RunQueue();
    EXPECT_EQ(Row(), "key:1");
    EXPECT_EQ(Inv().GetLockCount(), 0u);
}

// Task doubles for the factory's failures: one that no runner may hold, and one that forgets its context.
class RefusingTask : public CGameTask
{
  public:
    // Counts destructions through the caller's counter, so the test can see that a task that was
    // not started was deleted.
    explicit RefusingTask(int& destroyed) : m_destroyed(destroyed)
    {
    }
    ~RefusingTask() override
    {
        ++m_destroyed;
    }
    // Refuses every host, which is how the manager's refusal is imitated.
    bool Assign(IGameTaskHost*) override
    {
        return false;
    }
    void Update(float) override
    {
    }
    bool IsFinished() const override
    {
        return false;
    }
    const Name& GetType() const override
    {
        static const Name type("Test::Refusing");
        return type;
    }

  private:
    int& m_destroyed;
};

class ContextlessTask : public RefusingTask
{
  public:
    using RefusingTask::RefusingTask;
    // Accepts the host through the base, but SetContext below throws the callback away, so the
    // factory finds no context on the task.
    bool Assign(IGameTaskHost* host) override
    {
        return CGameTask::Assign(host);
    }
    void SetContext(CTaskCallback*) override
    {
        CGameTask::SetContext(nullptr);
    }
};

class TestTaskFactory : public CInventoryTaskFactory
{
  public:
    CGameTask* CreateTask(const Inventory::TaskPtr&) override
    {
        // A null maker returns no task, which is the factory's first failure case.
        return make ? make() : nullptr;
    }
    std::function<CGameTask*()> make;
};

TEST_F(InventoryRequestTest, TheTaskFactoryLogsWhyATaskCouldNotBeStarted)
{
    Inv().QueueAddTask(Name("coin"), 1, Inventory::INPLACE);
    const Inventory::TaskPtr request = Inv().GetRequests().front();
    TestTaskFactory factory;
    int destroyed = 0;
    struct Case
    {
        const char* label;
        std::function<CGameTask*()> make;
        const char* line;
        int level;
    };
    // For each case, the maker, the single log line expected, and its level: a missing task is
    // logged at debug level, the other two failures at error level.
    const Case cases[] = {
        {"no task", nullptr, "Failed to create game task", LOG_DEBUG},
        {"refused by the manager", [&] { return new RefusingTask(destroyed); }, "Task was not registered", LOG_ERROR},
        {"no context", [&] { return new ContextlessTask(destroyed); }, "Task callback was not set", LOG_ERROR},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        captured.Clear();
        factory.make = c.make;
        // CreateGameTask returns null in all three cases, and each case leaves exactly one log
        // entry on the factory's channel.
        EXPECT_EQ(factory.CreateGameTask(request), nullptr);
        ASSERT_EQ(captured.Entries().size(), 1u);
        EXPECT_EQ(captured.Entries()[0].channel, "inventory.gametask.factory");
        EXPECT_EQ(captured.Entries()[0].text, c.line);
        EXPECT_EQ(captured.Entries()[0].level, c.level);
    }
    // Only the two doubles were ever made, and both were deleted; the no-task case makes nothing.
    EXPECT_EQ(destroyed, 2) << "a task that was not started is not kept";
    EXPECT_TRUE(CGameTaskManager::Instance()->GetControllers().empty());

    // A task that starts carries the request in its context.
    CGameTask* task = CInventoryTaskFactory::Instance()->CreateGameTask(request);
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(InventoryTaskParams::GetTask(task->GetContext()), request);
    EXPECT_EQ(task->GetType(), Name("Inventory::AddInplace"));

    // Immediate requests and picks have no in-place task.
    Inv().QueueAddTask(Name("coin"), 1, Inventory::IMMEDIATE);
    Inv().QueuePickTask(Name("coin"));
    // Starts at index 1 to skip the in-place add that is still at the front.
    for (size_t i = 1; i < Inv().GetRequests().size(); ++i)
        EXPECT_EQ(CInventoryTaskFactory::Instance()->CreateTask(Inv().GetRequests()[i]), nullptr);
}

} // namespace
