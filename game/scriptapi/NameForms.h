#pragma once

// Binding-only: both name forms of a function template, `fn<Name>` and `fn<const char*>`, as two overloads of the
// script function `script`; for a luabind module's list of definitions.
#define BRINDLEMOOR_NAME_FORMS(script, fn) luabind::def(script, &fn<Name>), luabind::def(script, &fn<const char*>)
