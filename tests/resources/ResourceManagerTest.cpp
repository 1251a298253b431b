/*
 * Tests the resource layer: NormalizeName writes into a shared buffer that NameBuffer and
 * InternNormalizedName read back, the MakeName forms build on it, and entities are created, found,
 * locked and destroyed through handlers registered per type. Ids pack a type and a per-type index.
 * The fixture registers the test handlers before each TEST_F and shuts them down after it, while
 * the plain ResourceNames tests run without handlers.
 */
#include "TestHandler.h"

#include "resources/Index.h"

#include <gtest/gtest.h>

#include <string>

using namespace Resources;
using TestResources::TestHandler;

namespace
{

class ResourceManagerTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        TestResources::RegisterTestHandlers();
    }
    void TearDown() override
    {
        // TearDown runs even after a failed assertion, so a handler that a test registers or
        // replaces, such as the type-14 handler or the sprite replacement, does not carry into the
        // next test.
        TestResources::ShutdownTestHandlers();
    }
};

TEST(ResourceNames, NormaliseIntoTheSharedBuffer)
{
    // Backslashes become slashes, runs of separators or of dots shrink to one, and spaces vanish.
    // Collapsing looks at neighbouring input characters, so "a . . b" keeps both dots and "a/ /b"
    // keeps both slashes once the spaces are gone. Leading and trailing slashes stay.
    const struct
    {
        const char* input;
        const char* expected;
    } cases[] = {
        {"Sprites\\Menu//Button.png", "Sprites/Menu/Button.png"},
        {" Hello World ", "HelloWorld"},
        {"a..b", "a.b"},
        {"a . . b", "a..b"},
        {"../a", "./a"},
        {"...", "."},
        {"a/\\b", "a/b"},
        {"a\\\\b", "a/b"},
        {"/x/", "/x/"},
        {"a/ /b", "a//b"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.input);
        // NormalizeName returns the normalised length, and the text itself is read from the shared
        // buffer, which the next call overwrites.
        EXPECT_EQ(static_cast<int>(std::string(c.expected).size()), NormalizeName(c.input));
        EXPECT_STREQ(c.expected, NameBuffer());
    }
    const std::string longName(300, 'q');
    // Over-long input is cut rather than refused: 300 characters give a length of 256, with the
    // first 256 in the buffer.
    EXPECT_EQ(256, NormalizeName(longName.c_str()));
    EXPECT_EQ(std::string(256, 'q'), NameBuffer());
}

TEST(ResourceNames, EveryFormFailsOnNothingAndIgnoresCase)
{
    // Each failing case starts from a non-empty name, so the Empty check proves that the failed
    // call cleared its output.
    ResourceName name("stale");
    EXPECT_FALSE(MakeName("   ", name));
    EXPECT_TRUE(name.Empty());
    name = ResourceName("stale");
    EXPECT_FALSE(MakeName(nullptr, name));
    EXPECT_TRUE(name.Empty());
    name = ResourceName("stale");
    EXPECT_FALSE(MakeNameFromString(" ?! ", name));
    EXPECT_TRUE(name.Empty());
    name = ResourceName("stale");
    EXPECT_FALSE(MakeNameFromWide(L"  ", name));
    EXPECT_TRUE(name.Empty());
    name = ResourceName("stale");
    EXPECT_FALSE(MakeNameFromEdict(ResourceName(), name));
    EXPECT_TRUE(name.Empty());

    ResourceName lower, upper, wide, edict;
    ASSERT_TRUE(MakeName("Menu/Button", lower));
    // The literal holds two backslashes, which collapse to one separator, and letter case is
    // ignored, so all four forms equal "Menu/Button".
    ASSERT_TRUE(MakeNameFromString("MENU\\\\BUTTON", upper));
    ASSERT_TRUE(MakeNameFromWide(L"menu//button", wide));
    ASSERT_TRUE(MakeNameFromEdict(upper, edict));
    EXPECT_EQ(lower, upper);
    EXPECT_EQ(lower, wide);
    EXPECT_EQ(lower, edict);
    NormalizeName("  ");
    // InternNormalizedName reads whatever the last NormalizeName left in the buffer: a blank
    // buffer interns to the empty name, and "x/y" to a name equal to "X/Y".
    EXPECT_EQ(ResourceName(), InternNormalizedName(-1));
    NormalizeName("x/y");
    EXPECT_EQ(ResourceName("X/Y"), InternNormalizedName(-1));
}

TEST_F(ResourceManagerTest, HandlerTableLookupsAndReplacement)
{
    EXPECT_FALSE(GetHandlerOfType(14));
    EXPECT_FALSE(GetHandlerOfType(16));
    EXPECT_FALSE(GetHandler(kNoResource));
    EXPECT_FALSE(FindHandlerByName(Name()));
    EXPECT_FALSE(FindHandlerByName(Name("nonesuch")));
    // Name lookup ignores case, so "SPRITE" and "sprite" both reach type 8.
    ASSERT_TRUE(FindHandlerByName(Name("SPRITE")));
    EXPECT_EQ(8, FindHandlerByName(Name("sprite"))->TypeId());

    HandlerPtr replacement(new TestHandler<8>("sprite"));
    // A second handler for type 8 replaces the first in every lookup, and registering null changes
    // nothing. GetHandler goes by the id's type alone, so index 77 needs no entity.
    RegisterHandler(replacement);
    RegisterHandler(nullptr);
    EXPECT_EQ(replacement, GetHandlerOfType(8));
    EXPECT_EQ(replacement, FindHandlerByName(Name("sprite")));
    EXPECT_EQ(replacement, GetHandler(MakeId(8, 77)));
}

TEST_F(ResourceManagerTest, IdsCarryTheTypeAndReuseTheOldestFreedIndex)
{
    std::vector<EntityPtr> entities;
    for (int i = 0; i < 7; ++i)
        entities.push_back(CreateEntity(8));
    for (uint32_t i = 0; i < 7; ++i)
        EXPECT_EQ(MakeId(8, i), entities[i]->Id());
    EXPECT_EQ(0u, CreateEntity(3)->Id() & kMaxIndex) << "each type counts on its own";

    // Freeing 5 and then 3 makes the next creations take 5, then 3, and only after that the fresh
    // index 7, so freed indices are reused oldest first.
    ASSERT_TRUE(Destroy(entities[5]));
    ASSERT_TRUE(Destroy(entities[3]));
    EXPECT_EQ(MakeId(8, 5), CreateEntity(8)->Id());
    EXPECT_EQ(MakeId(8, 3), CreateEntity(8)->Id());
    EXPECT_EQ(MakeId(8, 7), CreateEntity(8)->Id());

    EXPECT_FALSE(CreateEntity(14)) << "type 14 has no handler";
    EXPECT_FALSE(CreateEntity(16));
    EXPECT_FALSE(CreateOfType(-1));
    EXPECT_FALSE(CreateInLibrary(16, kNoResource));
    RegisterHandler(new TestHandler<14>("fourteen"));
    EXPECT_EQ(MakeId(14, 0), CreateEntity(14)->Id()) << "the failed creation gave its index back";
}

TEST_F(ResourceManagerTest, DestroyedEntityIsGoneWhileStillHeld)
{
    EntityPtr entity = CreateEntity(0);
    const ResourceId id = entity->Id();
    ASSERT_EQ(entity, Find(id));
    EXPECT_TRUE(Destroy(entity));
    EXPECT_TRUE(Destroy(entity)) << "destroying twice is harmless";
    // The entity object outlives its destruction through this pointer, but it is unregistered,
    // marked Deleted and stripped of its parts, so every lookup and status check fails.
    EXPECT_FALSE(Find(id));
    EXPECT_FALSE(FindEntityById(id));
    EXPECT_FALSE(LiveRef(entity));
    EXPECT_EQ(Status::Invalid, GetStatus(entity));
    EXPECT_TRUE(entity->Has(EntityFlags::Deleted));
    EXPECT_FALSE(entity->Has(EntityFlags::Registered));
    EXPECT_FALSE(entity->IndexPart()) << "the parts are reset and detached";
    EXPECT_FALSE(Destroy(nullptr));
    EXPECT_FALSE(Find(kNoResource));
    EXPECT_FALSE(Find(MakeId(15, 0)));
}

TEST_F(ResourceManagerTest, LockedEntityRefusesDelete)
{
    const ResourceId id = CreateEntity(0)->Id();
    // Locks are counted: Unlock returns true only once no lock remains, so two Locks need two
    // Unlocks, and Delete is refused until the count is back at zero.
    EXPECT_TRUE(Unlock(id)) << "not locked";
    ASSERT_TRUE(Lock(id));
    ASSERT_TRUE(Lock(id));
    EXPECT_FALSE(Delete(id));
    EXPECT_FALSE(Unlock(id)) << "one lock left";
    EXPECT_FALSE(Delete(id));
    EXPECT_TRUE(Unlock(id));
    EXPECT_FALSE(Find(id)->Has(EntityFlags::Locked));
    EXPECT_TRUE(Delete(id));
    EXPECT_FALSE(Delete(id));
    EXPECT_FALSE(Lock(id));
    EXPECT_FALSE(Unlock(id));
}

TEST_F(ResourceManagerTest, PartsRecordTheirOwner)
{
    EntityPtr entity = CreateEntity(3);
    HeaderPtr header = entity->HeaderPart();
    ASSERT_TRUE(header);
    EXPECT_EQ(entity->Id(), header->Owner());
    EXPECT_EQ(entity->Id(), entity->IndexPart()->Owner());
    EXPECT_EQ(entity->Id(), entity->ContextPart()->Owner());
    EXPECT_EQ(entity->Id(), entity->InstancePart()->Owner());

    entity->SetHeader(header);
    EXPECT_EQ(entity->Id(), header->Owner());
    HeaderPtr other(new TestResources::TestHeader(3));
    // Replacing a header moves ownership, and the old header's owner resets to kNoResource.
    // Setting the same header again changes nothing.
    entity->SetHeader(other);
    EXPECT_EQ(kNoResource, header->Owner());
    EXPECT_EQ(entity->Id(), other->Owner());

    entity->SetHeader(nullptr);
    // With no header set, GetHeader builds a new one, whose keepSource depends on the type: false
    // for 3, true for 8.
    const HeaderPtr& created = GetHeader(entity);
    ASSERT_TRUE(created);
    EXPECT_NE(other, created);
    EXPECT_FALSE(created->keepSource) << "a texture does not keep its source";
    EXPECT_TRUE(GetHeader(CreateEntity(8))->keepSource);
    EXPECT_FALSE(GetHeader(nullptr));
    EXPECT_FALSE(GetInstance(nullptr));
    EXPECT_EQ(ResourceName(), GetName(nullptr));
}

TEST_F(ResourceManagerTest, ShutdownDeletesEverythingAndRestartsIds)
{
    EntityPtr held = CreateEntity(8);
    SetName(held, ResourceName("held"));
    PublishEntity(held);
    Lock(held->Id());
    CreateEntity(0);
    Shutdown();
    // Shutdown deletes even a named, published and locked entity, leaving exactly the Deleted
    // flag, and each type's index count starts again at 0.
    EXPECT_EQ(EntityFlags::Deleted, held->Flags());
    EXPECT_FALSE(FindByName(8, ResourceName("held")));
    EXPECT_EQ(MakeId(8, 0), CreateEntity(8)->Id());
}

} // namespace
