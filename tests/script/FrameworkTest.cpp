/*
 * Tests the framework script functions: random numbers, location activation, UI hooks,
 * string-table lookup, include/loadscript and what Reset does to them. Each test runs Lua through
 * the fixture's Run and Eval, then checks one or more of these: the returned strings, the engine
 * generator, the events posted to the custom event source, or the log channels. SetUp creates the
 * framework singleton after the base fixture has opened the Lua system, then empties the event
 * queue so each test starts with nothing pending. TearDown destroys the singleton before the base
 * fixture closes the Lua system.
 */
#include "ScriptFixture.h"

#include "core/Random.h"
#include "script/CFrameworkScriptSystem.h"
#include "script/LocationEvents.h"

#include <string>
#include <vector>

namespace
{

class FrameworkTest : public ScriptFixture
{
  protected:
    void SetUp() override
    {
        ScriptFixture::SetUp();
        // Creating the singleton registers the framework functions into the state opened by the
        // base SetUp, so it must come after ScriptFixture::SetUp.
        CFrameworkScriptSystem::Instance();
        // Discards leftover events, so the first DrainEvents in a test sees only what that test's
        // code posted.
        DrainEvents();
    }
    void TearDown() override
    {
        // Destroyed before the base teardown destroys the Lua system, then drained again so no
        // event reaches the next test.
        CFrameworkScriptSystem::DestroyInstance();
        DrainEvents();
        ScriptFixture::TearDown();
    }

    /// The location events posted since the last call, as "id:name".
    static std::vector<std::string> DrainEvents()
    {
        std::vector<std::string> events;
        SystemEvent* event = nullptr;
        // Poll hands out events one at a time until the queue is empty; w0 is the event id, which
        // the cases below expect as 0 for activate and 1 for deactivate.
        while (CCommonCustomEventSource::Instance()->Poll(&event))
        {
            EXPECT_EQ(kLocationEventCategory, event->type);
            EXPECT_EQ(0, event->w2) << "no payload";
            // w1 carries a Name pointer or null; a null pointer is shown as "<no header>", while
            // an empty Name gives "id:" with nothing after the colon.
            const Name* name = reinterpret_cast<const Name*>(event->w1);
            events.push_back(std::to_string(event->w0) + ":" + (name ? name->str() : "<no header>"));
        }
        return events;
    }
};

TEST_F(FrameworkTest, RandomFunctionsRoundTheirArgumentsToNearestEven)
{
    // What the engine generator gives after a given seed.
    const auto nextAfterSeed = [](uint32_t seed) {
        Random::Seed(seed);
        return Random::Next();
    };
    struct Case
    {
        const char* seed;
        uint32_t expected;
    };
    // Halves round to even: 2.5 gives 2, 3.5 gives 4, and -2.5 gives -2, held as its uint32 wrap;
    // the string '7' is converted to a number, and 7.49 rounds down to 7.
    const Case seeds[] = {{"2.5", 2}, {"3.5", 4}, {"-2.5", static_cast<uint32_t>(-2)}, {"'7'", 7}, {"7.49", 7}};
    for (const Case& c : seeds)
    {
        SCOPED_TRACE(c.seed);
        ASSERT_TRUE(Run(std::string("RandomSeed(") + c.seed + ")"));
        // The first draw after the script call, compared with the first draw after a direct seed.
        const int32_t drawn = Random::Next();
        EXPECT_EQ(nextAfterSeed(c.expected), drawn);
    }

    // A fixed seed makes the draws below repeatable.
    Random::Seed(11);
    EXPECT_EQ("3", Eval("RandomInt(3, 3)"));
    EXPECT_EQ("0", Eval("RandomInt()")) << "missing bounds are 0";
    // Bounds round the same way seeds do: both 2.5 bounds give 2, and both 3.5 bounds give 4.
    EXPECT_EQ("2", Eval("RandomInt(2.5, 2.5)"));
    EXPECT_EQ("4", Eval("RandomInt(3.5, 3.5)"));
    EXPECT_EQ("5", Eval("RandomInt(5, 1)")) << "max below min gives min";
    // Non-numeric bounds count as 0, so the result is 0.
    EXPECT_EQ("0", Eval("RandomInt({}, 'x')"));
    // With seed 11 fixed, 400 draws must reach all six keys, so #seen is 6 only if both 1 and 6
    // can be drawn.
    ASSERT_TRUE(Run("seen = {} for i = 1, 400 do seen[RandomInt(1, 6)] = true end"));
    EXPECT_EQ("6", Eval("#seen"));
    EXPECT_EQ("true", Eval("(function() local v = RandomFloat(2, 4) return v >= 2 and v <= 4 end)()"));
    EXPECT_EQ("1.5", Eval("RandomFloat(1.5, 1.5)"));
}

TEST_F(FrameworkTest, LocationFunctionsFollowTheirArgumentCounts)
{
    struct Case
    {
        const char* call;
        const char* result;
        std::vector<std::string> events;
    };
    // The result column is "nothing" when the call returned no value, which marks a call rejected
    // for its argument count. The event column lists what the call posted: the id, then the name,
    // which is empty for a table argument or no argument.
    const Case cases[] = {
        {"ActivateLocation()", "nothing", {}},
        {"ActivateLocation('Garden')", "true", {"0:Garden"}},
        {"ActivateLocation('Garden', false)", "true", {"0:Garden"}},
        {"ActivateLocation('a', 'b', 'c')", "nothing", {}},
        {"ActivateLocation(12)", "true", {"0:12"}},
        {"ActivateLocation({})", "true", {"0:"}},
        {"DeactivateLocation()", "true", {"1:"}},
        {"DeactivateLocation('Cellar')", "true", {"1:Cellar"}},
        {"DeactivateLocation('a', 'b')", "nothing", {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.call);
        // table.pack records the count in n even when the call returns no values, which the Eval
        // below relies on.
        ASSERT_TRUE(Run(std::string("results = table.pack(") + c.call + ")"));
        EXPECT_EQ(c.result, Eval("results.n == 0 and 'nothing' or results[1]"));
        EXPECT_EQ(c.events, DrainEvents());
    }

    // Posting from C++ lands in the same queue as the script calls.
    PostActivateLocationEvent(Name("mainmenu"));
    EXPECT_EQ(std::vector<std::string>{"0:mainmenu"}, DrainEvents());
}

TEST_F(FrameworkTest, UserInterfaceFunctionsReachTheToolkitHooks)
{
    // The hooks start empty, so these calls succeed and do nothing.
    ASSERT_TRUE(Run("DisableUI() EnableUI() HideUI() ShowUI()")) << "no toolkit yet: nothing happens";

    // The hook lambdas capture nothing and reach the vector through this static pointer; it is
    // reset to null at the end so no later call writes to a dead local.
    static std::vector<std::string>* calls = nullptr;
    std::vector<std::string> seen;
    calls = &seen;
    ScriptHooks::UserInterface hooks;
    hooks.disableInput = [] { calls->push_back("disable"); };
    hooks.enableInput = [] { calls->push_back("enable"); };
    hooks.hideRoot = [] { calls->push_back("hide"); };
    hooks.showRoot = [] { calls->push_back("show"); };
    ScriptHooks::SetUserInterface(hooks);
    // Each script call invokes its hook once, in call order, including repeats.
    ASSERT_TRUE(Run("DisableUI() DisableUI() EnableUI() HideUI() ShowUI()"));
    EXPECT_EQ((std::vector<std::string>{"disable", "disable", "enable", "hide", "show"}), seen);
    calls = nullptr;
}

TEST_F(FrameworkTest, TranslateStringLooksKeysUpIgnoringCase)
{
    // A string table is published and acquired so TranslateString can find it by the name
    // 'ui-strings'.
    TestSupport::WriteFile(m_folder / "strings.txt", "[STRINGS]\nGreeting = \"Hello\"\n");
    Resources::EntityPtr table = MakeFile(Resources::kStringTableTypeId, "ui-strings", "strings.txt", true);
    ASSERT_TRUE(Resources::PublishEntity(table));
    ASSERT_TRUE(Resources::Acquire(table->Id()));

    struct Case
    {
        const char* call;
        const char* result;
    };
    // The table name and key both match regardless of case; a missing table, key or argument, or a
    // non-string argument, gives nil.
    const Case cases[] = {
        {"TranslateString('ui-strings', 'GREETING')", "Hello"},
        {"TranslateString('UI-Strings', 'greeting')", "Hello"},
        {"TranslateString('ui-strings', 'missing')", "nil"},
        {"TranslateString('no-table', 'greeting')", "nil"},
        {"TranslateString('ui-strings')", "nil"},
        {"TranslateString(nil, 'greeting')", "nil"},
        {"TranslateString({}, 'greeting')", "nil"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.call);
        EXPECT_EQ(c.result, Eval(c.call));
    }
    // Failed lookups write no log lines.
    EXPECT_TRUE(m_log.Entries().empty()) << "nothing is logged";
}

TEST_F(FrameworkTest, ResetRemovesTheFrameworkFunctionsForGood)
{
    // Reset reopens the state, and the framework functions are not registered again.
    m_system->Reset();
    EXPECT_EQ("nil", Eval("RandomInt"));
    // A second Instance call returns the existing singleton and does not register again.
    CFrameworkScriptSystem::Instance();
    EXPECT_EQ("nil", Eval("RandomInt")) << "the singleton registers once";
}

TEST_F(FrameworkTest, IncludeAndLoadscriptReportThroughTheScriptSystem)
{
    // The helper adds 1 to the global shared, so a value of 42 shows it ran in the includer's
    // globals, where shared is 41.
    AddScript("lib/helper", "helper_value = (shared or 0) + 1");
    struct Case
    {
        const char* call;
        const char* result;
        std::vector<std::string> systemErrors;
        std::vector<std::string> warnings;
        std::vector<std::string> debug;
    };
    // Each case gives the returned value and the lines expected on the system error channel and on
    // the script log's warning and debug levels. Empty and nil names and an empty Resource fail
    // silently. In the last case the Lua string holds a backslash, yet the log shows lib/helper.
    const Case cases[] = {
        {"include('')", "false", {}, {}, {}},
        {"include(nil)", "false", {}, {}, {}},
        {"include(Resource())", "false", {}, {}, {}},
        {"include('missing')", "false", {"Resource not found 'missing'"}, {"Failed to load script: missing"}, {}},
        {"include('lib/helper')", "true", {}, {}, {"Script loaded: lib/helper"}},
        {"loadscript(Resource('lib/helper'))", "true", {}, {}, {"Script loaded: lib/helper"}},
        {"loadscript('lib\\\\helper')", "true", {}, {}, {"Script loaded: lib/helper"}},
    };
    ASSERT_TRUE(Run("shared = 41"));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.call);
        // The log is cleared for each case, so each comparison sees only that call's lines.
        m_log.Clear();
        EXPECT_EQ(c.result, Eval(c.call));
        EXPECT_EQ(c.systemErrors, Logged("script.system.lua", LOG_ERROR));
        EXPECT_EQ(c.warnings, Logged("script.log", LOG_WARN));
        EXPECT_EQ(c.debug, Logged("script.log", LOG_DEBUG));
    }
    EXPECT_EQ("42", Eval("helper_value")) << "included scripts share the includer's globals";
    // helper_value is cleared first, so reading 42 into order shows the include ran before the
    // next statement.
    ASSERT_TRUE(Run("order = {} helper_value = nil include('lib/helper') order = helper_value"));
    EXPECT_EQ("42", Eval("order")) << "the included chunk ran before the includer went on";
}

} // namespace
