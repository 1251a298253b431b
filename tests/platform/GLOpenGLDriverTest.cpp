#include "platform/gl/GLOpenGLDriver.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

TEST(GLOpenGLDriver, WithoutADisplayCaptionAndIconWaitAndTheModeFailsWithTheReason)
{
    // No X server answers on this display: the video cannot start, as when the server refuses a connection.
    TestSupport::ScopedEnv videoDriver("SDL_VIDEODRIVER", "x11");
    TestSupport::ScopedEnv display("DISPLAY", ":4095");
    GL::GLOpenGLDriver driver(2);
    EXPECT_FALSE(driver.RestartVideo());
    driver.SetCaption("Brindlemoor Ledgerwyn", "");
    const uint8_t icon[2 * 2 * 4] = {};
    driver.SetIcon(icon, 2, 2); // SDL dereferenced its missing video device here
    std::string error;
    EXPECT_FALSE(driver.SetVideoMode(64, 48, 32, GL::VideoDoubleBuffer, error));
    EXPECT_FALSE(error.empty()); // SDL's own words
}
