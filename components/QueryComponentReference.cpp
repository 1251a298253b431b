/*
 * Keeps a component reference pointed at the result of two queries run from its owner. The setters
 * write a query through SetQueryFields, which raises that query's change count for each field that
 * differs. Refresh copies both counts into the seen counters and calls Resolve, which tries the
 * named query, then the fallback.
 */
#include "components/QueryComponentReference.h"

#include "core/CParamValue.h"

void QueryComponentReference::SetQueryFields(Query& query, Name key, QueryDomain domain, QueryMatch match,
                                             QueryCriterion criterion)
{
    // Assigning an equal value leaves the count alone, so repeating a setter with the same values
    // does not make the reference stale.
    auto set = [&](auto& field, const auto& value) {
        if (field == value)
            return;
        field = value;
        ++query.changeCount;
    };
    set(query.domain, domain);
    set(query.match, match);
    set(query.criterion, criterion);
    set(query.key, key);
}

void QueryComponentReference::SetQuery(CComponent* owner, Name typeKey, QueryCriterion criterion)
{
    // The owner is bound first, so a changed owner resolves with the old queries; the queries set
    // next only raise the change counts.
    SetOwner(owner);
    SetNamedQuery(Name(), QueryDomain::Parent, QueryMatch::Path, QueryCriterion::LeafOrComplete);
    SetFallbackQuery(typeKey, QueryDomain::Parent, QueryMatch::Type, criterion);
}

void QueryComponentReference::SetOwner(CComponent* owner)
{
    if (owner == GetOwner())
        return;
    ComponentReference::SetOwner(owner);
    Refresh();
}

void QueryComponentReference::SetPath(Name key)
{
    SetQueryFields(m_named, key, m_named.domain, m_named.match, m_named.criterion);
}

bool QueryComponentReference::ReadPath(const ParamMap& params, Name key)
{
    Name path;
    if (!GetTypedParam(params, key, path))
        return false;
    SetPath(path);
    return true;
}

void QueryComponentReference::SetNamedQuery(Name key, QueryDomain domain, QueryMatch match, QueryCriterion criterion)
{
    SetQueryFields(m_named, key, domain, match, criterion);
}

void QueryComponentReference::SetFallbackQuery(Name key, QueryDomain domain, QueryMatch match, QueryCriterion criterion)
{
    SetQueryFields(m_fallback, key, domain, match, criterion);
}

void QueryComponentReference::Refresh()
{
    // The counts are recorded before resolving, so IsStale answers false afterwards even when both
    // queries find nothing.
    m_seenNamed = m_named.changeCount;
    m_seenFallback = m_fallback.changeCount;
    Resolve();
}

void QueryComponentReference::Resolve()
{
    for (const Query* query : {&m_named, &m_fallback})
    {
        CComponentPtr found =
            QueryComponentGeneric(GetOwner(), query->domain, query->match, query->criterion, query->key);
        if (!found)
            continue;
        // A target equal to the current one is not assigned again, so a repeated Resolve does not
        // report a target change.
        if (found != GetTarget())
            Assign(found);
        return;
    }
    Clear();
}
