/*
 * Converts between z-buffer and alpha-test predicates and their settings names by position in one
 * table, whose order matches the Predicate values 0..7.
 */
#include "devices/Rasterizer.h"

namespace Graphics
{

namespace
{
const char* const kPredicateNames[] = {"always", "never",      "equal",   "not-equal",
                                       "less",   "less-equal", "greater", "greater-equal"};
}

Predicate PredicateFromName(StringEdict<0> name)
{
    // An empty name matches nothing and, like any unknown name, falls through to less.
    for (int32_t i = 0; i < 8; ++i)
        if (name && name == StringEdict<0>(kPredicateNames[i]))
            return Predicate(i);
    return PredicateLess;
}

StringEdict<0> PredicateName(Predicate predicate)
{
    if (predicate < 0 || predicate > 7)
        return StringEdict<0>();
    return StringEdict<0>(kPredicateNames[predicate]);
}

} // namespace Graphics
