#pragma once

// The main menu's ways over the real profile manager, game profile and location manager and the sample game's main
// menu script, whose question is a modal window on the window manager's path (a stand-in for the yes/no dialog that
// records its text and is ended as its buttons and Escape end it): the saved game every way starts from, the player's
// commands, the quit as the closed window and SIGTERM give it (through SDL's queue and the main loop's quit handling),
// how a player plays on after something went wrong, the next start and what it must show. The file calls on the user
// folder are seen, and failed, by FileCallFaults.
#include "tests/game/flow/SceneCommitFixture.h"
#include "tests/game/sweep/FileCallFaults.h"

#include "app/CMainLoopQuit.h"
#include "app/GameHooks.h"
#include "bindings/ScriptBindings.h"
#include "core/CCustomEvent.h"
#include "core/CQueueEventSource.h"
#include "core/CSDLEventSource.h"
#include "game/flow/CGameApplication.h"
#include "game/flow/GameEntryPoints.h"
#include "game/locations/CLocationController.h"
#include "game/locations/CLocationSwitchController.h"
#include "game/scriptapi/CDialogFactory.h"
#include "game/scriptapi/CLuaGameScriptSystem.h"
#include "game/scriptapi/GameScriptModules.h"
#include "gui/xguiController.h"
#include "gui/xguiEventSource.h"
#include "gui/xguiWindowManager.h"
#include "gui/xguiWindowWidget.h"
#include "script/CFrameworkScriptSystem.h"
#include "script/CLuaScriptSystem.h"
#include "script/LuaBindingSupport.h"
#include "script/ScriptModules.h"

#include <SDL.h>
#include <lua.hpp>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace MenuWays
{

using SceneCommit::EndsWith;
using SceneCommit::s_moment;
using UserProfiles::ProfileManager;

inline constexpr int kSaved = 11;  // the moment of the saved game every way starts from
inline constexpr int kBefore = 12; // played in the gallery before a way that begins in play
inline constexpr int kPlayed = 20; // played after the fault
inline constexpr int kStock = 1;   // a location's own scene
inline constexpr int kNewGame = 0; // the profile's moment in a new game

// Faults of a disk turned read-only, for FileCallFaults::FailWhere.

/// A saved game moved aside ("1.discarded", "1.discarded.2"...) cannot be renamed back.
inline int NotPutBack(FileCallFaults::Call call, const std::string& path)
{
    return call == FileCallFaults::Call::Rename && path.compare(path.find_last_of('/') + 1, 11, "1.discarded") == 0
               ? EROFS
               : 0;
}
/// The profile's folder cannot be made again.
inline int NoFolder(FileCallFaults::Call call, const std::string& path)
{
    return call == FileCallFaults::Call::MakeFolder && EndsWith(path, "/1") ? EROFS : 0;
}
/// Neither.
inline int NoFolderNorPutBack(FileCallFaults::Call call, const std::string& path)
{
    if (const int error = NotPutBack(call, path))
        return error;
    return NoFolder(call, path);
}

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
    AskedAway,   ///< the main menu of a start, then the saved game's folder away: "Continue" refused and "New game"
                 ///< clicked, whose question warns of the saved game known from the start; then the folder back
    Play,        ///< continued, and played on in the gallery to kBefore
    MenuAside    ///< the main menu of a start that could not put the saved game moved aside back: it is read there
};

// How the game is told to quit.
enum class Quit
{
    Close,    ///< the window closed (or Alt+F4 through the window manager): SDL's quit event
    Terminate ///< SIGTERM, as at a logout: SDL's signal handler posts the same quit event
};

inline const char* NameOf(Quit quit)
{
    return quit == Quit::Close ? "the window closed" : "SIGTERM";
}

// The saved game a way starts from: the moments its next start shows when nothing changed it.
struct SavedGame
{
    int profile = kSaved;
    int gallery = kSaved;
    int cellar = kSaved;
    bool offered = true; // "Continue" offered
};

// What the player went through from the fault on, and what the next start shows.
struct Outcome
{
    std::string fault;
    bool answered = false;    // the player answered a question yes or no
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

// The process ended (the main loop saw the quit event): nothing more of the way happens in it.
struct GameEnded
{
};

// The question "confirmation" on the yes/no dialog's path: a modal window of the window manager, its text kept, ended
// as the dialog's buttons end it (yes, no) or Escape (cancel), and closed by a quit as any modal window is.
class Question : public xguiWindowWidget
{
  public:
    bool SetTextChars(const char* text) override
    {
        m_text = text ? text : "";
        return true;
    }
    const std::string& Text() const
    {
        return m_text;
    }
    static xguiWindowWidget* Create()
    {
        ++s_made;
        return new Question(); // the window manager owns it
    }
    /// How many questions were made so far.
    static inline int s_made = 0;

  private:
    std::string m_text;
};

class Fixture : public SceneCommit::Fixture
{
  public:
    // The player's commands, as the menu's triggers and the question's buttons give them.

    void ClickContinue()
    {
        const size_t told = Told();
        const bool offered = ContinueOffered();
        RunLua("MainMenuContinue('mainmenu-continue', 512, 460, 1)");
        Frame();
        FinishAnySwitch();
        // A Continue that keeps the main menu says why.
        if (offered && Current() == Name("mainmenu") && Told() == told)
            m_run.faults.push_back("a Continue refused, untold");
    }
    void ClickNewGame()
    {
        RunLua("MainMenuNewGame('mainmenu-new-game', 512, 516, 1)");
        Frame(); // the question shows before it can be answered
        if (Asking())
            Waiting("the question shown");
    }
    /// Answers the question shown: "YES", "NO" or "CANCEL" (Escape); a question asked again is answered alike.
    void Answer(const char* result)
    {
        const bool yesOrNo = std::strcmp(result, "CANCEL") != 0;
        const int32_t code = std::strcmp(result, "YES") == 0  ? xguiWindowWidget::ResultYes
                             : std::strcmp(result, "NO") == 0 ? xguiWindowWidget::ResultNo
                                                              : xguiWindowWidget::ResultCancel;
        for (int asked = 0; asked < 2 && Asking(); ++asked)
        {
            if (yesOrNo)
            {
                m_run.answered = true;
                m_run.warned = Warned();
            }
            const size_t told = Told();
            const int begun = NewGamesBegun();
            const int made = Question::s_made;
            TopQuestion()->EndModal(code);
            Waiting("the answer given"); // its work is done at the next pump, with whatever else came
            Frame();
            Frame(); // the location it asks for is activated
            const bool began = NewGamesBegun() > begun;
            if (began)
            {
                m_run.newGame = true;
                m_run.last = kNewGame;
            }
            FinishAnySwitch();
            if (began && Current() == Name("hall"))
                m_run.oldGameSeen = m_run.oldGameSeen || s_moment != kNewGame;
            else if (yesOrNo && !began && Question::s_made == made)
            {
                // A yes that begins no new game keeps the main menu, and says why.
                if (Current() != Name("mainmenu"))
                    m_run.faults.push_back("an answer that began no new game left the main menu");
                if (Told() == told)
                    m_run.faults.push_back("a new game not begun, untold");
                // Told in the words of what happened: a folder to be emptied, or a saved game that could not be read.
                const UserProfiles::ProfilePtr& profile = ProfileManager::Instance()->GetActiveProfile();
                const bool unread = profile && !profile->GetDocumentAsRead().MayBeReplaced();
                for (size_t at = told; at < Told(); ++at)
                    if (unread && GameFlowTest::ToldFolders()[at].find(" not reset: ") != std::string::npos)
                        m_run.faults.push_back("told of a folder not emptied, where the saved game could not be read");
            }
        }
    }
    void SwitchInPlay(const char* location)
    {
        SaveMark();
        const Name from = Current();
        const size_t told = Told();
        // A switch in play that keeps the player where they are says why.
        if (!Enter(location) && Current() == from && Told() == told)
            m_run.faults.push_back(std::string("a switch to ") + location + " refused, untold");
        SaveMark();
    }
    /// The profile dialog's OK on the active profile.
    void ChooseProfileAgain()
    {
        ProfileManager* manager = ProfileManager::Instance();
        manager->SelectProfile(manager->GetActiveProfile());
        manager->Save();
        RunLua("MainMenuRefresh()");
        Frame();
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
        Waiting("the main menu shown");
    }

  protected:
    void SetUp() override
    {
        ScriptBindings::InstallTaskModules();
        SceneCommit::Fixture::SetUp();
        // SDL's queue, and its SIGTERM handler, as the game has them (the dummy driver opens no window); the
        // application is always active, as a window with the focus.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        struct sigaction terminate = {};
        ASSERT_EQ(sigaction(SIGTERM, nullptr, &terminate), 0);
        ASSERT_NE(terminate.sa_handler, SIG_DFL) << "SDL handles SIGTERM";
        CSDLEventSource::SetAppStateReader(
            []() -> uint32_t { return SDL_APPMOUSEFOCUS | SDL_APPINPUTFOCUS | SDL_APPACTIVE; });
        // The sources in the game's order: those made on first use, then SDL's, which the run adds.
        CCommonCustomEventSource::Instance();
        xguiEventSource::Instance();
        CCommonQueueEventSource::Instance();
        CSystemEventManager::Instance()->AddSource(CSDLEventSource::Instance());
        LocationTest::LocationFiles menu;
        menu.script = ReadSample("zr1/locations/mainmenu/mainmenu.lua");
        WriteLocation("mainmenu", menu);
        WriteLocation("hall");
        Describe(LocationTest::LocationFixture::Description("hall"));
        CLuaGameScriptSystem::Instance();
        CFrameworkScriptSystem::Instance();
        GameScriptModules::RegisterDialogScriptApi(CLuaScriptSystem::Instance()->GetState());
        CDialogFactory::Instance()->RegisterCreator(Name("confirmation"), &Question::Create);
        xguiController::Instance();
        // The logos, the scene's labels and the profile dialog are no part of what is swept. Each answer that begins a
        // new game is counted.
        RunLua("ActivateInterface = nil DetachInterface = nil\n"
               "GetSceneObject = function() return nil end\n"
               "ProfileManager.Invoke = function() end ProfileManager.IsFinished = function() return true end\n"
               "SweepNewGames = 0\n"
               "local reset = MainMenu.ResetGame\n"
               "MainMenu.ResetGame = function()\n"
               "    local begun = reset()\n"
               "    if begun then SweepNewGames = SweepNewGames + 1 end\n"
               "    return begun\n"
               "end\n");
        // The game application hears the quit and asks it again after closing a question, at its tick.
        CGameApplication::Instance();
        CUpdateManager::Instance()->RegisterUpdateUnit(CGameApplication::Instance());
        GameFlow::InstallGameEntryPoints();
        FileCallFaults::SetRoots({m_user.Path()});
        FileSystem::SetFileStepHook(&FileCallFaults::WriteStep);
        MakeTheSavedGame();
    }
    void TearDown() override
    {
        FileCallFaults::Stop();
        m_loop.reset();
        GameHooks::Install(GameHooks::Table());
        if (CUpdateManager* units = CUpdateManager::InstancePointer())
            units->UnregisterUpdateUnit(CGameApplication::Instance());
        RunLua("if MainMenu then MainMenu.newGameDialog = nil end collectgarbage()");
        xguiWindowManager::DestroyInstance();
        xguiController::DestroyInstance();
        xguiEventSource::DestroyInstance();
        CCommonQueueEventSource::DestroyInstance();
        CGameApplication::DestroyInstance();
        CFrameworkScriptSystem::DestroyInstance();
        CLuaGameScriptSystem::DestroyInstance();
        CDialogFactory::DestroyInstance();
        CSystemEventManager::Instance()->RemoveSource(CSDLEventSource::Instance());
        CSDLEventSource::DestroyInstance();
        CSDLEventSource::SetAppStateReader(nullptr);
        SDL_Quit();
        SceneCommit::Fixture::TearDown();
        ScriptModules::RestoreDefaults();
    }

    // The main loop's quit.

    void AfterPump() override
    {
        if (m_loop && m_loop->AfterPump())
        {
            m_ended = true;
            throw GameEnded();
        }
    }
    /// The quit, as the window's close or SIGTERM gives it: into SDL's queue, for the next pump.
    static void GiveQuit(Quit quit)
    {
        if (quit == Quit::Terminate)
        {
            std::raise(SIGTERM);
            return;
        }
        SDL_Event event = {};
        event.type = SDL_QUIT;
        SDL_PushEvent(&event);
    }
    /// The quit given at the `at`th point where the way waits on the player (counted from 1 in each run).
    void QuitAtWait(int at, Quit quit)
    {
        m_quitAtWait = at;
        m_quit = quit;
    }
    /// Counts a point where the game waits on the player or the disk (a question or the main menu shown, an answer
    /// given, a switch begun). When the quit is due there, it is given, and the game runs on until it ends (GameEnded):
    /// nothing more of the way happens.
    void Waiting(const char* what)
    {
        m_waits.push_back(what);
        if (static_cast<int>(m_waits.size()) != m_quitAtWait)
            return;
        GiveQuit(m_quit);
        RunUntilEnded(); // when it does not end, a fault; the way stops here all the same
        throw GameEnded();
    }
    /// The game goes on until the quit ends it, as the main loop runs it; a fault when it does not.
    void RunUntilEnded()
    {
        try
        {
            for (int frame = 0; frame < 100 && !m_ended; ++frame)
                Frame();
        }
        catch (const GameEnded&)
        {
        }
        if (!m_ended)
            m_run.faults.push_back("the quit did not end the game");
    }
    /// What the process does after its loop ended: the game application goes, the game profile with it (leaving its
    /// location), and the engine's shut-down saves the profile list; then everything in memory goes.
    void EndTheProcess()
    {
        m_run.newGame = m_run.newGame || NewGamesBegun() > m_newGamesAtStart;
        if (m_run.newGame)
            m_run.last = kNewGame;
        Game::Profile::DestroyInstance();
        GameHooks::SaveProfiles();
        StopEverything();
    }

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
        m_template = KeepAsTemplate("user");
    }
    /// The user folder as it stands, kept under `name` as a template runs start from; its path.
    std::string KeepAsTemplate(const std::string& name)
    {
        const std::string kept = m_templateRoot.Path() + "/" + name;
        std::filesystem::remove_all(kept);
        CopyTree(UserFolder(), kept);
        return kept;
    }
    /// A copy of the folder `from` at `to`, each file with its time of writing (which tells the saved game from what
    /// an earlier new game left).
    static void CopyTree(const std::string& from, const std::string& to)
    {
        std::filesystem::copy(from, to, std::filesystem::copy_options::recursive);
        for (const auto& entry : std::filesystem::recursive_directory_iterator(from))
            if (entry.is_regular_file())
                std::filesystem::last_write_time(to / std::filesystem::relative(entry.path(), from),
                                                 entry.last_write_time());
    }

    std::string UserFolder() const
    {
        return m_user.Path() + "/Brindlemoor Ledgerwyn";
    }
    std::string ProfileFolder() const
    {
        return UserFolder() + "/1/";
    }
    /// The user folder as the saved game left it (`from`, the template of the saved game when empty), nothing running
    /// and nothing told; then the way's beginning.
    void Prepare(Begin begin, const std::string& from = std::string())
    {
        const int parts = ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
        StopEverything();
        std::filesystem::remove_all(UserFolder());
        CopyTree(from.empty() ? m_template : from, UserFolder());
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
        case Begin::AskedAway: {
            Start();
            const std::string bare = UserFolder() + "/1";
            Platform::SetPathKindHook([bare](const std::string& path) { return path == bare ? EIO : 0; });
            ClickContinue();
            EXPECT_EQ(Current(), Name("mainmenu"));
            ClickNewGame();
            EXPECT_TRUE(Asking() && Warned());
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
        case Begin::MenuAside:
            FileCallFaults::FailWhere(&NotPutBack);
            Start();
            FileCallFaults::Stop();
            break;
        }
        ASSERT_EQ(::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count(), parts)
            << "the way's beginning";
        m_run.faults.clear();
        SaveMark();
        m_waits.clear();
        m_quitAtWait = 0;
        m_newGamesAtStart = NewGamesBegun();
        TakeTheSavedGame(from.empty() ? ProfileFolder() : m_keeper);
    }

    /// Everything in memory goes, as when the process ends, and nothing is saved on the way out: the game, the
    /// windows, the events not yet dispatched.
    void StopEverything()
    {
        DropWhatIsInMemory(&FileCallFaults::WriteStep);
        CLocationSwitchController::Instance()->Reset();
        RunLua("if MainMenu then MainMenu.newGameDialog = nil end collectgarbage()");
        xguiWindowManager::DestroyInstance();
        xguiEventSource::Instance()->Reset();
        CCommonCustomEventSource::Instance()->Reset();
        SystemEvent* event = nullptr;
        while (CCommonQueueEventSource::Instance()->Poll(&event))
        {
        }
        SDL_Event sdl;
        while (SDL_PollEvent(&sdl) == 1)
        {
        }
        m_loop = std::make_unique<CMainLoopQuit>();
        m_ended = false;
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
        PostActivateLocationEvent(Name(location));
        Frame();
        if (FinishAnySwitch())
            return true;
        UpdateMenu();
        return false;
    }
    /// Finishes the switch a command began, if one did.
    bool FinishAnySwitch()
    {
        if (!CLocationSwitchController::Instance()->IsSwitching())
            return false;
        Waiting("a switch begun");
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
    /// The answers that began a new game, in this test.
    static int NewGamesBegun()
    {
        lua_State* state = CLuaScriptSystem::Instance()->GetState();
        lua_getglobal(state, "SweepNewGames");
        const int count = static_cast<int>(lua_tointeger(state, -1));
        lua_pop(state, 1);
        return count;
    }
    /// The question on top of the modal windows; null when none is asked.
    static Question* TopQuestion()
    {
        const xguiWindowManager* windows = xguiWindowManager::Current();
        return windows ? dynamic_cast<Question*>(windows->GetTopModal()) : nullptr;
    }
    static bool Asking()
    {
        return TopQuestion() != nullptr;
    }
    static bool Warned()
    {
        const Question* question = TopQuestion();
        return question && question->Text().find("The saved game is lost.") != std::string::npos;
    }
    static bool ContinueOffered()
    {
        return LuaTrue("MainMenu.CanContinue() and MainMenu.HasContinueLocation()");
    }
    /// How many notices were told so far in the run.
    static size_t Told()
    {
        return GameFlowTest::ToldFolders().size();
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
    /// the menu), to the gallery, where they play, and back to the main menu by the cellar, and "Continue" once more
    /// into the game just left; then the next start.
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
                // The game left for the main menu is the one "Continue" takes up again, in the same run.
                if (Current() == Name("mainmenu"))
                {
                    if (!ContinueOffered())
                        m_run.faults.push_back("the game just left is not offered to continue");
                    else
                    {
                        ClickContinue();
                        if (Current() != Name("cellar") && Current() != Name("mainmenu"))
                            m_run.faults.push_back("Continue took the game up elsewhere than where it was left");
                        if (Current() != Name("mainmenu"))
                            SwitchInPlay("mainmenu");
                    }
                }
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

    // Looking right after the way.

    /// The saved game's files in `folder` (where it is kept at the way's beginning), to look at after the way.
    void TakeTheSavedGame(const std::string& folder)
    {
        m_keptIn = folder;
        m_savedFiles = FilesIn(folder);
        m_everyFile.clear();
        for (const auto& entry : std::filesystem::recursive_directory_iterator(UserFolder()))
            if (entry.is_regular_file())
                m_everyFile.push_back(TestSupport::ReadFile(entry.path().string()));
    }
    /// The plain files of a folder, by name.
    static std::map<std::string, std::string> FilesIn(const std::string& folder)
    {
        std::map<std::string, std::string> files;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(folder, error))
            if (entry.is_regular_file())
                files[entry.path().filename().string()] = TestSupport::ReadFile(entry.path().string());
        return files;
    }
    /// The folder the game reads the profile's saved game from now; "" without a profile.
    static std::string FolderInUse()
    {
        const ProfileManager* manager = ProfileManager::InstancePointer();
        if (!manager)
            return std::string();
        if (const UserProfiles::ProfilePtr& active = manager->GetActiveProfile())
            return active->GetFolder();
        const UserProfiles::ProfilePtr profile = manager->FindProfileById(1);
        return profile ? profile->GetFolder() : std::string();
    }
    /// Right after the way, before anything more is played: after an answer that began a new game, the profile's
    /// folder holds nothing of the old game; after any other way the saved game's files are as they were (where the
    /// game reads them, or still where they were kept), but those a save of the player's own play wrote (`played`: the
    /// profile's document and the scene left).
    void LookRightAfterTheWay(bool played)
    {
        const std::string inUse = FolderInUse();
        if (m_run.newGame)
        {
            for (const auto& [name, content] : FilesIn(inUse))
                if (std::find(m_everyFile.begin(), m_everyFile.end(), content) != m_everyFile.end())
                    m_run.faults.push_back("right after the way, the new game's folder holds the old game's " + name);
            return;
        }
        const std::map<std::string, std::string> now = FilesIn(inUse); // none without a profile
        const std::map<std::string, std::string> still = FilesIn(m_keptIn);
        const auto holds = [](const std::map<std::string, std::string>& files, const std::string& name,
                              const std::string& content) {
            const auto found = files.find(name);
            return found != files.end() && found->second == content;
        };
        for (const auto& [name, content] : m_savedFiles)
        {
            if (name.find(".xml.") != std::string::npos)
                continue; // a pending scene is put in place, or goes when its save was never committed
            if (played && (name == "profile.xml" || name == "gallery.xml"))
                continue;
            // A scene whose pending one was put in place holds that one's content.
            bool replaced = false;
            for (const auto& [other, otherContent] : m_savedFiles)
                if (other.compare(0, name.size() + 1, name + ".") == 0 &&
                    (holds(now, name, otherContent) || holds(still, name, otherContent)))
                    replaced = true;
            if (!replaced && !holds(now, name, content) && !holds(still, name, content))
                m_run.faults.push_back("right after the way, the saved game's " + name + " is not as it was");
        }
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

    Outcome Check(Outcome run, const SavedGame& saved = SavedGame()) const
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
            expect(run.answered, "a new game began that the player did not answer for");
            expect(run.warned || !run.answered, "a saved game reset after a question that did not warn of it");
            expect(!run.oldGameSeen, "the new game plays the old one");
            expect(run.cellar == kStock, "the new game keeps the old game's cellar");
            expect(run.profile == kNewGame || run.profile == run.last, "the new game is not the one played");
        }
        else
        {
            expect(run.offered || !saved.offered, "the saved game is lost");
            expect(run.cellar == saved.cellar, "the cellar's scene is lost");
            expect(run.profile == saved.profile || run.profile == kBefore || run.profile == run.last,
                   "the saved game is not one the player played");
        }
        // What was played after the fault is kept, or the player was told that it is not (a notice naming the folder
        // alone: the profile's, or where its saved game was moved to).
        const std::string user = UserFolder() + "/";
        const bool toldUnkept = std::any_of(run.told.begin(), run.told.end(), [&user](const std::string& told) {
            return told.rfind(user, 0) == 0 && told.back() == '/';
        });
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
    // The main loop's quit handling, made anew with each process.
    std::unique_ptr<CMainLoopQuit> m_loop;
    bool m_ended = false;
    std::vector<std::string> m_waits; // the steps of the way so far where it waited, as Waiting names them
    int m_quitAtWait = 0;
    Quit m_quit = Quit::Close;
    int m_newGamesAtStart = 0;
    // The saved game at the way's beginning: where it is kept, its files, and every file of the user folder.
    std::string m_keeper; // where a beginning other than the template keeps it
    std::string m_keptIn;
    std::map<std::string, std::string> m_savedFiles;
    std::vector<std::string> m_everyFile;
};

} // namespace MenuWays
