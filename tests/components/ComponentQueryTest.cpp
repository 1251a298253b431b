/*
 * Tests the component query functions against one fixed tree of seven probes built before each
 * test. The fixture attaches every probe to its parent by label and keeps the label-to-node map.
 * Label and Labels turn query results back into labels, so each expectation is a short string. The
 * tests cover three things: the first hit of QueryComponentGeneric for each domain, match and
 * criterion; the table's default row agreeing with its parent row, with indices outside the table
 * yielding null; and QueryAllComponents appending matches in search order, with the same result as
 * the table's collectAll.
 */
#include "components/ComponentQuery.h"
#include "ComponentTestSupport.h"

#include <gtest/gtest.h>

#include <map>

using namespace ComponentTest;

namespace
{

// root (object "root")
// ├── a   (activeobject "active")
// │   └── a1  (activeobject.callback "callback")
// ├── b   (activeobject.callback "cb2")
// ├── c   (graphics.sprite.item, unnamed: path "root")
// └── d   (behavior.clickable "click")
//     └── d1  (behavior.clickable "inner")
class ComponentQueries : public ::testing::Test
{
  protected:
    // Parents are added before their children because Add looks the parent up with at(), which
    // throws for a label not yet stored.
    void SetUp() override
    {
        Add("root", nullptr, ComponentTypes::Object(), "root");
        Add("a", "root", ComponentTypes::ActiveObject(), "active");
        Add("a1", "a", ComponentTypes::ActiveObjectCallback(), "callback");
        Add("b", "root", ComponentTypes::ActiveObjectCallback(), "cb2");
        // With a null name MakeProbe sets no leaf path, so the cases expect this node's path to
        // read "root".
        Add("c", "root", ComponentTypes::GraphicsSpriteItem(), nullptr);
        Add("d", "root", ComponentTypes::BehaviorClickable(), "click");
        Add("d1", "d", ComponentTypes::BehaviorClickable(), "inner");
    }
    CComponent* Node(const std::string& label)
    {
        // An empty label stands for a null origin, which the last cases use to check that nothing
        // is found.
        return label.empty() ? nullptr : m_nodes.at(label).get();
    }
    std::string Label(const CComponentPtr& component) const
    {
        for (const auto& node : m_nodes)
            if (node.second == component)
                return node.first;
        // A result missing from the map reads "?", and null reads "", so an expected "" means the
        // query found nothing.
        return component ? "?" : "";
    }
    std::string Labels(const std::vector<CComponentPtr>& components) const
    {
        std::string text;
        for (const CComponentPtr& component : components)
            text += (text.empty() ? "" : " ") + Label(component);
        return text;
    }

  private:
    void Add(const char* label, const char* parent, const ComponentTypeId& type, const char* name)
    {
        auto probe = MakeProbe(type, name, label);
        if (parent)
        {
            // On a failed attach, ASSERT_TRUE returns from Add only, so the probe is never stored
            // and later lookups of its label throw.
            ASSERT_TRUE(probe->Attach(m_nodes.at(parent)));
        }
        m_nodes[label] = probe;
    }

    // The map holds a counted pointer to every probe, which keeps the whole tree alive for the
    // test; std::map also keeps the labels sorted, so Label scans them in that order.
    std::map<std::string, CComponentPtr> m_nodes;
};

} // namespace

TEST_F(ComponentQueries, FindFirstAcrossDomainsMatchesAndCriteria)
{
    using D = QueryDomain;
    using M = QueryMatch;
    using C = QueryCriterion;
    struct Case
    {
        const char* origin;
        D domain;
        M match;
        C criterion;
        const char* key;
        const char* expected;
    };
    // Each row starts a search at origin and expects the label of the first hit, or "" when there
    // is none.
    const Case cases[] = {
        {"a1", D::Parent, M::Type, C::BaseOrComplete, "activeobject", "a"},    // the parent before any sibling
        {"root", D::Parent, M::Type, C::Complete, "object", "root"},           // no parent: starts at itself
        {"b", D::Parent, M::Type, C::Complete, "activeobject.callback", "a1"}, // first sibling's grandchild wins
        {"d1", D::Parent, M::Path, C::LeafOrComplete, "inner", "d1"},          // can find itself
        {"a", D::Parent, M::Type, C::Leaf, "item", "c"},                       //
        {"a", D::Parent, M::Path, C::BaseOrLeaf, "root.click", "d1"},          // a base path
        {"a", D::Self, M::Type, C::Leaf, "callback", "a1"},                    //
        {"b", D::Self, M::Type, C::BaseOrComplete, "activeobject", "b"},       // by its base type
        {"root", D::Self, M::Type, C::LeafOrComplete, "CALLBACK", "a1"},       // letter case does not matter
        {"root", D::Self, M::Path, C::Complete, "root.click.inner", "d1"},     //
        {"root", D::Self, M::Path, C::Base, "root.active", "a1"},              //
        {"root", D::Self, M::Type, C::Base, "graphics.sprite", "c"},           // "graphics.sprite.item"
        {"root", D::Self, M::Type, C::BaseOrLeaf, "behavior", "d"},            //
        {"d", D::Self, M::Type, C::Complete, "object", ""},                    // the parent is outside
        {"root", D::Children, M::Type, C::Complete, "object", ""},             // never the origin
        {"root", D::Children, M::Path, C::Complete, "root", "c"},              // an unnamed child's path
        {"d", D::Children, M::Type, C::Complete, "behavior.clickable", "d1"},  //
        {"root", D::Children, M::Path, C::Leaf, "active", "a"},                //
        {"a1", D::Children, M::Type, C::BaseOrComplete, "activeobject", ""},   // no children
        {"root", D::Children, M::Type, C::BaseOrLeaf, "clickable", "d"},       //
        {"root", D::Children, M::Path, C::BaseOrComplete, "root.cb2", "b"},    //
        {"root", D::Children, M::Type, C::LeafOrComplete, "item", "c"},        //
        {"root", D::Self, M::Type, C::Complete, "", ""},                       // an empty key finds nothing
        {"", D::Self, M::Type, C::Complete, "object", ""},                     // nor does a null origin
    };
    for (const Case& c : cases)
    {
        // Several rows share an origin, so the key is added to the trace to tell failures apart.
        SCOPED_TRACE(std::string(c.origin) + " " + c.key);
        EXPECT_EQ(Label(QueryComponentGeneric(Node(c.origin), c.domain, c.match, c.criterion, Name(c.key))),
                  c.expected);
    }
}

TEST_F(ComponentQueries, DefaultRowSearchesAsTheParentRow)
{
    const ComponentQueryTable& table = GetQueryFunctionTable();
    const char* keys[] = {"activeobject", "callback", "root", "root.click", "clickable", "item", "object"};
    // Every origin, match, criterion and key is run through both the default row and the parent
    // row, and the two results must be the same pointer.
    for (const char* origin : {"root", "a", "a1", "c", "d1"})
        for (int m = 0; m < ComponentQueryTable::kMatchCount; ++m)
            for (int c = 0; c < ComponentQueryTable::kCriterionCount; ++c)
                for (const char* key : keys)
                {
                    // The match and criterion indices are joined with no separator, so match 1
                    // with criterion 2 traces as "12".
                    SCOPED_TRACE(std::string(origin) + " " + key + " " + std::to_string(m) + std::to_string(c));
                    const auto match = static_cast<QueryMatch>(m);
                    const auto criterion = static_cast<QueryCriterion>(c);
                    CComponentPtr byDefault, byParent;
                    table.GetDefault(match, criterion)->find(byDefault, Node(origin), Name(key));
                    table.Get(QueryDomain::Parent, match, criterion)->find(byParent, Node(origin), Name(key));
                    EXPECT_EQ(byDefault, byParent);
                }
    // A domain, criterion or match outside the table's range gives null, both from the table and
    // from the generic query.
    EXPECT_EQ(table.Get(static_cast<QueryDomain>(3), QueryMatch::Type, QueryCriterion::Base), nullptr);
    EXPECT_EQ(table.Get(QueryDomain::Self, QueryMatch::Type, static_cast<QueryCriterion>(6)), nullptr);
    EXPECT_EQ(QueryComponentGeneric(Node("root"), QueryDomain::Self, static_cast<QueryMatch>(2), QueryCriterion::Base,
                                    Name("object")),
              nullptr);
}

TEST_F(ComponentQueries, CollectAllKeepsSearchOrderAndDescendsIntoMatches)
{
    struct Case
    {
        const char* origin;
        QueryDomain domain;
        QueryMatch match;
        QueryCriterion criterion;
        const char* key;
        const char* expected;
    };
    // Matches are collected in search order and the search continues below a match: Base
    // "activeobject" from root yields a, then a1 inside a, then b.
    const Case cases[] = {
        {"root", QueryDomain::Self, QueryMatch::Type, QueryCriterion::Base, "behavior", "d d1"},
        {"a1", QueryDomain::Parent, QueryMatch::Type, QueryCriterion::BaseOrComplete, "activeobject", "a a1"},
        {"root", QueryDomain::Self, QueryMatch::Type, QueryCriterion::Base, "activeobject", "a a1 b"},
        {"root", QueryDomain::Self, QueryMatch::Path, QueryCriterion::Complete, "root", "root c"},
        {"root", QueryDomain::Children, QueryMatch::Path, QueryCriterion::Complete, "root", "c"},
        {"root", QueryDomain::Self, QueryMatch::Path, QueryCriterion::Complete, "", ""},
        {"", QueryDomain::Self, QueryMatch::Path, QueryCriterion::Complete, "root", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.origin) + " " + c.key);
        // The vector starts with root so the test can prove that QueryAllComponents keeps existing
        // entries and only appends.
        std::vector<CComponentPtr> found = {CComponentPtr(Node("root"))};
        QueryAllComponents(Node(c.origin), c.domain, c.match, c.criterion, Name(c.key), found);
        ASSERT_EQ(Label(found.front()), "root"); // what was there stays; matches are appended
        found.erase(found.begin());
        EXPECT_EQ(Labels(found), c.expected);

        // The direct collectAll check runs only for real origins; a null origin is checked through
        // QueryAllComponents alone.
        if (!*c.origin)
            continue;
        std::vector<CComponentPtr> direct;
        // collectAll fills an empty vector, so its list must equal the part appended above.
        GetQueryFunctionTable().Get(c.domain, c.match, c.criterion)->collectAll(Node(c.origin), Name(c.key), direct);
        EXPECT_EQ(Labels(direct), c.expected);
    }
}
