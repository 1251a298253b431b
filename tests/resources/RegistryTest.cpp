/*
 * Tests the resource registry using the handlers that TestHandler registers for each test and
 * shuts down afterwards. It covers per-type names and publication, renaming and aliases, library
 * scopes and the lock that membership gives, and release and Shutdown cascading through nested
 * libraries. It also checks that the typed getters return only instances that are ready and
 * published. The helpers create an entity, optionally inside a library, and name it. Library uses
 * type 2, which the tests treat as a library. Deployed also sets the header's immediate flag
 * before acquiring.
 */
#include "TestHandler.h"

#include "resources/Index.h"
#include "resources/ResourceAccess.h"

#include <gtest/gtest.h>

using namespace Resources;
using TestResources::TestInstance;

namespace
{

class RegistryTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        TestResources::RegisterTestHandlers();
    }
    void TearDown() override
    {
        TestResources::ShutdownTestHandlers();
    }

    static EntityPtr Named(int type, const char* name, ResourceId library = kNoResource)
    {
        EntityPtr entity = library == kNoResource ? CreateEntity(type) : CreateInLibrary(type, library);
        SetName(entity, ResourceName(name));
        return entity;
    }
    static EntityPtr Library(const char* name)
    {
        return Named(2, name);
    }
    static EntityPtr Deployed(int type, const char* name, ResourceId library = kNoResource)
    {
        EntityPtr entity = Named(type, name, library);
        // Set before Acquire. The "pending" entity at the end, acquired without it, stays not
        // ready until its recorded request is completed by hand.
        entity->HeaderPart()->immediate = true;
        EXPECT_TRUE(Acquire(entity->Id()));
        return entity;
    }
};

TEST_F(RegistryTest, FirstPublishedHolderKeepsAName)
{
    EntityPtr first = Named(8, "ui-background");
    EntityPtr second = Named(8, "ui-background");
    EXPECT_FALSE(FindByName(8, ResourceName("ui-background"))) << "not published yet";
    EXPECT_EQ(first, Find(first->Id())) << "found by id all the same";

    ASSERT_TRUE(PublishEntity(first));
    // Both publish calls succeed, but the name stays with the first holder.
    ASSERT_TRUE(PublishEntity(second));
    EXPECT_EQ(first, FindByName(8, ResourceName("UI-Background")));
    ASSERT_TRUE(UnpublishEntity(first));
    EXPECT_FALSE(FindByName(8, ResourceName("ui-background"))) << "the second never got the name";
    EXPECT_TRUE(PublishEntity(second)) << "already published: nothing happens";
    EXPECT_FALSE(FindByName(8, ResourceName("ui-background")));
    // Once unpublished and published again, the second takes the name, which is now free.
    UnpublishEntity(second);
    PublishEntity(second);
    EXPECT_EQ(second, FindByName(8, ResourceName("ui-background")));

    EXPECT_FALSE(PublishEntity(nullptr));
    EXPECT_TRUE(Unpublish(first->Id())) << "not published";
    // A name is looked up only within its own type, and an empty name finds nothing.
    EXPECT_FALSE(FindByName(16, ResourceName("ui-background")));
    EXPECT_FALSE(FindByName(8, ResourceName()));
}

TEST_F(RegistryTest, TypesKeepSeparateNames)
{
    EntityPtr sprite = Named(8, "logo");
    EntityPtr texture = Named(3, "logo");
    Publish(sprite->Id());
    Publish(texture->Id());
    EXPECT_EQ(sprite, FindByName(8, ResourceName("logo")));
    EXPECT_EQ(texture, FindByName(3, ResourceName("logo")));
    EXPECT_EQ(texture->Id(), GetResourceHandle(3, ResourceName("logo")));
    // Type 0 has no "logo", so the handle is kNoResource.
    EXPECT_EQ(kNoResource, GetResourceHandle(0, ResourceName("logo")));
}

TEST_F(RegistryTest, RenamingAndAliasesFollowPublication)
{
    EntityPtr entity = Named(8, "old");
    PublishEntity(entity);
    EXPECT_TRUE(SetName(entity, ResourceName("old")));
    EXPECT_EQ(entity, FindByName(8, ResourceName("old")));

    // Adding the current name as an alias is refused.
    EXPECT_FALSE(AddAlias(entity, ResourceName("old")));
    EXPECT_TRUE(AddAlias(entity, ResourceName("alias")));
    EXPECT_EQ(entity, FindByName(8, ResourceName("alias")));

    SetName(entity, ResourceName("new"));
    EXPECT_FALSE(FindByName(8, ResourceName("old")));
    EXPECT_EQ(entity, FindByName(8, ResourceName("new")));
    EXPECT_EQ(ResourceName("new"), entity->HeaderPart()->name);

    // Clearing the name removes only the name's entry. The alias still finds the entity.
    SetName(entity, ResourceName());
    EXPECT_FALSE(FindByName(8, ResourceName("new")));
    EXPECT_EQ(ResourceName(), GetName(entity));
    EXPECT_EQ(entity, FindByName(8, ResourceName("alias")));

    Destroy(entity);
    EXPECT_FALSE(FindByName(8, ResourceName("alias"))) << "destroying unpublishes";
    EXPECT_FALSE(SetName(nullptr, ResourceName("x")));
}

TEST_F(RegistryTest, LibraryMembersAreFoundInTheirScopeFirst)
{
    EntityPtr a = Library("a");
    EntityPtr b = Library("b");
    EntityPtr inA = Named(8, "logo", a->Id());
    EntityPtr sibling = Named(8, "sibling", a->Id());
    EntityPtr inB = Named(8, "logo", b->Id());
    EntityPtr loose = CreateEntity(0);
    ASSERT_EQ(a->Id(), inA->Library());
    EXPECT_TRUE(inA->Has(EntityFlags::Locked)) << "membership locks";
    // Delete is refused while the membership lock holds.
    EXPECT_FALSE(Delete(inA->Id()));
    PublishEntity(b);
    EXPECT_TRUE(inB->Has(EntityFlags::Published));

    // From a member or from the library itself, the library's own names come first, so inA wins.
    // From a loose entity, only published names count, and only b is published.
    EXPECT_EQ(inA, FindByNameOrIndex(8, ResourceName("logo"), sibling->Id()));
    EXPECT_EQ(inA, FindByNameOrIndex(8, ResourceName("logo"), a->Id()));
    EXPECT_EQ(inB, FindByNameOrIndex(8, ResourceName("logo"), loose->Id()));
    EXPECT_EQ(sibling->Id(), AcquireResourceId(8, ResourceName("sibling"), inA->Id()));
    // Sibling's library is not published, so it is unreachable from outside.
    EXPECT_EQ(kNoResource, AcquireResourceId(8, ResourceName("sibling"), loose->Id()));
    EXPECT_EQ(a->Id(), LibraryIdOf(sibling->Id()));
    EXPECT_EQ(kNoResource, LibraryIdOf(loose->Id()));

    // A name given after joining reaches the library's registry, and the global one once published.
    SetName(inB, ResourceName("renamed"));
    EXPECT_EQ(inB, FindByName(8, ResourceName("renamed")));
    EXPECT_EQ(inB->Id(), AcquireResourceId(8, ResourceName("renamed"), b->Id()));
    EXPECT_EQ(kNoResource, AcquireResourceId(8, ResourceName("logo"), b->Id())) << "the old name leaves both";

    UnpublishEntity(b);
    EXPECT_FALSE(FindByName(8, ResourceName("renamed")));
    EXPECT_FALSE(inB->Has(EntityFlags::Published));

    // Destroyed members are never returned, though their library still lists them.
    Destroy(inA);
    EXPECT_FALSE(FindByNameOrIndex(8, ResourceName("logo"), sibling->Id()));
}

TEST_F(RegistryTest, JoiningALibraryNeedsALibrary)
{
    EntityPtr texture = CreateEntity(3);
    EntityPtr sprite = CreateEntity(8);
    // Joining an entity that is not a library, or joining oneself, is ignored.
    sprite->SetLibrary(texture->Id());
    EXPECT_EQ(kNoResource, sprite->Library());
    EntityPtr library = Library("lib");
    library->SetLibrary(library->Id());
    EXPECT_EQ(kNoResource, library->Library());

    sprite->SetLibrary(library->Id());
    EXPECT_EQ(library->Id(), sprite->Library());
    sprite->SetLibrary(kNoResource);
    EXPECT_FALSE(sprite->Has(EntityFlags::Locked)) << "leaving undoes the membership lock";
    EXPECT_TRUE(Delete(sprite->Id()));
}

TEST_F(RegistryTest, HeldMemberLeavesItsLibraryWithItsLastReference)
{
    EntityPtr library = Library("lib");
    auto* scope = LibraryInstanceOfEntity(library);
    ASSERT_TRUE(scope);
    EntityPtr member = Named(8, "member", library->Id());
    // Destroy does not remove the member while this pointer still holds it. Dropping the last
    // reference does.
    Destroy(member);
    EXPECT_EQ(1u, scope->Members().size()) << "still held";
    member.reset();
    EXPECT_TRUE(scope->Members().empty());
    EXPECT_EQ(kNoResource, scope->FindMember(8, ResourceName("member")));

    // A new entity reusing the index joins cleanly even while the old object lives on.
    EntityPtr old = Named(8, "old", library->Id());
    Destroy(old);
    EntityPtr reused = Named(8, "reused", library->Id());
    // The destroyed entity's index is reused while the old object is still alive, and the lookup
    // must give the new member.
    EXPECT_EQ(old->Id(), reused->Id());
    old.reset();
    EXPECT_EQ(reused->Id(), scope->FindMember(8, ResourceName("reused")));
    EXPECT_EQ(library->Id(), reused->Library());
}

TEST_F(RegistryTest, ReleasingALibraryDeletesItsMembers)
{
    EntityPtr library = Library("lib");
    EntityPtr member = Named(8, "member", library->Id());
    EntityPtr kept = Named(8, "kept", library->Id());
    // The extra lock keeps this member from being deleted when the library is released.
    Lock(kept->Id());
    PublishEntity(library);
    GetHandler(library->Id())->Release(library);
    EXPECT_TRUE(member->Has(EntityFlags::Deleted));
    EXPECT_FALSE(kept->Has(EntityFlags::Deleted)) << "locked by someone else too";
    EXPECT_FALSE(FindByName(8, ResourceName("kept"))) << "unpublished with its library";
}

TEST_F(RegistryTest, NestedLibrariesPublishAndShutDownWithTheirParent)
{
    EntityPtr outer = Library("outer");
    EntityPtr inner = Named(2, "inner", outer->Id());
    EntityPtr deep = Named(8, "deep", inner->Id());
    EntityPtr shallow = Named(8, "shallow", outer->Id());
    ASSERT_EQ(inner->Id(), deep->Library());

    PublishEntity(outer);
    EXPECT_EQ(deep, FindByName(8, ResourceName("deep")));
    EXPECT_EQ(shallow, FindByName(8, ResourceName("shallow")));
    EXPECT_EQ(inner, FindByName(2, ResourceName("inner")));
    EXPECT_TRUE(inner->Has(EntityFlags::Published));

    UnpublishEntity(outer);
    EXPECT_FALSE(FindByName(8, ResourceName("deep")));
    EXPECT_FALSE(inner->Has(EntityFlags::Published));
    EXPECT_FALSE(deep->Has(EntityFlags::Published));

    PublishEntity(outer);
    // Shutdown leaves Deleted as the only flag on all four entities, published or not.
    Shutdown();
    for (const EntityPtr& entity : {outer, inner, deep, shallow})
        EXPECT_EQ(EntityFlags::Deleted, entity->Flags());
    EXPECT_FALSE(FindByName(8, ResourceName("deep")));
}

TEST_F(RegistryTest, TypedGettersHandOutOnlyReadyPublishedObjects)
{
    EntityPtr library = Library("lib");
    EntityPtr sprite = Deployed(8, "splash-3", library->Id());
    const ResourceName name("splash-3");
    // A ready instance is handed out only once its library is published.
    EXPECT_FALSE(GetReadyInstance<TestInstance>(8, name)) << "library not published";
    PublishEntity(library);
    TestInstance* instance = GetReadyInstance<TestInstance>(8, name);
    ASSERT_TRUE(instance);
    // The test instance stores its entity's id.
    EXPECT_EQ(static_cast<int>(sprite->Id()), *instance->object);
    EXPECT_EQ(instance, GetReadyInstanceById<TestInstance>(sprite->Id()));
    EXPECT_FALSE(GetReadyInstance<TestInstance>(3, name)) << "another type";
    EXPECT_FALSE(GetReadyInstance<TestResources::TestLibraryInstance>(8, name)) << "another instance class";

    EXPECT_TRUE(GetHeaderOf<TestResources::TestHeader>(sprite, 8));
    EXPECT_FALSE(GetHeaderOf<TestResources::TestHeader>(sprite, 3)) << "another type";
    // The getter creates a header when none is present.
    sprite->SetHeader(nullptr);
    EXPECT_TRUE(GetHeaderOf<TestResources::TestHeader>(sprite, 8)) << "made when missing";

    hgeResourceManager facade;
    // FormatName formats printf-style. An empty result gives an empty ResourceName.
    EXPECT_EQ(name, facade.FormatName("splash-%u", 3u));
    EXPECT_EQ(ResourceName(), facade.FormatName("%s", ""));

    GetHandler(sprite->Id())->Release(sprite);
    EXPECT_FALSE(GetReadyInstance<TestInstance>(8, name));

    EntityPtr pending = Named(8, "pending");
    PublishEntity(pending);
    Acquire(pending->Id());
    EXPECT_FALSE(GetReadyInstance<TestInstance>(8, ResourceName("pending")));
    // Completing the first recorded request with success makes the pending entity ready.
    TestResources::TheSteps().requests.at(0)->Complete(true);
    EXPECT_TRUE(GetReadyInstance<TestInstance>(8, ResourceName("pending")));
}

} // namespace
