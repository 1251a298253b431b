/*
 * Tests for the game profile's stored state. Free getters and setters read and write difficulty,
 * location, continue and hint-bar values in the user settings domain. The profile object drives
 * the game libraries through the rows of Game::AccessStateHooks, which InstallDoubles fills with
 * doubles that journal each call into s_calls, so tests can check the order of calls when a game
 * is stored, restored, reset or completed. Further tests cover profile selection, resetting with
 * and without a profile, the start-up report of unfilled rows, and the naming of each location's
 * scene file inside the profile folder.
 */
#include "tests/game/flow/ProfileFixture.h"

#include "game/locations/LocationPersistenceContext.h"
#include "game/profiles/GameProfileSettings.h"
#include "resources/FileSystem.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using GameFlowTest::ProfileFixture;
using TestSupport::Exists;
using TestSupport::ReadFile;
using TestSupport::WriteFile;
using UserProfiles::ProfilePtr;

namespace
{

// Doubles of the game libraries' rows: every call is journaled, the hint bar holds plain values.
std::vector<std::string> s_calls;
// Hint-bar and hint-system values that the doubles read and write; InstallDoubles resets them, so
// each test starts from charge 0.25, charge time 40, not charged and a skip counter of 0.
float s_charge = 0.0f;
float s_chargeTime = 0.0f;
bool s_charged = false;
int s_skipCounter = 0;

// Fills every row of the state hooks except hintSystem.getHelperSkipClicks, which stays unset; the
// start-up report test relies on that one gap being reported.
void InstallDoubles()
{
    s_calls.clear();
    s_charge = 0.25f;
    s_chargeTime = 40.0f;
    s_charged = false;
    s_skipCounter = 0;
    Game::StateHooks& hooks = Game::AccessStateHooks();
    // Entries are given in the row's declared order save, load, clear, the same order the start-up
    // report lists them in.
    hooks.inventory = {[] { s_calls.push_back("inventory.save"); }, [] { s_calls.push_back("inventory.load"); },
                       [] { s_calls.push_back("inventory.clear"); }};
    hooks.smartphone = {[] { s_calls.push_back("smartphone.save"); }, [] { s_calls.push_back("smartphone.load"); },
                        [] { s_calls.push_back("smartphone.clear"); }};
    hooks.hintBar.getCharge = [] { return s_charge; };
    hooks.hintBar.getChargeTime = [] { return s_chargeTime; };
    hooks.hintBar.setChargeTime = [](float seconds) {
        // The seconds are journaled as a truncated int, so a restored fallback of 0 seconds shows
        // as "hintbar.chargeTime=0".
        s_calls.push_back("hintbar.chargeTime=" + std::to_string(int(seconds)));
        s_chargeTime = seconds;
    };
    hooks.hintBar.setCharge = [](float charge) {
        // std::to_string of a float gives six decimals, and the first four characters are kept:
        // 1.0f becomes "1.000000" and is journaled as "1.00".
        s_calls.push_back("hintbar.charge=" + std::to_string(charge).substr(0, 4));
        s_charge = charge;
    };
    hooks.hintBar.isCharged = [] { return s_charged; };
    hooks.hintSystem.getSkipCounter = [] { return s_skipCounter; };
    hooks.hintSystem.reset = [] { s_calls.push_back("hintsystem.reset"); };
    hooks.hiddenObjects = {[] { s_calls.push_back("hiddenobjects.attach"); },
                           [] { s_calls.push_back("hiddenobjects.detach"); }};
    // All five notice callbacks return true and journal nothing, so notices never show up in
    // s_calls.
    hooks.saveNotice = {[](const std::string&) { return true; },
                        [](const std::string&, const std::string&) { return true; },
                        [](const std::string&, const std::string&) { return true; },
                        [](const std::string&, const std::string&) { return true; },
                        [](const std::string&, const std::string&) { return true; }};
}

// Adds helpers that write user-domain settings directly and read them back as text, so stored
// values can be checked without going through the game's getters.
class GameProfileStateTest : public ProfileFixture
{
  protected:
    // Obtains the user-domain section by name so that a test can write keys into it before the
    // code under test reads them.
    static Settings::Section* User(const char* section)
    {
        return CSettingsManager::Instance()->ObtainSection(Name(section), Settings::USER);
    }
    // Renders a key as kind-prefixed text by trying the name, then the bool, then the float
    // getter. A float of 0.25 gives "float:0.250000". A missing section or key gives "(missing)",
    // and a kind none of the three accepts gives "(other)".
    static std::string UserText(const char* section, const char* key)
    {
        const Settings::Section* found = CSettingsManager::Instance()->FindSection(Name(section), Settings::USER);
        const CParamValue* value = found ? found->GetParam(Name(key)) : nullptr;
        if (!value)
            return "(missing)";
        Name name;
        bool flag = false;
        float number = 0;
        if (found->GetName(Name(key), name))
            return "name:" + name.str();
        if (found->GetBool(Name(key), flag))
            return flag ? "bool:true" : "bool:false";
        if (found->GetFloat(Name(key), number))
            return "float:" + std::to_string(number);
        return "(other)";
    }
};

// Reading maps expert to 2, casual to 1 and undefined to 0. An unknown name reads as 1, while a
// missing key or a value of another kind reads as 0.
TEST_F(GameProfileStateTest, ReadsTheStoredDifficultyByName)
{
    struct Case
    {
        const char* name;
        void (*store)(Settings::Section*);
        int difficulty;
    };
    const std::vector<Case> cases = {
        {"expert", [](Settings::Section* s) { s->SetName(Name("difficulty"), Name("expert")); }, 2},
        {"casual", [](Settings::Section* s) { s->SetName(Name("difficulty"), Name("casual")); }, 1},
        {"undefined", [](Settings::Section* s) { s->SetName(Name("difficulty"), Name("undefined")); }, 0},
        {"bogus", [](Settings::Section* s) { s->SetName(Name("difficulty"), Name("bogus")); }, 1},
        {"missing", [](Settings::Section* s) { s->EraseParam(Name("difficulty")); }, 0},
        {"an int", [](Settings::Section* s) { s->SetInt(Name("difficulty"), 2); }, 0},
        {"a string", [](Settings::Section* s) { s->SetString(Name("difficulty"), "expert"); }, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        c.store(User("game"));
        EXPECT_EQ(Game::GetStoredDifficulty(), c.difficulty);
    }
    // Storing writes the matching name for 0 to 2. Any other value, such as 7 or -1, writes an
    // empty name, which UserText shows as "name:".
    for (int difficulty : {0, 1, 2, 7, -1})
    {
        Game::StoreDifficulty(difficulty);
        const char* expected[] = {"name:undefined", "name:casual", "name:expert"};
        // The range check guards the array index, so the out-of-range cases never read past the
        // three names.
        EXPECT_EQ(UserText("game", "difficulty"), difficulty >= 0 && difficulty <= 2 ? expected[difficulty] : "name:");
    }
    // The merged view is read: a default shows through until the user domain says otherwise.
    User("game")->EraseParam(Name("difficulty"));
    // The value is set in the default domain only, so any result of 2 must come through the merged
    // view.
    CSettingsManager::Instance()
        ->ObtainSection(Name("game"), Settings::DEFAULT)
        ->SetName(Name("difficulty"), Name("expert"));
    EXPECT_EQ(Game::GetStoredDifficulty(), 2);
    EXPECT_EQ(Game::Profile::Instance()->GetDifficulty(), 2); // read at creation
}

// Each getter returns its fallback when the key is missing or stored as another kind. A string
// "hall" is not a name, and an int 1 is not a bool.
TEST_F(GameProfileStateTest, OtherKeysFallBackWhenMissingOrOfAnotherKind)
{
    EXPECT_EQ(Game::GetStoredLocation(), Name());
    EXPECT_FALSE(Game::GetStoredContinue());
    EXPECT_EQ(Game::GetStoredHintBarChargeTime(3.5f), 3.5f);
    EXPECT_EQ(Game::GetStoredHintBarState(1.0f), 1.0f);
    // These values are written with the wrong kind on purpose; the checks that follow show they
    // are ignored.
    User("game")->SetString(Name("location"), "hall");
    User("game")->SetInt(Name("continue"), 1);
    User("hint")->SetInt(Name("hintbar-state"), 0);
    EXPECT_EQ(Game::GetStoredLocation(), Name());
    EXPECT_FALSE(Game::GetStoredContinue());
    EXPECT_EQ(Game::GetStoredHintBarState(1.0f), 1.0f);
    // Not a finite number: refused, the fallback stands.
    User("hint")->SetFloat(Name("hintbar-state"), std::nanf(""));
    User("hint")->SetFloat(Name("hintbar-charge-time"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(Game::GetStoredHintBarState(1.0f), 1.0f);
    EXPECT_EQ(Game::GetStoredHintBarChargeTime(3.5f), 3.5f);

    // Once the values are stored with the right kinds, each getter returns them, and the fallbacks
    // passed in no longer matter.
    Game::StoreLocation(Name("hall"));
    Game::StoreContinue(true);
    Game::StoreHintBarState(0.5f);
    Game::StoreHintBarChargeTime(30.0f);
    EXPECT_EQ(Game::GetStoredLocation(), Name("hall"));
    EXPECT_TRUE(Game::GetStoredContinue());
    EXPECT_EQ(Game::GetStoredHintBarState(1.0f), 0.5f);
    // The fallback 0 differs from the stored 30, so this check proves the stored value is what
    // gets read.
    EXPECT_EQ(Game::GetStoredHintBarChargeTime(0.0f), 30.0f);
}

// The profile's document gives every float back as it was stored; values that six decimals hold keep that form.
TEST_F(GameProfileStateTest, FloatsReadBackFromTheProfileDocumentAsStored)
{
    // Every case goes through a real save and load of the active profile's document, not just the
    // in-memory settings.
    ProfilePtr anna = Manager()->CreateProfile(u"Anna");
    ASSERT_TRUE(anna);
    Manager()->SelectProfile(anna);
    const struct
    {
        float value;
        const char* text; // the written form, when it is fixed
    } cases[] = {{0.5f, "0.500000"},    {30.0f, "30.000000"}, {1e-30f, nullptr},      {0.1234567f, nullptr},
                 {1.0000001f, nullptr}, {-2e-7f, nullptr},    {16777215.0f, nullptr}, {3.4e38f, nullptr}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.value);
        Game::StoreHintBarState(c.value);
        ASSERT_TRUE(Manager()->SaveActiveProfile());
        ASSERT_TRUE(Manager()->LoadActiveProfile());
        // The fallback -1 matches no case value, so a key that was lost in the round trip would
        // fail this check.
        EXPECT_EQ(Game::GetStoredHintBarState(-1.0f), c.value);
        if (c.text)
        {
            const std::string param = "name=\"hintbar-state\" type=\"float\" value=\"" + std::string(c.text) + "\"";
            EXPECT_NE(ReadFile(anna->GetDocumentPath()).find(param), std::string::npos);
        }
    }
}

TEST_F(GameProfileStateTest, StoresAndRestoresTheStateThroughTheGameLibrariesRows)
{
    InstallDoubles();
    Game::Profile* game = Game::Profile::Instance();
    // Creating the profile instance attaches it to the hidden-objects library, which is the only
    // call journaled at creation.
    EXPECT_EQ(s_calls, (std::vector<std::string>{"hiddenobjects.attach"}));
    s_calls.clear();

    game->SetDifficulty(2);
    // Storing saves inventory and then smartphone, and writes the difficulty by name along with
    // the default empty location, continue as false and the doubles' hint values.
    game->StoreGameState();
    EXPECT_EQ(s_calls, (std::vector<std::string>{"inventory.save", "smartphone.save"}));
    EXPECT_EQ(UserText("game", "difficulty"), "name:expert");
    EXPECT_EQ(UserText("game", "location"), "name:");
    EXPECT_EQ(UserText("game", "continue"), "bool:false");
    EXPECT_EQ(UserText("hint", "hintbar-state"), "float:0.250000");
    EXPECT_EQ(UserText("hint", "hintbar-charge-time"), "float:40.000000");

    s_calls.clear();
    User("game")->SetName(Name("difficulty"), Name("bogus"));
    User("game")->SetName(Name("location"), Name("hall"));
    User("game")->SetBool(Name("continue"), true);
    User("hint")->EraseParam(Name("hintbar-state"));
    User("hint")->EraseParam(Name("hintbar-charge-time"));
    // The bogus difficulty restores as 1. The two erased hint values fall back to a charge time of
    // 0 and a charge of 1, which are set after both libraries have loaded.
    game->RestoreGameState();
    EXPECT_EQ(s_calls, (std::vector<std::string>{"inventory.load", "smartphone.load", "hintbar.chargeTime=0",
                                                 "hintbar.charge=1.00"}));
    EXPECT_EQ(game->GetDifficulty(), 1);
    EXPECT_EQ(UserText("game", "difficulty"), "name:casual"); // stored back in its normal form
    EXPECT_EQ(game->GetLocation(), Name("hall"));
    EXPECT_TRUE(game->CanContinue());

    // A reset keeps the difficulty and forgets the rest, in memory and in the settings; what was carried is
    // emptied and the hints given are forgotten, so that a new game does not start with the old one's items, tasks
    // and messages or its hints' counts.
    s_calls.clear();
    game->ResetGameState();
    EXPECT_EQ(s_calls, (std::vector<std::string>{"inventory.clear", "smartphone.clear", "hintsystem.reset"}));
    EXPECT_EQ(game->GetDifficulty(), 1);
    EXPECT_EQ(game->GetLocation(), Name());
    EXPECT_FALSE(game->CanContinue());
    EXPECT_EQ(UserText("game", "location"), "name:hall"); // until the next store

    s_calls.clear();
    // Destroying the instance detaches it from the hidden-objects library, mirroring the attach
    // done at creation.
    Game::Profile::DestroyInstance();
    EXPECT_EQ(s_calls, (std::vector<std::string>{"hiddenobjects.detach"}));
}

// No doubles are installed here, so the hint-bar getters are absent: no hint keys are written, yet
// continue is still stored as false, and SkipGame answers false.
TEST_F(GameProfileStateTest, EmptyRowsStoreAndRestoreNothing)
{
    Game::Profile* game = Game::Profile::Instance();
    game->StoreGameState();
    EXPECT_EQ(UserText("hint", "hintbar-state"), "(missing)");
    EXPECT_EQ(UserText("hint", "hintbar-charge-time"), "(missing)");
    EXPECT_EQ(UserText("game", "continue"), "bool:false");
    game->RestoreGameState();
    EXPECT_FALSE(game->SkipGame());
}

// A row that no library fills would leave its part out of every saved, restored and reset game without a word: the
// start-up report names each such row and the entries it lacks, one error line a row.
TEST_F(GameProfileStateTest, TheStartUpReportNamesEveryRowNotFilled)
{
    // The report returns the number of rows with at least one missing entry, which is 6 here since
    // every row is empty. Each line is recorded under "game.state" at level 4.
    EXPECT_EQ(Game::ReportUnfilledStateHooks(), 6u);
    EXPECT_EQ(Records("game.state"),
              (std::vector<std::string>{
                  "4|The game-state row 'inventory' is not filled (save, load, clear): no game keeps or resets it",
                  "4|The game-state row 'smartphone' is not filled (save, load, clear): no game keeps or resets it",
                  "4|The game-state row 'hintBar' is not filled (getCharge, getChargeTime, setChargeTime, setCharge, "
                  "isCharged): no game keeps or resets it",
                  "4|The game-state row 'hintSystem' is not filled (getSkipCounter, getHelperSkipClicks, reset): no "
                  "game keeps or resets it",
                  "4|The game-state row 'hiddenObjects' is not filled (attachGameProfile, detachGameProfile): no game "
                  "keeps or resets it",
                  "4|The game-state row 'saveNotice' is not filled (tell, tellUnreadable, tellOptionsUnreadable, "
                  "tellNotOnDisk, tellNotReset): the player is not told when a save fails or a saved file cannot be "
                  "read"}));

    // A row filled in part is named with what it lacks; a full table says nothing.
    m_log.Clear();
    InstallDoubles();
    Game::AccessStateHooks().smartphone.clear = nullptr;
    // Two rows are reported: smartphone, cleared just above, and hintSystem, whose
    // getHelperSkipClicks InstallDoubles never fills.
    EXPECT_EQ(Game::ReportUnfilledStateHooks(), 2u);
    EXPECT_EQ(
        Records("game.state"),
        (std::vector<std::string>{
            "4|The game-state row 'smartphone' is not filled (clear): no game keeps or resets it",
            "4|The game-state row 'hintSystem' is not filled (getHelperSkipClicks): no game keeps or resets it"}));
    m_log.Clear();
    Game::AccessStateHooks().smartphone.clear = [] {};
    Game::AccessStateHooks().hintSystem.getHelperSkipClicks = [] { return 2u; };
    EXPECT_EQ(Game::ReportUnfilledStateHooks(), 0u);
    EXPECT_TRUE(Records("game.state").empty());
}

// A skip needs the bar charged and a skip counter that reaches the required number of helper
// clicks. From the cases: with no clicks getter a counter of 2 skips but 1 does not; a counter of
// 3 against 4 clicks does not skip; and a counter of -1 does not skip even when 0 clicks are
// required.
TEST_F(GameProfileStateTest, SkipsAMiniGameOnlyWithTheBarChargedAndEnoughHelperRequests)
{
    InstallDoubles();
    struct Case
    {
        bool charged;
        int counter;
        unsigned (*clicks)();
        bool skip;
    };
    const std::vector<Case> cases = {
        {true, 2, nullptr, true},           {true, 1, nullptr, false},           {false, 5, nullptr, false},
        {true, 0, [] { return 0u; }, true}, {true, 3, [] { return 4u; }, false}, {true, -1, [] { return 0u; }, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.charged) + " " + std::to_string(c.counter));
        s_charged = c.charged;
        s_skipCounter = c.counter;
        Game::AccessStateHooks().hintSystem.getHelperSkipClicks = c.clicks;
        EXPECT_EQ(Game::Profile::Instance()->SkipGame(), c.skip);
    }
    // Without a skip-counter getter, SkipGame never skips.
    Game::AccessStateHooks().hintSystem.getSkipCounter = nullptr;
    EXPECT_FALSE(Game::Profile::Instance()->SkipGame());
}

TEST_F(GameProfileStateTest, SelectingAProfileLoadsItsSettingsAndRestoresItsGame)
{
    InstallDoubles();
    ProfilePtr anna = Manager()->CreateProfile(u"Anna");
    ASSERT_TRUE(anna);
    WriteFile(anna->GetDocumentPath(), "<profile version=\"3\"><section name=\"game\" domain=\"user\">"
                                       "<param name=\"difficulty\" type=\"name\" value=\"expert\"/>"
                                       "<param name=\"location\" type=\"name\" value=\"hall\"/>"
                                       "<param name=\"continue\" type=\"bool\" value=\"true\"/>"
                                       "</section></profile>");
    // Selecting and then deselecting leaves Anna stored as the active profile without applying her
    // state, so attaching afterwards is what brings it in.
    Manager()->SelectProfile(anna); // the stored active profile
    Manager()->DeselectProfile();
    Game::Profile* game = Game::Profile::Instance();
    EXPECT_EQ(game->GetLocation(), Name());

    // Attaching selects the stored active profile, and her document's difficulty, location and
    // continue flag reach the game's state.
    game->AttachToProfileManager();
    EXPECT_EQ(Manager()->GetActiveProfile(), anna);
    EXPECT_EQ(game->GetDifficulty(), 2);
    EXPECT_EQ(game->GetLocation(), Name("hall"));
    EXPECT_TRUE(game->CanContinue());

    // Deselecting resets the state in memory; the difficulty comes from the settings, still the profile's.
    game->DeselectActiveProfile();
    EXPECT_FALSE(Manager()->GetActiveProfile());
    EXPECT_EQ(game->GetLocation(), Name());
    EXPECT_FALSE(game->CanContinue());
    EXPECT_EQ(game->GetDifficulty(), 2);

    // With persistence off the profile's settings are not read: only the defaults.
    game->SetPersistenceEnabled(false);
    Manager()->SelectProfile(anna);
    EXPECT_EQ(game->GetLocation(), Name());
    EXPECT_EQ(game->GetDifficulty(), 0);
}

// Completing a game clears the libraries, resets the hints and then stores the emptied state.
// Whether the profile's document is written depends on persistence being suspended or not.
TEST_F(GameProfileStateTest, CompletingTheGameResetsAndSavesTheState)
{
    InstallDoubles();
    ProfilePtr anna = Manager()->CreateProfile(u"Anna");
    Game::Profile* game = Game::Profile::Instance();
    game->AttachToProfileManager();
    Manager()->SelectProfile(anna);
    game->SetDifficulty(2);
    User("game")->SetName(Name("location"), Name("hall"));
    User("game")->SetBool(Name("continue"), true);

    // While persistence is suspended, completing the game changes the settings in memory but
    // writes no document.
    game->SetPersistenceSuspended(true);
    s_calls.clear();
    game->CompleteGame();
    // Emptied before it is stored: the completed game's items are not kept for the next one.
    EXPECT_EQ(s_calls, (std::vector<std::string>{"inventory.clear", "smartphone.clear", "hintsystem.reset",
                                                 "inventory.save", "smartphone.save"}));
    EXPECT_FALSE(Exists(anna->GetDocumentPath()));
    EXPECT_EQ(UserText("game", "location"), "name:");
    EXPECT_EQ(UserText("game", "continue"), "bool:false");

    game->SetPersistenceSuspended(false);
    // With persistence resumed, completing the game writes the document, with continue as 0 and
    // the difficulty still expert.
    game->CompleteGame();
    const std::string document = ReadFile(anna->GetDocumentPath());
    EXPECT_NE(document.find("<param name=\"continue\" type=\"bool\" value=\"0\" />"), std::string::npos);
    EXPECT_NE(document.find("<param name=\"difficulty\" type=\"name\" value=\"expert\" />"), std::string::npos);
}

// With no profile active, ResetGame leaves the saved document on disk and selects no profile.
TEST_F(GameProfileStateTest, ResettingTheGameWithoutAProfileDoesNothing)
{
    ProfilePtr anna = Manager()->CreateProfile(u"Anna");
    Manager()->SelectProfile(anna);
    ASSERT_TRUE(Manager()->SaveActiveProfile());
    Manager()->DeselectProfile();
    Game::Profile::Instance()->ResetGame();
    EXPECT_TRUE(Exists(anna->GetDocumentPath()));
    EXPECT_FALSE(Manager()->GetActiveProfile());
}

TEST_F(GameProfileStateTest, ResettingTheGameEmptiesTheProfileAndSelectsItAgain)
{
    ProfilePtr anna = Manager()->CreateProfile(u"Anna");
    Game::Profile* game = Game::Profile::Instance();
    game->AttachToProfileManager();
    Manager()->SelectProfile(anna);
    User("game")->SetName(Name("location"), Name("hall"));
    User("game")->SetBool(Name("continue"), true);
    ASSERT_TRUE(Manager()->SaveActiveProfile());
    // A scene file named after the stored location, which the reset is expected to remove together
    // with the document.
    WriteFile(anna->GetFolder() + "hall.xml", "<scene/>");
    // Loading reads back the saved settings, so the continue flag is true before the reset.
    game->LoadGameState();
    EXPECT_TRUE(game->CanContinue());

    game->ResetGame();
    EXPECT_EQ(Manager()->GetActiveProfile(), anna);
    EXPECT_FALSE(Exists(anna->GetDocumentPath()));
    EXPECT_FALSE(Exists(anna->GetFolder() + "hall.xml"));
    EXPECT_FALSE(game->CanContinue());
    EXPECT_EQ(game->GetLocation(), Name());
}

// A location's scene is saved in the profile's folder under the location's name in lower case (first beside that
// file, as a pending one), when that name is one plain file name.
TEST_F(GameProfileStateTest, NamesEachLocationsSceneFileInTheProfileFolder)
{
    // Returns the first file the profile chose for the location's save, or an empty string when it
    // chose none.
    const auto saveFile = [](const char* location) {
        LocationPersistenceContext context{Name(location)};
        Game::Profile::Instance()->GetLocationSaveFile(context);
        return context.GetFiles().empty() ? std::string() : context.GetFiles().front();
    };
    EXPECT_EQ(saveFile("hall"), ""); // no active profile
    ProfilePtr anna = Manager()->CreateProfile(u"Anna");
    Manager()->SelectProfile(anna);
    struct Case
    {
        const char* location;
        const char* file; // null: no scene file
    };
    // Accepted names are lower-cased, including letters outside ASCII, and dots inside a name are
    // kept. Path separators, dot names, the profile document's own name and bytes that are not
    // UTF-8 are refused.
    const std::vector<Case> cases = {
        {"Gallery", "gallery.xml"},
        {"\xC3\x86R\xC3\x98 Tower", "\xC3\xA6r\xC3\xB8 tower.xml"},
        {"hall.v2", "hall.v2.xml"},
        {"../profiles", nullptr},
        {"a/b", nullptr},
        {"a\\b", nullptr},
        {".", nullptr},
        {"..", nullptr},
        {"PROFILE", nullptr}, // would write over the profile's own document
        {"caf\xE9", nullptr}, // not UTF-8
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.location);
        m_log.Clear();
        // Each accepted name gets ".1.pending" appended after ".xml", because the scene is first
        // written beside its final file.
        EXPECT_EQ(saveFile(c.location), c.file ? anna->GetFolder() + c.file + ".1.pending" : "");
        // Each refused name logs one level-3 record under "game", and an accepted name logs
        // nothing.
        EXPECT_EQ(Records("game"),
                  c.file ? std::vector<std::string>()
                         : std::vector<std::string>{"3|No scene file for location \"" + Name(c.location).str() +
                                                    "\": not a plain file name"});
    }
}

} // namespace
