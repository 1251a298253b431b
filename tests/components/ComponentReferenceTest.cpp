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
