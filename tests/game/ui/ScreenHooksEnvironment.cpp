// The interface framework makes the game's panels and screen controllers through the screen rows the screens
// library fills, as the program does at start-up: every test of this executable runs with them installed.
#include "game/screens/GamePanels.h"

#include <gtest/gtest.h>

namespace
{
class ScreenHooksEnvironment : public ::testing::Environment
{
  public:
    void SetUp() override
    {
        UI::InstallScreenHooks();
    }
};

const ::testing::Environment* const g_screenHooks = ::testing::AddGlobalTestEnvironment(new ScreenHooksEnvironment());
} // namespace
