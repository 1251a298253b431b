#include "ComponentTestSupport.h"
#include "components/QueryComponentReference.h"

#include <gtest/gtest.h>

using namespace ComponentTest;

namespace
{

class IMarker
{
  public:
    virtual ~IMarker() = default;
};

class MarkedProbe : public Probe, public IMarker
{
  public:
    using Probe::Probe;
};

CComponentPtr Marked(const ComponentTypeId& type, const char* name)
{
    CComponentPtr probe(new MarkedProbe(type));
    probe->SetLeafPath(Name(name));
    return probe;
}

template <class Base> class Counting : public Base
{
  public:
    int changes = 0;

  protected:
    void OnTargetChanged() override
    {
        ++changes;
        Base::OnTargetChanged();
    }
};

// root (object) with, in order: body (entity.zone, marked), spare (entity.item, marked), plain (entity.zone,
// unmarked, named "plain"), holder (activeobject), the owner of the references.
class ComponentReferences : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        root = MakeProbe(ComponentTypes::Object(), "root");
        body = Marked(ComponentTypes::EntityZone(), "body");
        spare = Marked(ComponentTypes::EntityItem(), "spare");
        plain = MakeProbe(ComponentTypes::EntityZone(), "plain");
        holder = MakeProbe(ComponentTypes::ActiveObject(), "holder");
        for (const CComponentPtr& child : {body, spare, plain, holder})
            ASSERT_TRUE(child->Attach(root));
    }
    CComponentPtr root, body, spare, plain, holder;
};

} // namespace

TEST_F(ComponentReferences, NamedQueryThenFallbackThenClearing)
{
    Counting<QueryComponentInterfaceReference<IMarker>> reference;
    reference.SetQuery(holder.get(), Name("entity"), QueryCriterion::Base);
    EXPECT_EQ(reference.changes, 0); // the owner's first resolution ran the empty queries: nothing to clear
    EXPECT_TRUE(reference.IsStale());

    EXPECT_EQ(reference.Get(), dynamic_cast<IMarker*>(body.get())); // the fallback: the first "entity"
    EXPECT_EQ(reference.changes, 1);

    reference.SetPath(Name("root.spare")); // a complete path
    EXPECT_EQ(reference.Get(), dynamic_cast<IMarker*>(spare.get()));
    reference.SetPath(Name("nothing"));
    EXPECT_EQ(reference.Get(), dynamic_cast<IMarker*>(body.get()));
    EXPECT_EQ(reference.changes, 3);

    reference.Refresh(); // the same component again: no change
    EXPECT_EQ(reference.changes, 3);

    reference.SetPath(Name("plain")); // found, but not an IMarker: the target stays, the interface does not
    EXPECT_EQ(reference.Get(), nullptr);
    EXPECT_EQ(reference.GetTarget(), plain);

    for (const CComponentPtr& entity : {body, spare, plain})
        ASSERT_TRUE(entity->Detach());
    reference.Refresh(); // nothing found: cleared once
    reference.Refresh();
    EXPECT_EQ(reference.GetTarget(), nullptr);
    EXPECT_EQ(reference.changes, 5);
}

TEST_F(ComponentReferences, GetSearchesOnlyAfterAQueryChanged)
{
    Counting<QueryComponentInterfaceReference<IMarker>> reference;
    reference.SetQuery(holder.get(), Name("entity"), QueryCriterion::Base);
    ASSERT_EQ(reference.Get(), dynamic_cast<IMarker*>(body.get()));
    EXPECT_FALSE(reference.IsStale());

    // The tree changes, the queries do not: Get keeps its answer until the holder refreshes.
    ASSERT_TRUE(body->Detach());
    EXPECT_EQ(reference.Get(), dynamic_cast<IMarker*>(body.get()));
    EXPECT_EQ(reference.changes, 1);
    reference.Refresh();
    EXPECT_EQ(reference.Get(), dynamic_cast<IMarker*>(spare.get()));
    EXPECT_EQ(reference.changes, 2);

    // Setting the same key again changes nothing.
    reference.SetPath(Name());
    EXPECT_FALSE(reference.IsStale());
}

TEST_F(ComponentReferences, ANewOwnerResolvesWithThePreviousQueries)
{
    QueryComponentReference reference;
    reference.SetQuery(holder.get(), Name("entity"), QueryCriterion::Base);
    reference.Refresh();
    ASSERT_EQ(reference.GetTarget(), body);

    auto otherRoot = MakeProbe(ComponentTypes::Object(), "other");
    auto otherEntity = MakeProbe(ComponentTypes::EntityItem(), "thing");
    auto otherHolder = MakeProbe(ComponentTypes::ActiveObject(), "holder");
    ASSERT_TRUE(otherEntity->Attach(otherRoot));
    ASSERT_TRUE(otherHolder->Attach(otherRoot));

    reference.SetQuery(otherHolder.get(), Name("activeobject"), QueryCriterion::Complete);
    EXPECT_EQ(reference.GetOwner(), otherHolder.get());
    EXPECT_EQ(reference.GetTarget(), otherEntity); // resolved by the "entity" query from the new owner
    EXPECT_TRUE(reference.IsStale());
    reference.Refresh();
    EXPECT_EQ(reference.GetTarget(), otherHolder);
    reference.Clear();
}

TEST_F(ComponentReferences, AssignedReferencesCastAndClearOnce)
{
    Counting<ComponentInterfaceReference<IMarker>> reference;
    reference.Assign(body);
    EXPECT_EQ(reference.GetInterface(), dynamic_cast<IMarker*>(body.get()));
    reference.Assign(plain);
    EXPECT_EQ(reference.GetInterface(), nullptr);
    EXPECT_EQ(reference.GetTarget(), plain);
    reference.Clear();
    reference.Clear();
    EXPECT_EQ(reference.changes, 3);
    EXPECT_FALSE(reference.HasTarget());
}

namespace
{

// A probe that keeps references as the engine's components do: bound when it joins a parent, dropped when it
// leaves. `up` finds the first "object" from the parent on (the parent itself in these trees), `across` the
// first component whose leaf path is `acrossName`.
class Holder : public Probe
{
  public:
    Holder(const ComponentTypeId& type, const char* name, const char* acrossName) : Probe(type)
    {
        SetLeafPath(Name(name));
        up.SetQuery(this, ComponentTypes::Object().GetFull(), QueryCriterion::Base);
        across.SetOwner(this);
        across.SetNamedQuery(Name(acrossName), QueryDomain::Parent, QueryMatch::Path, QueryCriterion::Leaf);
    }
    void OnAttach() override
    {
        up.Follow(true);
        across.Follow(true);
    }
    void OnDetach() override
    {
        up.Follow(false);
        across.Follow(false);
    }
    QueryComponentReference up;
    QueryComponentReference across;
};

boost::intrusive_ptr<Holder> MakeHolder(const char* name, const char* acrossName)
{
    return boost::intrusive_ptr<Holder>(new Holder(ComponentTypes::ActiveObject(), name, acrossName));
}

} // namespace

// Members that hold references to their parent and to each other do not keep a dropped tree alive.
TEST(ComponentReferenceLifetime, ATreeWhoseMembersReferToTheirParentAndToEachOtherIsFreedWhenDropped)
{
    Destroyed() = 0;
    auto root = MakeProbe(ComponentTypes::Object(), "root");
    auto first = MakeHolder("first", "second");
    auto second = MakeHolder("second", "first");
    ASSERT_TRUE(first->Attach(root));
    ASSERT_TRUE(second->Attach(root));
    first->across.Refresh(); // the sibling came after it
    ASSERT_EQ(first->up.GetTarget(), root);
    ASSERT_EQ(first->across.GetTarget(), second);
    ASSERT_EQ(second->across.GetTarget(), first);

    first.reset();
    second.reset();
    root.reset();
    EXPECT_EQ(Destroyed(), 3);
}

// A reference to an ancestor does not keep it, but never outlives it either: when the ancestor goes while its
// holder stays (held elsewhere), the reference is emptied and its holder told. A reference held outside every
// tree keeps its target as before.
TEST(ComponentReferenceLifetime, AReferenceToAnAncestorThatGoesIsEmptied)
{
    Destroyed() = 0;
    auto root = MakeProbe(ComponentTypes::Object(), "root");
    auto middle = MakeProbe(ComponentTypes::Object(), "middle");
    auto leaf = MakeProbe(ComponentTypes::ActiveObject(), "leaf");
    ASSERT_TRUE(middle->Attach(root));
    ASSERT_TRUE(leaf->Attach(middle));
    Counting<ComponentInterfaceReference<IMarker>> toRoot;
    toRoot.SetOwner(leaf.get());
    toRoot.Assign(root);
    ComponentReference outside;
    outside.Assign(middle);

    root.reset();
    EXPECT_EQ(Destroyed(), 1);
    EXPECT_FALSE(toRoot.HasTarget());
    EXPECT_EQ(toRoot.changes, 2);
    EXPECT_TRUE(middle->IsOrphan());
    EXPECT_EQ(leaf->GetParent(), middle);

    middle.reset();
    EXPECT_EQ(Destroyed(), 1);
    outside.Clear();
    EXPECT_EQ(Destroyed(), 2);
    leaf.reset();
    EXPECT_EQ(Destroyed(), 3);
}

// Moving a subtree changes who is above whom, and with it whether a reference may count its target. A holder's
// sibling moved above the holder (s:Detach(); p:Attach(s) with the holder under p) would otherwise close a cycle
// s -> p -> holder -> s that nothing outside holds.
TEST(ComponentReferenceLifetime, ASiblingMovedAboveItsHolderNoLongerKeepsTheTree)
{
    Destroyed() = 0;
    auto p = MakeProbe(ComponentTypes::Object(), "p");
    auto s = MakeProbe(ComponentTypes::EntityZone(), "s");
    auto holder = MakeHolder("holder", "s");
    ASSERT_TRUE(s->Attach(p));
    ASSERT_TRUE(holder->Attach(p));
    ASSERT_EQ(holder->across.GetTarget(), s);

    ASSERT_TRUE(s->Detach());
    ASSERT_TRUE(p->Attach(s));
    ASSERT_EQ(holder->across.GetTarget(), s); // nothing refreshed it: the same target, now an ancestor
    ASSERT_EQ(holder->GetParent(), p);

    holder.reset();
    p.reset();
    EXPECT_EQ(Destroyed(), 0); // s holds p, p holds the holder
    s.reset();
    EXPECT_EQ(Destroyed(), 3);
}

// The other way round: a target that stops being an ancestor of the holder (the holder's branch leaves it) is
// counted again, so it stays while the reference is there; moved back below it, the target is held by nobody and
// goes, emptying the reference.
TEST(ComponentReferenceLifetime, AnAncestorLeftBehindIsCountedAgainUntilTheHolderReturnsBelowIt)
{
    Destroyed() = 0;
    auto root = MakeProbe(ComponentTypes::Object(), "root");
    auto middle = MakeProbe(ComponentTypes::Object(), "middle");
    auto leaf = MakeProbe(ComponentTypes::ActiveObject(), "leaf");
    ASSERT_TRUE(middle->Attach(root));
    ASSERT_TRUE(leaf->Attach(middle));
    Counting<ComponentReference> toRoot;
    toRoot.SetOwner(leaf.get());
    toRoot.Assign(root);

    ASSERT_TRUE(middle->Detach());
    root.reset();
    EXPECT_EQ(Destroyed(), 0);
    ASSERT_TRUE(toRoot.HasTarget());
    EXPECT_EQ(toRoot.GetTarget()->GetPath(), Name("root"));

    ASSERT_TRUE(middle->Attach(toRoot.GetTarget()));
    EXPECT_EQ(Destroyed(), 1);
    EXPECT_FALSE(toRoot.HasTarget());
    EXPECT_EQ(toRoot.changes, 2);
    EXPECT_TRUE(middle->IsOrphan());
    EXPECT_EQ(leaf->GetParent(), middle);
}
