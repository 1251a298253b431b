// Detectable auto-repeat, asked of the X server on the display connection SDL's video opened.
#include "platform/x11/KeyRepeat.h"
#include "tests/support/TempFolder.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/XKBlib.h>
#include <gtest/gtest.h>

TEST(KeyRepeat, AskedOnSDLsOwnConnectionOnceItsVideoRunsOnAnXServer)
{
    struct Case
    {
        const char* driver;
        Platform::KeyRepeat answer;
    };
    // Under x11 the server is asked and answers; the dummy driver has no X display.
    const Case cases[] = {{"x11", Platform::KeyRepeat::PressesAlone}, {"dummy", Platform::KeyRepeat::NoXDisplay}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.driver);
        TestSupport::ScopedEnv videoDriver("SDL_VIDEODRIVER", c.driver);
        // With no SDL video running there is no connection to ask.
        EXPECT_EQ(Platform::AskForDetectableKeyRepeat(), Platform::KeyRepeat::NoXDisplay) << "before SDL's video";
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        Display* display = SDL_GetWMInfo(&info) > 0 ? info.info.x11.display : nullptr;
        Bool supported = False;
        // The state is read on SDL's connection before asking, to show the request is what turns
        // it on.
        const bool before = display && XkbGetDetectableAutoRepeat(display, &supported);
        EXPECT_EQ(Platform::AskForDetectableKeyRepeat(), c.answer);
        EXPECT_FALSE(before) << "a new connection starts without it";
        // After asking, the read succeeds on an X display; with the dummy driver display is null
        // and both sides are false.
        EXPECT_EQ(display && XkbGetDetectableAutoRepeat(display, &supported), display != nullptr);
        SDL_Quit();
    }
}
