/*
 * Checks the hidden-object effect player made by the factory: it holds two effects when the effect
 * components are registered and none when they are not. Detached from a hidden-object aggregate it
 * leaves one destructor child behind, and only on its first detach. Each test registers the
 * creators it needs; TearDown destroys the manager, factory and render manager.
 */
#include "components/CComponentFactory.h"
#include "components/CGlobalComponentManager.h"
#include "components/ComponentRegistration.h"
#include "components/ComponentTypeTable.h"
#include "components/ObjectComponents.h"
#include "effects/EffectModules.h"
#include "game/hiddenobjects/CHiddenObjectEffectPlayerComponent.h"
#include "render/CRenderManager.h"
#include "tests/components/ComponentTestSupport.h"

#include <gtest/gtest.h>

namespace
{

class HiddenObjectEffectPlayerTest : public ::testing::Test
{
  protected:
    void TearDown() override
    {
        CGlobalComponentManager::DestroyInstance();
        CComponentFactory::DestroyInstance();
        CRenderManager::DestroyInstance();
    }

    static void Register(bool withEffects)
    {
        // Starting from an empty creator table lets withEffects decide whether the effect
        // components exist when the player is made.
        ComponentTypeTable::ClearCreators();
        ASSERT_TRUE(RegisterObjectComponents());
        if (withEffects)
        {
            ASSERT_TRUE(RegisterEffectComponents());
        }
        ASSERT_TRUE(RegisterComponentType<CHiddenObjectEffectPlayerComponent>());
    }
    // Null when the factory makes nothing or a component of another type, since dynamic_cast then
    // yields null.
    static boost::intrusive_ptr<CHiddenObjectEffectPlayerComponent> MakePlayer()
    {
        const CComponentPtr made = CComponentFactory::Instance()->CreateNamed(
            ComponentTypes::HiddenObjectEffectPlayer().GetFull(), Name("fx"));
        return boost::intrusive_ptr<CHiddenObjectEffectPlayerComponent>(
            dynamic_cast<CHiddenObjectEffectPlayerComponent*>(made.get()));
    }
    // Counts only direct children whose type equals the destructor's full type.
    static int Destructors(const CComponent& aggregate)
    {
        int count = 0;
        for (const CComponentPtr& child : aggregate.GetChildren())
            count += child->GetType() == ComponentTypes::Destructor().GetFull() ? 1 : 0;
        return count;
    }
};

TEST_F(HiddenObjectEffectPlayerTest, ComesWithAShakeAndAFunnelAndLeavesADestructorBehind)
{
    Register(true);
    const CComponentPtr vase = ComponentTest::MakeProbe(ComponentTypes::AggregateHiddenObject(), "vase");
    auto player = MakePlayer();
    ASSERT_TRUE(player);
    EXPECT_EQ(player->GetType(), Name("hiddenobject"));
    EXPECT_EQ(player->GetQueue().size(), 2u);
    ASSERT_TRUE(player->Attach(vase));
    EXPECT_EQ(Destructors(*vase), 0);

    // The first detach adds the destructor; the second fails and adds none.
    ASSERT_TRUE(player->Detach());
    EXPECT_EQ(Destructors(*vase), 1);
    EXPECT_FALSE(player->Detach()) << "an orphan does not leave again";
    EXPECT_EQ(Destructors(*vase), 1);
    // The effects go with the player; the leak check sees to it.
    player = nullptr;
}

TEST_F(HiddenObjectEffectPlayerTest, AnEffectWithoutItsComponentIsDeleted)
{
    Register(false);
    auto player = MakePlayer();
    ASSERT_TRUE(player);
    // Without the effect creators the effects cannot be built and are dropped, leaving the queue
    // empty.
    EXPECT_TRUE(player->GetQueue().empty());
}

} // namespace
