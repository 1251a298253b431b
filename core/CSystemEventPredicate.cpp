/*
 * Combines child predicates: All needs every child to be present and to match, Any needs one
 * non-null child that matches, and any other mode matches nothing.
 */
#include "core/CSystemEventPredicate.h"

bool CSystemEventCompositePredicate::Match(const SystemEvent& event) const
{
    if (m_mode == All)
    {
        for (const SystemEventPredicatePtr& child : m_children)
            if (!child || !child->Match(event))
                return false;
        return true;
    }
    if (m_mode == Any)
    {
        for (const SystemEventPredicatePtr& child : m_children)
            if (child && child->Match(event))
                return true;
        return false;
    }
    return false;
}
