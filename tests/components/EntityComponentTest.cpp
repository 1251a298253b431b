/*
 * Tests entity components on the interaction fixture. It covers a zone entity replacing its hit
 * body, an item component making and choosing items and variants through the item factory, an item
 * entity copying the chosen variant's hit body, and an entity debug view following its target's
 * body. Components come from the fixture's Create and Make, and Keep holds holders for a test.
 * Tick advances the manager, and LiveItems counts the test items alive. Warnings on the item
 * channel are read back from the captured log between steps.
 */
#include "InteractionFixture.h"

#include "components/CEntityDebugViewComponent.h"
#include "components/CItemComponent.h"
#include "components/CItemEntityComponent.h"
#include "core/Log.h"

#include <gtest/gtest.h>

using namespace InteractionTest;

namespace
{

class EntityComponentTest : public InteractionFixture
{
  protected:
    /// The "item" warnings logged since the last look.
    Log ItemWarnings()
    {
        // Keeps only warning-level lines from the item channel. It clears the whole capture, so
        // the next call sees only what was logged after this one.
        Log lines;
        for (const auto& entry : captured.Entries())
            if (entry.channel == "item" && entry.level == LOG_WARN)
                lines.push_back(entry.text);
        captured.Clear();
        return lines;
    }
    static ParamMap ItemParams(const char* item, const char* variant = nullptr)
    {
        // A null item or variant leaves that key out, so a case can change just one of the two.
        ParamMap params;
        if (item)
            params[Name("item")] = Word(item);
        if (variant)
            params[Name("variant")] = Word(variant);
        return params;
    }
    static const CTransformNode* ParentOf(const CHitBody* body)
    {
        // Gives the node a body's transform hangs under, or null. The tests use it to check that a
        // copied body follows the entity while the prototype's body stays unlinked.
        return body->GetTransformParent().get();
    }
};

} // namespace

TEST_F(EntityComponentTest, AZoneEntityOwnsTheLastHitBodyItWasGiven)
{
    ParamMap first;
    first[Name("hitbody")] = Map(RectBody(0, 0, 10, 10));
    ParamMap second;
    second[Name("hitbody")] = Map(RectBody(20, 20, 40, 30));
    // Created with the first body and then given the second. Only the second should remain linked
    // under the entity.
    auto zone = Keep(Create<CZoneEntityComponent>("zone", first));
    zone->SetParams(second);
    CHitBody* body = zone->GetHitBody();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(zone->GetHitBodyBounds().min, Vector2<float>(20, 20));
    EXPECT_EQ(zone->GetHitBodyBounds().max, Vector2<float>(40, 30));
    ASSERT_EQ(zone->GetTransformNode()->GetChildren().size(), 1u) << "the first body is gone from the entity's node";
    EXPECT_EQ(zone->GetTransformNode()->GetChildren().front(), body->GetTransformNode());

    // The body moves with the entity; "dormant" is stored; a "hitbody" of another kind changes nothing.
    ParamMap more;
    // The entity moves 100 to the right, and "rect" as text is not a map, so the body is kept. The
    // 20..40 by 20..30 box now covers x 120..140, so (125,25) hits and (25,25) misses.
    more[Name("transform")] = TestParams::Place(EX::Transform(100, 0));
    more[Name("dormant")] = BoolValue(true);
    more[Name("hitbody")] = StringValue("rect");
    zone->SetParams(more);
    EXPECT_EQ(zone->GetHitBody(), body);
    EXPECT_TRUE(zone->IsDormant());
    EXPECT_TRUE(body->TestPoint(125, 25));
    EXPECT_FALSE(body->TestPoint(25, 25));

    // An empty "hitbody" map gives a body without shape or mask: empty bounds, never hit.
    ParamMap empty;
    // Even an empty map replaces the body with a new one instead of clearing it.
    empty[Name("hitbody")] = Map(ParamMap{});
    zone->SetParams(empty);
    ASSERT_NE(zone->GetHitBody(), nullptr);
    EXPECT_TRUE(zone->GetHitBody()->IsEmpty());
    const Box2<float> bounds = zone->GetHitBodyBounds();
    EXPECT_EQ(bounds.min, bounds.max);
    EXPECT_FALSE(zone->GetHitBody()->TestPoint(100, 0));

    // Reset keeps the body.
    zone->Reset();
    EXPECT_NE(zone->GetHitBody(), nullptr);
}

TEST_F(EntityComponentTest, AnItemComponentMakesSelectsAndReportsItsItem)
{
    auto holder = Keep(Make<ComponentTest::TestObject>("holder"));
    struct Case
    {
        const char* label;
        ParamMap params;
        const char* id;
        const char* sprite;
        Log warnings;
    };
    // The cases run in order on one component, each starting from what the one before left. An
    // unknown variant keeps key with large. ghost, which has no prototype, leaves neither item nor
    // variant. coin given as text makes nothing.
    const Case cases[] = {
        {"item without variant", ItemParams("key"), "key", nullptr, {"Variant not selected: key"}},
        {"the same item keeps its variant", ItemParams("key", "large"), "key", "large-sprite", {}},
        {"the same id again", ItemParams("key"), "key", "large-sprite", {}},
        {"an unknown variant", ItemParams(nullptr, "huge"), "key", "large-sprite", {}},
        {"an item that selects its own variant", ItemParams("auto"), "auto", "small-sprite", {}},
        {"an id without prototype", ItemParams("ghost", "small"), nullptr, nullptr, {}},
        {"an item of another kind",
         [] {
             ParamMap params;
             params[Name("item")] = StringValue("coin");
             return params;
         }(),
         nullptr,
         nullptr,
         {}},
    };
    auto item = Create<CItemComponent>("item");
    ASSERT_TRUE(item->Attach(holder));
    const IItem* previous = nullptr;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        item->SetParams(c.params);
        EXPECT_EQ(item->GetItem() ? item->GetItem()->GetId().str() : "", c.id ? c.id : "");
        EXPECT_EQ(item->GetVariant() ? item->GetVariant()->GetViewSpriteName().str() : "", c.sprite ? c.sprite : "");
        EXPECT_EQ(ItemWarnings(), c.warnings);
        // The third case repeats key, and the same pointer shows the item was kept rather than
        // made again.
        if (std::string(c.label) == "the same id again")
        {
            EXPECT_EQ(item->GetItem(), previous);
        }
        previous = item->GetItem();
    }
    EXPECT_EQ(LiveItems(), 0) << "every replaced item was deleted";

    // Given up, the item is the caller's; without a factory no item is made, with a warning.
    item->SelectItem(Name("coin"));
    // The released coin belongs to the caller and stays alive until SetItem takes it back.
    // SetItem(nullptr) returns false, yet the held coin is gone, as the count of zero shows.
    std::unique_ptr<IItem> taken = item->ReleaseItem();
    EXPECT_EQ(item->GetItem(), nullptr);
    EXPECT_EQ(LiveItems(), 1);
    EXPECT_TRUE(item->SetItem(std::move(taken)));
    EXPECT_FALSE(item->SetItem(nullptr));
    EXPECT_EQ(LiveItems(), 0);
    // An empty accessor leaves no factory, so selecting key makes nothing and logs the single
    // warning below.
    IItemFactory::SetAccessor({});
    item->SelectItem(Name("key"));
    EXPECT_EQ(item->GetItem(), nullptr);
    EXPECT_EQ(ItemWarnings(), (Log{"No item factory to create item 'key'"}));
}

TEST_F(EntityComponentTest, AnItemEntityCopiesTheVariantsBodyAndNeverKeepsAGoneOne)
{
    auto holder = Keep(Make<ComponentTest::TestObject>("holder"));
    ParamMap placed;
    placed[Name("transform")] = TestParams::Place(EX::Transform(200, 100));
    auto entity = Create<CItemEntityComponent>("entity", placed);
    ASSERT_TRUE(entity->Attach(holder));
    EXPECT_EQ(entity->GetHitBody(), nullptr) << "no item component yet";

    auto item = Create<CItemComponent>("item", ItemParams("key", "small"));
    ASSERT_TRUE(item->Attach(holder));
    EXPECT_EQ(entity->GetHitBody(), nullptr) << "found only when it is attached again";
    // The entity looks for the item component only when it is attached, so only Reattach binds it
    // to the new one.
    entity->Reattach();
    ASSERT_NE(entity->GetHitBody(), nullptr);
    EXPECT_NE(entity->GetHitBody(), item->GetVariant()->GetHitBody()) << "a copy";
    EXPECT_EQ(ParentOf(entity->GetHitBody()), entity->GetTransformNode().get());
    EXPECT_EQ(ParentOf(item->GetVariant()->GetHitBody()), nullptr);
    // The entity sits at (200,100), so the point is (4,4) inside the entity's own place.
    EXPECT_TRUE(entity->GetHitBody()->TestPoint(204, 104)) << "the small body moved with the entity";

    // Whenever an item goes, the entity has already let go of its body.
    int stale = 0;
    // Runs as each TestItem is destroyed, and counts every time the entity still points at a body
    // that item owns.
    TestItem::OnDestroy() = [&](const TestItem& gone) {
        if (entity->GetHitBody() && gone.Owns(entity->GetHitBody()))
            ++stale;
    };
    struct Step
    {
        const char* label;
        std::function<void()> change;
        const char* sprite; // of the variant whose body the entity borrows; null for none
    };
    // The steps run in order on one item component. A coin made directly has no variant selected.
    // The released item is deleted at once, because the returned pointer is discarded.
    const Step steps[] = {
        {"another variant", [&] { item->SelectVariant(Name("large")); }, "large-sprite"},
        {"another item", [&] { item->SetItem(std::make_unique<TestItem>(Name("coin"))); }, nullptr},
        {"its variant", [&] { item->SelectVariant(Name("small")); }, "small-sprite"},
        {"an item by id", [&] { item->SetParams(ItemParams("auto")); }, "small-sprite"},
        {"an id without prototype", [&] { item->SelectItem(Name("ghost")); }, nullptr},
        {"a new item", [&] { item->SetParams(ItemParams("key", "large")); }, "large-sprite"},
        {"given up and deleted", [&] { item->ReleaseItem(); }, nullptr},
        {"a last item", [&] { item->SetParams(ItemParams("coin", "small")); }, "small-sprite"},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.label);
        step.change();
        if (step.sprite)
        {
            ASSERT_NE(item->GetVariant(), nullptr);
            EXPECT_EQ(item->GetVariant()->GetViewSpriteName().str(), step.sprite);
            ASSERT_NE(entity->GetHitBody(), nullptr);
            // Only compares whether a shape exists, since the entity holds its own copy, not the
            // variant's body.
            EXPECT_EQ(entity->GetHitBody()->GetShape() != nullptr,
                      item->GetVariant()->GetHitBody()->GetShape() != nullptr);
            EXPECT_EQ(ParentOf(entity->GetHitBody()), entity->GetTransformNode().get());
        }
        else
            EXPECT_EQ(entity->GetHitBody(), nullptr);
    }
    EXPECT_EQ(stale, 0);

    // The item component taken away and destroyed: the entity lets go first.
    CHitBody* copied = entity->GetHitBody();
    // The item component is emptied and detached, but the entity notices only on its next
    // Reattach.
    item->DetachChildren();
    item->Reset();
    item->Detach();
    EXPECT_EQ(entity->GetHitBody(), copied) << "still bound until the entity refreshes";
    const int live = LiveItems();
    entity->Reattach();
    EXPECT_EQ(entity->GetHitBody(), nullptr);
    EXPECT_TRUE(entity->GetTransformNode()->GetChildren().empty()) << "the body left the entity's node";
    item.reset();
    Tick(); // the manager lets go of the item component, which deletes its item
    // Exactly one item is deleted, and stale staying 0 shows the entity dropped its copy before
    // that.
    EXPECT_EQ(LiveItems(), live - 1);
    EXPECT_EQ(stale, 0);
    TestItem::OnDestroy() = nullptr;
}

TEST_F(EntityComponentTest, ADebugViewWithoutTargetShowsTheFirstEntityOfItsObject)
{
    auto holder = Keep(Make<ComponentTest::TestObject>("holder"));
    ParamMap params;
    params[Name("hitbody")] = Map(RectBody(0, 0, 10, 10));
    auto first = Create<CZoneEntityComponent>("first", params);
    auto second = Create<CZoneEntityComponent>("second", params);
    ASSERT_TRUE(first->Attach(holder));
    ASSERT_TRUE(second->Attach(holder));
    auto view = Create<CEntityDebugViewComponent>("view");
    ASSERT_TRUE(view->Attach(holder));
    // With no target, the view binds to the first zone attached to its holder and draws one
    // primitive for its body.
    EXPECT_EQ(view->GetTarget(), first.get());
    EXPECT_EQ(view->GetDisplayList().GetBody(), first->GetHitBody());
    EXPECT_EQ(view->GetDisplayList().GetPrimitives().size(), 1u);

    ParamMap target;
    target[Name("target")] = Word("second");
    view->SetParams(target);
    EXPECT_EQ(view->GetDisplayList().GetBody(), second->GetHitBody());

    // A replaced body is followed at the next tick; the old one is never touched again.
    params[Name("hitbody")] = Map(RectBody(0, 0, 30, 30));
    // second gets a new body, and the view keeps pointing at the old body until the next Tick.
    second->SetParams(params);
    Tick();
    EXPECT_EQ(view->GetDisplayList().GetBody(), second->GetHitBody());

    // Detaching clears the target, the bound body and the primitives together.
    view->Detach();
    EXPECT_EQ(view->GetTarget(), nullptr);
    EXPECT_EQ(view->GetDisplayList().GetBody(), nullptr);
    EXPECT_TRUE(view->GetDisplayList().GetPrimitives().empty());
}
