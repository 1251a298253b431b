/*
 * Checks the file stream layer. CStdIOFileStreamIO opens a path under a mode bit set and reports a
 * capability mask, and that mask decides whether writes do anything; the CFileStreamIO base opens
 * nothing. CTextStream sits on such an I/O and writes the shared static LineBuffer followed by a
 * chosen line end. It writes nothing when it has no I/O, a closed one, or one that cannot write.
 */
#include "core/CStdIOFileStreamIO.h"
#include "core/CStreamIOFactory.h"
#include "core/CTextStream.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using TestSupport::ReadFile;
using TestSupport::TempFolder;
using TestSupport::WriteFile;

namespace
{

TEST(FileStream, OpenModes)
{
    enum class Before
    {
        Missing,
        File,
        Folder
    };
    struct Case
    {
        const char* name;
        uint32_t mode;
        Before before;
        bool open;
        uint32_t capabilities;
        const char* content; // after writing "new", null when not checked
    };
    // Modes and capability masks are raw numbers. Each row records what the stream reports and
    // what the file holds after "new" is written: the default 0xA2 creates or empties the file,
    // while 0x03 and 0x02 append.
    const Case cases[] = {
        {"default empties an existing file", 0xA2, Before::File, true, 0x5E, "new"},
        {"default creates a missing file", 0xA2, Before::Missing, true, 0x5E, "new"},
        {"a folder never opens", 0xA2, Before::Folder, false, 0, nullptr},
        {"missing without create", 0x02, Before::Missing, false, 0, nullptr},
        {"read only", 0x01, Before::File, true, 0x1D, "old"},
        {"read write truncate", 0x83, Before::File, true, 0x5F, "new"},
        {"read write appends", 0x03, Before::File, true, 0x5F, "oldnew"},
        {"write appends", 0x02, Before::File, true, 0x5E, "oldnew"},
        {"no access", 0x20, Before::File, false, 0, "old"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string path = folder / "file.bin";
        // Writing file.bin/inner turns the path itself into a folder, which no mode opens.
        if (c.before == Before::File)
            WriteFile(path, "old");
        else if (c.before == Before::Folder)
            WriteFile(folder / "file.bin/inner", "x");
        {
            // Scoped so the stream is closed before the file is read back.
            CStdIOFileStreamIO io(path, c.mode);
            EXPECT_EQ(io.IsOpen(), c.open);
            EXPECT_EQ(io.GetCapabilities(), c.capabilities);
            const int written = io.Write("new", 3);
            // The write is tried even when opening failed. It returns 3 only when the mask
            // includes kCanWrite, otherwise 0.
            EXPECT_EQ(written, (c.capabilities & CStreamIO::kCanWrite) ? 3 : 0);
        }
        if (c.content)
        {
            EXPECT_EQ(ReadFile(path), c.content);
        }
    }
}

TEST(FileStream, PositionSeekAndSize)
{
    TempFolder folder;
    const std::string path = folder / "data.bin";
    WriteFile(path, "0123456789");
    CStdIOFileStreamIO io(path, CFileStreamIO::kOpenRead);
    ASSERT_TRUE(io.IsOpen());

    EXPECT_EQ(io.Seek(4, 5), 4); // an unknown origin seeks from the start
    EXPECT_EQ(io.GetSize(), 10);
    EXPECT_EQ(io.Tell(), 4); // the size query keeps the position
    EXPECT_EQ(io.Seek(2, CStreamIO::kSeekCurrent), 6);
    EXPECT_EQ(io.Seek(-1, CStreamIO::kSeekEnd), 9);
    // The failed seek leaves the position at 9, as the one-byte read of '9' below shows.
    EXPECT_EQ(io.Seek(-20, 0), CStreamIO::kInvalidPosition);
    EXPECT_FALSE(io.AtEnd());
    char buffer[8] = {};
    // Asking for 8 bytes at position 9 returns only the 1 byte left, after which AtEnd holds.
    EXPECT_EQ(io.Read(buffer, 8), 1);
    EXPECT_EQ(buffer[0], '9');
    EXPECT_TRUE(io.AtEnd());
    EXPECT_EQ(io.Write("x", 1), 0);
}

TEST(FileStream, BaseAnswersUnsupported)
{
    CFileStreamIO io("unused");
    char byte = 0;
    EXPECT_FALSE(io.IsOpen());
    EXPECT_FALSE(io.AtEnd());
    EXPECT_EQ(io.Read(&byte, 1), 0);
    EXPECT_EQ(io.Write(&byte, 1), 0);
    EXPECT_EQ(io.Tell(), -2139062144);
    EXPECT_EQ(io.Seek(0, 0), CStreamIO::kInvalidPosition);
    EXPECT_EQ(io.GetSize(), CStreamIO::kInvalidPosition);
    // The base stream is never opened, yet it already reports 0xA2, the same mode the default rows
    // above use.
    EXPECT_EQ(io.GetOpenMode(), 0xA2u);
}

// Line end 3, the default, writes CR LF, 2 writes LF and 1 writes CR. Both 0 and 7 write one NUL
// byte. WriteLine(n) writes n buffer bytes, or the whole string for 0, then the end, and returns
// the total: 11 + 2 = 13 for CR LF.
TEST(TextStream, WriteLineAndLineEnds)
{
    const struct
    {
        uint32_t lineEnd;
        std::string end;
    } cases[] = {{3, "\r\n"}, {2, "\n"}, {1, "\r"}, {0, std::string(1, '\0')}, {7, std::string(1, '\0')}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.lineEnd);
        TempFolder folder;
        const std::string path = folder / "text.log";
        WriteFile(path, "stale content");
        {
            boost::intrusive_ptr<CTextStream> stream = CreateTextStream(path.c_str());
            ASSERT_TRUE(stream->GetIO() && stream->GetIO()->IsOpen());
            EXPECT_EQ(stream->GetLineEnd(), 3u);
            stream->SetLineEnd(c.lineEnd);
            std::strcpy(CTextStream::LineBuffer(), "hello world");
            const int endLength = static_cast<int>(c.end.size());
            EXPECT_EQ(stream->WriteLine(0), 11 + endLength);
            EXPECT_EQ(stream->WriteLine(5), 5 + endLength);
        }
        // "stale content" is gone, so CreateTextStream emptied the existing file.
        EXPECT_EQ(ReadFile(path), "hello world" + c.end + "hello" + c.end);
    }
}

TEST(TextStream, WithoutUsableFileWritesNothing)
{
    TempFolder folder;
    std::strcpy(CTextStream::LineBuffer(), "text");

    // A path under a missing folder still yields an I/O object, only a closed one.
    boost::intrusive_ptr<CTextStream> closed = CreateTextStream((folder / "no/such/folder.log").c_str());
    ASSERT_TRUE(closed->GetIO());
    EXPECT_FALSE(closed->GetIO()->IsOpen());
    EXPECT_EQ(closed->WriteLine(0), 0);
    EXPECT_FALSE(TestSupport::Exists(folder / "no"));

    // A null path gives no I/O at all, and AtEnd then reports true.
    boost::intrusive_ptr<CTextStream> none = CreateTextStream(nullptr);
    EXPECT_EQ(none->GetIO(), nullptr);
    EXPECT_TRUE(none->AtEnd());
    EXPECT_EQ(none->WriteLine(0), 0);

    // Read-only I/O cannot take lines either.
    WriteFile(folder / "read.txt", "r");
    CTextStream readOnly(new CStdIOFileStreamIO(folder / "read.txt", CFileStreamIO::kOpenRead));
    EXPECT_EQ(readOnly.WriteLine(0), 0);
    // Close drops the I/O, after which GetIO returns null.
    readOnly.Close();
    EXPECT_EQ(readOnly.GetIO(), nullptr);
    EXPECT_EQ(ReadFile(folder / "read.txt"), "r");
}

} // namespace
