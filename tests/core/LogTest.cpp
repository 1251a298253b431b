/*
 * Tests for the logging core. Records pass through CLog, whose filters each name a device, and
 * each device's stream formats a record as one line. The fixture destroys the CLog singleton
 * before and after every test, so each test starts with no devices, no filters and a sequence of
 * 0. AddFileDevice builds a device on a file plus a trace-level filter for it, then re-sorts the
 * filters. The expectations pin down four rules: a record reaches only the first filter that
 * accepts it, takes a sequence number only when accepted, is cut to 2047 bytes, and goes to
 * standard error when its file cannot take it.
 */
#include "core/Log.h"
#include "core/CLog.h"
#include "core/CStdIOFileStreamIO.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <ctime>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using TestSupport::ReadFile;
using TestSupport::ScopedEnv;
using TestSupport::TempFolder;

namespace
{

// Records which device saw which record.
struct RecordingStream : CAbstractLogStream
{
    // Joins level, channel and text with spaces and ignores the flags, so tests see routing rather
    // than formatting: level 4, channel engine and text bad become "4 engine bad".
    void Write(const LogRecord& record, uint32_t) override
    {
        lines.push_back(std::to_string(record.level) + " " + record.channel + " " + record.text);
    }
    std::vector<std::string> lines;
};

class LogTest : public ::testing::Test
{
  protected:
    // Both hooks drop the singleton, so the next CLog::Instance() builds a fresh log and filters,
    // devices and the sequence count never carry over between tests.
    void SetUp() override
    {
        CLog::DestroyInstance();
    }
    void TearDown() override
    {
        CLog::DestroyInstance();
    }

    // A device on a file in the temporary folder, with one filter accepting everything.
    std::string AddFileDevice(const char* name, uint32_t flags)
    {
        // The file is named after the device: "main" gives main.log in this test's own temporary
        // folder.
        const std::string path = m_folder / (std::string(name) + ".log");
        CLog* log = CLog::Instance();
        boost::intrusive_ptr<CLogDevice> device =
            log->CreateDevice(name, new CDefaultLogStream(CreateTextStream(path.c_str())));
        device->SetFlags(flags);
        // LOG_TRACE is the lowest level, so this filter accepts every record; the filter takes the
        // device's name.
        log->CreateFilter(device, name)->SetSeverity(LOG_TRACE);
        // Sorting after each CreateFilter sets the order in which filters are tried, and that
        // order decides the one device a record reaches.
        log->SortFilters();
        return path;
    }

    TempFolder m_folder;
};

TEST(LogLine, ExactBytesForFlagCombinations)
{
    // With TZ set to UTC and tzset called, time 0 prints as 01 Jan 1970 00:00:00 whatever the
    // machine's own zone.
    ScopedEnv tz("TZ", "UTC");
    tzset();
    struct Case
    {
        uint32_t flags;
        int level;
        const char* channel;
        const char* text;
        std::string expected;
    };
    // Read across the expected lines, flag 1 adds the sequence in a bracketed 8-wide field, 2 the
    // time, 4 the channel and 8 the bracketed level, so 15 shows all four and 12 shows level and
    // channel. A colon and tab separate prefix from text only when both exist: empty text ends the
    // line right after the prefix, and flag 4 with an empty channel writes no prefix at all.
    // Levels 0 to 5 print as trace, debug, info, warn, error and FATAL.
    const Case cases[] = {
        {15, 5, "core.graphics", "boom", "[      42] 01 Jan 1970 00:00:00 [FATAL]\tcore.graphics:\tboom\r\n"},
        {12, 2, "engine", "hello", " [ info]\tengine:\thello\r\n"},
        {12, 3, "engine", "", " [ warn]\tengine\r\n"},
        {8, 0, "engine", "t", " [trace]:\tt\r\n"},
        {8, 1, "engine", "d", " [debug]:\td\r\n"},
        {8, 4, "engine", "e", " [error]:\te\r\n"},
        {1, 2, "engine", "numbered", "[      42]:\tnumbered\r\n"},
        {2, 2, "engine", "", " 01 Jan 1970 00:00:00\r\n"},
        {0, 2, "engine", "text alone", "text alone\r\n"},
        {4, 2, "", "no channel", "no channel\r\n"},
        {0, 2, "engine", "", "\r\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.expected);
        // Each case gets its own folder and file, so one case's bytes never mix with another's.
        TempFolder folder;
        const std::string path = folder / "line.log";
        {
            // The stream lives only inside this block; the check reads the file after the stream
            // is destroyed, once its line has been written out.
            CDefaultLogStream stream(CreateTextStream(path.c_str()));
            LogRecord record;
            record.sequence = 42;
            record.channel = c.channel;
            record.text = c.text;
            record.time = 0;
            record.level = c.level;
            stream.Write(record, c.flags);
        }
        EXPECT_EQ(ReadFile(path), c.expected);
    }
}

TEST_F(LogTest, NothingIsLoggedBeforeConfiguration)
{
    // No filter exists yet, so even a FATAL record is dropped without taking a sequence number.
    LogPrint(LOG_FATAL, "engine", "dropped %d", 1);
    EXPECT_EQ(CLog::Instance()->GetSequence(), 0u);
    EXPECT_TRUE(CLog::Instance()->GetFilters().empty());

    // Flags 15 put every prefix part on each line: number, time, level and channel.
    const std::string path = AddFileDevice("main", 15);
    LogPrint(LOG_INFO, "engine", "first %s", "line");
    // Out-of-range levels are clamped: -3 prints as trace and 9 as FATAL, and both still count
    // toward the three numbered records.
    LogPrint(-3, "engine", "low");
    LogPrint(9, "engine", "high");
    EXPECT_EQ(CLog::Instance()->GetSequence(), 3u);

    std::istringstream lines(ReadFile(path));
    std::string line;
    std::vector<std::string> tails;
    while (std::getline(lines, line))
    {
        // Each line is a 10-byte number field, a 21-byte time such as " 01 Jan 1970 00:00:00", the
        // rest, and a final CR that getline leaves because it splits at the LF.
        ASSERT_GE(line.size(), 32u);
        EXPECT_EQ(line.back(), '\r');
        // Keeps bytes 0 to 9, drops bytes 10 to 30 (the time, which changes from run to run) and
        // drops the final CR: size - 32 counts from byte 31 up to, but not including, the CR.
        tails.push_back(line.substr(0, 10) + line.substr(31, line.size() - 32));
    }
    const std::vector<std::string> expected = {
        "[       0] [ info]\tengine:\tfirst line",
        "[       1] [trace]\tengine:\tlow",
        "[       2] [FATAL]\tengine:\thigh",
    };
    EXPECT_EQ(tails, expected);
}

TEST_F(LogTest, FirstAcceptingFilterBySeverityPicksTheDevice)
{
    CLog* log = CLog::Instance();
    boost::intrusive_ptr<RecordingStream> a(new RecordingStream), b(new RecordingStream);
    boost::intrusive_ptr<CLogDevice> deviceA = log->CreateDevice("a", a);
    boost::intrusive_ptr<CLogDevice> deviceB = log->CreateDevice("b", b);
    // Added lowest first: sorting must still try the error filter first.
    log->CreateFilter(deviceB, "everything")->SetSeverity(LOG_TRACE);
    log->SortFilters();
    log->CreateFilter(deviceA, "errors")->SetSeverity(LOG_ERROR);
    log->SortFilters();

    // Both filters would accept the error record, yet it goes only to device a; the info record is
    // below the error filter's severity and falls through to b.
    LogPrint(LOG_ERROR, "engine", "bad");
    LogPrint(LOG_INFO, "engine", "fine");
    EXPECT_EQ(a->lines, std::vector<std::string>{"4 engine bad"});
    EXPECT_EQ(b->lines, std::vector<std::string>{"2 engine fine"});
    // Each accepted record takes one number, whichever device gets it.
    EXPECT_EQ(log->GetSequence(), 2u);
}

TEST_F(LogTest, CategoryAndExcludePrefixes)
{
    CLog* log = CLog::Instance();
    boost::intrusive_ptr<RecordingStream> core(new RecordingStream), rest(new RecordingStream);
    Name("core"); // first interning fixes the spelling the prefix test compares with
    // Both filters keep the same default severity, and the expectations have the core filter tried
    // before rest, so a "core" channel reaches only the core device even though rest would accept
    // it too.
    boost::intrusive_ptr<CLogFilter> coreFilter = log->CreateFilter(log->CreateDevice("core", core), "core");
    coreFilter->SetCategory("core");
    boost::intrusive_ptr<CLogFilter> restFilter = log->CreateFilter(log->CreateDevice("rest", rest), "rest");
    // The exclude prefix drops channels that begin with "script" from this filter only.
    restFilter->SetExclude("script");
    log->SortFilters();

    const struct
    {
        const char* channel;
        const char* expected; // "core", "rest" or "" for dropped
    } cases[] = {
        {"core.graphics", "core"}, {"core", "core"},          {"score", "rest"}, {"Core.graphics", "rest"},
        {"script.lua", ""},        {"engine.script", "rest"}, {"cor", "rest"},   {"scripting.x", ""},
    };
    // Prefixes are compared as raw text, letter case included. "score" and "cor" do not start with
    // "core", and "Core.graphics" differs in case. "scripting.x" starts with "script" while
    // "engine.script" does not. A channel excluded from rest is dropped outright because the core
    // filter does not want it either.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.channel);
        core->lines.clear();
        rest->lines.clear();
        LogPrint(LOG_INFO, c.channel, "x");
        EXPECT_EQ(core->lines.size(), std::string(c.expected) == "core" ? 1u : 0u);
        EXPECT_EQ(rest->lines.size(), std::string(c.expected) == "rest" ? 1u : 0u);
    }
    // The default severity is debug: trace records pass no filter and take no number.
    const uint32_t before = log->GetSequence();
    // The default severity, debug, rejects trace, and a rejected record leaves the sequence
    // unchanged.
    LogPrint(LOG_TRACE, "core", "x");
    EXPECT_EQ(log->GetSequence(), before);
}

TEST_F(LogTest, LongMessagesAreCut)
{
    // Flags 0 make the line the message alone, so the cut shows plainly: of 3000 bytes, 2047
    // survive, followed by CR LF.
    const std::string bare = AddFileDevice("bare", 0);
    const std::string text(3000, 'x');
    LogPrint(LOG_INFO, "engine", "%s", text.c_str());
    EXPECT_EQ(ReadFile(bare), std::string(2047, 'x') + "\r\n");

    // The line buffer has the same size: prefix and message together are cut to 2047 bytes.
    CLog::DestroyInstance();
    // DestroyInstance above dropped the bare device, so this log holds only the full one; flags 12
    // add level and channel.
    const std::string full = AddFileDevice("full", 12);
    LogPrint(LOG_INFO, "engine", "%s", text.c_str());
    const std::string prefix = " [ info]\tengine:\t";
    // The 17-byte prefix shares the 2047 bytes with the message, so 2030 x's follow it.
    EXPECT_EQ(ReadFile(full), prefix + std::string(2047 - prefix.size(), 'x') + "\r\n");
}

TEST_F(LogTest, DevicesAndFiltersByName)
{
    CLog* log = CLog::Instance();
    boost::intrusive_ptr<RecordingStream> first(new RecordingStream), second(new RecordingStream);
    // An empty name or a null stream yields no device.
    EXPECT_EQ(log->CreateDevice(Name(), first), nullptr);
    EXPECT_EQ(log->CreateDevice("x", nullptr), nullptr);

    boost::intrusive_ptr<CLogDevice> old = log->CreateDevice("main", first);
    // A second device with the same name replaces the first; device lookup ignores letter case,
    // and the empty name finds nothing.
    boost::intrusive_ptr<CLogDevice> replacement = log->CreateDevice("main", second);
    EXPECT_EQ(log->FindDevice("MAIN"), replacement);
    EXPECT_EQ(log->FindDevice(Name()), nullptr);

    EXPECT_EQ(log->CreateFilter(nullptr, "f"), nullptr);
    // A filter needs both a device and a non-empty name.
    EXPECT_EQ(log->CreateFilter(replacement, Name()), nullptr);
    log->CreateFilter(old, "f");
    // The same filter name again replaces the filter on the old device, leaving one filter,
    // created with severity LOG_DEBUG.
    boost::intrusive_ptr<CLogFilter> f = log->CreateFilter(replacement, "f");
    EXPECT_EQ(log->FindFilter("f"), f);
    ASSERT_EQ(log->GetFilters().size(), 1u);
    EXPECT_EQ(f->GetSeverity(), LOG_DEBUG);

    // The info record passes that debug filter and reaches only the replacement's stream.
    LogPrint(LOG_INFO, "engine", "to the replacement");
    EXPECT_TRUE(first->lines.empty());
    EXPECT_EQ(second->lines.size(), 1u);

    log->RemoveFilter("f");
    EXPECT_TRUE(log->GetFilters().empty());
    EXPECT_EQ(log->FindFilter("f"), nullptr);
}

TEST_F(LogTest, AnUnopenedFileSendsItsRecordsToStandardError)
{
    CLog* log = CLog::Instance();
    // The folder no/such does not exist, so the text stream cannot open its file.
    boost::intrusive_ptr<CLogDevice> device =
        log->CreateDevice("lost", new CDefaultLogStream(CreateTextStream((m_folder / "no/such/dir.log").c_str())));
    // Both filters keep the default severity; the expectations have this one, made first, tried
    // first.
    log->CreateFilter(device, "lost");
    boost::intrusive_ptr<RecordingStream> later(new RecordingStream);
    log->CreateFilter(log->CreateDevice("later", later), "later");
    log->SortFilters();

    testing::internal::CaptureStderr();
    LogPrint(LOG_INFO, "engine", "gone");
    const std::string said = testing::internal::GetCapturedStderr();
    // On standard error the line keeps its prefix but ends in LF alone, not CR LF.
    EXPECT_EQ(said, " [ info]\tengine:\tgone\n");
    EXPECT_TRUE(later->lines.empty()); // the first accepting filter decides even when its file is missing
    // Failing to open the file does not create the missing folder.
    EXPECT_FALSE(TestSupport::Exists(m_folder / "no"));
}

// A file that stops taking lines (its disk full) keeps what it took; every line it refuses goes to standard
// error, and lines go back to the file once it takes them again.
TEST_F(LogTest, LinesTheFileRefusesGoToStandardError)
{
    // An in-memory stream that takes every write until full is set, then refuses writes and
    // remembers the refusal until TakeWriteError reads and clears it.
    struct FillingIO : CStreamIO
    {
        bool IsOpen() const override
        {
            return true;
        }
        bool AtEnd() override
        {
            return false;
        }
        int Read(void*, int) override
        {
            return 0;
        }
        // A refused write returns 0 bytes and appends nothing, as a full disk would.
        int Write(const void* data, int count) override
        {
            if (full)
            {
                failed = true;
                return 0;
            }
            bytes.append(static_cast<const char*>(data), static_cast<size_t>(count));
            return count;
        }
        int Tell() override
        {
            return static_cast<int>(bytes.size());
        }
        int Seek(int, int) override
        {
            return kInvalidPosition;
        }
        int GetSize() override
        {
            return static_cast<int>(bytes.size());
        }
        void Flush() override
        {
        }
        uint32_t GetCapabilities() const override
        {
            return kCanWrite | kCanFlush;
        }
        bool TakeWriteError() override
        {
            const bool was = failed;
            failed = false;
            return was;
        }
        std::string bytes;
        bool full = false;
        bool failed = false;
    };
    boost::intrusive_ptr<FillingIO> io(new FillingIO);
    CLog* log = CLog::Instance();
    // No SetFlags here; the expected bytes show level and channel, the same prefix that flags 12
    // give.
    log->CreateFilter(log->CreateDevice("main", new CDefaultLogStream(new CTextStream(io))), "main");
    log->SortFilters();

    testing::internal::CaptureStderr();
    LogPrint(LOG_INFO, "save", "kept");
    io->full = true;
    // This write is refused, so its line goes to standard error, ending in LF. The file keeps the
    // line before it and takes the next one once full is cleared.
    LogPrint(LOG_ERROR, "save", "Cannot save location \"hall\"");
    io->full = false;
    LogPrint(LOG_INFO, "save", "room again");
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(io->bytes, " [ info]\tsave:\tkept\r\n [ info]\tsave:\troom again\r\n");
    EXPECT_EQ(said, " [error]\tsave:\tCannot save location \"hall\"\n");
}

// The file's own write error, as the C library keeps it: a write the file refuses is reported once.
TEST_F(LogTest, AFileStreamReportsAWriteItRefusedOnce)
{
    const std::string path = m_folder / "read-only.log";
    std::ofstream(path) << "old";
    // Opened for reading only, so no write can land in the file.
    CStdIOFileStreamIO io(path, CFileStreamIO::kOpenRead);
    ASSERT_TRUE(io.IsOpen());
    EXPECT_FALSE(io.TakeWriteError());
    EXPECT_EQ(io.Write("new", 3), 0);
    // The refusal shows up as a write error after Flush. TakeWriteError reports it once and clears
    // it, so the second call returns false.
    io.Flush();
    EXPECT_TRUE(io.TakeWriteError());
    EXPECT_FALSE(io.TakeWriteError());
    EXPECT_EQ(ReadFile(path), "old");
}

TEST_F(LogTest, ThreadsWriteWholeLinesInNumberOrder)
{
    // Flags 1 start each line with its bracketed sequence number only, so number order can be
    // checked against file order.
    const std::string path = AddFileDevice("threads", 1);
    std::vector<std::thread> threads;
    // Four threads log 200 records each, 800 in all, with no order imposed between threads.
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < 200; ++i)
                LogPrint(LOG_INFO, "loader", "thread %d record %d", t, i);
        });
    for (std::thread& thread : threads)
        thread.join();

    std::istringstream lines(ReadFile(path));
    std::string line;
    unsigned expected = 0;
    while (std::getline(lines, line))
    {
        char number[16];
        // "[%8u]" makes the same 10 bytes the log writes, for example "[       7]". Each line must
        // carry the next number, so no number is written out of turn or twice, and no line is
        // split by another thread's.
        std::snprintf(number, sizeof number, "[%8u]", expected++);
        ASSERT_EQ(line.compare(0, 10, number), 0) << line;
        ASSERT_NE(line.find(" record "), std::string::npos);
        ASSERT_EQ(line.back(), '\r');
    }
    // Exactly 800 lines means every record was written and none was lost.
    EXPECT_EQ(expected, 800u);
}

TEST(LogCaptureSupport, RecordsAndResets)
{
    {
        // LogCapture accepts even trace records and keeps each record's text under its channel.
        TestSupport::LogCapture capture;
        LogPrint(LOG_TRACE, "test.channel", "value %d", 5);
        EXPECT_EQ(capture.Texts("test.channel"), std::vector<std::string>{"value 5"});
    }
    // This test does not use the fixture, so the same singleton remains; once the capture is gone,
    // its filter is gone too.
    EXPECT_TRUE(CLog::Instance()->GetFilters().empty());
}

} // namespace
