/*
 * Tests that GameHooks calls go to the entries of the last installed Table, that an empty entry
 * does nothing, and that installing a default Table clears every entry. Each call that reaches an
 * entry appends "name;" to s_calls, so the string shows both which calls ran and their order.
 */
#include "app/GameHooks.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
std::string s_calls;

void Record(const char* what)
{
    s_calls += what;
    s_calls += ';';
}
} // namespace

TEST(GameHooksTest, EntriesReachTheInstalledTableAndEmptyOnesDoNothing)
{
    s_calls.clear();
    // A default Table has no entries, so none of these four calls records anything.
    GameHooks::Install(GameHooks::Table());
    GameHooks::LoadProfiles();
    GameHooks::CreateGameApplication();
    GameHooks::SetStartLocationOverride(Name("hall"));
    EXPECT_EQ(s_calls, "");

    GameHooks::Table table;
    table.loadProfiles = [] { Record("load"); };
    table.shutdownGameApplication = [] { Record("shutdown"); };
    table.setStartLocationOverride = [](Name location) { Record(location.c_str()); };
    GameHooks::Install(table);
    GameHooks::LoadProfiles();
    GameHooks::SaveProfiles();
    GameHooks::ShutdownGameApplication();
    GameHooks::SetStartLocationOverride(Name("hall"));
    EXPECT_EQ(s_calls, "load;shutdown;hall;");

    GameHooks::Install(GameHooks::Table());
    GameHooks::LoadProfiles();
    EXPECT_EQ(s_calls, "load;shutdown;hall;");
}
