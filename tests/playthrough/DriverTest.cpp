// The driver against a plain SDL window that records what it receives (the probe): input arrives as a
// player's would, pictures are read back the right way round, and failures say what went wrong.
#include "tests/playthrough/driver/Runner.h"
#include "tests/support/TempFolder.h"

#include "platform/gl/GLDriver.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

using namespace Playthrough;

namespace
{

class DriverTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        m_output = std::string(PLAYTHROUGH_OUTPUT) + "/" + name;
        ASSERT_TRUE(TestSupport::WriteFile(m_game / "system/logconfig.xml",
                                           "<logconfig><device name=\"main\" type=\"file\">"
                                           "<param name=\"file\" value=\"game.log\" /></device></logconfig>"));
        // The probe's four quarters: red, green / blue, white.
        TestSupport::Frame quarters;
        quarters.width = 320;
        quarters.height = 240;
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 320; ++x)
            {
                const int quarter = (y >= 120) * 2 + (x >= 160);
                const uint8_t rgb[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
                quarters.rgba.insert(quarters.rgba.end(), {rgb[quarter][0], rgb[quarter][1], rgb[quarter][2], 255});
            }
        ASSERT_TRUE(GL::WritePng(m_script.folder + "/quarters.png", quarters.rgba.data(), 320, 240));
        TestSupport::Frame tiny;
        tiny.width = tiny.height = 10;
        tiny.rgba.assign(400, 255);
        ASSERT_TRUE(GL::WritePng(m_script.folder + "/tiny.png", tiny.rgba.data(), 10, 10));

        UseRunner(ProbeOptions());
    }

    /// The runner's options for the probe, as SetUp gives them.
    RunnerOptions ProbeOptions() const
    {
        RunnerOptions options;
        options.program = PLAYTHROUGH_PROBE;
        options.gameFolder = m_game.Path();
        options.outputFolder = m_output;
        return options;
    }

    /// Replaces the runner with one prepared with `options`.
    void UseRunner(const RunnerOptions& options)
    {
        m_runner = std::make_unique<Runner>(options);
        std::string error;
        ASSERT_TRUE(m_runner->Prepare(error)) << error;
    }

    /// Runs script lines up to the first failure; its error, or empty when every line passed.
    std::string Play(const std::string& text)
    {
        std::string error;
        if (!ParseScript(text, m_script, error))
            return "parse: " + error;
        for (const Command& command : m_script.commands)
            if (!m_runner->Execute(command, m_script.folder, error))
                return "line " + std::to_string(command.line) + ": " + error;
        return {};
    }

    std::string ProbeLog() const
    {
        return TestSupport::ReadFile(m_runner->UserFolder() + "/probe.log");
    }

    TestSupport::TempFolder m_game;
    TestSupport::TempFolder m_goldens;
    Script m_script{m_goldens.Path(), {}};
    std::string m_output;
    std::unique_ptr<Runner> m_runner;
};

} // namespace

TEST_F(DriverTest, InputArrivesAsAPlayersWould)
{
    ASSERT_EQ(Play("start\n"
                   "screen quarters.png tolerance 0 pixels 0 timeout 20\n"
                   "click 10 20\n"
                   "click 200 150 right double\n"
                   "key Alt+F4\n"
                   "key Shift+a\n"
                   "type \"Zo\xc3\xab \xc5\x82\xe2\x82\xac\"\n"
                   "press F5\n"
                   "wait 0.2\n"
                   "release F5\n"
                   "close\n"
                   "expect-exit 0\n"
                   "file-contains probe.log quit\n"),
              "");
    const std::string log = ProbeLog();
    EXPECT_NE(log.find("button down 1 at 10 20\nbutton up 1 at 10 20\n"), std::string::npos) << log;
    EXPECT_NE(log.find("button down 3 at 200 150\nbutton up 3 at 200 150\nbutton down 3 at 200 150\n"),
              std::string::npos)
        << log;
    // SDL's F4 with the left Alt held; then the capital A through Shift.
    EXPECT_NE(log.find("key down sym 285 mod 256 unicode 0"), std::string::npos) << log;
    EXPECT_NE(log.find("key down sym 97 mod 1 unicode 65"), std::string::npos) << log;

    // Typed letters reach SDL's unicode field, the ones off the keyboard (e, l and euro) included.
    std::vector<int> typed;
    std::istringstream lines(log);
    std::string line;
    while (std::getline(lines, line))
    {
        const size_t at = line.find(" unicode ");
        if (line.rfind("key down", 0) == 0 && at != std::string::npos && std::stoi(line.substr(at + 9)) != 0)
            typed.push_back(std::stoi(line.substr(at + 9)));
    }
    EXPECT_EQ(typed, (std::vector<int>{65, 'Z', 'o', 0xeb, ' ', 0x142, 0x20ac})) << log;

    // F5 held stays down (no key-up between) until released.
    const size_t down = log.find("key down sym 286");
    const size_t up = log.find("key up sym 286");
    ASSERT_NE(down, std::string::npos);
    ASSERT_NE(up, std::string::npos);
    EXPECT_EQ(log.substr(down, up - down).find("key up"), std::string::npos);
    EXPECT_EQ(log.find("key down sym 286", down + 1), std::string::npos) << "one press, not repeats";
}

// A frozen program reads nothing until it is thawed, then all that was sent meanwhile, in one go.
TEST_F(DriverTest, AFrozenProgramGetsTheInputSentMeanwhileOnceThawed)
{
    EXPECT_EQ(Play("freeze\n"), "line 1: the program is not running");
    ASSERT_EQ(Play("start\n"
                   "screen quarters.png tolerance 0 pixels 0 timeout 20\n"
                   "freeze\n"
                   "key a\n"
                   "key b\n"
                   "wait 0.3 clock\n"
                   "file-lacks probe.log key\n"),
              "");
    EXPECT_EQ(Play("freeze\n"), "line 1: the program is frozen already");
    ASSERT_EQ(Play("thaw\n"
                   "close\n"
                   "expect-exit 0\n"
                   "file-contains probe.log \"key down\" times 2\n"),
              "");
    EXPECT_NE(ProbeLog().find("key up sym 98 mod 0 unicode 0\nquit\n"), std::string::npos) << ProbeLog();
    EXPECT_EQ(Play("thaw\n"), "line 1: the program is not frozen");
    EXPECT_EQ(Play("file-contains probe.log \"key up\" times 3\n"),
              "line 1: probe.log contains \"key up\" 2 times, not 3");
}

// Quick changes of focus reach the program as a loss and a gain each, whether in one request batch or some
// milliseconds apart, with the click sent among them; the program's window has the focus at the end. With a rest after
// each, a game whose time stands still fails the cycle it stopped at.
TEST_F(DriverTest, FocusCyclesComeAndGoWithAClickAmongThem)
{
    RunnerOptions options = ProbeOptions();
    options.stuckSeconds = 2;
    UseRunner(options);
    ASSERT_EQ(Play("start\n"
                   "screen quarters.png tolerance 0 pixels 0 timeout 20\n"
                   "focus-cycles 3 click 10 20\n"
                   "focus-cycles 2 apart 5 rest 0.1\n"
                   "key a\n"),
              "");
    const std::string log = m_runner->UserFolder() + "/game.log";
    ASSERT_TRUE(TestSupport::WriteFile(log, "[       0] [debug]\tupdate:\tgame time 0.2 s\n"));
    EXPECT_EQ(Play("focus-cycles 3 rest 0.5\n"), "line 1: cycle 1 of 3: the rest of 0.5 s did not end (the game's "
                                                 "time stood still at 0.2 s for 2 s: the game is stuck)");
    ASSERT_EQ(Play("close\n"
                   "expect-exit 0\n"
                   "file-contains probe.log \"focus lost\" times 6\n"
                   "file-contains probe.log \"focus gained\" times 6\n"),
              "");
    const std::string probe = ProbeLog();
    EXPECT_NE(probe.find("focus lost\nbutton down 1 at 10 20\nbutton up 1 at 10 20\nfocus gained\n"), std::string::npos)
        << probe;
    EXPECT_NE(probe.find("focus gained\nkey down sym 97"), std::string::npos) << probe;
}

// A key pressed in another window that it closes is still held as the focus comes back: the program is told no
// press of it, and its release once it is let go.
TEST_F(DriverTest, TheOtherWindowClosedHandsTheFocusBackWithTheKeyHeld)
{
    ASSERT_EQ(Play("start\n"
                   "screen quarters.png tolerance 0 pixels 0 timeout 20\n"
                   "focus closed\n"),
              "line 3: no other window is shown to be closed (focus away first)");
    ASSERT_EQ(Play("move 100 100\n"
                   "focus away\n"
                   "press b\n"
                   "focus closed\n"
                   "wait 0.3 clock\n"
                   "release b\n"
                   "wait 0.3 clock\n"
                   "key a\n"
                   "close\n"
                   "expect-exit 0\n"
                   "file-contains probe.log \"key down sym 97\" times 1\n"
                   "file-lacks probe.log \"key down sym 98\"\n"),
              "");
    const std::string probe = ProbeLog();
    const size_t gained = probe.rfind("focus gained\n");
    ASSERT_NE(gained, std::string::npos) << probe;
    EXPECT_NE(probe.find("focus lost\n"), std::string::npos) << probe;
    EXPECT_EQ(probe.find("key up sym 98", gained), probe.find("focus gained\n", gained) + 13) << probe;
}

TEST_F(DriverTest, FailuresSayWhatWentWrong)
{
    ASSERT_EQ(Play("start\n"), "");
    // The golden's green quarter is masked; the window's red, blue and white ones differ from it.
    std::string error = Play("screen tiny.png timeout 0.3\n");
    EXPECT_NE(error.find("the window is 320 x 240, the golden 10 x 10"), std::string::npos) << error;

    TestSupport::Frame green;
    green.width = 320;
    green.height = 240;
    green.rgba.assign(320 * 240 * 4, 0);
    for (size_t i = 1; i < green.rgba.size(); i += 4)
        green.rgba[i] = green.rgba[i + 2] = 255; // green and opaque
    ASSERT_TRUE(GL::WritePng(m_goldens / "green.png", green.rgba.data(), 320, 240));
    error = Play("screen green.png tolerance 10 pixels 5 timeout 0.3 mask 160 0 160 120\n");
    EXPECT_NE(error.find("57600 pixels off by more than 10 (5 allowed)"), std::string::npos) << error;
    EXPECT_TRUE(TestSupport::Exists(m_output + "/green-line1-capture.png")) << error;
    EXPECT_EQ(Play("screen green.png timeout 1 pixels 57600 mask 160 0 160 120\n"), "");

    EXPECT_NE(Play("screen absent.png timeout 0.3\n").find("BRINDLEMOOR_UPDATE_GOLDEN=1"), std::string::npos);
    EXPECT_NE(Play("start\n").find("already running"), std::string::npos);
    EXPECT_NE(Play("user-folder empty\n").find("cannot change while the program runs"), std::string::npos);
    // The probe logs no game time, so the clock counts.
    EXPECT_EQ(Play("expect-exit 0 timeout 0.2\n"),
              "line 1: the program did not end within 0.2 s of the clock (the program logged no game time)");
    EXPECT_NE(Play("key Escape\n").find("the program has ended (exit code 137)"), std::string::npos)
        << "a program that outlived its timeout was ended";

    ASSERT_EQ(Play("start\nclose\n"), "");
    EXPECT_EQ(Play("expect-exit 3\n"), "line 1: exit code 0, expected 3");
    EXPECT_EQ(Play("file-contains probe.log \"button down\"\n"), "line 1: probe.log does not contain \"button down\"");
    EXPECT_EQ(Play("file-exists profiles.xml\n"), "line 1: profiles.xml is not in the user folder");
    EXPECT_EQ(Play("file-missing probe.log\n"), "line 1: probe.log exists in the user folder");
}

TEST_F(DriverTest, WritingOnlyMissingGoldensComparesThePicturesThatExist)
{
    RunnerOptions options = ProbeOptions();
    options.writeMissingGoldens = true;
    UseRunner(options);
    std::string error;

    ASSERT_EQ(Play("start\nscreen written.png timeout 20\n"), "");
    TestSupport::Frame written, quarters;
    ASSERT_TRUE(TestSupport::LoadPng(m_goldens / "written.png", written));
    ASSERT_TRUE(TestSupport::LoadPng(m_goldens / "quarters.png", quarters));
    EXPECT_EQ(written.rgba, quarters.rgba) << "the missing golden is the window as it held still";
    // A golden that exists is compared, not overwritten.
    error = Play("screen tiny.png timeout 0.3\n");
    EXPECT_NE(error.find("the window is 320 x 240, the golden 10 x 10"), std::string::npos) << error;
    ASSERT_TRUE(TestSupport::LoadPng(m_goldens / "tiny.png", written));
    EXPECT_EQ(written.width, 10);
}

TEST_F(DriverTest, RewritingSimilarGoldensWritesThePictureNearTheOldOne)
{
    RunnerOptions options = ProbeOptions();
    options.rewriteSimilarGoldens = true;
    UseRunner(options);
    std::string error;

    // The old golden: the probe's quarters with a small patch drawn otherwise (as another renderer might).
    TestSupport::Frame near;
    ASSERT_TRUE(TestSupport::LoadPng(m_goldens / "quarters.png", near));
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            near.rgba[(static_cast<size_t>(y) * 320 + static_cast<size_t>(x)) * 4 + 1] = 90;
    ASSERT_TRUE(GL::WritePng(m_goldens / "near.png", near.rgba.data(), 320, 240));
    // Far off: every pixel differs.
    TestSupport::Frame far = near;
    for (size_t i = 0; i < far.rgba.size(); i += 4)
        far.rgba[i] = static_cast<uint8_t>(255 - far.rgba[i]);
    ASSERT_TRUE(GL::WritePng(m_goldens / "far.png", far.rgba.data(), 320, 240));

    ASSERT_EQ(Play("start\nscreen near.png timeout 20\n"), "");
    TestSupport::Frame written, quarters;
    ASSERT_TRUE(TestSupport::LoadPng(m_goldens / "near.png", written));
    ASSERT_TRUE(TestSupport::LoadPng(m_goldens / "quarters.png", quarters));
    EXPECT_EQ(written.rgba, quarters.rgba) << "the similar golden is written anew as the window shows it";

    error = Play("screen far.png timeout 1\n");
    EXPECT_NE(error.find("did not hold still"), std::string::npos) << error;
    EXPECT_NE(Play("screen absent.png timeout 1\n").find("only a golden that exists"), std::string::npos);
    ASSERT_TRUE(TestSupport::LoadPng(m_goldens / "far.png", written));
    EXPECT_EQ(written.rgba, far.rgba) << "a golden far from the window is kept";
}

TEST_F(DriverTest, TimeoutsAndRestsCountTheGamesOwnTime)
{
    RunnerOptions options = ProbeOptions();
    options.stuckSeconds = 2;
    UseRunner(options);
    std::string error;
    ASSERT_EQ(Play("start\n"), "");
    const std::string log = m_runner->UserFolder() + "/game.log";
    const auto seconds = [](std::chrono::steady_clock::time_point since) {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
    };

    // A game whose time stands still: a timeout of half a second of its time never passes; the driver ends the
    // wait once the game counts as stuck.
    ASSERT_TRUE(TestSupport::WriteFile(log, "[       0] [debug]\tupdate:\tgame time 0.2 s\n"));
    auto begin = std::chrono::steady_clock::now();
    error = Play("wait-log absent timeout 0.5\n");
    EXPECT_GE(seconds(begin), 2.0);
    EXPECT_NE(error.find("stood still at 0.2 s for 2 s: the game is stuck"), std::string::npos) << error;
    // A rest on the clock follows the clock alone: it ends while the game's time stands still.
    begin = std::chrono::steady_clock::now();
    EXPECT_EQ(Play("wait 0.5 clock\n"), "");
    EXPECT_GE(seconds(begin), 0.5);

    // A game at half the wall clock's pace: its second takes two, for a timeout and for a rest alike.
    std::atomic<bool> playing{true};
    std::thread game([&] {
        std::ofstream out(log, std::ios::app);
        for (int tick = 1; playing; ++tick)
        {
            out << "[debug]\tupdate:\tgame time " << 0.2 + tick * 0.05 << " s\n" << std::flush;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    });
    begin = std::chrono::steady_clock::now();
    error = Play("wait-log absent timeout 1\n");
    const double timedOut = seconds(begin);
    begin = std::chrono::steady_clock::now();
    const std::string rested = Play("wait 0.5\n");
    const double rest = seconds(begin);
    playing = false;
    game.join();
    EXPECT_NE(error.find("no log line with \"absent\" within 1 s of the game's time"), std::string::npos) << error;
    EXPECT_GE(timedOut, 1.8);
    EXPECT_LT(timedOut, 30.0) << "the wait ends once the game's second has passed";
    EXPECT_EQ(rested, "");
    EXPECT_GE(rest, 0.9);
    EXPECT_LT(rest, 30.0);
}

TEST_F(DriverTest, LogCleanNamesErrorLinesAndExcusesAllowedOnes)
{
    EXPECT_EQ(Play("log-clean\n"), "line 1: game.log was not written");
    ASSERT_TRUE(TestSupport::WriteFile(m_runner->UserFolder() + "/game.log",
                                       "[       0] 13 Dec 2026 06:44:24 [ info]\tcore:\tstarted\n"
                                       "[       1] 13 Dec 2026 06:44:24 [error]\tcore.graphics:\tno full screen mode\n"
                                       "[       2] 13 Dec 2026 06:44:25 [ warn]\tcore:\tslow frame\n"));
    const std::string error = Play("log-clean\n");
    EXPECT_NE(error.find("game.log holds 1 line(s) at error level or above"), std::string::npos) << error;
    EXPECT_NE(error.find("no full screen mode"), std::string::npos) << error;
    EXPECT_EQ(Play("log-clean allow \"no full screen\"\n"), "");

    // A wait for a log text counts the lines that hold it.
    EXPECT_EQ(Play("wait-log core: times 2\n"), "");
    EXPECT_EQ(Play("wait-log core: times 3\n"), "line 1: the program ended without logging \"core:\" (2 of 3)");
    EXPECT_EQ(Play("wait-log \"slow frame\"\n"), "");
}

// The kill follows the file's appearance in the user folder, whether it is made there or renamed into place (as the
// game's saves put their files); a file that is already there, or a folder that is not, cannot be waited for.
TEST_F(DriverTest, KillWhenFileEndsTheProgramAsTheFileAppears)
{
    EXPECT_EQ(Play("kill-when-file probe.log\n"), "line 1: the program is not running");
    ASSERT_EQ(Play("start\n"), "");
    EXPECT_NE(Play("kill-when-file probe.log\n").find("probe.log is there already"), std::string::npos);
    EXPECT_NE(Play("kill-when-file saves/scene.xml\n").find("no folder"), std::string::npos);

    const std::string saves = m_runner->UserFolder() + "/saves";
    std::filesystem::create_directories(saves);
    ASSERT_EQ(Play("kill-when-file saves/scene.xml\n"), "");
    ASSERT_TRUE(TestSupport::WriteFile(saves + "/other.xml", "<other/>"));
    ASSERT_TRUE(TestSupport::WriteFile(saves + "/scene.xml.saving", "<scene/>"));
    EXPECT_EQ(Play("wait 0.5\nfile-missing saves/scene.xml\nclick 10 10\n"), "") << "another file changes nothing";
    std::filesystem::rename(saves + "/scene.xml.saving", saves + "/scene.xml");
    EXPECT_EQ(Play("expect-exit 137 timeout 10\n"), "");

    // Made in place, in a later run.
    ASSERT_EQ(Play("start\nkill-when-file saves/made.xml\n"), "");
    ASSERT_TRUE(TestSupport::WriteFile(saves + "/made.xml", "<made/>"));
    EXPECT_EQ(Play("expect-exit 137 timeout 10\n"), "");
}

// Input sent the moment the window shows reaches the program once it listens, though it was sent before: here the
// probe shows a smaller window first and sets its own mode two seconds later, as a program may whose start changes
// its display mode, and the click and the close are sent meanwhile.
TEST_F(DriverTest, InputSentBeforeTheProgramListensReachesIt)
{
    struct FirstMode
    {
        FirstMode()
        {
            setenv("PLAYTHROUGH_PROBE_FIRST_MODE_MS", "2000", 1);
        }
        ~FirstMode()
        {
            unsetenv("PLAYTHROUGH_PROBE_FIRST_MODE_MS");
        }
    } firstMode;
    EXPECT_EQ(Play("start\nclick 10 20\nclose\nexpect-exit 0\n"), "");
    const std::string log = ProbeLog();
    EXPECT_NE(log.find("first mode\n"), std::string::npos) << log;
    EXPECT_NE(log.find("button down 1 at 10 20\nbutton up 1 at 10 20\nquit\n"), std::string::npos) << log;
}

// SIGTERM, as at a logout, reaches an SDL program as its quit (SDL's own signal handler): it ends cleanly, not by the
// signal (143).
TEST_F(DriverTest, TerminateReachesTheProgramAsAQuit)
{
    EXPECT_EQ(Play("terminate\n"), "line 1: the program is not running");
    EXPECT_EQ(Play("start\nterminate\nexpect-exit 0\n"), "");
    const std::string log = ProbeLog();
    EXPECT_NE(log.find("quit\n"), std::string::npos) << log;
}

TEST_F(DriverTest, UserFolderIsFilledFromAFixtureAndKeptAcrossStarts)
{
    ASSERT_TRUE(TestSupport::WriteFile(m_goldens / "fixture/profiles/one.xml", "<profile name=\"one\" />"));
    EXPECT_EQ(Play("user-folder fixture\n"
                   "start\nclose\nexpect-exit 0\n"
                   "file-contains profiles/one.xml \"name=\\\"one\\\"\"\n"
                   "file-lacks profiles/one.xml two\n"
                   "file-exists probe.log\n"
                   "start\nkill\nexpect-exit 137\n"
                   "file-exists profiles/one.xml\n"
                   "user-folder empty\n"
                   "file-missing profiles/one.xml\n"),
              "");
    EXPECT_EQ(Play("user-folder fixture\nfile-lacks profiles/one.xml \"one\\\"\"\n"),
              "line 2: profiles/one.xml contains \"one\"\"");
    EXPECT_EQ(Play("file-lacks profiles/two.xml one\n"), "line 1: profiles/two.xml is not in the user folder");
    EXPECT_NE(Play("user-folder nowhere\n").find("is not a folder"), std::string::npos);
    EXPECT_EQ(m_runner->Starts(), 2);
}

// A folder put on a disk of its own: a symbolic link at its name, pointing nowhere while the disk is away, and to the
// folder as it was once the disk is back.
TEST_F(DriverTest, AFolderOfTheUserFolderGoesAwayWithItsDiskAndComesBack)
{
    ASSERT_TRUE(TestSupport::WriteFile(m_goldens / "fixture/profiles/one.xml", "<profile name=\"one\" />"));
    ASSERT_EQ(Play("user-folder fixture\nunmount profiles\n"), "");
    const std::string folder = m_runner->UserFolder() + "/profiles";
    EXPECT_TRUE(std::filesystem::is_symlink(std::filesystem::symlink_status(folder)));
    EXPECT_FALSE(std::filesystem::exists(folder)) << "the link points nowhere";
    EXPECT_EQ(Play("unmount profiles\n"), "line 1: profiles is not on a disk that is there");
    EXPECT_EQ(Play("mount profiles\nfile-contains profiles/one.xml one\n"), "");
    EXPECT_EQ(Play("mount profiles\n"), "line 1: profiles is not on a disk that is away");
    EXPECT_EQ(Play("unmount profiles\nmount profiles\nfile-contains profiles/one.xml one\n"), "");
    EXPECT_NE(Play("unmount nowhere\n").find("is not a folder of the user folder that can go onto a disk"),
              std::string::npos);
}

TEST_F(DriverTest, AFolderOfTheUserFolderRefusesWritesUntilAllowed)
{
    ASSERT_TRUE(TestSupport::WriteFile(m_goldens / "fixture/profiles/one.xml", "<profile name=\"one\" />"));
    ASSERT_EQ(Play("user-folder fixture\nrefuse-writes profiles\n"), "");
    const std::string folder = m_runner->UserFolder() + "/profiles";
    EXPECT_FALSE(std::ofstream(folder + "/two.xml")) << "nothing can be made in it, also by root";
    EXPECT_NE(Play("refuse-writes profiles\n").find("is not a folder of the user folder that takes writes"),
              std::string::npos);
    EXPECT_EQ(Play("allow-writes profiles\nfile-contains profiles/one.xml one\n"), "");
    EXPECT_TRUE(std::ofstream(folder + "/two.xml"));
    EXPECT_EQ(Play("allow-writes profiles\n"), "line 1: profiles does not refuse writes");
    EXPECT_NE(Play("refuse-writes nowhere\n").find("is not a folder"), std::string::npos);
}
