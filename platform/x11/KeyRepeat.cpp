#include "platform/x11/KeyRepeat.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/XKBlib.h>

namespace Platform
{
KeyRepeat AskForDetectableKeyRepeat()
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWMInfo(&info) <= 0 || info.subsystem != SDL_SYSWM_X11 || !info.info.x11.display)
        return KeyRepeat::NoXDisplay;
    // SDL's lock keeps its event thread, where it runs one, off the connection meanwhile.
    if (info.info.x11.lock_func)
        info.info.x11.lock_func();
    Bool supported = False;
    // Without the keyboard extension this answers false and sends nothing.
    const Bool detectable = XkbSetDetectableAutoRepeat(info.info.x11.display, True, &supported);
    if (info.info.x11.unlock_func)
        info.info.x11.unlock_func();
    return detectable && supported ? KeyRepeat::PressesAlone : KeyRepeat::Pairs;
}
} // namespace Platform
