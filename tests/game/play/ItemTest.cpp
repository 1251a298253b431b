// Items made by the item factory: their kinds, names, display texts, variants and revisions, and an item entity of
// the component system borrowing a real variant's hit body.
#include "ItemFixture.h"

#include "components/CComponentFactory.h"
#include "components/CGlobalComponentManager.h"
#include "components/CItemComponent.h"
#include "components/CItemEntityComponent.h"
#include "components/ComponentTypeId.h"
#include "components/ComponentTypeTable.h"
#include "components/EntityComponents.h"
#include "components/IItemFactory.h"
#include "components/ObjectComponents.h"
#include "core/CParamValue.h"
#include "game/inventory/CItemVariantInfo.h"
#include "render/CHitBody.h"
#include "render/CRenderManager.h"

using namespace ItemTest;

namespace
{

using ItemFactoryTest = ItemFixture;

const std::string kLensHitBody = "<param name=\"hitbody\" type=\"params\"><param name=\"proxy\" type=\"params\">" +
                                 P("shape", "name", "circle") + P("radius", "float", "10") + "</param></param>";

// Loads five prototypes, each for a case the tests check. "rope" has a type, a name and a display
// name. "lever" has only a type. "lens" has a scene variant with a shape and an inventory variant.
// "odd" has a type the factory cannot make. "untyped" has no type. Every test here calls it before
// making items.
void LoadKinds()
{
    LoadItems(
        "<items>" +
        Item("rope", P("type", "name", "regular") + P("name", "name", "coil") +
                         P("displayname", "string", "Coil of rope") + Variants({Variant("inventory", "rope-inv")})) +
        Item("lever", P("type", "name", "interactive") + Variants({Variant("inventory", "lever-inv")})) +
        Item("lens", P("type", "name", "hiddenobject") + P("name", "name", "lens") +
                         Variants({Variant("scene", "lens-scene", kLensHitBody), Variant("inventory", "lens-inv")})) +
        Item("odd", P("type", "name", "magic")) + Item("untyped", P("name", "name", "untyped")) + "</items>");
}

TEST_F(ItemFactoryTest, AnItemTakesItsKindNameAndDisplayTextFromItsPrototype)
{
    LoadKinds();
    // "made" says whether CreateItem returns an item at all. The remaining fields are checked only
    // when it does.
    struct Case
    {
        const char* id;
        bool made;
        ItemKind kind;
        const char* name;
        const char* text;
    };
    const Case cases[] = {
        {"rope", true, ItemKind::Regular, "coil", "Coil of rope"},
        {"lever", true, ItemKind::Interactive, "", ""}, // no name and no display name given
        {"lens", true, ItemKind::HiddenObject, "lens", ""},
        {"odd", false, ItemKind::None, "", ""},     // a type without creator
        {"untyped", false, ItemKind::None, "", ""}, // no type
        {"missing", false, ItemKind::None, "", ""}, // no prototype
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.id);
        // The factory hands the item over in a unique_ptr. It gives null for an id with no
        // prototype, with no type, or with a type it has no creator for.
        const std::unique_ptr<CItem> item = CItemFactory::Instance()->CreateItem(Name(c.id));
        // An ASSERT inside the loop ends the whole test at the first case whose outcome differs,
        // and the trace names that case's id.
        ASSERT_EQ(item != nullptr, c.made);
        if (!item)
            continue;
        EXPECT_EQ(item->GetId(), Name(c.id));
        EXPECT_EQ(item->GetKind(), c.kind);
        EXPECT_EQ(item->GetName().str(), c.name);
        EXPECT_EQ(item->GetDisplayText(), c.text);
        EXPECT_GE(item->GetRevision(), 1) << "the display text is always copied";
        // A new item has no variant selected, even when its prototype lists two.
        EXPECT_EQ(item->GetVariant(), nullptr);
    }
    // An item built directly from an id, with no factory and no prototype, falls back to the id as
    // its text. The factory-made lens shows an empty text instead.
    EXPECT_EQ(CItem(Name("lens")).GetDisplayText(), "lens") << "a bare item shows its id";
}

TEST_F(ItemFactoryTest, SelectingAVariantRaisesTheRevisionOnlyOnAChange)
{
    LoadKinds();
    const std::unique_ptr<CItem> lens = CItemFactory::Instance()->CreateItem(Name("lens"));
    ASSERT_NE(lens, nullptr);
    // "result" is what SetVariant returns. "shown" is the variant expected afterwards.
    // "revisionRise" is the exact change in revision that the step must cause.
    struct Step
    {
        const char* variant;
        bool result;
        const char* shown; // null for none
        int revisionRise;
    };
    // Trace: from no variant, "scene" raises the revision by 1 and repeating it raises 0. The
    // empty name returns false and keeps "scene". "inventory" raises 1. Unknown "huge" returns
    // false, clears the variant and raises 1. It raises 1 again when nothing is left to clear, so
    // a failed selection always counts as a change.
    const Step steps[] = {
        {"scene", true, "scene", 1},
        {"scene", true, "scene", 0}, // the current one
        {"", false, "scene", 0},     // a null name changes nothing
        {"inventory", true, "inventory", 1},
        {"huge", false, nullptr, 1}, // unknown: cleared
        {"huge", false, nullptr, 1}, // tried again: raised again
        {"scene", true, "scene", 1},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.variant);
        // The check measures a difference, because creation has already raised the revision.
        const int before = lens->GetRevision();
        EXPECT_EQ(lens->SetVariant(Name(step.variant)), step.result);
        EXPECT_EQ(lens->GetRevision() - before, step.revisionRise);
        if (step.shown)
        {
            ASSERT_NE(lens->GetVariantInfo(), nullptr);
            EXPECT_EQ(lens->GetVariantName(), Name(step.shown));
            // Whenever a variant is shown, both getters return the same pointer.
            EXPECT_EQ(lens->GetVariant(), lens->GetVariantInfo());
        }
        else
            EXPECT_EQ(lens->GetVariant(), nullptr);
    }

    // An item whose prototype has gone loses its variant.
    Storage().Clear();
    // Once the storage is cleared, even a name that was valid fails. The item drops its variant
    // and raises the revision once.
    const int before = lens->GetRevision();
    EXPECT_FALSE(lens->SetVariant(Name("inventory")));
    EXPECT_EQ(lens->GetVariant(), nullptr);
    EXPECT_EQ(lens->GetRevision(), before + 1);
}

TEST_F(ItemFactoryTest, AnItemKeepsTheVariantItShowsWhenTheStorageIsClearedOrReloaded)
{
    LoadKinds();
    const std::unique_ptr<CItem> lens = CItemFactory::Instance()->CreateItem(Name("lens"));
    const std::unique_ptr<CItem> rope = CItemFactory::Instance()->CreateItem(Name("rope"));
    ASSERT_TRUE(lens && rope);
    ASSERT_TRUE(lens->SetVariant(Name("scene")));
    ASSERT_TRUE(rope->SetVariant(Name("inventory")));

    // The reload defines only the lens, with a single scene variant on a different sprite. The
    // rope is not defined again.
    Storage().Clear();
    LoadItems("<items>" + Item("lens", P("type", "name", "hiddenobject") + Variants({Variant("scene", "lens-new")})) +
                  "</items>",
              true);
    // Both items keep a usable variant info across the clear, including the rope, whose prototype
    // no longer exists.
    for (const CItem* item : {lens.get(), rope.get()})
    {
        SCOPED_TRACE(item->GetId().str());
        const CItemVariantInfo* info = item->GetVariantInfo();
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(item->GetVariant(), info);
        EXPECT_EQ(info->GetName(), item->GetVariantName());
        // The rope's inventory variant declares no shape, yet its hit body is not null.
        EXPECT_NE(info->GetHitBody(), nullptr);
    }
    // The lens still reports the sprite it read before the clear. Holding a variant does not
    // re-read the storage.
    EXPECT_EQ(lens->GetVariantInfo()->GetViewSpriteName(), ResourceName("lens-scene")) << "what it read before";
    EXPECT_EQ(rope->GetVariantInfo()->GetViewSpriteName(), ResourceName("rope-inv"));

    // Selecting anew reads the storage of now.
    EXPECT_FALSE(lens->SetVariant(Name("inventory")));
    // "inventory" failed and cleared the variant because the new lens lacks it. "scene" therefore
    // counts as a change, and it reads the reloaded prototype.
    EXPECT_TRUE(lens->SetVariant(Name("scene")));
    EXPECT_EQ(lens->GetVariantInfo()->GetViewSpriteName(), ResourceName("lens-new"));
}

// The component system with the entity and object components, for an item entity over the real item factory.
class ItemEntityTest : public ItemFixture
{
  protected:
    // Clears all creators so that only the entity and object registrations apply. The item
    // factory's accessor is installed before any component is created.
    void SetUp() override
    {
        ComponentTypeTable::ClearCreators();
        ASSERT_TRUE(RegisterEntityComponents());
        ASSERT_TRUE(RegisterObjectComponents());
        CItemFactory::InstallAccessor();
        LoadKinds();
    }
    // The holder is released first, so its components are gone before the managers and factories
    // that made them are destroyed. The fixture's own teardown runs last.
    void TearDown() override
    {
        m_holder.reset();
        CGlobalComponentManager::DestroyInstance();
        CComponentFactory::DestroyInstance();
        CRenderManager::DestroyInstance();
        ItemFixture::TearDown();
    }
    // Creates a named component by its full type name. The dynamic_cast yields null both when
    // creation fails and when the class is not T, so one ASSERT_NE at the call site catches
    // either.
    template <class T>
    static boost::intrusive_ptr<T> Create(const ComponentTypeId& type, const char* name, const ParamMap& params = {})
    {
        const CComponentPtr made =
            CComponentFactory::Instance()->CreateNamedWithParams(type.GetFull(), Name(name), params);
        return boost::intrusive_ptr<T>(dynamic_cast<T*>(made.get()));
    }

    // Kept as a member so TearDown can release the tree before the singletons.
    CComponentPtr m_holder;
};

TEST_F(ItemEntityTest, AnItemEntityTestsTheHitBodyOfARealVariant)
{
    // The item component and the entity component both attach to this holder.
    m_holder = Create<CComponent>(ComponentTypes::Object(), "holder");
    ASSERT_NE(m_holder, nullptr);
    ParamMap itemParams;
    // The item component is told the prototype, "lens", and which of its variants, "scene", to
    // show.
    itemParams[Name("item")].SetName(Name("lens"));
    itemParams[Name("variant")].SetName(Name("scene"));
    auto item = Create<CItemComponent>(ComponentTypes::Item(), "item", itemParams);
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->Attach(m_holder));
    ASSERT_NE(item->GetItem(), nullptr) << "made by the game's item factory";
    EXPECT_NE(dynamic_cast<CItem*>(item->GetItem()), nullptr);

    ParamMap placed;
    // Places the entity at (200, 100); the lens's circle is centred there.
    placed[Name("transform")].SetTransform(EX::Transform(200, 100));
    auto entity = Create<CItemEntityComponent>(ComponentTypes::EntityItem(), "entity", placed);
    ASSERT_NE(entity, nullptr);
    ASSERT_TRUE(entity->Attach(m_holder));
    ASSERT_NE(entity->GetHitBody(), nullptr);
    // The entity keeps its own hit body rather than the variant's pointer.
    EXPECT_NE(entity->GetHitBody(), item->GetVariant()->GetHitBody()) << "its own copy";
    EXPECT_TRUE(entity->GetHitBody()->TestPoint(205, 105)) << "the lens's circle, moved with the entity";
    EXPECT_FALSE(entity->GetHitBody()->TestPoint(215, 100));
    EXPECT_EQ(item->GetVariant()->GetViewSpriteName(), ResourceName("lens-scene"));

    // The inventory variant has no shape: nothing hits it.
    item->SelectVariant(Name("inventory"));
    // The body remains, but it is empty.
    ASSERT_NE(entity->GetHitBody(), nullptr);
    EXPECT_FALSE(entity->GetHitBody()->TestPoint(200, 100));
    // An unknown variant leaves the item without one, and the entity without a body.
    item->SelectVariant(Name("huge"));
    // With no variant selected, the entity has no hit body at all.
    EXPECT_EQ(entity->GetHitBody(), nullptr);
}

} // namespace
