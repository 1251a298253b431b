/*
 * Builds a table of search functions once, one entry per domain, match and criterion, by
 * instantiating templates at compile-time indices, and dispatches queries through it. Each entry
 * pairs a first-match finder with a collector. Both pick names by Match, compare them by
 * Criterion, and walk pre-order from the start chosen by Domain. The public functions check the
 * origin, the key and the enum values before looking up an entry.
 */
#include "components/ComponentQuery.h"

#include "components/CComponent.h"

#include <utility>

namespace
{

// The three names a match compares.
template <int Match> struct Names
{
    static Name Base(const CComponent& c)
    {
        return Match == 0 ? c.GetBaseType() : c.GetBasePath();
    }
    static Name Leaf(const CComponent& c)
    {
        return Match == 0 ? c.GetLeafType() : c.GetLeafPath();
    }
    static Name Complete(const CComponent& c)
    {
        return Match == 0 ? c.GetType() : c.GetPath();
    }
};

// Criterion is a template constant, so each instantiation keeps one case. The trailing false
// covers values outside the enumeration.
template <int Match, int Criterion> bool Matches(const CComponent& c, Name key)
{
    using N = Names<Match>;
    switch (static_cast<QueryCriterion>(Criterion))
    {
    case QueryCriterion::Base:
        return N::Base(c) == key;
    case QueryCriterion::Leaf:
        return N::Leaf(c) == key;
    case QueryCriterion::Complete:
        return N::Complete(c) == key;
    case QueryCriterion::BaseOrLeaf:
        return N::Base(c) == key || N::Leaf(c) == key;
    case QueryCriterion::BaseOrComplete:
        return N::Complete(c) == key || N::Base(c) == key;
    case QueryCriterion::LeafOrComplete:
        return N::Leaf(c) == key || N::Complete(c) == key;
    }
    return false;
}

// Pre-order walk of `node`'s subtree (the node first when `withNode`); `visit` answers whether to go on.
template <class Visit> bool Walk(CComponent* node, bool withNode, Visit& visit)
{
    // Returning false unwinds every recursion level and stops the whole walk; that is how
    // FindFirst ends at its first hit.
    if (withNode && !visit(node))
        return false;
    for (const CComponentPtr& child : node->GetChildren())
        if (!Walk(child.get(), true, visit))
            return false;
    return true;
}

/// Where a domain's search starts, and whether the start itself is a candidate.
std::pair<CComponent*, bool> StartOf(int domain, CComponent* origin)
{
    // Parent starts above the origin so that the parent and the origin's siblings are searched; a
    // root origin falls back to itself. Self and Children both start at the origin, and only Self
    // counts it as a candidate.
    if (domain == static_cast<int>(QueryDomain::Parent))
        return {origin->GetParent() ? origin->GetParent().get() : origin, true};
    return {origin, domain == static_cast<int>(QueryDomain::Self)};
}

template <int Domain, int Match, int Criterion> void FindFirst(CComponentPtr& out, CComponent* origin, Name key)
{
    // Cleared first, so a miss leaves null rather than an earlier result.
    out.reset();
    if (!origin || key.Empty())
        return;
    auto visit = [&](CComponent* node) {
        if (!Matches<Match, Criterion>(*node, key))
            return true;
        out = node;
        return false;
    };
    const auto start = StartOf(Domain, origin);
    Walk(start.first, start.second, visit);
}

template <int Domain, int Match, int Criterion>
void CollectAll(CComponent* origin, Name key, std::vector<CComponentPtr>& out)
{
    if (!origin || key.Empty())
        return;
    auto visit = [&](CComponent* node) {
        if (Matches<Match, Criterion>(*node, key))
            out.emplace_back(node);
        // The visitor never stops the walk, so matches nested inside other matches are collected
        // too.
        return true;
    };
    const auto start = StartOf(Domain, origin);
    Walk(start.first, start.second, visit);
}

constexpr int kDomainEntries = ComponentQueryTable::kDomainCount * ComponentQueryTable::kRowSize;

template <int Index> ComponentQueryFunctions EntryOf()
{
    // The index splits as domain * 12 + match * 6 + criterion. For example, index 20 gives domain
    // 20 / 12 = 1 (self), match 20 / 6 % 2 = 1 (path) and criterion 20 % 6 = 2 (complete).
    constexpr int domain = Index / ComponentQueryTable::kRowSize;
    constexpr int match = Index / ComponentQueryTable::kCriterionCount % ComponentQueryTable::kMatchCount;
    constexpr int criterion = Index % ComponentQueryTable::kCriterionCount;
    return {&FindFirst<domain, match, criterion>, &CollectAll<domain, match, criterion>};
}

// A fold expression assigns entries 0 to kDomainEntries - 1 in one expansion; the default row lies
// beyond that range.
template <int... Index> void Fill(ComponentQueryFunctions* entries, std::integer_sequence<int, Index...>)
{
    ((entries[Index] = EntryOf<Index>()), ...);
}

bool InRange(int value, int count)
{
    return value >= 0 && value < count;
}

} // namespace

ComponentQueryTable::ComponentQueryTable()
{
    // Fill covers only the three domain rows, entries 0 to 35; the loop then copies the parent row
    // into entries 36 to 47.
    Fill(m_entries, std::make_integer_sequence<int, kDomainEntries>());
    // The `default` row searches as the parent row.
    for (int i = 0; i < kRowSize; ++i)
        m_entries[kDefaultRow * kRowSize + i] = m_entries[static_cast<int>(QueryDomain::Parent) * kRowSize + i];
}

const ComponentQueryFunctions* ComponentQueryTable::At(int index) const
{
    return InRange(index, kSize) ? &m_entries[index] : nullptr;
}

const ComponentQueryFunctions* ComponentQueryTable::Get(QueryDomain domain, QueryMatch match,
                                                        QueryCriterion criterion) const
{
    const int d = static_cast<int>(domain), m = static_cast<int>(match), c = static_cast<int>(criterion);
    // Each value is checked on its own, because a bad value could still give an in-range index for
    // the wrong combination. For example, match 0 with criterion 7 would land on index 7, match
    // 1's second entry.
    if (!InRange(d, kDomainCount) || !InRange(m, kMatchCount) || !InRange(c, kCriterionCount))
        return nullptr;
    return At(d * kRowSize + m * kCriterionCount + c);
}

const ComponentQueryFunctions* ComponentQueryTable::GetDefault(QueryMatch match, QueryCriterion criterion) const
{
    const int m = static_cast<int>(match), c = static_cast<int>(criterion);
    if (!InRange(m, kMatchCount) || !InRange(c, kCriterionCount))
        return nullptr;
    return At(kDefaultRow * kRowSize + m * kCriterionCount + c);
}

const ComponentQueryTable& GetQueryFunctionTable()
{
    // A function-local static: the table is built on the first call, with initialisation handled
    // by the language's rules for local statics.
    static const ComponentQueryTable table;
    return table;
}

CComponentPtr QueryComponentGeneric(CComponent* origin, QueryDomain domain, QueryMatch match, QueryCriterion criterion,
                                    Name key)
{
    CComponentPtr result;
    if (!origin || key.Empty())
        return result;
    // Default has the same value as Parent, so Get never reaches the default row; only GetDefault
    // does.
    if (const ComponentQueryFunctions* entry = GetQueryFunctionTable().Get(domain, match, criterion))
        entry->find(result, origin, key);
    return result;
}

CComponentPtr QueryComponent(const CComponentPtr& origin, QueryDomain domain, QueryMatch match,
                             QueryCriterion criterion, Name key)
{
    return QueryComponentGeneric(origin.get(), domain, match, criterion, key);
}

void QueryAllComponents(CComponent* origin, QueryDomain domain, QueryMatch match, QueryCriterion criterion, Name key,
                        std::vector<CComponentPtr>& out)
{
    if (!origin || key.Empty())
        return;
    // Unlike the find path, out is not cleared; results are appended to whatever the caller
    // already holds.
    if (const ComponentQueryFunctions* entry = GetQueryFunctionTable().Get(domain, match, criterion))
        entry->collectAll(origin, key, out);
}
