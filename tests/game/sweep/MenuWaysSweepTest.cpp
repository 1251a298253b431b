// Each way a player takes through the main menu and the game, with one call on the user folder failed: every call the
// way makes, in turn, with each of five errors of the system's; and, for the ways that reset or save, with the process
// killed at each change the way makes. The ways run over the real profile manager, game profile and location manager
// and the sample game's main menu script (only its dialog is a stand-in that records the question); after the fault the
// player plays on as the game lets them, and the next start shows what was kept. No saved game is lost unless the
// player said yes to losing it, no play goes unkept untold, a new game is never the old one, a kill leaves one whole
// game, and nothing is told twice for one folder and cause without a save into it between.
#include "tests/game/flow/SceneCommitFixture.h"
#include "tests/game/sweep/FileCallFaults.h"

#include "bindings/ScriptBindings.h"
#include "game/flow/CGameApplication.h"
#include "game/locations/CLocationController.h"
#include "game/locations/CLocationSwitchController.h"
#include "game/scriptapi/CLuaGameScriptSystem.h"
#include "script/CFrameworkScriptSystem.h"
#include "script/CLuaScriptSystem.h"
#include "script/LuaBindingSupport.h"
#include "script/ScriptModules.h"

#include <lua.hpp>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using SceneCommit::s_moment;
using UserProfiles::ProfileManager;

namespace
{

namespace fs = std::filesystem;

constexpr int kSaved = 11;  // the moment of the saved game every way starts from
constexpr int kBefore = 12; // played in the gallery before a way that begins in play
constexpr int kPlayed = 20; // played after the fault
constexpr int kStock = 1;   // a location's own scene
constexpr int kNewGame = 0; // the profile's moment in a new game
constexpr int kNotKilled = -1;
const int kErrors[] = {EIO, ENOENT, EACCES, ENOMEM, EINTR};

std::string ReadSample(const char* path)
{
    std::ifstream file(std::string(BRINDLEMOOR_DATA_DIR) + "/" + path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Where a way begins.
enum class Begin
{
    Nothing,     ///< no game running: the way is the start
    Menu,        ///< the main menu of a start
    MenuUnread,  ///< the main menu of a start that could not read the saved game, which can be read now
    AskedUnread, ///< as MenuUnread, with "New game" clicked while the saved game could not be read: the question does
                 ///< not warn
    Play         ///< continued, and played on in the gallery to kBefore
};

class MenuWaysSweep;

struct Way
{
    const char* name;
    Begin begin;
    void (*act)(MenuWaysSweep&);
    /// A kill in the middle of the way leaves the saved game whole or the game of this moment, which the way saves (a
    /// new game's is kNewGame); kNotKilled when the way is not killed.
    int killedInto;
};

// What the player went through from the fault on, and what the next start shows.
struct Outcome
{
    std::string fault;
    bool warned = false;      // the last question answered yes or no warned of the saved game's loss
    bool newGame = false;     // an answer led into a new game
    bool oldGameSeen = false; // the new game showed the saved game's state
    bool played = false;      // play went on after the fault
    int last = kSaved;        // the last moment played, saved or not
    std::vector<std::string> told;
    std::vector<std::string> faults; // what went wrong on the way
    // The next start.
    bool offered = false;
    int profile = -1;
    int gallery = -1;
    int cellar = -1;

    std::string Seen() const
    {
        return "next start: Continue " + std::string(offered ? "offered" : "not offered") + ", profile " +
               std::to_string(profile) + ", gallery " + std::to_string(gallery) + ", cellar " + std::to_string(cellar);
    }
};

class MenuWaysSweep : public SceneCommit::Fixture, public ::testing::WithParamInterface<Way>
{
  public:
    // The player's commands, as the menu's triggers and the question's buttons give them.

    void ClickContinue()
    {
        RunLua("MainMenuContinue('mainmenu-continue', 512, 460, 1)");
        Frame();
        FinishAnySwitch();
    }
    void ClickNewGame()
    {
        RunLua("MainMenuNewGame('mainmenu-new-game', 512, 516, 1)");
    }
    /// Answers the question shown: "YES", "NO" or "CANCEL" (Escape); a question asked again is answered alike.
    void Answer(const char* result)
    {
        const bool yesOrNo = std::strcmp(result, "CANCEL") != 0;
        for (int asked = 0; asked < 2 && Asking(); ++asked)
        {
            if (yesOrNo)
                m_run.warned = Warned();
            const size_t toldBefore = GameFlowTest::ToldFolders().size();
            RunLua(std::string("local question = SweepQuestion SweepQuestion = nil question:OnClose(nil, ModalResult.") +
                   result + ")");
            Frame();
            const bool switching = CLocationSwitchController::Instance()->IsSwitching();
            FinishAnySwitch();
            if (switching && Current() == Name("hall"))
            {
                m_run.newGame = true;
                m_run.last = kNewGame;
                m_run.oldGameSeen = m_run.oldGameSeen || s_moment != kNewGame;
            }
            else if (yesOrNo && !Asking())
            {
                // A yes that begins no new game keeps the main menu, and says why.
                if (Current() != Name("mainmenu"))
                    m_run.faults.push_back("an answer that began no new game left the main menu");
                if (GameFlowTest::ToldFolders().size() == toldBefore)
                    m_run.faults.push_back("a new game not begun, untold");
            }
        }
    }
    void SwitchInPlay(const char* location)
    {
        SaveMark();
        TrySwitchTo(location);
        SaveMark();
    }
    /// The profile dialog's OK on the active profile.
    void ChooseProfileAgain()
    {
        ProfileManager* manager = ProfileManager::Instance();
        manager->SelectProfile(manager->GetActiveProfile());
        manager->Save();
        RunLua("MainMenuRefresh()");
    }
    /// What a new process does: the list loaded, the game profile attached (selecting the stored profile) and the
    /// main menu entered.
    void Boot()
    {
        ProfileManager::Instance()->Load(); // a list that cannot be read leaves no profile, told
        Game::StateHooks& hooks = Game::AccessStateHooks();
        hooks.inventory.save = [] {
            CSettingsManager::Instance()->ObtainSection(Name("test"), Settings::USER)->SetInt(Name("moment"), s_moment);
        };
        hooks.inventory.load = [] {
            s_moment = kNewGame;
            if (const Settings::Section* section =
                    CSettingsManager::Instance()->FindSection(Name("test"), Settings::USER))
                section->GetInt(Name("moment"), s_moment);
        };
        hooks.inventory.clear = [] { s_moment = kNewGame; };
        Attach();
        TrySwitchTo("mainmenu");
    }

  protected:
    void SetUp() override
    {
        ScriptBindings::InstallTaskModules();
        SceneCommit::Fixture::SetUp();
        LocationTest::LocationFiles menu;
        menu.script = ReadSample("zr1/locations/mainmenu/mainmenu.lua");
        WriteLocation("mainmenu", menu);
        WriteLocation("hall");
        Describe(LocationTest::LocationFixture::Description("hall"));
        CLuaGameScriptSystem::Instance();
        CFrameworkScriptSystem::Instance();
        // The question records what it asks; the logos, the scene's labels and the profile dialog are no part of what
        // is swept.
        RunLua("ModalResult = ModalResult or {NONE = 0, YES = 1, OK = 2, NO = 3, CANCEL = 4}\n"
               "ActivateInterface = nil DetachInterface = nil\n"
               "GetSceneObject = function() return nil end\n"
               "ProfileManager.Invoke = function() end ProfileManager.IsFinished = function() return true end\n"
               "class 'ScriptDialog'\n"
               "function ScriptDialog:__init(kind) self.kind = kind end\n"
               "function ScriptDialog:SetText(text) self.text = text end\n"
               "function ScriptDialog:ShowModal() SweepQuestion = self return true end\n");
        CGameApplication::Instance();
        FileCallFaults::SetRoots({m_user.Path()});
        FileSystem::SetFileStepHook(&FileCallFaults::WriteStep);
        MakeTheSavedGame();
    }
    void TearDown() override
    {
        FileCallFaults::Stop();
        CGameApplication::DestroyInstance();
        CFrameworkScriptSystem::DestroyInstance();
        CLuaGameScriptSystem::DestroyInstance();
        SceneCommit::Fixture::TearDown();
        ScriptModules::RestoreDefaults();
    }

    /// Every fault of the way: its calls counted first, then each failed with each error, then the kills.
    void Sweep(const Way& way)
    {
        Prepare(way);
        FileCallFaults::Count();
        way.act(*this);
        FileCallFaults::Stop();
        const std::vector<FileCallFaults::Seen> calls = FileCallFaults::Calls();
        ASSERT_FALSE(calls.empty()) << way.name << " makes no call on the user folder";
        Report(Check(PlayOnAndStartAgain("no fault")));
        if (HasFailure())
            return;
        for (size_t at = 1; at <= calls.size(); ++at)
            for (const int error : kErrors)
            {
                Prepare(way);
                FileCallFaults::FailAt(static_cast<int>(at), error);
                way.act(*this);
                FileCallFaults::Stop();
                Report(Check(PlayOnAndStartAgain(FaultName(way, calls, at) + " " + std::strerror(error))));
            }
        if (way.killedInto == kNotKilled)
            return;
        for (size_t at = 1; at <= calls.size(); ++at)
        {
            if (!FileCallFaults::IsChange(calls[at - 1].call))
                continue;
            Prepare(way);
            FileCallFaults::KillAt(static_cast<int>(at));
            way.act(*this);
            StopEverything(); // nothing more reaches the disk
            FileCallFaults::Stop();
            Report(CheckKilled(StartAgainAndLook(FaultName(way, calls, at) + ", killed"), way));
        }
    }

  private:
    // Content and starts.

    /// The saved game every way starts from: the gallery and the cellar played to kSaved and left in the cellar for
    /// the main menu; kept as the template each run starts from.
    void MakeTheSavedGame()
    {
        GameFlowTest::RecordToldFolders();
        FileSystem::RemoveAll(m_profile->GetFolder());
        FileSystem::CreateFolders(m_profile->GetFolder());
        Start();
        SwitchTo("Gallery");
        Play(kSaved);
        SwitchTo("cellar");
        Play(kSaved);
        SwitchTo("mainmenu");
        ASSERT_TRUE(GameFlowTest::ToldFolders().empty());
        m_template = m_templateRoot.Path() + "/user";
        fs::copy(UserFolder(), m_template, fs::copy_options::recursive);
    }
    std::string UserFolder() const
    {
        return m_user.Path() + "/Brindlemoor Ledgerwyn";
    }
    std::string ProfileFolder() const
    {
        return UserFolder() + "/1/";
    }
    std::string FaultName(const Way& way, const std::vector<FileCallFaults::Seen>& calls, size_t at) const
    {
        const std::string user = UserFolder() + "/";
        std::string path = calls[at - 1].path;
        if (path.compare(0, user.size(), user) == 0)
            path = path.substr(user.size());
        return std::string(way.name) + ", call " + std::to_string(at) + " (" +
               FileCallFaults::NameOf(calls[at - 1].call) + " " + path + ")";
    }

    /// The user folder as the saved game left it, nothing running and nothing told; then the way's beginning.
    void Prepare(const Way& way)
    {
        const int parts = ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
        StopEverything();
        fs::remove_all(UserFolder());
        fs::copy(m_template, UserFolder(), fs::copy_options::recursive);
        m_run = Outcome();
        m_lastDocument.clear();
        log.Clear();
        GameFlowTest::RecordToldFolders();
        Game::SaveOutcomeRecorder::DestroyInstance();
        switch (way.begin)
        {
        case Begin::Nothing:
            break;
        case Begin::Menu:
            Start();
            break;
        case Begin::MenuUnread:
        case Begin::AskedUnread: {
            const std::string bare = UserFolder() + "/1";
            Platform::SetPathKindHook([bare](const std::string& path) { return path == bare ? EIO : 0; });
            Start();
            if (way.begin == Begin::AskedUnread)
            {
                ClickNewGame();
                EXPECT_TRUE(Asking() && !Warned());
            }
            Platform::SetPathKindHook(nullptr);
            break;
        }
        case Begin::Play:
            Start();
            ClickContinue();
            SwitchTo("Gallery");
            Play(kBefore);
            m_run.last = kBefore;
            break;
        }
        ASSERT_EQ(::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count(), parts)
            << "the way's beginning";
        SaveMark();
    }

    /// Everything in memory goes, as when the process ends, and nothing is saved on the way out.
    void StopEverything()
    {
        FileSystem::SetFileStepHook([](FileSystem::FileStep, const std::string&) { return false; });
        Game::Profile::DestroyInstance();
        Game::ProfilePersistenceController::DestroyInstance();
        ProfileManager::DestroyInstance();
        CSettingsManager::DestroyInstance();
        CLocationController::Instance()->SetCurrentLocation(nullptr);
        CLocationSwitchController::Instance()->Reset();
        FileSystem::SetFileStepHook(&FileCallFaults::WriteStep);
        RunLua("SweepQuestion = nil if MainMenu then MainMenu.newGameDialog = nil end");
    }
    void Start()
    {
        StopEverything();
        Boot();
    }

    // Playing.

    static Name Current()
    {
        return CLocationController::Instance()->GetCurrentLocationName();
    }
    bool TrySwitchTo(const char* location)
    {
        PostActivateLocationEvent(Name(location));
        Frame();
        return FinishAnySwitch();
    }
    bool FinishAnySwitch()
    {
        if (!CLocationSwitchController::Instance()->IsSwitching())
            return false;
        FinishSwitch();
        if (Current() == Name("mainmenu"))
            CGameTaskManager::Instance()->Update(1.0f / 30.0f); // the menu's first update
        return true;
    }
    static void RunLua(const std::string& code)
    {
        lua_State* state = CLuaScriptSystem::Instance()->GetState();
        LuaBinding::CallScope scope;
        const int top = lua_gettop(state);
        if (luaL_loadbuffer(state, code.data(), code.size(), "=sweep") != LUA_OK || lua_pcall(state, 0, 0, 0) != LUA_OK)
            ADD_FAILURE() << code << ": " << lua_tostring(state, -1);
        lua_settop(state, top);
    }
    static bool LuaTrue(const std::string& expression)
    {
        lua_State* state = CLuaScriptSystem::Instance()->GetState();
        LuaBinding::CallScope scope;
        const int top = lua_gettop(state);
        const std::string code = "return " + expression;
        bool result = false;
        if (luaL_loadbuffer(state, code.data(), code.size(), "=sweep") != LUA_OK || lua_pcall(state, 0, 1, 0) != LUA_OK)
            ADD_FAILURE() << expression << ": " << lua_tostring(state, -1);
        else
            result = lua_toboolean(state, -1) != 0;
        lua_settop(state, top);
        return result;
    }
    static bool Asking()
    {
        return LuaTrue("SweepQuestion ~= nil");
    }
    static bool Warned()
    {
        return LuaTrue("SweepQuestion ~= nil and SweepQuestion.text:find('The saved game is lost.', 1, true) ~= nil");
    }
    static bool ContinueOffered()
    {
        return LuaTrue("MainMenu.CanContinue() and MainMenu.HasContinueLocation()");
    }
    /// Notes in the told list a save into the profile's folder since the last look, after which its notices may be
    /// told again.
    void SaveMark()
    {
        const std::string document = TestSupport::ReadFile(ProfileFolder() + "profile.xml");
        if (!m_lastDocument.empty() && document != m_lastDocument)
            GameFlowTest::ToldFolders().push_back("(saved)");
        m_lastDocument = document;
    }

    /// After the fault the player goes on as the game lets them: into play by "Continue" (clicked again when it keeps
    /// the menu), to the gallery, where they play, and back to the main menu by the cellar; then the next start.
    Outcome PlayOnAndStartAgain(const std::string& fault)
    {
        SaveMark();
        if (Asking())
            Answer("CANCEL");
        for (int click = 0; click < 2 && Current() == Name("mainmenu") && ContinueOffered(); ++click)
            ClickContinue();
        if (Current() != Name("mainmenu") && !Current().Empty())
        {
            for (int tries = 0; tries < 2 && Current() != Name("Gallery"); ++tries)
                SwitchInPlay("Gallery");
            if (Current() == Name("Gallery"))
            {
                if (m_run.newGame && (s_moment != kNewGame || SceneMoment() != kStock))
                    m_run.oldGameSeen = true;
                Play(kPlayed);
                m_run.played = true;
                m_run.last = kPlayed;
                SwitchInPlay("cellar");
                SwitchInPlay("mainmenu");
            }
        }
        return StartAgainAndLook(fault);
    }
    Outcome StartAgainAndLook(const std::string& fault)
    {
        m_run.fault = fault;
        m_run.told = GameFlowTest::ToldFolders();
        Start();
        m_run.offered = ContinueOffered();
        m_run.profile = s_moment;
        if (TrySwitchTo("Gallery"))
            m_run.gallery = SceneMoment();
        if (TrySwitchTo("cellar"))
            m_run.cellar = SceneMoment();
        return m_run;
    }

    /// One failure for a run that went wrong, with its fault, all that went wrong and what the game logged of it.
    void Report(const Outcome& run) const
    {
        if (run.faults.empty())
            return;
        std::string text = run.fault + ": " + run.Seen();
        for (const std::string& fault : run.faults)
            text += "\n    " + fault;
        text += "\n  logged:";
        for (const auto& entry : log.Entries())
            if (entry.level >= LOG_WARN)
                text += "\n    " + entry.channel + ": " + entry.text;
        ADD_FAILURE() << text;
    }

    Outcome Check(Outcome run) const
    {
        std::vector<std::string>& faults = run.faults;
        const auto expect = [&faults](bool holds, const std::string& otherwise) {
            if (!holds)
                faults.push_back(otherwise);
        };
        expect(run.gallery == (run.profile == kNewGame ? kStock : run.profile),
               "the profile and the gallery's scene are of two moments");
        if (run.newGame)
        {
            expect(run.warned, "a saved game reset after a question that did not warn of it");
            expect(!run.oldGameSeen, "the new game plays the old one");
            expect(run.cellar == kStock, "the new game keeps the old game's cellar");
            expect(run.profile == kNewGame || run.profile == run.last, "the new game is not the one played");
        }
        else
        {
            expect(run.offered, "the saved game is lost");
            expect(run.cellar == kSaved, "the cellar's scene is lost");
            expect(run.profile == kSaved || run.profile == kBefore || run.profile == run.last,
                   "the saved game is not one the player played");
        }
        // What was played after the fault is kept, or the player was told that it is not.
        const bool toldUnkept = std::find(run.told.begin(), run.told.end(), ProfileFolder()) != run.told.end();
        expect(!run.played || run.profile == run.last || toldUnkept, "play went unkept, untold");
        // Nothing told twice without a save into its folder between.
        std::vector<std::string> since;
        for (const std::string& told : run.told)
        {
            if (told == "(saved)")
                since.clear();
            else if (std::find(since.begin(), since.end(), told) != since.end())
                faults.push_back("told twice: " + told);
            else
                since.push_back(told);
        }
        NothingSetAside(faults);
        return run;
    }
    /// A kill leaves the saved game whole, or the game the way was saving whole.
    Outcome CheckKilled(Outcome run, const Way& way) const
    {
        const bool saved = run.profile == kSaved && run.gallery == kSaved && run.cellar == kSaved && run.offered;
        const int into = way.killedInto;
        const bool next = run.profile == into && run.gallery == (into == kNewGame ? kStock : into) &&
                          run.cellar == (into == kNewGame ? kStock : kSaved);
        if (!saved && !next)
            run.faults.push_back("neither the saved game nor the next one is whole");
        NothingSetAside(run.faults);
        return run;
    }
    /// Nothing of the player's set aside where the game no longer reads it.
    void NothingSetAside(std::vector<std::string>& faults) const
    {
        for (const auto& entry : fs::recursive_directory_iterator(UserFolder()))
            if (entry.path().filename().string().find(".bad") != std::string::npos)
                faults.push_back("set aside: " + entry.path().string());
    }

    TestSupport::TempFolder m_templateRoot;
    std::string m_template;
    std::string m_lastDocument;
    Outcome m_run;
};

TEST_P(MenuWaysSweep, NothingIsLostNorLeftUnkeptUntold)
{
    Sweep(GetParam());
}

// Every way the main menu offers, and the switches of play that save.
const Way kWays[] = {
    {"a start", Begin::Nothing, [](MenuWaysSweep& sweep) { sweep.Boot(); }, kNotKilled},
    {"Continue", Begin::Menu, [](MenuWaysSweep& sweep) { sweep.ClickContinue(); }, kNotKilled},
    {"New game, Escape", Begin::MenuUnread,
     [](MenuWaysSweep& sweep) {
         sweep.ClickNewGame();
         sweep.Answer("CANCEL");
     },
     kNotKilled},
    {"New game, yes", Begin::Menu,
     [](MenuWaysSweep& sweep) {
         sweep.ClickNewGame();
         sweep.Answer("YES");
     },
     kNewGame},
    {"New game, no", Begin::Menu,
     [](MenuWaysSweep& sweep) {
         sweep.ClickNewGame();
         sweep.Answer("NO");
     },
     kNotKilled},
    {"New game asked again", Begin::AskedUnread, [](MenuWaysSweep& sweep) { sweep.Answer("YES"); }, kNotKilled},
    {"the profile chosen again", Begin::MenuUnread, [](MenuWaysSweep& sweep) { sweep.ChooseProfileAgain(); }, kNotKilled},
    {"a switch in play", Begin::Play, [](MenuWaysSweep& sweep) { sweep.SwitchInPlay("cellar"); }, kBefore},
    {"leaving for the main menu", Begin::Play, [](MenuWaysSweep& sweep) { sweep.SwitchInPlay("mainmenu"); }, kBefore},
};

std::string WayName(const ::testing::TestParamInfo<Way>& info)
{
    std::string name;
    bool upper = true;
    for (const char* c = info.param.name; *c; ++c)
    {
        const unsigned char letter = static_cast<unsigned char>(*c);
        if (!std::isalnum(letter))
        {
            upper = true;
            continue;
        }
        name += upper ? static_cast<char>(std::toupper(letter)) : *c;
        upper = false;
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Ways, MenuWaysSweep, ::testing::ValuesIn(kWays), WayName);

} // namespace
