/*
 * Tests the object components over the render fixture, which supplies Create, Keep, Params, Tick
 * and a log capture. The first tests create each type by name and check its class, traits and
 * manager, then cover an object's name, transform and reset, and a destructor taking its entity
 * apart on the next tick. ProxyTest builds one entity with sprites, an animation, an item sprite,
 * an active object and a nested group, and attaches a scene object proxy last. The proxy tests
 * check the lists the proxy collects, how visibility, colour and the enabled state are forwarded,
 * and that listeners are told before the reset.
 */
#include "RenderFixture.h"

#include "components/CActiveObjectComponent.h"
#include "components/CAggregateHiddenObjectComponent.h"
#include "components/CAggregatePuzzlePieceComponent.h"
#include "components/CDestructorComponent.h"
#include "components/CObjectComponent.h"
#include "components/CRenderAnimationComponent.h"
#include "components/CRenderItemComponent.h"
#include "components/CRenderSpriteComponent.h"
#include "components/CSceneObjectProxyComponent.h"
#include "components/ComponentTypeTable.h"
#include "core/Guid.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace RenderTest;
using TestParams::Colour;
using TestParams::Place;
using TestParams::Word;

namespace
{

class ObjectComponentTest : public RenderFixture
{
  protected:
    // The managers are looked up per type name through this singleton.
    static CGlobalComponentManager& Global()
    {
        return *CGlobalComponentManager::Instance();
    }
};

// A sprite that counts its display hooks; made by hand, so without manager.
class CountingSprite : public CRenderSpriteComponent
{
  public:
    // The sprite is constructed directly rather than through the factory, so it runs InitType
    // itself.
    CountingSprite()
    {
        InitType();
    }
    // The counters let tests check that a hook runs only when the value really changes.
    void OnVisibilityChanged() override
    {
        ++visibilityHooks;
    }
    void OnColorChanged() override
    {
        ++colorHooks;
    }
    int visibilityHooks = 0;
    int colorHooks = 0;
};

/// The leaf paths of the components, in order.
std::vector<std::string> Names(const std::vector<CComponentPtr>& components)
{
    // Leaf paths are compared as strings, so both the membership and the order of a list show in
    // one comparison.
    std::vector<std::string> names;
    for (const CComponentPtr& component : components)
        names.push_back(component->GetLeafPath().str());
    return names;
}

// Writes the proxy's type and path as it is told, and can run an action then.
class ProxyWatcher : public CSceneObjectProxyComponentListener
{
  public:
    void OnProxyReset(CSceneObjectProxyComponent* proxy) override
    {
        // The entry is written before the action runs, because the action may release the proxy.
        seen.push_back(proxy->GetType().str() + " " + proxy->GetPath().str());
        if (action)
            action(proxy);
    }
    std::vector<std::string> seen;
    std::function<void(CSceneObjectProxyComponent*)> action;
};

TEST_F(ObjectComponentTest, EveryTypeIsCreatedByNameWithItsTraitsAndManager)
{
    // Each case pairs a type accessor with the trait mask expected from the created component and
    // a check of its concrete class.
    const struct
    {
        const ComponentTypeId& (*type)();
        uint32_t traits;
        std::function<bool(CComponent*)> isClass;
    } cases[] = {
        {&ComponentTypes::Object, 0x31, [](CComponent* c) { return dynamic_cast<CObjectComponent*>(c); }},
        {&ComponentTypes::Destructor, 0x02, [](CComponent* c) { return dynamic_cast<CDestructorComponent*>(c); }},
        {&ComponentTypes::GraphicsSprite, 0x37,
         [](CComponent* c) {
             // The plain sprite case rejects an item sprite, so only a component made as the plain
             // sprite type passes.
             return dynamic_cast<CRenderSpriteComponent*>(c) && !dynamic_cast<CRenderItemComponent*>(c);
         }},
        {&ComponentTypes::GraphicsAnimation, 0x37,
         [](CComponent* c) { return dynamic_cast<CRenderAnimationComponent*>(c); }},
        {&ComponentTypes::GraphicsSpriteItem, 0x37,
         [](CComponent* c) { return dynamic_cast<CRenderItemComponent*>(c); }},
        {&ComponentTypes::AggregateHiddenObject, 0x31,
         [](CComponent* c) { return dynamic_cast<CAggregateHiddenObjectComponent*>(c); }},
        {&ComponentTypes::AggregatePuzzlePiece, 0x31,
         [](CComponent* c) { return dynamic_cast<CAggregatePuzzlePieceComponent*>(c); }},
        {&ComponentTypes::ProxySceneObject, 0x04,
         [](CComponent* c) { return dynamic_cast<CSceneObjectProxyComponent*>(c); }},
    };
    std::vector<CComponentManager*> managers;
    for (const auto& c : cases)
    {
        const Name type = c.type().GetFull();
        SCOPED_TRACE(type.str());
        const ComponentTypeTable::Entry* entry = ComponentTypeTable::Find(type);
        ASSERT_TRUE(entry && entry->componentCreator && entry->managerCreator);
        // Keep holds the component until the fixture tears down, so the managers outlive no
        // component they track.
        const CComponentPtr component = Keep(CComponentFactory::Instance()->Create(type));
        ASSERT_TRUE(component);
        EXPECT_TRUE(c.isClass(component.get()));
        EXPECT_EQ(component->GetType(), type);
        EXPECT_EQ(component->GetTraits(), c.traits);
        managers.push_back(Global().GetManager(type));
        EXPECT_NE(managers.back(), nullptr);
    }
    // Index 2 is the plain sprite and index 4 the item sprite, in the order of the cases table.
    EXPECT_NE(managers[2], managers[4]) << "the item sprite has a manager of its own";
}

TEST_F(ObjectComponentTest, AnObjectIsANamedNodeWithATransform)
{
    const Guid guid = NewGuid();
    auto root = Keep(Create<CObjectComponent>("root", Params({{"transform", Place(EX::Transform(10, 20))}})));
    auto object = Create<CObjectComponent>(
        "node",
        Params({{"name", Word("node-1")}, {"transform", Place(EX::Transform(1, 2))}, {"render-layer", Word("ui")}}));
    ASSERT_TRUE(root && object);
    object->SetGUID(guid);
    // The world transform composes the parent's and the child's: (10, 20) plus (1, 2) gives (11,
    // 22).
    ASSERT_TRUE(object->Attach(root));
    EXPECT_EQ(object->GetName(), Name("node-1"));
    EXPECT_EQ(object->GetWorldTransform().GetPosition(), Vector2<float>(11, 22));
    // Reset clears the name, the GUID and the type, which the three checks below confirm.
    object->Reset();
    EXPECT_TRUE(object->GetName().Empty());
    EXPECT_FALSE(object->HasGUID());
    EXPECT_TRUE(object->GetType().Empty());
}

TEST_F(ObjectComponentTest, ADestructorTakesItsEntityApartAtTheNextTick)
{
    auto scene = Keep(Create<CObjectComponent>("scene"));
    auto entity = Create<CObjectComponent>("entity", Params({{"name", Word("entity-1")}}));
    ASSERT_TRUE(scene && entity && entity->Attach(scene));
    entity->SetGUID(NewGuid());
    std::vector<boost::intrusive_ptr<CObjectComponent>> children;
    for (const char* name : {"a", "b", "c"})
    {
        children.push_back(Create<CObjectComponent>(name, Params({{"name", Word(name)}})));
        children.back()->SetGUID(NewGuid());
        ASSERT_TRUE(children.back()->Attach(entity));
    }
    // The lone destructor is never attached, while the other one joins the entity, giving it four
    // children: three objects and the destructor.
    auto lone = Create<CDestructorComponent>("lone");
    auto destructor = Create<CDestructorComponent>("destructor");
    ASSERT_TRUE(lone && destructor && destructor->Attach(entity));
    EXPECT_EQ(entity->GetChildren().size(), 4u);

    Tick();
    // After one tick the entity has been removed from the scene.
    EXPECT_TRUE(scene->GetChildren().empty());
    // The destructor is counted among the pieces it took apart, so it too must end orphaned and
    // cleared.
    std::vector<CComponent*> taken{entity.get(), destructor.get()};
    for (const auto& child : children)
        taken.push_back(child.get());
    for (CComponent* component : taken)
    {
        SCOPED_TRACE(component == entity.get() ? "entity" : "part");
        EXPECT_TRUE(component->IsOrphan());
        EXPECT_TRUE(component->GetChildren().empty());
        EXPECT_TRUE(component->GetType().Empty());
        EXPECT_TRUE(component->GetPath().Empty());
        // Only components that carry a unique name and a GUID are checked for those.
        if (auto* unique = dynamic_cast<IUniqueComponent*>(component))
        {
            EXPECT_TRUE(unique->GetName().Empty());
            EXPECT_FALSE(unique->HasGUID());
        }
    }
    Tick(2); // the lone destructor does nothing; the managers let the pieces go one by one
}

class ProxyTest : public ObjectComponentTest
{
  protected:
    void SetUp() override
    {
        ObjectComponentTest::SetUp();
        entity = Keep(Create<CObjectComponent>("entity"));
        // The counting sprite is made by hand, so it gets its leaf path here; Names reports it as
        // "image".
        image = new CountingSprite();
        image->SetLeafPath(Name("image"));
        ASSERT_TRUE(image->Attach(entity));
        anim = Create<CRenderAnimationComponent>("anim");
        itemSprite = Create<CRenderItemComponent>("itemsprite");
        active = Create<CActiveObjectComponent>("active");
        group = Create<CObjectComponent>("group");
        deep = Create<CRenderSpriteComponent>("deep");
        ASSERT_TRUE(anim && itemSprite && active && group && deep);
        // The parts are attached in this order, and it is the order the proxy's lists report.
        for (const CComponentPtr& part : std::vector<CComponentPtr>{anim, itemSprite, active, group})
            ASSERT_TRUE(part->Attach(entity));
        ASSERT_TRUE(deep->Attach(group));
        proxy = Create<CSceneObjectProxyComponent>("sceneobjectproxy");
        // The proxy is attached last, so its first collection sees every part already in place.
        ASSERT_TRUE(proxy && proxy->Attach(entity));
    }

    boost::intrusive_ptr<CObjectComponent> entity, group;
    boost::intrusive_ptr<CountingSprite> image;
    boost::intrusive_ptr<CRenderAnimationComponent> anim;
    boost::intrusive_ptr<CRenderItemComponent> itemSprite;
    boost::intrusive_ptr<CActiveObjectComponent> active;
    boost::intrusive_ptr<CRenderSpriteComponent> deep;
    boost::intrusive_ptr<CSceneObjectProxyComponent> proxy;
};

TEST_F(ProxyTest, TheListsFollowAttachAndSiblingChanges)
{
    using Strings = std::vector<std::string>;
    // The nested "deep" sprite is listed, but "group" is not, and the item sprite and the active
    // object have lists of their own.
    EXPECT_EQ(Names(proxy->GetGraphicsComponents()), (Strings{"image", "anim", "deep"}));
    EXPECT_EQ(Names(proxy->GetItemSpriteComponents()), (Strings{"itemsprite"}));
    EXPECT_EQ(Names(proxy->GetActiveObjects()), (Strings{"active"}));

    // A sibling coming or going is seen at once; a part added deeper only when the proxy is attached again.
    auto late = Create<CRenderSpriteComponent>("late");
    auto deeper = Create<CRenderSpriteComponent>("deeper");
    ASSERT_TRUE(late && deeper);
    ASSERT_TRUE(late->Attach(entity));
    ASSERT_TRUE(deeper->Attach(group));
    EXPECT_EQ(Names(proxy->GetGraphicsComponents()), (Strings{"image", "anim", "deep", "late"}));
    // Reattaching makes the proxy collect again and pick up "deeper" under the group; "late" stays
    // last, after the group's subtree.
    proxy->Reattach();
    EXPECT_EQ(Names(proxy->GetGraphicsComponents()), (Strings{"image", "anim", "deep", "deeper", "late"}));
    ASSERT_TRUE(late->Detach());
    EXPECT_EQ(Names(proxy->GetGraphicsComponents()), (Strings{"image", "anim", "deep", "deeper"}));

    // Without entity there is nothing to collect.
    auto orphan = Create<CSceneObjectProxyComponent>("orphan");
    ASSERT_TRUE(orphan);
    // An unattached proxy has no entity to walk, so every list is empty.
    EXPECT_TRUE(orphan->GetGraphicsComponents().empty());
    EXPECT_TRUE(orphan->GetActiveObjects().empty());
}

TEST_F(ProxyTest, VisibilityAndColourReachTheGraphicsOnlyWhereTheyChange)
{
    // The image is hidden already: hiding the proxy runs its hook no more.
    image->SetVisible(false);
    image->visibilityHooks = 0;
    proxy->SetVisible(false);
    for (CDisplayObject* display : std::vector<CDisplayObject*>{image.get(), anim.get(), itemSprite.get(), deep.get()})
        EXPECT_FALSE(display->IsVisible());
    EXPECT_EQ(image->visibilityHooks, 0);
    proxy->SetVisible(true);
    EXPECT_TRUE(anim->IsVisible() && itemSprite->IsVisible() && deep->IsVisible());
    EXPECT_TRUE(image->IsVisible());
    // Showing changes the image's state, so its hook runs exactly once.
    EXPECT_EQ(image->visibilityHooks, 1);

    const Color tint(0.5f, 0.25f, 1, 0.75f);
    image->SetColor(tint);
    image->colorHooks = 0;
    proxy->SetColor(tint);
    EXPECT_EQ(anim->GetColor(), tint);
    EXPECT_EQ(itemSprite->GetColor(), tint);
    EXPECT_EQ(deep->GetColor(), tint);
    EXPECT_EQ(image->colorHooks, 0) << "the image had that colour already";
    // Both parameters go through SetParams: white differs from the tint, so the colour hook fires
    // once, and the image is hidden again.
    proxy->SetParams(Params({{"color", Colour(Color(1, 1, 1, 1))}, {"visible", InteractionTest::BoolValue(false)}}));
    EXPECT_EQ(image->colorHooks, 1);
    EXPECT_EQ(image->GetColor(), Color(1, 1, 1, 1));
    EXPECT_FALSE(image->IsVisible());

    // Detached, the proxy still steers its former entity, and the entity's active object.
    ASSERT_TRUE(proxy->Detach());
    // The lists survive Detach: three graphics (image, anim, deep), still steered by the calls
    // below.
    EXPECT_EQ(proxy->GetGraphicsComponents().size(), 3u);
    proxy->SetVisible(true);
    EXPECT_TRUE(image->IsVisible() && deep->IsVisible());
    proxy->SetEnabled(false);
    EXPECT_FALSE(active->IsEnabled());
    EXPECT_FALSE(proxy->IsEnabled());
    proxy->SetEnabled(true);
    EXPECT_TRUE(proxy->IsEnabled());
}

TEST_F(ProxyTest, TheEnabledStateIsThatOfTheOneActiveObject)
{
    // Keeps only this proxy's channel, formats each entry as "level text", and clears the capture
    // so each call sees only new lines.
    const auto debugLines = [this] {
        std::vector<std::string> lines;
        for (const TestSupport::LogCapture::Entry& entry : log.Entries())
            if (entry.channel == "component.proxy.sceneobject")
                lines.push_back(std::to_string(entry.level) + " " + entry.text);
        log.Clear();
        return lines;
    };
    // The clear drops log lines left from SetUp, so the first check sees only what SetEnabled
    // writes.
    log.Clear();
    EXPECT_TRUE(proxy->IsEnabled());
    proxy->SetEnabled(false);
    EXPECT_FALSE(active->IsEnabled());
    EXPECT_FALSE(proxy->IsEnabled());
    EXPECT_TRUE(debugLines().empty());

    auto second = Create<CActiveObjectComponent>("second");
    ASSERT_TRUE(second && second->Attach(entity));
    proxy->SetEnabled(true);
    EXPECT_TRUE(active->IsEnabled() && second->IsEnabled());
    // With two active objects, SetEnabled still reaches both, but the state cannot be read and a
    // level 1 line is logged.
    EXPECT_FALSE(proxy->IsEnabled());
    EXPECT_EQ(debugLines(), std::vector<std::string>{"1 Cannot determine 'enabled' state (too many targets)"});

    ASSERT_TRUE(second->Detach());
    ASSERT_TRUE(active->Detach());
    // With no active object left, the state reads false and the log names the missing target.
    EXPECT_FALSE(proxy->IsEnabled());
    EXPECT_EQ(debugLines(), std::vector<std::string>{"1 Cannot determine 'enabled' state (no target)"});
}

TEST_F(ProxyTest, ListenersAreToldBeforeTheResetAndMayLetTheProxyGo)
{
    // The first listener behaves as the scene objects do: it leaves, and lets go of the proxy and the tree.
    ProxyWatcher owner, other;
    // The owner's action removes itself and drops the test's references from inside the callback,
    // as a scene object would do.
    owner.action = [this, &owner](CSceneObjectProxyComponent* told) {
        told->RemoveListener(&owner);
        proxy.reset();
        entity.reset();
    };
    ASSERT_TRUE(proxy->AddListener(&owner));
    ASSERT_TRUE(proxy->AddListener(&other));
    // Adding the owner again still succeeds, yet it is told only once, as its single entry below
    // shows.
    ASSERT_TRUE(proxy->AddListener(&owner)) << "once only";
    const boost::intrusive_ptr<CSceneObjectProxyComponent> watched = proxy; // its manager may drop it at once

    // A destructor takes the entity apart, resetting the proxy among its parts.
    auto destructor = Create<CDestructorComponent>("destructor");
    ASSERT_TRUE(destructor && destructor->Attach(entity));
    Tick();
    EXPECT_EQ(owner.seen, std::vector<std::string>{"proxy.sceneobject entity.sceneobjectproxy"});
    EXPECT_EQ(other.seen, std::vector<std::string>{"proxy.sceneobject entity.sceneobjectproxy"});
    // The owner's action reset the fixture's pointer during the tick.
    EXPECT_FALSE(proxy);
    EXPECT_FALSE(watched->HasListener(&owner));
    EXPECT_TRUE(watched->HasListener(&other));
    // The type is already empty and the proxy is orphaned, while both listeners saw the type and
    // path, so they were told before the reset.
    EXPECT_TRUE(watched->GetType().Empty());
    EXPECT_TRUE(watched->IsOrphan());
    // The local listener is removed before it goes out of scope, so the proxy kept alive by
    // `watched` holds no pointer to it.
    watched->RemoveListener(&other);
}

} // namespace
