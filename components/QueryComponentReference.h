#pragma once

#include "components/ComponentQuery.h"
#include "components/ComponentReference.h"
#include "core/ParamFwd.h"

// A reference resolved by two queries from its owner: a named query (a path set by the holder's parameters,
// matched by leaf or complete path in the parent domain) and a fallback type query. It resolves again only
// when asked (Refresh, Resolve) or, through QueryComponentInterfaceReference::Get, when a query changed since
// the last resolution: it does not watch the component tree.
class QueryComponentReference : public ComponentReference
{
  public:
    struct Query
    {
        unsigned changeCount = 0;
        Name key;
        QueryDomain domain = QueryDomain::Parent;
        QueryMatch match = QueryMatch::Path;
        QueryCriterion criterion = QueryCriterion::BaseOrComplete;
    };

    /// Binds the reference to `owner` (resolving with the previous queries when the owner changes), then sets
    /// the named query to (parent, path, leafOrComplete, no key) and the fallback to (parent, type, `criterion`,
    /// `typeKey`).
    void SetQuery(CComponent* owner, Name typeKey, QueryCriterion criterion);
    /// Binds the reference to `owner`; when it is another owner than before, resolves at once (Refresh).
    void SetOwner(CComponent* owner);
    /// The key of the named query (a leaf or complete path).
    void SetPath(Name key);
    /// SetPath with the name `params` hold under `key`; false, with nothing changed, when there is none.
    bool ReadPath(const ParamMap& params, Name key);
    /// What a holder does from its attach hooks: resolves again while attached (Refresh), drops the target
    /// otherwise (Clear).
    void Follow(bool attached)
    {
        if (attached)
            Refresh();
        else
            Clear();
    }
    /// Sets one query completely; every field that changes moves its change count.
    void SetNamedQuery(Name key, QueryDomain domain, QueryMatch match, QueryCriterion criterion);
    void SetFallbackQuery(Name key, QueryDomain domain, QueryMatch match, QueryCriterion criterion);

    const Query& GetNamedQuery() const
    {
        return m_named;
    }
    const Query& GetFallbackQuery() const
    {
        return m_fallback;
    }
    /// Whether a query changed since the last Refresh or Get.
    bool IsStale() const
    {
        return m_named.changeCount != m_seenNamed || m_fallback.changeCount != m_seenFallback;
    }

    /// Marks both queries seen, then Resolve.
    virtual void Refresh();
    /// The named query's result, else the fallback's, becomes the target (OnTargetChanged only when it changes);
    /// when both find nothing, a target is cleared.
    virtual void Resolve();

  protected:
    static void SetQueryFields(Query& query, Name key, QueryDomain domain, QueryMatch match, QueryCriterion criterion);

  private:
    Query m_named;
    Query m_fallback;
    unsigned m_seenNamed = 0;
    unsigned m_seenFallback = 0;
};

/// A query reference that keeps its target cast to the interface I and resolves lazily in Get.
template <class I> class QueryComponentInterfaceReference : public ComponentInterfaceCast<I, QueryComponentReference>
{
  public:
    /// The interface, resolving first when a query changed since the last resolution.
    I* Get()
    {
        if (this->IsStale())
            this->Refresh();
        return this->GetInterface();
    }
};
