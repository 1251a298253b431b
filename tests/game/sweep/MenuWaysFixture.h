#pragma once

// The main menu's ways over the real profile manager, game profile and location manager and the sample game's main
// menu script (only its question is a stand-in, which records what it asks): the saved game every way starts from, the
// player's commands, how a player plays on after something went wrong, the next start and what it must show. The
// file calls on the user folder are seen, and failed, by FileCallFaults.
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
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace MenuWays
{

using SceneCommit::s_moment;
using UserProfiles::ProfileManager;

inline constexpr int kSaved = 11;  // the moment of the saved game every way starts from
inline constexpr int kBefore = 12; // played in the gallery before a way that begins in play
inline constexpr int kPlayed = 20; // played after the fault
inline constexpr int kStock = 1;   // a location's own scene
inline constexpr int kNewGame = 0; // the profile's moment in a new game

inline std::string ReadSample(const char* path)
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

class Fixture : public SceneCommit::Fixture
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
            RunLua(
                std::string("local question = SweepQuestion SweepQuestion = nil question:OnClose(nil, ModalResult.") +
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
        Enter(location);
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
        InstallMomentHooks();
        Game::AccessStateHooks().inventory.clear = [] { s_moment = kNewGame; };
        Attach();
        Enter("mainmenu");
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

  protected:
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
        std::filesystem::copy(UserFolder(), m_template, std::filesystem::copy_options::recursive);
    }
    std::string UserFolder() const
    {
        return m_user.Path() + "/Brindlemoor Ledgerwyn";
    }
    std::string ProfileFolder() const
    {
        return UserFolder() + "/1/";
    }
    /// The user folder as the saved game left it, nothing running and nothing told; then the way's beginning.
    void Prepare(Begin begin)
    {
        const int parts = ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
        StopEverything();
        std::filesystem::remove_all(UserFolder());
        std::filesystem::copy(m_template, UserFolder(), std::filesystem::copy_options::recursive);
        m_run = Outcome();
        m_lastDocument.clear();
        log.Clear();
        GameFlowTest::RecordToldFolders();
        Game::SaveOutcomeRecorder::DestroyInstance();
        switch (begin)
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
            if (begin == Begin::AskedUnread)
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
        DropWhatIsInMemory(&FileCallFaults::WriteStep);
        CLocationSwitchController::Instance()->Reset();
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
    /// A switch to the location, which may keep the player where they are; false when none began.
    bool Enter(const char* location)
    {
        const bool began = TrySwitchTo(location);
        UpdateMenu();
        return began;
    }
    /// Finishes the switch a command began, if one did.
    bool FinishAnySwitch()
    {
        if (!CLocationSwitchController::Instance()->IsSwitching())
            return false;
        FinishSwitch();
        UpdateMenu();
        return true;
    }
    /// The main menu's first update, which its script waits for.
    static void UpdateMenu()
    {
        if (Current() == Name("mainmenu"))
            CGameTaskManager::Instance()->Update(1.0f / 30.0f);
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
        if (Enter("Gallery"))
            m_run.gallery = SceneMoment();
        if (Enter("cellar"))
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
    Outcome CheckKilled(Outcome run, int into) const
    {
        const bool saved = run.profile == kSaved && run.gallery == kSaved && run.cellar == kSaved && run.offered;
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
        for (const auto& entry : std::filesystem::recursive_directory_iterator(UserFolder()))
            if (entry.path().filename().string().find(".bad") != std::string::npos)
                faults.push_back("set aside: " + entry.path().string());
    }

    TestSupport::TempFolder m_templateRoot;
    std::string m_template;
    std::string m_lastDocument;
    Outcome m_run;
};

} // namespace MenuWays
