/*
 * One instance, created on first call and shared by every caller.
 */
#include "game/interface/uiScreenHooks.h"

uiScreenHooks& AccessScreenHooks()
{
    static uiScreenHooks hooks;
    return hooks;
}
