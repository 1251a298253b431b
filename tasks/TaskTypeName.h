/*
 * Macros that define a task class's type accessors out of class, so they belong in the class's
 * source file. Each accessor returns a reference to a function-local static StringEdict, which is
 * built from the given text on the first call and then reused. The _WITH_NAME form sends GetType
 * through the static TypeName, so both accessors hand out the same object.
 */
#pragma once

// Defines a task class's type name, the text task queries and the log know it by.
// BRINDLEMOOR_TASK_TYPE gives GetType only; BRINDLEMOOR_TASK_TYPE_WITH_NAME also the static
// TypeName, for classes others look up by type.

#include "core/StringEdict.h"

// The class must declare GetType as a const member returning const StringEdict<0>&. Every call
// returns the same static, so callers may keep the reference.
#define BRINDLEMOOR_TASK_TYPE(Class, Text)                                                                             \
    const StringEdict<0>& Class::GetType() const                                                                       \
    {                                                                                                                  \
        static const StringEdict<0> s_type(Text);                                                                      \
        return s_type;                                                                                                 \
    }

// The class must declare both TypeName and GetType. The text is given once, so a lookup by
// TypeName() and an instance's GetType() agree. Using this macro and BRINDLEMOOR_TASK_TYPE for one
// class would define GetType twice.
#define BRINDLEMOOR_TASK_TYPE_WITH_NAME(Class, Text)                                                                   \
    const StringEdict<0>& Class::TypeName()                                                                            \
    {                                                                                                                  \
        static const StringEdict<0> s_type(Text);                                                                      \
        return s_type;                                                                                                 \
    }                                                                                                                  \
    const StringEdict<0>& Class::GetType() const                                                                       \
    {                                                                                                                  \
        return TypeName();                                                                                             \
    }
