/*
 * Checks that a seed given in `StartupSeed::kVariable` makes a run's random numbers and new GUIDs
 * repeat, and that `Read` takes only plain decimal text that fits in 32 bits. `Draws` collects
 * what a run yields right after `Apply`. Each case sets the variable through a `ScopedEnv` before
 * calling `Apply` or `Read`.
 */
#include "app/StartupSeed.h"
#include "core/Guid.h"
#include "core/Log.h"
#include "core/Random.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// What a run draws right after start-up: engine numbers and GUIDs.
std::vector<std::string> Draws()
{
    // Four engine numbers come first and then two GUIDs, so indices 4 and 5 of the result are
    // always the GUIDs.
    std::vector<std::string> draws;
    for (int i = 0; i < 4; ++i)
        draws.push_back(std::to_string(Random::Next()));
    for (int i = 0; i < 2; ++i)
        draws.push_back(FormatGuid(NewGuid()));
    return draws;
}

TEST(StartupSeed, TwoRunsWithOneSeedDrawTheSameNumbersAndGuids)
{
    TestSupport::ScopedEnv seed(StartupSeed::kVariable, "20120501");
    StartupSeed::Apply(nullptr);
    const std::vector<std::string> first = Draws();
    // Applying the same seed again restarts both sequences, so the second set of draws must equal
    // the first.
    StartupSeed::Apply(nullptr);
    EXPECT_EQ(Draws(), first);

    TestSupport::ScopedEnv other(StartupSeed::kVariable, "20120502");
    StartupSeed::Apply(nullptr);
    const std::vector<std::string> second = Draws();
    // Only the two GUIDs are compared, and each must change when the seed changes by one.
    EXPECT_NE(second[4], first[4]);
    EXPECT_NE(second[5], first[5]);
}

TEST(StartupSeed, OnlyDecimalNumbersAreTaken)
{
    struct Case
    {
        const char* text;
        bool taken;
        uint32_t seed;
    };
    // 4294967295 is the largest `uint32_t` and is taken, while 4294967296 is one past it and
    // refused. Leading zeros pass, but a sign, a space, a hex prefix, a trailing letter or empty
    // text does not.
    const Case cases[] = {{"0", true, 0},
                          {"4294967295", true, 4294967295u},
                          {"007", true, 7},
                          {"4294967296", false, 0},
                          {"99999999999", false, 0},
                          {"", false, 0},
                          {"-3", false, 0},
                          {"12a", false, 0},
                          {" 5", false, 0},
                          {"0x10", false, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        TestSupport::LogCapture log;
        TestSupport::ScopedEnv variable(StartupSeed::kVariable, c.text);
        // 99 is a marker value that shows a refused text leaves the seed untouched.
        uint32_t seed = 99;
        EXPECT_EQ(StartupSeed::Read(seed), c.taken);
        EXPECT_EQ(seed, c.taken ? c.seed : 99u);
        // A refused text logs exactly one entry on "app", at `LOG_ERROR`, and a taken one logs
        // nothing there.
        EXPECT_EQ(log.Texts("app").size(), c.taken ? 0u : 1u);
        if (!c.taken)
        {
            EXPECT_EQ(log.Entries().at(0).level, LOG_ERROR);
        }
    }
}

} // namespace
