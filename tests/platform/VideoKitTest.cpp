/*
 * Tests the video clip player on small Ogg Theora clips that ClipWriter builds in memory and a
 * MemorySource feeds to the fixture's Manager. The tests move the manager's clock with Update and
 * poll each clip with GetNextFrame, because a worker decodes frames on its own time. They check
 * picture size, byte order and frame pacing, and how Pause, Stop and Play change the clock. They
 * also check clips that are broken, oversized or cut short, and what the log says when clips fail
 * to open or are destroyed. The fixture routes log messages into a shared list during each test.
 */
#include "platform/video/Clip.h"
#include "platform/video/Manager.h"
#include "platform/video/Source.h"
#include "tools/ClipWriter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using VideoKit::Clip;
using VideoKit::Frame;
using VideoKit::OutputMode;

namespace
{

// One frame at 25 frames per second is 0.04 s, so Update(kFrameTime) makes exactly one more frame
// due.
constexpr float kFrameTime = 1.0f / 25.0f;
// Frame k of a clip written with these colours is solid kColours[k], which lets a test tell the
// frames apart.
const std::vector<uint32_t> kColours = {0xE02020, 0x20C040, 0x3040E0, 0xF0F0F0, 0x808080};

// A failed write is only reported through EXPECT_TRUE, so the bytes are returned even then and
// Open is left to refuse them.
std::vector<uint8_t> MakeClip(const ClipWriter::Options& options, int32_t frames,
                              const std::vector<uint32_t>& colours = kColours)
{
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(ClipWriter::Write(options, frames, ClipWriter::SolidColours(colours, options.width, options.height),
                                  bytes, error))
        << error;
    return bytes;
}

/// Whether the pixel at (x, y) is `rgb` within `tolerance` per channel, in the mode's byte order, opaque.
::testing::AssertionResult PixelIs(const Frame& frame, int32_t stride, int32_t x, int32_t y, uint32_t rgb,
                                   OutputMode mode, int tolerance = 10)
{
    // Pixels are 4 bytes, with rows `stride` pixels apart: with stride 50, pixel (49, 29) starts
    // at (29 * 50 + 49) * 4 = 5996.
    const uint8_t* p = frame.GetBuffer() + (size_t(y) * size_t(stride) + size_t(x)) * 4;
    const int r = int(rgb >> 16 & 0xFF), g = int(rgb >> 8 & 0xFF), b = int(rgb & 0xFF);
    // BGRA swaps the first and third bytes: 0xE02020 is expected as {0x20, 0x20, 0xE0, 255} in
    // BGRA and {0xE0, 0x20, 0x20, 255} in RGBA.
    const int want[4] = {mode == OutputMode::RGBA ? r : b, g, mode == OutputMode::RGBA ? b : r, 255};
    for (int c = 0; c < 4; ++c)
        if (std::abs(int(p[c]) - want[c]) > tolerance)
            return ::testing::AssertionFailure()
                   << "pixel (" << x << ", " << y << ") byte " << c << " is " << int(p[c]) << ", expected " << want[c];
    return ::testing::AssertionSuccess();
}

/// The Ogg CRC of a page (polynomial 0x04C11DB7, no reflection), its own checksum field counted as zero.
uint32_t PageChecksum(const uint8_t* page, size_t size)
{
    uint32_t crc = 0;
    for (size_t i = 0; i < size; ++i)
    {
        // Bytes 22 to 25 are fed in as zero, so the CRC can be computed while the old checksum is
        // still in place.
        crc ^= uint32_t(i >= 22 && i < 26 ? 0 : page[i]) << 24;
        for (int bit = 0; bit < 8; ++bit)
            crc = crc & 0x80000000u ? crc << 1 ^ 0x04C11DB7u : crc << 1;
    }
    return crc;
}

/// The clip with the frame and picture size its identification header declares changed to `width` x `height`
/// (multiples of 16), picture at the corner. The header is the only packet of the clip's first page.
std::vector<uint8_t> DeclareSize(std::vector<uint8_t> clip, uint32_t width, uint32_t height)
{
    // Byte 26 of the page header is the segment count and the lacing table starts at 27, so the
    // packet begins after it; the page size is that offset plus the sum of the lacing values.
    const size_t segments = clip[26], packet = 27 + segments;
    size_t size = packet;
    for (size_t i = 0; i < segments; ++i)
        size += clip[27 + i];
    uint8_t* header = clip.data() + packet;
    // Writes `value` big-endian over `bytes` bytes at offset `at` in the packet.
    auto put = [header](size_t at, uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            header[at + size_t(i)] = uint8_t(value >> (8 * (bytes - 1 - i)));
    };
    // The frame size is stored in 16-pixel blocks as 16-bit counts (128 x 96 gives 8 and 6), the
    // picture size as 24-bit pixels, and both picture offsets are zeroed.
    put(10, width / 16, 2);
    put(12, height / 16, 2);
    put(14, width, 3);
    put(17, height, 3);
    put(20, 0, 1);
    put(21, 0, 1);
    // The CRC is recomputed after the edit so that the page's checksum matches its new bytes; it
    // is stored little-endian.
    const uint32_t crc = PageChecksum(clip.data(), size);
    for (int i = 0; i < 4; ++i)
        clip[22 + size_t(i)] = uint8_t(crc >> (8 * i));
    return clip;
}

class VideoKitTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        Messages().clear();
        VideoKit::Manager::SetLogFunction(&Record);
    }
    void TearDown() override
    {
        VideoKit::Manager::SetLogFunction(nullptr);
    }

    // Returns null when the manager refuses the bytes; `name` is what the log messages quote.
    Clip* Open(std::vector<uint8_t> bytes, OutputMode mode = OutputMode::RGBA, const char* name = "clip.ogv")
    {
        return manager.CreateClip(std::make_unique<VideoKit::MemorySource>(name, std::move(bytes)), mode);
    }

    /// Asks the clip for its due frame until `accept` takes it (the worker decodes meanwhile); null on time-out.
    static Frame* WaitForFrame(Clip* clip, const std::function<bool(const Frame&)>& accept = nullptr)
    {
        // Up to 5000 polls 1 ms apart, so a time-out takes at least about 5 s.
        for (int attempt = 0; attempt < 5000; ++attempt)
        {
            Frame* frame = clip->GetNextFrame();
            if (frame && (!accept || accept(*frame)))
                return frame;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return nullptr;
    }

    static std::vector<std::string>& Messages()
    {
        // A function-local static, so it outlives each fixture; SetUp clears it for every test.
        static std::vector<std::string> s_messages;
        return s_messages;
    }
    static void Record(const std::string& message)
    {
        // The lock serializes appends when Record is called from more than one thread.
        static std::mutex s_mutex;
        std::lock_guard<std::mutex> lock(s_mutex);
        Messages().push_back(message);
    }

    // Destroyed after TearDown, together with any clips that are still open.
    VideoKit::Manager manager;
};

TEST_F(VideoKitTest, FramesComeOutOneByOneInTheRequestedByteOrderFromEveryChromaLayout)
{
    const struct
    {
        ClipWriter::Chroma chroma;
        OutputMode mode;
    } cases[] = {
        {ClipWriter::Chroma::Sub420, OutputMode::RGBA},
        {ClipWriter::Chroma::Sub422, OutputMode::BGRA},
        {ClipWriter::Chroma::Full444, OutputMode::BGRA},
        {ClipWriter::Chroma::Sub420, OutputMode::BGRA},
    };
    // Each case opens its own clip and destroys it, so the clip count at the end must be back to
    // zero.
    for (const auto& c : cases)
    {
        SCOPED_TRACE("chroma " + std::to_string(int(c.chroma)) + ", mode " + std::to_string(int(c.mode)));
        ClipWriter::Options options;
        options.width = 50; // not a multiple of 16: the picture is cropped out of a padded frame
        options.height = 30;
        options.chroma = c.chroma;
        Clip* clip = Open(MakeClip(options, int32_t(kColours.size())), c.mode);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->GetWidth(), 50);
        EXPECT_EQ(clip->GetHeight(), 30);
        // Rows come out packed to the picture width of 50, not to the padded frame width.
        EXPECT_EQ(clip->GetStride(), 50);
        EXPECT_DOUBLE_EQ(clip->GetFrameRate(), 25.0);
        for (size_t k = 0; k < kColours.size(); ++k)
        {
            SCOPED_TRACE("frame " + std::to_string(k));
            // Frame 0 is due at time 0; each later frame needs one more frame time.
            if (k > 0)
                manager.Update(kFrameTime);
            Frame* frame = WaitForFrame(clip);
            ASSERT_NE(frame, nullptr);
            EXPECT_EQ(frame->GetIndex(), int64_t(k));
            // The four corners and the centre show that the cropped picture fills the whole 50 x
            // 30 output.
            for (auto [x, y] : {std::pair{0, 0}, {49, 0}, {0, 29}, {49, 29}, {25, 15}})
                EXPECT_TRUE(PixelIs(*frame, clip->GetStride(), x, y, kColours[k], c.mode));
            clip->PopFrame();
            EXPECT_EQ(clip->GetNextFrame(), nullptr) << "the next frame is not due yet";
            EXPECT_FALSE(clip->IsDone());
        }
        // The clock is at 4 frames (0.16 s); half a frame more (0.18 s) is still within the last
        // frame, and the second half reaches the clip's end at 0.2 s.
        manager.Update(kFrameTime * 0.5f);
        EXPECT_FALSE(clip->IsDone()) << "the last frame still has its time on screen";
        manager.Update(kFrameTime * 0.5f);
        // The decoder thread tells the stream's end on its own time: on a busy machine it may come a little later.
        for (int attempt = 0; attempt < 5000 && !clip->IsDone(); ++attempt)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        EXPECT_TRUE(clip->IsDone());
        EXPECT_EQ(clip->GetDroppedFrameCount(), 0);
        manager.DestroyClip(clip);
    }
    EXPECT_EQ(manager.GetClipCount(), 0u);
}

TEST_F(VideoKitTest, LateFramesAreDroppedAndTheDueOneComesOut)
{
    ClipWriter::Options options;
    options.withOtherStream = true; // an audio-like stream beside the picture is skipped
    Clip* clip = Open(MakeClip(options, 10, {0x101010, 0x202020, 0x303030, 0x404040, 0x505050, 0xE0E0E0}));
    ASSERT_NE(clip, nullptr);
    // The clock jumps to 0.2 s, so frame 5 is due and frames 0 to 4 are late, which makes 5 drops.
    manager.Update(5 * kFrameTime);
    Frame* frame = WaitForFrame(clip, [](const Frame& f) { return f.GetIndex() == 5; });
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(PixelIs(*frame, clip->GetStride(), 10, 10, 0xE0E0E0, OutputMode::RGBA));
    EXPECT_EQ(clip->GetDroppedFrameCount(), 5);
}

TEST_F(VideoKitTest, TheLastFrameComesOutEvenWhenEveryFrameIsLate)
{
    // A slow machine: the clock is past the clip's end before anything was shown. Earlier pictures may be dropped,
    // the last one may not, since a clip ends (and may be held) on it.
    Clip* clip = Open(MakeClip(ClipWriter::Options(), int32_t(kColours.size())));
    ASSERT_NE(clip, nullptr);
    // 20 frames (0.8 s) is well past the end of a 5-frame clip (0.2 s).
    manager.Update(20 * kFrameTime);
    const int64_t last = int64_t(kColours.size()) - 1;
    Frame* frame = WaitForFrame(clip, [last](const Frame& f) { return f.GetIndex() == last; });
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(PixelIs(*frame, clip->GetStride(), 10, 10, kColours.back(), OutputMode::RGBA));
    clip->PopFrame();
    for (int attempt = 0; attempt < 5000 && !clip->IsDone(); ++attempt)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(clip->IsDone());
}

TEST_F(VideoKitTest, PauseHoldsTheClockAndStopRewindsToThePausedStart)
{
    Clip* clip = Open(MakeClip(ClipWriter::Options(), 8));
    ASSERT_NE(clip, nullptr);
    EXPECT_FALSE(clip->IsPaused()) << "a new clip plays";
    manager.Update(3 * kFrameTime);
    clip->Pause();
    // While paused, a whole second of Update leaves the time at 3 frames, so frame 3 is the one
    // due.
    manager.Update(1.0f);
    EXPECT_NEAR(clip->GetTime(), 3 * kFrameTime, 1e-6);
    ASSERT_NE(WaitForFrame(clip, [](const Frame& f) { return f.GetIndex() == 3; }), nullptr);

    // Stop sets the time to 0 and leaves the clip paused; Play then starts again from frame 0.
    clip->Stop();
    EXPECT_TRUE(clip->IsPaused());
    EXPECT_EQ(clip->GetTime(), 0.0);
    clip->Play();
    Frame* first = WaitForFrame(clip);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetIndex(), 0);
    EXPECT_TRUE(PixelIs(*first, clip->GetStride(), 5, 5, kColours[0], OutputMode::RGBA));
}

TEST_F(VideoKitTest, WhatHoldsNoTheoraPictureOpensNothingAndSaysSo)
{
    std::vector<uint8_t> truncated = MakeClip(ClipWriter::Options(), 3);
    // Sixty bytes keep only part of the first page, so even the identification header is
    // incomplete.
    truncated.resize(60); // inside the first page
    const struct
    {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"empty.ogv", {}},
        {"text.ogv", {'n', 'o', 't', ' ', 'a', ' ', 'c', 'l', 'i', 'p'}},
        {"cut.ogv", truncated},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Messages().clear();
        EXPECT_EQ(Open(c.bytes, OutputMode::RGBA, c.name), nullptr);
        ASSERT_EQ(Messages().size(), 1u);
        // rfind at position 0 is a prefix test: the message may go on after the name.
        EXPECT_EQ(Messages()[0].rfind(std::string("Can't open video file: ") + c.name, 0), 0u) << Messages()[0];
    }
    EXPECT_EQ(manager.GetClipCount(), 0u);
}

TEST_F(VideoKitTest, PicturesBeyondTheSizeLimitsAreRefusedBeforeAnythingIsAllocated)
{
    const std::vector<uint8_t> clip = MakeClip(ClipWriter::Options(), 3);
    // The rewritten header is read as declared: a size within the limits opens.
    Clip* small = Open(DeclareSize(clip, 128, 96), OutputMode::RGBA, "small.ogv");
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(small->GetWidth(), 128);
    EXPECT_EQ(small->GetHeight(), 96);
    const struct
    {
        const char* name;
        uint32_t width, height;
    } cases[] = {
        {"wide.ogv", 16400, 16},      // a side beyond 16384 pixels
        {"large.ogv", 4112, 4112},    // more pixels than 4096 x 4096
        {"huge.ogv", 1048560, 65520}, // the largest frame the header can declare is terabytes of frames
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Messages().clear();
        EXPECT_EQ(Open(DeclareSize(clip, c.width, c.height), OutputMode::RGBA, c.name), nullptr);
        ASSERT_EQ(Messages().size(), 1u);
        EXPECT_EQ(Messages()[0], std::string("Can't open video file: ") + c.name + " (picture too large)");
    }
    // Only the 128 x 96 clip stays open.
    EXPECT_EQ(manager.GetClipCount(), 1u);
}

TEST_F(VideoKitTest, AClipCutShortEndsAfterItsLastWholeFrame)
{
    // Noise, so that the pictures and not the headers make up most of the file.
    ClipWriter::Options options;
    options.width = 96;
    options.height = 64;
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(ClipWriter::Write(
        options, 30,
        [](int32_t frame, std::vector<uint8_t>& rgba) {
            // Each frame gets its own seed, and each byte takes the high bits of the next linear
            // congruential step.
            uint32_t state = uint32_t(frame) * 2654435761u + 1u;
            for (uint8_t& byte : rgba)
                byte = uint8_t((state = state * 1103515245u + 12345u) >> 16);
        },
        bytes, error));
    // Two thirds are kept, so the cut lands among the pictures while the headers at the start stay
    // whole.
    bytes.resize(bytes.size() * 2 / 3);
    Clip* clip = Open(bytes);
    ASSERT_NE(clip, nullptr);
    bool done = false;
    // Each tick waits up to about 5 s for a frame and then advances one frame time, which caps the
    // test at 200 frame times.
    for (int tick = 0; tick < 200 && !done; ++tick)
    {
        if (Frame* frame = WaitForFrame(clip))
        {
            EXPECT_LT(frame->GetIndex(), 30);
            clip->PopFrame();
        }
        manager.Update(kFrameTime);
        done = clip->IsDone();
    }
    EXPECT_TRUE(done);
}

TEST_F(VideoKitTest, DestroyingClipsWhileTheyDecodeIsSafeAndLogged)
{
    std::vector<Clip*> clips;
    for (int i = 0; i < 4; ++i)
    {
        ClipWriter::Options options;
        options.width = 160;
        options.height = 120;
        clips.push_back(Open(MakeClip(options, 20), OutputMode::RGBA, ("clip" + std::to_string(i)).c_str()));
        ASSERT_NE(clips.back(), nullptr);
    }
    Messages().clear();
    manager.DestroyClip(clips[2]);
    // A pointer the manager no longer holds logs nothing, so exactly two messages are expected.
    manager.DestroyClip(clips[2]); // no longer the manager's: nothing
    manager.DestroyClip(clips[0]);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Destroying video clip: clip2", "Destroying video clip: clip0"}));
    EXPECT_EQ(manager.GetClipCount(), 2u);
    // The rest go with the manager.
}

} // namespace
