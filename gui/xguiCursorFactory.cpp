/*
 * Registers creators for the built-in "sprite" and "animation" cursor kinds, each making a new
 * cursor of the given name.
 */
#include "gui/xguiCursorFactory.h"

#include "gui/xguiAnimationCursor.h"
#include "gui/xguiSpriteCursor.h"

void xguiCursorFactory::RegisterDefaults()
{
    RegisterCreator(Name("sprite"), [](const Name& name) -> xguiCursor* { return new xguiSpriteCursor(name); });
    RegisterCreator(Name("animation"), [](const Name& name) -> xguiCursor* { return new xguiAnimationCursor(name); });
}
