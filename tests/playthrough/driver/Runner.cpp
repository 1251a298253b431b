#include "tests/playthrough/driver/Runner.h"

#include "platform/gl/GLDriver.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace Playthrough
{
namespace
{

constexpr const char* kUserFolderName = "Brindlemoor Ledgerwyn";
// With fixed-user-root, the game's user root is the output folder's "appdata", open as this descriptor of the game and
// named through it: a path that is the same wherever the test runs, so that a picture showing it is too.
constexpr int kUserRootDescriptor = 3;
constexpr int kHoldMs = 40;
constexpr int kRandomHoldMs = 20;
constexpr int kPollMs = 100;
// A picture written anew must hold still this long (of the game's time), so that a fade is not caught half-way.
constexpr double kStillSeconds = 1.0;
// A picture within this share of the pixels (1 in 100) of its old golden counts as similar.
constexpr int kSimilarShare = 100;
// A window may vanish for a moment while the program changes its display mode.
constexpr double kWindowGraceSeconds = 10;

void SleepMs(int milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

// Blanks the masked rectangles so that they compare equal.
void Blank(TestSupport::Frame& frame, const std::vector<Rect>& masks)
{
    for (const Rect& mask : masks)
        for (int y = std::max(mask.y, 0); y < std::min(mask.y + mask.height, frame.height); ++y)
            for (int x = std::max(mask.x, 0); x < std::min(mask.x + mask.width, frame.width); ++x)
            {
                uint8_t* pixel =
                    &frame.rgba[(static_cast<size_t>(y) * static_cast<size_t>(frame.width) + static_cast<size_t>(x)) *
                                4];
                pixel[0] = pixel[1] = pixel[2] = 0;
            }
}

int Differences(TestSupport::Frame a, TestSupport::Frame b, const std::vector<Rect>& masks, int tolerance)
{
    Blank(a, masks);
    Blank(b, masks);
    return TestSupport::CountDifferences(a, b, tolerance);
}

// The driver's own environment may change a setting it hands the program (to compare the pictures drawn another way).
std::string Setting(const char* name, const char* fallback)
{
    const char* value = std::getenv(name);
    return value && *value ? value : fallback;
}

// "1.5 s": as short as the number allows.
std::string SecondsText(double seconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g s", seconds);
    return text;
}

bool ReadAll(const std::string& path, std::string& text)
{
    std::error_code code;
    if (!fs::is_regular_file(path, code))
        return false;
    text = ReadText(path);
    return true;
}

} // namespace

Runner::Runner(RunnerOptions options) : m_options(std::move(options))
{
}

Runner::~Runner()
{
    m_killOnFile.Disarm();
    m_game.Kill();
    m_driver.reset();
    m_display.Stop();
}

std::string Runner::UserFolder() const
{
    return m_options.outputFolder + "/appdata/" + kUserFolderName;
}

std::string Runner::DiskFolder() const
{
    return m_options.outputFolder + "/disk";
}

void Runner::RemoveDisk() const
{
    std::error_code ignored;
    fs::remove_all(DiskFolder(), ignored);
    fs::remove_all(DiskFolder() + ".away", ignored);
}

std::string Runner::RunOutput() const
{
    return m_options.outputFolder + "/run-" + std::to_string(m_starts) + ".out";
}

double Runner::Elapsed() const
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_begin).count();
}

bool Runner::Prepare(std::string& error)
{
    m_begin = std::chrono::steady_clock::now();
    std::error_code code;
    m_options.outputFolder = fs::absolute(m_options.outputFolder, code).lexically_normal().string();
    while (m_options.outputFolder.size() > 1 && m_options.outputFolder.back() == '/')
        m_options.outputFolder.pop_back();
    // The program starts in its game folder: a relative path to it would no longer hold there.
    m_options.program = fs::absolute(m_options.program, code).string();
    m_options.gameFolder = fs::absolute(m_options.gameFolder, code).string();
    if (access(m_options.program.c_str(), X_OK) != 0)
    {
        error = m_options.program + " is not a program";
        return false;
    }
    fs::remove_all(m_options.outputFolder + "/appdata", code);
    RemoveDisk();
    // What an earlier run left would read as this run's.
    for (const auto& entry : fs::directory_iterator(m_options.outputFolder, code))
    {
        const std::string name = entry.path().filename().string();
        if ((name.rfind("run-", 0) == 0 && entry.path().extension() == ".out") ||
            name.find("-capture.png") != std::string::npos)
            fs::remove(entry.path(), code);
    }
    code.clear();
    fs::create_directories(UserFolder(), code);
    if (code)
    {
        error = UserFolder() + ": " + code.message();
        return false;
    }
    if (!ReadLogConfig(m_options.gameFolder + "/system/logconfig.xml", m_logs, error))
        return false;
    if (!m_display.Start(m_options.outputFolder + "/xvfb.log", error))
        return false;
    m_driver = std::make_unique<WindowDriver>(m_display.Connection());
    return true;
}

bool Runner::GameRunning()
{
    return m_game.Running();
}

bool Runner::Run(const Script& script)
{
    for (const Command& command : script.commands)
    {
        std::printf("[%7.2f s] line %d: %s\n", Elapsed(), command.line, CommandName(command.kind));
        std::fflush(stdout);
        std::string error;
        if (!Execute(command, script.folder, error))
        {
            std::printf("FAILED at line %d (%s): %s\n", command.line, CommandName(command.kind), error.c_str());
            PrintContext(20);
            m_killOnFile.Disarm();
            m_game.Kill();
            return false;
        }
    }
    std::printf("[%7.2f s] done\n", Elapsed());
    return true;
}

void Runner::PrintContext(size_t lines)
{
    std::string text;
    if (m_starts > 0 && ReadAll(RunOutput(), text))
    {
        std::printf("--- last lines of the program's output (%s)\n", RunOutput().c_str());
        for (const std::string& line : LastLines(text, lines))
            std::printf("%s\n", line.c_str());
    }
    for (const LogFile& log : m_logs)
    {
        const std::string path = UserFolder() + "/" + log.name;
        if (!ReadAll(path, text))
            continue;
        std::printf("--- last lines of %s\n", path.c_str());
        for (const std::string& line : LastLines(text, lines))
            std::printf("%s\n", line.c_str());
    }
    std::fflush(stdout);
}

bool Runner::Execute(const Command& command, const std::string& folder, std::string& error)
{
    switch (command.kind)
    {
    case CommandKind::UserFolder:
        return FillUserFolder(command, folder, error);
    case CommandKind::Seed:
        m_gameSeed = command.seed;
        return true;
    case CommandKind::Start:
        return StartGame(command, error);
    case CommandKind::Screen:
        return Screen(command, folder, error);
    case CommandKind::Wait:
        return Rest(command, error);
    case CommandKind::WaitLog:
        return WaitForLog(command, error);
    case CommandKind::Move:
    case CommandKind::Click:
    case CommandKind::Key:
    case CommandKind::Press:
    case CommandKind::Release:
    case CommandKind::Type: {
        WindowId window = 0;
        if (!GameWindow(window, error) || (!m_focusAway && !m_driver->Focus(window, error)))
            return false;
        if (command.kind == CommandKind::Move)
            return m_driver->Move(window, command.x, command.y, error);
        if (command.kind == CommandKind::Click)
            return m_driver->Click(window, command.x, command.y, command.button, command.twice, kHoldMs, error);
        if (command.kind == CommandKind::Type)
            return m_driver->Type(command.text, error);
        return m_driver->Key(command.combo, command.kind != CommandKind::Release, command.kind != CommandKind::Press,
                             kHoldMs, error);
    }
    case CommandKind::Close: {
        if (!m_game.Running() && m_endedDuringRandom)
        {
            std::printf("  the program already ended during the random inputs\n");
            return true;
        }
        WindowId window = 0;
        return GameWindow(window, error) && m_driver->Close(window, error);
    }
    case CommandKind::Kill:
        if (!m_game.Running())
        {
            error = "the program is not running";
            return false;
        }
        m_killOnFile.Disarm();
        m_game.Kill();
        return true;
    case CommandKind::Terminate:
        // As at a logout: the program hears SIGTERM and ends in its own time (a later expect-exit waits for it). A
        // kill-when-file watch stays armed, since the quit may still write the file it watches for.
        if (!m_game.Running())
        {
            error = "the program is not running";
            return false;
        }
        m_game.Terminate();
        return true;
    case CommandKind::KillWhenFile:
        if (!m_game.Running())
        {
            error = "the program is not running";
            return false;
        }
        m_killFile = command.text;
        return m_killOnFile.Arm(UserFolder() + "/" + command.text, m_game.Pid(), error);
    case CommandKind::ExpectExit:
        return ExpectExit(command, error);
    case CommandKind::FileExists:
    case CommandKind::FileMissing:
    case CommandKind::FileContains:
    case CommandKind::FileLacks:
        return CheckFile(command, error);
    case CommandKind::LogClean:
        return LogClean(command, error);
    case CommandKind::Random:
        return Random(command, error);
    case CommandKind::RefuseWrites:
    case CommandKind::AllowWrites:
        return SetWritesRefused(command, error);
    case CommandKind::Unreadable:
    case CommandKind::Readable:
        return SetUnreadable(command, error);
    case CommandKind::Unmount:
    case CommandKind::Mount:
        return SetMounted(command, error);
    case CommandKind::Focus: {
        // The keys held stay held: what the game makes of a key pressed elsewhere is the point.
        WindowId window = 0;
        if (!GameWindow(window, error))
            return false;
        m_focusAway = command.text == "away";
        if (m_focusAway)
            return m_driver->FocusElsewhere(error);
        if (command.text == "closed")
            return m_driver->FocusAfterClosingElsewhere(window, error);
        return m_driver->Focus(window, error);
    }
    case CommandKind::FocusCycles:
        return FocusCycles(command, error);
    case CommandKind::FixedRoot:
        m_fixedUserRoot = true;
        return true;
    case CommandKind::Freeze:
        // As a frame that takes long on a busy machine: what is sent meanwhile reaches the program in one pass.
        if (m_frozen)
        {
            error = "the program is frozen already";
            return false;
        }
        if (!m_game.Freeze())
        {
            error = "the program is not running";
            return false;
        }
        m_frozen = true;
        return true;
    case CommandKind::Thaw:
        if (!m_frozen)
        {
            error = "the program is not frozen";
            return false;
        }
        m_frozen = false;
        m_game.Thaw();
        return true;
    }
    return true;
}

bool Runner::FillUserFolder(const Command& command, const std::string& folder, std::string& error)
{
    if (m_game.Running())
    {
        error = "the user folder cannot change while the program runs";
        return false;
    }
    std::error_code code;
    fs::remove_all(UserFolder(), code);
    RemoveDisk(); // the folders an earlier user folder kept on a disk go with it
    fs::create_directories(UserFolder(), code);
    if (!code && !command.text.empty())
    {
        const std::string fixture = folder + "/" + command.text;
        if (!fs::is_directory(fixture, code))
        {
            error = fixture + " is not a folder";
            return false;
        }
        fs::copy(fixture, UserFolder(), fs::copy_options::recursive, code);
    }
    if (code)
    {
        error = UserFolder() + ": " + code.message();
        return false;
    }
    return true;
}

// A folder that refuses writes also to a program run by root (whom a read-only folder does not stop): the folder is
// put aside and a file takes its place, so that nothing can be made in it; allowing puts it back.
bool Runner::SetWritesRefused(const Command& command, std::string& error)
{
    const std::string path = UserFolder() + "/" + command.text;
    const std::string aside = path + ".refused";
    std::error_code code;
    if (command.kind == CommandKind::RefuseWrites)
    {
        if (!fs::is_directory(path, code) || fs::exists(aside, code))
        {
            error = command.text + " is not a folder of the user folder that takes writes";
            return false;
        }
        fs::rename(path, aside, code);
        if (!code && !(std::ofstream(path) << "writes refused by the play-through\n"))
            code = std::make_error_code(std::errc::io_error);
    }
    else
    {
        if (!fs::is_directory(aside, code))
        {
            error = command.text + " does not refuse writes";
            return false;
        }
        fs::remove(path, code);
        if (!code)
            fs::rename(aside, path, code);
    }
    if (code)
    {
        error = path + ": " + code.message();
        return false;
    }
    return true;
}

// A folder kept on a disk that is taken away and put back, as saves on a removable disk are: the first unmount moves
// the folder onto a disk of its own outside the user folder and puts a symbolic link to it at its name; the disk is
// then renamed away, so that the link points nowhere, and mount renames it back. Both work while the game runs.
bool Runner::SetMounted(const Command& command, std::string& error)
{
    const std::string path = UserFolder() + "/" + command.text;
    const std::string disk = DiskFolder();
    const std::string away = disk + ".away";
    const std::string onDisk = disk + "/" + command.text;
    std::error_code code;
    if (command.kind == CommandKind::Mount)
    {
        if (!fs::is_directory(away, code) || fs::read_symlink(path, code) != onDisk)
        {
            error = command.text + " is not on a disk that is away";
            return false;
        }
        fs::rename(away, disk, code);
    }
    else if (fs::is_symlink(fs::symlink_status(path, code)))
    {
        if (fs::read_symlink(path, code) != onDisk || !fs::is_directory(disk, code))
        {
            error = command.text + " is not on a disk that is there";
            return false;
        }
        fs::rename(disk, away, code);
    }
    else
    {
        if (!fs::is_directory(path, code) || fs::exists(onDisk, code) || fs::exists(away, code))
        {
            error = command.text + " is not a folder of the user folder that can go onto a disk";
            return false;
        }
        fs::create_directories(fs::path(onDisk).parent_path(), code);
        if (!code)
            fs::rename(path, onDisk, code);
        if (!code)
            fs::create_symlink(onDisk, path, code);
        if (!code)
            fs::rename(disk, away, code);
    }
    if (code)
    {
        error = path + ": " + code.message();
        return false;
    }
    return true;
}

// A file the game cannot read, as after a backup restored with other owners: no permission at all. Root reads it all
// the same, so from then on the game runs in a user namespace of its own, where root's power over files it does not
// own is gone and the file's permissions bind it like any user (the files it makes are still root's).
bool Runner::SetUnreadable(const Command& command, std::string& error)
{
    const std::string path = UserFolder() + "/" + command.text;
    std::error_code code;
    if (!fs::is_regular_file(path, code))
    {
        error = command.text + " is not a file of the user folder";
        return false;
    }
    if (command.kind == CommandKind::Unreadable)
    {
        if (m_unreadable.count(path) != 0)
        {
            error = command.text + " is unreadable already";
            return false;
        }
        m_unreadable[path] = fs::status(path, code).permissions();
        if (!code)
            fs::permissions(path, fs::perms::none, code);
        m_permissionsBind = true;
    }
    else
    {
        const auto found = m_unreadable.find(path);
        if (found == m_unreadable.end())
        {
            error = command.text + " is not unreadable";
            return false;
        }
        fs::permissions(path, found->second, code);
        m_unreadable.erase(found);
    }
    if (code)
    {
        error = path + ": " + code.message();
        return false;
    }
    return true;
}

bool Runner::StartGame(const Command& command, std::string& error)
{
    if (m_game.Running())
    {
        error = "the program is already running";
        return false;
    }
    m_killOnFile.Disarm();
    ++m_starts;
    m_endedDuringRandom = false;
    m_focusAway = false;
    m_frozen = false;
    std::error_code code;
    fs::remove(RunOutput(), code);
    // Each run's logs are its own: a line the last run wrote must not answer a wait of this one.
    std::vector<std::string> logPaths;
    for (const LogFile& log : m_logs)
    {
        logPaths.push_back(UserFolder() + "/" + log.name);
        fs::remove(logPaths.back(), code);
    }
    m_clock.Follow(logPaths);
    std::string asan = std::getenv("ASAN_OPTIONS") ? std::getenv("ASAN_OPTIONS") : "";
    // X and Mesa keep allocations until exit; the engine's own leaks are checked by the tests in process.
    asan += std::string(asan.empty() ? "" : ":") + "detect_leaks=0";
    const std::string userRoot = m_options.outputFolder + "/appdata";
    ProcessOptions options;
    options.program = m_options.program;
    options.folder = m_options.gameFolder;
    options.outputFile = RunOutput();
    options.environment = {
        {"DISPLAY", m_display.Name()},
        {"APPDATA", m_fixedUserRoot ? "/proc/self/fd/" + std::to_string(kUserRootDescriptor) : userRoot},
        {"SDL_VIDEODRIVER", "x11"},
        {"SDL_AUDIODRIVER", "dummy"},
        // Mesa's llvmpipe keeps the game at its own pace; held to 128-bit vectors and SSE4.1 it takes one code path
        // on every x86-64 processor, so the pictures are the same pixels everywhere (see the README).
        {"GALLIUM_DRIVER", "llvmpipe"},
        {"LP_NATIVE_VECTOR_WIDTH", Setting("LP_NATIVE_VECTOR_WIDTH", "128")},
        {"GALLIUM_OVERRIDE_CPU_CAPS", Setting("GALLIUM_OVERRIDE_CPU_CAPS", "sse4.1")},
        // A player's desktop has a UTF-8 locale, and X's lookup of typed letters follows it.
        {"LC_ALL", "C.UTF-8"},
        {"ASAN_OPTIONS", asan},
        {"BRINDLEMOOR_RANDOM_SEED", std::to_string(m_gameSeed.value_or(1))},
    };
    if (m_fixedUserRoot)
    {
        options.handedFd = open(userRoot.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        options.handedAs = kUserRootDescriptor;
        if (options.handedFd < 0)
        {
            error = userRoot + ": " + std::strerror(errno);
            return false;
        }
    }
    options.ownUserNamespace = m_permissionsBind && geteuid() == 0;
    const bool started = m_game.Start(options, error);
    if (options.handedFd >= 0)
        close(options.handedFd);
    if (!started)
        return false;
    std::printf("  started run %d (pid %d, seed %u), output in %s\n", m_starts, m_game.Pid(), m_gameSeed.value_or(1),
                RunOutput().c_str());
    GameDeadline deadline = Deadline(command.timeout);
    while (!deadline.Expired())
    {
        if (!m_game.Running())
        {
            error = "the program ended with exit code " + std::to_string(m_game.ExitCode()) +
                    " before it showed its window";
            return false;
        }
        if (WindowId window = m_driver->FindWindow(m_game.Pid()))
            return m_driver->Focus(window, error);
        SleepMs(kPollMs);
    }
    error = "no window " + deadline.Describe();
    return false;
}

bool Runner::GameWindow(WindowId& window, std::string& error)
{
    GameDeadline deadline = Deadline(kWindowGraceSeconds);
    for (;;)
    {
        if (!m_game.Running())
        {
            error = m_starts == 0 ? "the program was not started"
                                  : "the program has ended (exit code " + std::to_string(m_game.ExitCode()) + ")";
            return false;
        }
        window = m_driver->FindWindow(m_game.Pid());
        if (window)
            return true;
        if (deadline.Expired())
        {
            error = "the program shows no window";
            return false;
        }
        SleepMs(kPollMs);
    }
}

bool Runner::Screen(const Command& command, const std::string& folder, std::string& error)
{
    const std::string golden = folder + "/" + command.text;
    const std::string stem = fs::path(command.text).stem().string();
    const std::string capturePath =
        m_options.outputFolder + "/" + stem + "-line" + std::to_string(command.line) + "-capture.png";
    TestSupport::Frame expected;
    const bool update = m_options.updateGolden || m_options.rewriteSimilarGoldens ||
                        (m_options.writeMissingGoldens && !fs::exists(golden));
    bool haveGolden = !update && TestSupport::LoadPng(golden, expected);
    if (m_options.rewriteSimilarGoldens)
    {
        // Near the golden as it was before this run: one written anew earlier in the run holds what its own
        // masks left out, which a later picture of the same name need not share.
        auto known = m_oldGoldens.find(golden);
        if (known == m_oldGoldens.end() && TestSupport::LoadPng(golden, expected))
            known = m_oldGoldens.emplace(golden, expected).first;
        if (known == m_oldGoldens.end())
        {
            error = golden + " cannot be read: only a golden that exists is written anew from a similar picture";
            return false;
        }
        haveGolden = true;
        expected = known->second;
    }
    GameDeadline deadline = Deadline(command.timeout);
    TestSupport::Frame capture, still;
    GameDeadline stillFor = Deadline(kStillSeconds);
    int differing = -2;
    while (!deadline.Expired())
    {
        WindowId window = 0;
        if (!GameWindow(window, error))
            return false;
        std::string captureError;
        if (m_driver->Capture(window, capture, captureError))
        {
            // Written anew from a similar picture: the awaited moment is the one near the old golden (a change of
            // renderer moves a few pixels, not the scene), so the script stays paced by its pictures.
            const bool awaited = !m_options.rewriteSimilarGoldens ||
                                 (capture.width == expected.width && capture.height == expected.height &&
                                  Differences(capture, expected, command.masks, command.tolerance) <=
                                      std::max(command.pixels, capture.width * capture.height / kSimilarShare));
            if (update && !awaited)
                still = {};
            else if (update)
            {
                if (still.rgba.empty() || Differences(capture, still, command.masks, 0) != 0)
                {
                    still = capture;
                    stillFor = Deadline(kStillSeconds);
                }
                else if (stillFor.Expired() && !stillFor.Stuck())
                {
                    fs::create_directories(fs::path(golden).parent_path());
                    if (!GL::WritePng(golden, still.rgba.data(), still.width, still.height))
                    {
                        error = golden + " cannot be written";
                        return false;
                    }
                    std::printf("  wrote %s (%d x %d)\n", golden.c_str(), still.width, still.height);
                    return true;
                }
            }
            else if (haveGolden)
            {
                differing = Differences(capture, expected, command.masks, command.tolerance);
                if (differing >= 0 && differing <= command.pixels)
                {
                    std::printf("  matches %s (%d pixels off) after %.2f s of the game's time\n", command.text.c_str(),
                                differing, deadline.Counted());
                    return true;
                }
            }
            else
                break;
        }
        SleepMs(kPollMs);
    }
    if (!capture.rgba.empty())
        GL::WritePng(capturePath, capture.rgba.data(), capture.width, capture.height);
    const std::string written = capture.rgba.empty() ? "; nothing was captured" : "; last capture: " + capturePath;
    if (update)
        error = "the picture did not hold still for " + SecondsText(kStillSeconds) + " " + deadline.Describe();
    else if (!haveGolden)
        error = golden + " cannot be read (BRINDLEMOOR_UPDATE_GOLDEN=1 writes it)";
    else if (differing == -1)
        error = "the window is " + std::to_string(capture.width) + " x " + std::to_string(capture.height) +
                ", the golden " + std::to_string(expected.width) + " x " + std::to_string(expected.height);
    else
        error = "no match with " + command.text + " " + deadline.Describe() + ": " + std::to_string(differing) +
                " pixels off by more than " + std::to_string(command.tolerance) + " (" +
                std::to_string(command.pixels) + " allowed)";
    error += written;
    return false;
}

bool Runner::WaitForLog(const Command& command, std::string& error)
{
    GameDeadline deadline = Deadline(command.timeout);
    for (;;)
    {
        const bool running = m_game.Running();
        int found = 0;
        for (const LogFile& log : m_logs)
            found += CountLinesHolding(ReadText(UserFolder() + "/" + log.name), command.text);
        if (found >= command.times)
            return true;
        const std::string seen =
            command.times == 1 ? "" : " (" + std::to_string(found) + " of " + std::to_string(command.times) + ")";
        if (!running)
        {
            error = "the program ended without logging \"" + command.text + "\"" + seen;
            return false;
        }
        if (deadline.Expired())
        {
            error = "no log line with \"" + command.text + "\" " + deadline.Describe() + seen;
            return false;
        }
        SleepMs(kPollMs);
    }
}

bool Runner::Rest(const Command& command, std::string& error)
{
    if (command.onClock)
    {
        // A span the game measures on the system's timer (the haste of clicks) is the clock's on a slow machine
        // too: the game's time would stretch it as far as the game falls behind.
        using Clock = std::chrono::steady_clock;
        const Clock::time_point end =
            Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(command.seconds));
        while (m_game.Running() && Clock::now() < end)
            std::this_thread::sleep_until(std::min(end, Clock::now() + std::chrono::milliseconds(kPollMs)));
        return true;
    }
    return RestInGame(command.seconds, error);
}

bool Runner::RestInGame(double seconds, std::string& error)
{
    // A rest lets the game play on for a while: the game's while, so that a slow machine rests as long in play.
    GameDeadline deadline = Deadline(seconds);
    while (m_game.Running())
    {
        if (deadline.Expired())
        {
            if (!deadline.Stuck())
                return true;
            error = "the rest of " + SecondsText(seconds) + " did not end " + deadline.Describe();
            return false;
        }
        SleepMs(std::min(kPollMs, static_cast<int>(seconds * 1000) + 1));
    }
    return true;
}

bool Runner::FocusCycles(const Command& command, std::string& error)
{
    WindowId window = 0;
    if (!GameWindow(window, error))
        return false;
    m_focusAway = false;
    std::optional<Point> click;
    if (command.clickAmong)
        click = Point{command.x, command.y};
    if (command.seconds == 0)
        return m_driver->FocusCycles(window, command.number, command.apartMs, click, error);
    // A game left paused by one cycle is woken by the next: each gets its rest, in which the game's time must run.
    for (int cycle = 0; cycle < command.number; ++cycle)
    {
        const std::optional<Point> clickNow = cycle == command.number / 2 ? click : std::nullopt;
        if (!m_driver->FocusCycles(window, 1, command.apartMs, clickNow, error) || !RestInGame(command.seconds, error))
        {
            error = "cycle " + std::to_string(cycle + 1) + " of " + std::to_string(command.number) + ": " + error;
            return false;
        }
    }
    return true;
}

bool Runner::ExpectExit(const Command& command, std::string& error)
{
    if (m_starts == 0)
    {
        error = "the program was not started";
        return false;
    }
    GameDeadline deadline = Deadline(command.timeout);
    while (!m_game.Wait(kPollMs / 1000.0))
        if (deadline.Expired())
        {
            error = "the program did not end " + deadline.Describe();
            m_killOnFile.Disarm();
            m_game.Kill();
            return false;
        }
    // The program is gone: a watch still armed must not outlive its process id.
    if (m_killOnFile.Fired())
        std::printf("  killed as %s appeared\n", m_killFile.c_str());
    m_killOnFile.Disarm();
    const std::vector<std::string> reports = SanitizerLines(ReadText(RunOutput()));
    if (!reports.empty())
    {
        error = "a sanitizer reported: " + reports.front();
        return false;
    }
    if (m_game.ExitCode() != command.number)
    {
        error = "exit code " + std::to_string(m_game.ExitCode()) + ", expected " + std::to_string(command.number);
        return false;
    }
    std::printf("  exit code %d\n", m_game.ExitCode());
    return true;
}

bool Runner::CheckFile(const Command& command, std::string& error)
{
    const std::string path = UserFolder() + "/" + command.text;
    std::error_code code;
    const bool exists = fs::exists(path, code);
    if (command.kind == CommandKind::FileMissing)
    {
        if (exists)
            error = command.text + " exists in the user folder";
        return !exists;
    }
    if (!exists)
    {
        error = command.text + " is not in the user folder";
        return false;
    }
    if (command.kind == CommandKind::FileContains && command.count >= 0)
    {
        const std::string text = ReadText(path);
        int found = 0;
        for (size_t at = text.find(command.needle); at != std::string::npos;
             at = text.find(command.needle, at + command.needle.size()))
            ++found;
        if (found != command.count)
            error = command.text + " contains \"" + command.needle + "\" " + std::to_string(found) + " times, not " +
                    std::to_string(command.count);
        return found == command.count;
    }
    if (command.kind == CommandKind::FileContains && ReadText(path).find(command.needle) == std::string::npos)
    {
        error = command.text + " does not contain \"" + command.needle + "\"";
        return false;
    }
    if (command.kind == CommandKind::FileLacks && ReadText(path).find(command.needle) != std::string::npos)
    {
        error = command.text + " contains \"" + command.needle + "\"";
        return false;
    }
    return true;
}

bool Runner::LogClean(const Command& command, std::string& error)
{
    for (const LogFile& log : m_logs)
    {
        const std::string path = UserFolder() + "/" + log.name;
        std::string text;
        if (!ReadAll(path, text))
        {
            error = log.name + " was not written";
            return false;
        }
        if (!log.severity)
        {
            error = log.name + " is configured without levels: its errors cannot be told";
            return false;
        }
        std::vector<std::string> lines;
        for (const std::string& line : ErrorLines(text))
        {
            bool excused = false;
            for (const std::string& allowed : command.allowed)
                excused = excused || line.find(allowed) != std::string::npos;
            if (excused)
                std::printf("  excused: %s\n", line.c_str());
            else
                lines.push_back(line);
        }
        if (!lines.empty())
        {
            error = log.name + " holds " + std::to_string(lines.size()) + " line(s) at error level or above, first:\n" +
                    lines.front();
            return false;
        }
    }
    return true;
}

RandomInput Runner::NextRandom(RandomInputs& inputs)
{
    int width = 800, height = 600;
    WindowId window = m_game.Running() ? m_driver->FindWindow(m_game.Pid()) : 0;
    if (window)
        m_driver->WindowSize(window, width, height);
    return inputs.Next(width, height);
}

bool Runner::SendRandom(const RandomInput& input, std::string& error)
{
    WindowId window = 0;
    if (!GameWindow(window, error) || !m_driver->Focus(window, error))
        return false;
    const bool sent = input.click
                          ? m_driver->Click(window, input.x, input.y, input.button, input.twice, kRandomHoldMs, error)
                          : m_driver->Key(input.combo, true, true, kRandomHoldMs, error);
    SleepMs(input.pauseMs);
    return sent;
}

bool Runner::Random(const Command& command, std::string& error)
{
    const uint32_t seed = command.seed.value_or(m_options.inputSeed.value_or(1));
    std::printf("  %d random inputs, seed %u%s\n", command.number, seed,
                command.quitKeys ? ", quitting keys included" : "");
    RandomInputs inputs(seed, command.quitKeys);
    for (int i = 0; i < command.number; ++i)
    {
        const RandomInput input = NextRandom(inputs);
        std::printf("  #%d %s\n", i + 1, Describe(input).c_str());
        if (SendRandom(input, error))
            continue;
        // A player's inputs may quit the game (a menu's quit button, or the quitting keys when allowed): a clean
        // exit ends the random inputs early, and the script's own quit finds the program gone.
        if (!m_game.Running() && m_game.ExitCode() == 0 && SanitizerLines(ReadText(RunOutput())).empty())
        {
            std::printf("  the program quit after input #%d\n", i);
            m_endedDuringRandom = true;
            return true;
        }
        error = "random input #" + std::to_string(i + 1) + ": " + error;
        return false;
    }
    std::fflush(stdout);
    return true;
}

} // namespace Playthrough
