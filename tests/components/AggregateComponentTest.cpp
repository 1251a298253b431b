/*
 * Tests aggregate components that build fixed, ordered sets of named child parts when created: a
 * hidden object and a puzzle piece, seven parts each. The tests check each part's path and type,
 * and the links parts make to one another: entity, callback, item and transform parent. A
 * "components" map in the aggregate's params sends sub-params to parts by leaf name and ignores
 * values that are not maps and names that match no part. For the puzzle piece, pointer events
 * through the interaction fixture drive click, pick and drop and carry the zone and its sprites.
 * Part finds a child by leaf path and class.
 */
#include "RenderFixture.h"

#include "components/CActiveObjectCallbackComponent.h"
#include "components/CActiveObjectClickableComponent.h"
#include "components/CActiveObjectComponent.h"
#include "components/CActiveObjectPickableComponent.h"
#include "components/CAggregateHiddenObjectComponent.h"
#include "components/CAggregatePuzzlePieceComponent.h"
#include "components/CItemComponent.h"
#include "components/CItemEntityComponent.h"
#include "components/CRenderItemComponent.h"
#include "components/CRenderSpriteComponent.h"
#include "components/CZoneEntityComponent.h"
#include "components/IItem.h"
#include "components/IItemVariant.h"
#include "render/CHitBody.h"

#include <gtest/gtest.h>

using namespace RenderTest;
using TestParams::Int;
using TestParams::Map;
using TestParams::Place;
using TestParams::Word;

namespace
{

class AggregateComponentTest : public RenderFixture
{
  protected:
    boost::intrusive_ptr<CAggregateHiddenObjectComponent> HiddenObject(const char* name, const ParamMap& params = {})
    {
        // Keep holds the aggregate for the length of the test.
        return Keep(Create<CAggregateHiddenObjectComponent>(name, params));
    }
};

/// The part of that name and class.
template <class T> T* Part(CComponent& aggregate, const char* name)
{
    // Takes the first child whose leaf path matches; the dynamic_cast yields null if that child is
    // not a T.
    for (const CComponentPtr& child : aggregate.GetChildren())
        if (child->GetLeafPath() == Name(name))
            return dynamic_cast<T*>(child.get());
    return nullptr;
}

TEST_F(AggregateComponentTest, AHiddenObjectIsBuiltOfSevenNamedParts)
{
    auto vase = HiddenObject("vase");
    ASSERT_TRUE(vase);
    EXPECT_EQ(vase->GetTraits(), 0x31u);
    const struct
    {
        const char* path;
        const char* type;
    } expected[] = {{"vase.item", "item"},
                    {"vase.entity", "entity.item"},
                    {"vase.graphics", "graphics.sprite.item"},
                    {"vase.callback", "activeobject.callback"},
                    {"vase.active", "activeobject"},
                    {"vase.clickable", "behavior.clickable"},
                    {"vase.item.hiddenobject", "item.hiddenobject"}};
    const CComponent::ChildVector& parts = vase->GetChildren();
    // The parts come in a fixed order, and the loop pairs each one with the expected entry at the
    // same index.
    ASSERT_EQ(parts.size(), 7u);
    for (size_t i = 0; i < parts.size(); ++i)
    {
        SCOPED_TRACE(expected[i].path);
        EXPECT_EQ(parts[i]->GetPath(), Name(expected[i].path));
        EXPECT_EQ(parts[i]->GetType(), Name(expected[i].type));
    }
    // FindPart takes a leaf path relative to the aggregate, so "item.hiddenobject" finds the
    // seventh part and the aggregate's own name finds nothing.
    EXPECT_EQ(vase->FindPart(Name("item.hiddenobject")), parts[6]);
    EXPECT_TRUE(dynamic_cast<StandInHiddenObject*>(parts[6].get()));
    EXPECT_EQ(vase->FindPart(Name("vase")), nullptr) << "the aggregate is not its own part";

    // The transform parts follow the aggregate; the parts found each other while all were there.
    auto* entity = Part<CItemEntityComponent>(*vase, "entity");
    auto* view = Part<CRenderItemComponent>(*vase, "graphics");
    auto* active = Part<CActiveObjectComponent>(*vase, "active");
    auto* item = Part<CItemComponent>(*vase, "item");
    ASSERT_TRUE(entity && view && active && item);
    // Both transform-bearing parts hang directly under the aggregate's transform node.
    EXPECT_EQ(entity->GetTransformParent(), vase->GetTransformNode());
    EXPECT_EQ(view->GetTransformParent(), vase->GetTransformNode());
    EXPECT_EQ(active->GetEntity(), entity);
    EXPECT_EQ(active->GetCallback(), Part<CActiveObjectCallbackComponent>(*vase, "callback"));
    EXPECT_EQ(entity->GetItemComponent(), item);
    EXPECT_EQ(view->GetItemComponent(), item);
    EXPECT_EQ(Part<CActiveObjectClickableComponent>(*vase, "clickable")->GetClickButton(), 1);
}

TEST_F(AggregateComponentTest, APartWithoutAClassIsLeftOut)
{
    // Tears down the manager, factory and creators, then registers only these four groups, so the
    // "item.hiddenobject" type has no creator and the aggregate is built with six parts.
    CGlobalComponentManager::DestroyInstance();
    CComponentFactory::DestroyInstance();
    ComponentTypeTable::ClearCreators();
    ASSERT_TRUE(RegisterEntityComponents() && RegisterActiveObjectComponents() && RegisterRenderComponents() &&
                RegisterObjectComponents());
    auto vase = HiddenObject("vase");
    ASSERT_TRUE(vase);
    ASSERT_EQ(vase->GetChildren().size(), 6u);
    EXPECT_EQ(vase->GetChildren().back()->GetPath(), Name("vase.clickable"));
}

namespace
{
/// The entity's body is its own copy of the item variant's: of the same size, hung under the entity.
void ExpectCopiedBody(const CItemEntityComponent& entity, const CItemComponent& item)
{
    // The two bodies must be distinct objects of equal width and height; their positions may
    // differ because the copy hangs under the entity.
    CHitBody* body = entity.GetHitBody();
    CHitBody* source = item.GetVariant()->GetHitBody();
    ASSERT_TRUE(body && source);
    EXPECT_NE(body, source);
    const Box2<float> a = body->GetBounds();
    const Box2<float> b = source->GetBounds();
    EXPECT_FLOAT_EQ(a.max.x - a.min.x, b.max.x - b.min.x);
    EXPECT_FLOAT_EQ(a.max.y - a.min.y, b.max.y - b.min.y);
}
} // namespace

TEST_F(AggregateComponentTest, TheComponentsMapReachesThePartsByName)
{
    // Loads the library that the item, variant and sprite names used below come from.
    LoadTestLibrary();
    // Each key is a part's leaf name and each map value holds that part's own params.
    const ParamMap components{
        {Name("graphics"), Map(Params({{"render-layer", Word("ui")}}))},
        {Name("item"), Map(Params({{"item", Word("key")}, {"variant", Word("small")}}))},
        {Name("entity"), Map(Params({{"dormant", InteractionTest::BoolValue(true)}}))},
        {Name("clickable"), Int(3)},                                   // not a map: ignored
        {Name("nosuch"), Map(Params({{"render-layer", Word("ui")}}))}, // names no part: ignored
        {Name(), Map(Params({{"render-layer", Word("ui")}}))},         // no name: ignored
    };
    // "name" and "transform" act on the aggregate itself; only "components" reaches the parts.
    auto vase = HiddenObject("vase", Params({{"name", Word("vase-1")},
                                             {"transform", Place(EX::Transform(50, 40))},
                                             {"components", Map(components)}}));
    ASSERT_TRUE(vase);
    EXPECT_EQ(vase->GetName(), Name("vase-1"));
    EXPECT_EQ(vase->GetTransform().GetPosition(), Vector2<float>(50, 40));

    auto* item = Part<CItemComponent>(*vase, "item");
    auto* entity = Part<CItemEntityComponent>(*vase, "entity");
    auto* view = Part<CRenderItemComponent>(*vase, "graphics");
    ASSERT_TRUE(item && entity && view);
    ASSERT_TRUE(item->GetVariant());
    EXPECT_EQ(view->GetDrawnObject(), Sprite("small-sprite"));
    EXPECT_EQ(view->GetRenderLayer(), Name("ui"));
    ExpectCopiedBody(*entity, *item);
    // The "dormant" entry reached the entity part through the map.
    EXPECT_TRUE(entity->IsDormant());
    EXPECT_EQ(log.Texts("item"), std::vector<std::string>{}) << "the item part got its variant";

    // A value that is not a map leaves its part as it is; another variant shows after the parts are reattached.
    vase->SetParams(Params({{"components", Map({{Name("graphics"), Int(0)},
                                                {Name("item"), Map(Params({{"variant", Word("large")}}))}})}}));
    // Int(0) for graphics is not a map, so the "ui" layer set earlier stays.
    EXPECT_EQ(view->GetRenderLayer(), Name("ui"));
    // Changing the item's variant reaches the graphics part, which now draws the large sprite.
    EXPECT_EQ(view->GetDrawnObject(), Sprite("large-sprite"));
    ExpectCopiedBody(*entity, *item);

    // "components" of another kind, and no "components": the parts stay.
    vase->SetParams(Params({{"components", Word("graphics")}}));
    // Empty params also leave the parts and their settings untouched.
    vase->SetParams({});
    EXPECT_EQ(view->GetDrawnObject(), Sprite("large-sprite"));
    // SetParams never rebuilds the part set.
    EXPECT_EQ(vase->GetChildren().size(), 7u);
}

TEST_F(AggregateComponentTest, ThePartsFollowTheItemWhateverPartIsConfiguredFirst)
{
    LoadTestLibrary();
    // The graphics part first learns its item path, the item part gets its item in a later call, and the reverse.
    const ParamMap graphicsFirst{{Name("graphics"), Map(Params({{"item", Word("item")}}))}};
    const ParamMap itemSecond{{Name("item"), Map(Params({{"item", Word("coin")}, {"variant", Word("small")}}))}};
    const ParamMap graphicsSecond{{Name("graphics"), Map(Params({{"z", TestParams::Float(0.1f)}}))}};
    // The first order gives graphics its item path before the item is set; the second sets the
    // item before graphics gets an unrelated param. Both must end with the small sprite and a hit
    // body.
    const std::vector<std::vector<ParamMap>> orders{{graphicsFirst, itemSecond}, {itemSecond, graphicsSecond}};
    for (const std::vector<ParamMap>& calls : orders)
    {
        auto vase = HiddenObject("vase");
        ASSERT_TRUE(vase);
        for (const ParamMap& call : calls)
            vase->SetParams(Params({{"components", Map(call)}}));
        auto* view = Part<CRenderItemComponent>(*vase, "graphics");
        auto* entity = Part<CItemEntityComponent>(*vase, "entity");
        ASSERT_TRUE(view && entity);
        EXPECT_EQ(view->GetDrawnObject(), Sprite("small-sprite"));
        EXPECT_NE(entity->GetHitBody(), nullptr);
    }
}

// The puzzle piece with the pointer: the active-object controller, the mouse and the event manager.
class PuzzlePieceTest : public InteractionTest::InteractionFixture
{
  protected:
    // Registers render and object components on top of the interaction fixture so the puzzle
    // piece's parts can be created.
    void SetUp() override
    {
        InteractionFixture::SetUp();
        ASSERT_TRUE(RegisterRenderComponents());
        ASSERT_TRUE(RegisterObjectComponents());
    }
    void TearDown() override
    {
        InteractionFixture::TearDown();
        // The listener is released after the fixture's teardown, so it outlives that teardown.
        m_listener.reset();
    }

    std::unique_ptr<InteractionTest::CallbackLog> m_listener;
};

TEST_F(PuzzlePieceTest, ClicksWithTheRightButtonAndIsPickedAndDroppedWithTheLeft)
{
    // Keys here are two-level leaf paths that match the puzzle piece's parts. The zone gets a 40
    // by 40 body centred on itself.
    const ParamMap components{
        {Name("entity.zone"), Map(Params({{"hitbody", Map(InteractionTest::RectBody(-20, -20, 20, 20))}}))},
        {Name("graphics.image"), Map(Params({{"transform", Place(EX::Transform(3, 4))}}))},
    };
    auto piece = Keep(Create<CAggregatePuzzlePieceComponent>(
        "piece", Params({{"transform", Place(EX::Transform(100, 100))}, {"components", Map(components)}})));
    ASSERT_TRUE(piece);
    const char* const names[] = {"entity.zone",          "graphics.image",        "graphics.shadow",
                                 "activeobject",         "activeobject.callback", "activeobject.clickable",
                                 "activeobject.pickable"};
    ASSERT_EQ(piece->GetChildren().size(), 7u);
    for (size_t i = 0; i < 7; ++i)
        EXPECT_EQ(piece->GetChildren()[i]->GetLeafPath(), Name(names[i]));

    auto* zone = Part<CZoneEntityComponent>(*piece, "entity.zone");
    auto* image = Part<CRenderSpriteComponent>(*piece, "graphics.image");
    auto* shadow = Part<CRenderSpriteComponent>(*piece, "graphics.shadow");
    auto* clickable = Part<CActiveObjectClickableComponent>(*piece, "activeobject.clickable");
    auto* pickable = Part<CActiveObjectPickableComponent>(*piece, "activeobject.pickable");
    auto* callback = Part<CActiveObjectCallbackComponent>(*piece, "activeobject.callback");
    ASSERT_TRUE(zone && image && shadow && clickable && pickable && callback);
    // Clicks use button 2; picking and dropping use button 1.
    EXPECT_EQ(clickable->GetClickButton(), 2);
    EXPECT_EQ(pickable->GetPickButton(), 1);
    EXPECT_EQ(pickable->GetDropButton(), 1);

    // The zone follows the aggregate, both sprites follow the zone.
    EXPECT_EQ(zone->GetTransformParent(), piece->GetTransformNode());
    EXPECT_EQ(image->GetTransformParent(), zone->GetTransformNode());
    EXPECT_EQ(shadow->GetTransformParent(), zone->GetTransformNode());
    // Zone at local (10,0) under the piece at (100,100) gives world (110,100). The image adds its
    // local (3,4) for (113,104); the shadow has no offset and stays at (110,100).
    zone->SetTransform(EX::Transform(10, 0));
    EXPECT_EQ(image->GetWorldTransform().GetPosition(), Vector2<float>(113, 104));
    EXPECT_EQ(shadow->GetWorldTransform().GetPosition(), Vector2<float>(110, 100));
    // With the piece at (200,100), the zone is at (210,100) and the image at (213,104).
    piece->SetTransform(EX::Transform(200, 100));
    EXPECT_EQ(zone->GetWorldTransform().GetPosition(), Vector2<float>(210, 100));
    EXPECT_EQ(image->GetWorldTransform().GetPosition(), Vector2<float>(213, 104));

    m_listener = std::make_unique<InteractionTest::CallbackLog>("piece", log);
    callback->AddListener(m_listener.get());
    auto controller = MakeController();
    // (210,100) is the zone's centre, well inside its ±20 body.
    Move(210, 100);
    // The button 2 press and release give down, up and click. The button 1 pair gives picked, and
    // the next button 1 pair, after carrying, gives dropped.
    Button(210, 100, 2, true);
    Button(211, 101, 2, false);
    Button(211, 101, 1, true);
    Button(212, 102, 1, false);
    Move(222, 112);
    Button(222, 112, 1, true);
    Button(222, 112, 1, false);
    EXPECT_EQ(Take(), (InteractionTest::Log{"piece enter 210,100", "piece down 210,100 2", "piece up 211,101 2",
                                            "piece click 211,101 2", "piece down 211,101 1", "piece up 212,102 1",
                                            "piece picked 212,102 1", "piece down 222,112 1", "piece up 222,112 1",
                                            "piece dropped 222,112 1"}));
    // Carried by the pointer from (212, 102) to (222, 112): the zone and both sprites moved with it.
    EXPECT_EQ(zone->GetWorldTransform().GetPosition(), Vector2<float>(220, 110));
    // Carried by (10,10): the zone moves from (210,100) to (220,110), and the image keeps its
    // (3,4) offset.
    EXPECT_EQ(image->GetWorldTransform().GetPosition(), Vector2<float>(223, 114));
    EXPECT_EQ(shadow->GetWorldTransform().GetPosition(), Vector2<float>(220, 110));
}

} // namespace
