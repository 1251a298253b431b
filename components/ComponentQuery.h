#pragma once

#include "components/Fwd.h"
#include "core/StringEdict.h"

#include <vector>

// Component queries: a search of one component tree that starts at an origin and compares one of the
// identifier's names with a key (names compare by handle, so without regard to letter case).
//
// Domain: parent starts at the origin's parent (the origin itself when it has none); self starts at the
// origin; children searches the origin's children's subtrees and never yields the origin. The search is depth
// first, pre-order, children in the order of attachment. Match: type compares the type names, path the path
// names. Criterion: which of base, leaf and complete name are compared (baseOrComplete tests complete first,
// leafOrComplete leaf first). The values are those the scripts use.
enum class QueryDomain : int
{
    Parent = 0,
    Default = 0,
    Self = 1,
    Children = 2
};

enum class QueryMatch : int
{
    Type = 0,
    Path = 1
};

enum class QueryCriterion : int
{
    Base = 0,
    Leaf = 1,
    Complete = 2,
    BaseOrLeaf = 3,
    BaseOrComplete = 4,
    LeafOrComplete = 5
};

/// Stores the first match (counted) in `out`, or null.
using QueryFindFunction = void (*)(CComponentPtr& out, CComponent* origin, Name key);
/// Appends every match (counted) to `out`, in search order, descending into matches too.
using QueryCollectFunction = void (*)(CComponent* origin, Name key, std::vector<CComponentPtr>& out);

struct ComponentQueryFunctions
{
    QueryFindFunction find = nullptr;
    QueryCollectFunction collectAll = nullptr;
};

// The search operations of every (domain, match, criterion), built once on first use. Entries are indexed
// domain-major, then match, then criterion; after the three domains a fourth row serves the script value
// `default`, which searches exactly as parent. Every function yields nothing for a null origin or an empty key.
class ComponentQueryTable
{
  public:
    static constexpr int kDomainCount = 3;
    static constexpr int kMatchCount = 2;
    static constexpr int kCriterionCount = 6;
    static constexpr int kRowSize = kMatchCount * kCriterionCount;
    static constexpr int kDefaultRow = kDomainCount;
    static constexpr int kSize = (kDomainCount + 1) * kRowSize;

    ComponentQueryTable();

    /// The entry of a combination; null for values outside the enumerations.
    const ComponentQueryFunctions* Get(QueryDomain domain, QueryMatch match, QueryCriterion criterion) const;
    /// The entry of the `default` row.
    const ComponentQueryFunctions* GetDefault(QueryMatch match, QueryCriterion criterion) const;
    /// Entry 0..kSize - 1, null outside.
    const ComponentQueryFunctions* At(int index) const;

  private:
    ComponentQueryFunctions m_entries[kSize];
};

const ComponentQueryTable& GetQueryFunctionTable();

/// The first match of the query, or null (also for a null origin, an empty key or values outside the enums).
CComponentPtr QueryComponentGeneric(CComponent* origin, QueryDomain domain, QueryMatch match, QueryCriterion criterion,
                                    Name key);
CComponentPtr QueryComponent(const CComponentPtr& origin, QueryDomain domain, QueryMatch match,
                             QueryCriterion criterion, Name key);
/// Appends every match to `out`; nothing for a null origin, an empty key or values outside the enums.
void QueryAllComponents(CComponent* origin, QueryDomain domain, QueryMatch match, QueryCriterion criterion, Name key,
                        std::vector<CComponentPtr>& out);
