/*
 * Checks the core script bindings against engine state: the log function and severity table, the
 * Mersenne Twister random functions, Name and Resource values, Settings sections over
 * CSettingsManager, the hook for extra section members, and game rows answered through
 * ScriptHooks. Each test drives Lua through the fixture's Run and Eval and compares the results
 * with engine-side sections, a reference generator or the captured log. Stored gives tests the
 * engine side of a section so they can write values the script then reads.
 */
#include "ScriptFixture.h"

#include "core/SettingsSection.h"
#include "script/LuaSettings.h"

#include <random>
#include <string>
#include <vector>

namespace
{

class CoreBindingsTest : public ScriptFixture
{
  protected:
    // ObtainSection gets the section for the name and domain, recording a test failure if it
    // returns none.
    Settings::Section& Stored(const char* name, int32_t domain)
    {
        Settings::Section* section = CSettingsManager::Instance()->ObtainSection(Name(name), domain);
        EXPECT_NE(nullptr, section);
        return *section;
    }
};

TEST_F(CoreBindingsTest, LogWritesScriptTextVerbatim)
{
    // The text is logged without format handling. The second argument picks the level: as the
    // expected levels show, 7 lands on fatal, -1 on trace, and a severity constant on its own
    // level.
    ASSERT_TRUE(Run("log('100%s done %d') log('high', 7) log('low', -1) log('warned', severity.warn)"));
    const std::vector<TestSupport::LogCapture::Entry>& entries = m_log.Entries();
    ASSERT_EQ(4u, entries.size());
    const std::pair<int, const char*> expected[] = {
        {LOG_INFO, "100%s done %d"}, {LOG_FATAL, "high"}, {LOG_TRACE, "low"}, {LOG_WARN, "warned"}};
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ("script.log", entries[i].channel);
        EXPECT_EQ(expected[i].first, entries[i].level);
        EXPECT_EQ(expected[i].second, entries[i].text);
    }
    // The severity table numbers the levels from 0 to 5.
    EXPECT_EQ("0 1 2 3 4 5", Eval("table.concat({severity.trace, severity.debug, severity.info, severity.warn, "
                                  "severity.error, severity.fatal}, ' ')"));
}

TEST_F(CoreBindingsTest, ScriptRandomFollowsMersenneTwister)
{
    // rand_seed(0) and rand_seed() give the same first draw.
    EXPECT_EQ("1351727964", Eval("(function() rand_seed(0) return rand_int() end)()"));
    EXPECT_EQ("1351727964", Eval("(function() rand_seed() return rand_int() end)()"));

    // One draw per call, in the standard sequence of seed 5489.
    std::mt19937 reference(5489u);
    ASSERT_TRUE(Run("rand_seed() values = {rand(), rand(10), rand(2, 4), rand_int(), rand_int(6), rand_int(-3, 3)}"));
    // Each value uses one draw. rand scales it by 2^32 - 1 into [0, 1] and then to the range, e.g.
    // rand(2, 4) is 2 + u * 2. rand_int masks the draw to 31 bits and takes it modulo the count of
    // whole numbers in the range, e.g. rand_int(6) uses modulo 7 and rand_int(-3, 3) adds -3 to a
    // value modulo 7.
    const double u0 = reference() / 4294967295.0;
    const double u1 = reference() / 4294967295.0 * 10;
    const double u2 = 2 + reference() / 4294967295.0 * 2;
    const int64_t i3 = reference() & 0x7FFFFFFF;
    const int64_t i4 = (reference() & 0x7FFFFFFF) % 7;
    const int64_t i5 = -3 + (reference() & 0x7FFFFFFF) % 7;
    // '%.17g' prints enough digits for the double to round-trip through std::stod.
    EXPECT_DOUBLE_EQ(u0, std::stod(Eval("string.format('%.17g', values[1])")));
    EXPECT_DOUBLE_EQ(u1, std::stod(Eval("string.format('%.17g', values[2])")));
    EXPECT_DOUBLE_EQ(u2, std::stod(Eval("string.format('%.17g', values[3])")));
    EXPECT_EQ(std::to_string(i3), Eval("values[4]"));
    EXPECT_EQ(std::to_string(i4), Eval("values[5]"));
    EXPECT_EQ(std::to_string(i5), Eval("values[6]"));

    struct Case
    {
        const char* call;
        const char* result;
    };
    // rand_int(0) has one possible value, 0. A reversed or negative range gives a zero divisor,
    // which yields the lower bound. rand_seed returns no values.
    const Case cases[] = {
        {"rand_int(0)", "0"},
        {"rand_int(5, 5)", "5"},
        {"rand_int(-1)", "0"},   // a zero divisor gives the lower bound
        {"rand_int(3, 2)", "3"}, // the same
        {"select('#', rand_seed(7))", "0"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.call);
        EXPECT_EQ(c.result, Eval(c.call));
    }
    // The width of the full int32 range is 2^32, which only fits in 64 bits.
    EXPECT_EQ("true", Eval("(function() local v = rand_int(-2147483648, 2147483647) "
                           "return v >= -2147483648 and v <= 2147483647 end)()"))
        << "the full range computed in 64 bits";
}

TEST_F(CoreBindingsTest, NamesAndResourcesCompareByHandle)
{
    // Names compare case-insensitively and keep the spelling first interned; ordering follows
    // interning order, so first < later although 'aardvark' sorts first.
    ASSERT_TRUE(Run("first = Name('Kitchen-Door') second = Name('KITCHEN-DOOR') later = Name('aardvark')"));
    struct Case
    {
        const char* expression;
        const char* result;
    };
    // An empty or missing argument makes a null name that prints as [name:null] and equals
    // Name(''); arguments other than the same type, a string or nothing are refused.
    const Case cases[] = {
        {"first == second", "true"},
        {"second:ToChar()", "Kitchen-Door"},
        {"tostring(second)", "Kitchen-Door"},
        {"first < later", "true"}, // order of first interning, not of letters
        {"later < first", "false"},
        {"first:ToInt() == Name('kitchen-door'):ToInt()", "true"},
        {"Name():IsName()", "false"},
        {"Name(nil):IsName()", "false"},
        {"Name():ToChar()", "nil"},
        {"Name()", "[name:null]"},
        {"Resource()", "[resource:null]"},
        {"Resource('Sprites/Door') == Resource('sprites/door')", "true"},
        {"Name(first) == first", "true"},
        {"(function() local n = Name('x') n:Set(first) return n end)()", "Kitchen-Door"},
        {"(function() local n = Name('x') n:Reset() return n end)()", "[name:null]"},
        {"Name() == Name('')", "true"},
        {"pcall(Name, Resource('r'))", "false"}, // only its own type, a string or nothing
        {"pcall(Resource, 12)", "false"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.expression);
        EXPECT_EQ(c.result, Eval(c.expression));
    }
}

TEST_F(CoreBindingsTest, NameConstructorsCalledByHandAreScriptErrors)
{
    // Scripts reach a class's constructor as Class.__init: luabind would write through a null object for a value
    // that is no script object, and build a second name over a built one.
    const struct
    {
        const char* code;
        const char* error;
    } cases[] = {
        {"Name.__init(5)", "Attempt to initialise a value that is not a script object"},
        {"Resource.__init('text', 'a')", "Attempt to initialise a value that is not a script object"},
        {"n = Name('a') Name.__init(n, 'b')", "Attempt to initialise an object that is built already"},
        {"Resource.__init(Name('a'), 'b')", "Attempt to initialise an object of another class"},
    };
    // Each hand call must fail with exactly this message instead of writing through a bad object.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.code);
        EXPECT_FALSE(Run(c.code));
        EXPECT_EQ(c.error, m_error);
    }
    // The refused second __init left n with its first value.
    EXPECT_EQ("a", Eval("n"));
}

TEST_F(CoreBindingsTest, SettingsSectionsAreFoundByDomainAndName)
{
    // Written in the SYSTEM domain only, so the script's merged view sees them while a USER lookup
    // finds nothing.
    Stored("game", Settings::SYSTEM).SetInt(Name("volume"), 7);
    Stored("game", Settings::SYSTEM).SetFloat(Name("speed"), 1.5f);
    ASSERT_TRUE(Run("merged = Settings.GetSection('game')"));
    struct Case
    {
        const char* expression;
        const char* result;
    };
    // The type code for a float is 4 and a missing key gives -1; an unknown domain such as 9 gives
    // nil, and Settings.Domain.CURRENT is 4.
    const Case reads[] = {
        {"select(2, merged:GetInt(Name('volume')))", "7"},
        {"merged:GetInt(Name('speed'))", "false"}, // a float is not an int
        {"select(2, merged:GetFloat(Name('speed')))", "1.5"},
        {"merged:GetParamType(Name('missing'))", "-1"},
        {"merged:GetParamType(Name('speed'))", "4"},
        {"merged:HasParam(Name('volume'))", "true"},
        {"Settings.GetSection(Name('game'), Settings.Domain.SYSTEM):HasParam(Name('volume'))", "true"},
        {"Settings.GetSection('game', Settings.Domain.USER)", "nil"},
        {"Settings.GetSection('game', 9)", "nil"},
        {"Settings.Domain.CURRENT", "4"},
    };
    for (const Case& c : reads)
    {
        SCOPED_TRACE(c.expression);
        EXPECT_EQ(c.result, Eval(c.expression));
    }

    // Writes on a read-only section are refused as calls without a matching overload.
    EXPECT_FALSE(Run("merged:SetInt(Name('volume'), 1)"));
    EXPECT_NE(std::string::npos, m_error.find("No matching overload")) << m_error;
    EXPECT_FALSE(Run("merged:Reset()"));

    // Every change rebuilds the merged view; the script's object finds its section again.
    Stored("other", Settings::USER).SetInt(Name("x"), 1);
    // The USER value 9 overrides the SYSTEM value 7 in the rebuilt merged view.
    Stored("game", Settings::USER).SetInt(Name("volume"), 9);
    EXPECT_EQ("9", Eval("select(2, merged:GetInt(Name('volume')))"));
    // With both managers cleared the section is gone, and reads through the old script object
    // report missing instead of failing.
    CSettingsManager::Instance()->GetSectionManager(Settings::SYSTEM).Clear();
    CSettingsManager::Instance()->GetSectionManager(Settings::USER).Clear();
    EXPECT_EQ("false", Eval("merged:HasParam(Name('volume'))")) << "a vanished section reads as missing";
    EXPECT_EQ("-1", Eval("merged:GetParamType(Name('volume'))"));
}

TEST_F(CoreBindingsTest, AccessSectionWritesAndWarnings)
{
    // AccessSection returns a writable USER section; a write with an empty name is refused and
    // returns false.
    ASSERT_TRUE(Run("created = Settings.AccessSection('profile')\n"
                    "ok = created:SetInt(Name('level'), 3)\n"
                    "empty_key = created:SetInt(Name(), 3)"));
    EXPECT_EQ("true", Eval("ok"));
    EXPECT_EQ("false", Eval("empty_key"));
    EXPECT_EQ("3", Eval("select(2, Settings.GetSection('profile', Settings.Domain.USER):GetInt(Name('level')))"));
    const Settings::Section* user = CSettingsManager::Instance()->FindSection(Name("profile"), Settings::USER);
    ASSERT_NE(nullptr, user);
    // The level was stored as an int, so reading it as unsigned fails.
    unsigned ignored = 0;
    EXPECT_FALSE(user->GetUnsigned(Name("level"), ignored));

    // The section goes away; a write through the script's object obtains it again.
    CSettingsManager::Instance()->GetSectionManager(Settings::USER).Clear();
    // The section was cleared away, so the read sees nothing; the following write creates it
    // again.
    EXPECT_EQ("false", Eval("created:HasParam(Name('level'))"));
    EXPECT_EQ("true", Eval("created:SetBool(Name('again'), true)"));
    EXPECT_NE(nullptr, CSettingsManager::Instance()->FindSection(Name("profile"), Settings::USER));
    ASSERT_TRUE(Run("created:EraseParam(Name('again')) created:Reset()"));

    // In the CURRENT domain writes go to a scratch manager: no section appears in the merged view,
    // yet the script reads its value back.
    ASSERT_TRUE(Run("scratch = Settings.AccessSection('temp', Settings.Domain.CURRENT) scratch:SetInt(Name('n'), 1)"));
    EXPECT_EQ(nullptr, CSettingsManager::Instance()->FindSection(Name("temp"), Settings::CURRENT))
        << "the merged view is not written: the scratch manager is";
    EXPECT_EQ("1", Eval("select(2, scratch:GetInt(Name('n')))"));

    // Each failed lookup warns again; a repeated failure is not silenced.
    m_log.Clear();
    EXPECT_EQ("nil", Eval("Settings.GetSection('nowhere')"));
    EXPECT_EQ("nil", Eval("Settings.GetSection('nowhere')"));
    EXPECT_EQ("nil", Eval("Settings.AccessSection('')"));
    EXPECT_EQ((std::vector<std::string>{"Failed to get section 'nowhere'", "Failed to get section 'nowhere'",
                                        "Failed to access section ''"}),
              Logged("script.lua.settings", LOG_WARN));
}

TEST_F(CoreBindingsTest, ValueBindingsAddTheirSectionMembers)
{
    // Without the hook the section class has no GetParam member.
    EXPECT_EQ("nil", Eval("Settings.AccessSection('s').GetParam"));
    // The hook runs while the section class is bound, so it only takes effect once Reset rebuilds
    // the state; clearing it afterwards leaves the current state's member in place.
    LuaSettings::SetValueMembers([](luabind::class_<LuaSettings::SectionRef>& section) {
        section.def(
            "GetParam",
            +[](const LuaSettings::SectionRef& ref, const char* key) { return ref.GetName().str() + "." + key; });
    });
    m_system->Reset();
    LuaSettings::SetValueMembers(nullptr);
    EXPECT_EQ("s.key", Eval("Settings.GetSection('s', Settings.Domain.USER):GetParam('key')"));
}

TEST_F(CoreBindingsTest, GameRowsAnswerThroughTheirSeams)
{
    // Until a hook is set the rows fall back to zero, and GetDeveloperLevel counts only an
    // unsigned 'developer' in the game section.
    EXPECT_EQ("0", Eval("GetDeveloperLevel()"));
    Stored("game", Settings::USER).SetInt(Name("developer"), 2);
    EXPECT_EQ("0", Eval("GetDeveloperLevel()")) << "only an unsigned value counts";
    Stored("game", Settings::USER).SetUnsigned(Name("developer"), 3);
    EXPECT_EQ("3", Eval("GetDeveloperLevel()"));

    EXPECT_EQ("0 0", Eval("HiddenObject.GetCollectHoldTime() .. ' ' .. HiddenObject.GetCollectEffectTime()"));
    ASSERT_TRUE(Run("RushBlocker.Reset()")) << "nothing to reset yet";

    // Static so the captureless lambda can count resets.
    static int resets = 0;
    ScriptHooks::Play play;
    play.resetRushBlocker = [] { ++resets; };
    play.collectHoldTime = [] { return 0.5f; };
    play.collectEffectTime = [] { return 1.25f; };
    ScriptHooks::SetPlay(play);
    ASSERT_TRUE(Run("RushBlocker.Reset()"));
    EXPECT_EQ(1, resets);
    EXPECT_EQ("0.5 1.25", Eval("HiddenObject.GetCollectHoldTime() .. ' ' .. HiddenObject.GetCollectEffectTime()"));
}

} // namespace
