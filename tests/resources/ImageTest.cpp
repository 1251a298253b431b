/*
 * Tests the image factory's decoding of in-memory PNG and JPEG bytes into CImage data: row
 * padding, channel order, refusing unsupported or malformed input before it reaches the decoding
 * library, and the factory's lock. PNG input is built by Picture through TestPng, and JPEG input
 * comes from TestJpeg. Every decode goes through Decode, which calls LoadImage and returns
 * whatever image pointer it left. Failures are judged by the exact text captured on the
 * io.image.loader.devil log channel. The preferred channel order is global, so TearDown puts it
 * back to 1 after every test.
 */
#include "resources/CImage.h"
#include "resources/CImageFactory.h"
#include "tests/resources/TestJpeg.h"
#include "tests/resources/TestPng.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <string>
#include <thread>

namespace
{

// Format codes as GetFormat reports them, one per channel layout and order; the tests only compare
// them for equality.
constexpr uint32_t kRgbBytes = 1 * 65536 + 2;
constexpr uint32_t kRgbaBytes = 2 * 65536 + 2;
constexpr uint32_t kBgrBytes = 3 * 65536 + 2;
constexpr uint32_t kBgraBytes = 4 * 65536 + 2;

// A picture whose top row is red and whose other rows are blue, so order and orientation both show.
std::string Picture(uint32_t width, uint32_t height, int colourType)
{
    // Colour type 6 (RGBA in the PNG standard) gets four bytes per pixel, and any other type
    // three.
    const uint32_t channels = colourType == 6 ? 4 : 3;
    std::vector<uint8_t> pixels;
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x)
        {
            // Red 200 in the top row and blue 150 below, with green held at 10, so a flipped image
            // or swapped channels changes the bytes the tests read.
            pixels.push_back(y == 0 ? 200 : 0);
            pixels.push_back(10);
            pixels.push_back(y == 0 ? 0 : 150);
            if (channels == 4)
                pixels.push_back(255);
        }
    return TestPng::Encode(width, height, colourType, pixels);
}

CImagePtr Decode(const std::string& bytes)
{
    CImagePtr image;
    // The return value is dropped, because a failed load leaves the pointer empty and callers test
    // that.
    CImageFactory::Instance()->LoadImage(image, bytes.data(), static_cast<uint32_t>(bytes.size()));
    return image;
}

class ImageTest : public ::testing::Test
{
  protected:
    void TearDown() override
    {
        // Restores the default order after ChannelOrderFollowsThePreferredOrder changes it, since
        // the preference outlives a test.
        SetPreferredChannelOrder(1);
    }
};

TEST_F(ImageTest, RowsAreWidenedToWholeWordsOnlyWhenNeeded)
{
    // A 101-pixel RGB row is 303 bytes, not a multiple of four, so the width is padded to 104 and
    // the pitch becomes 104 x 3 = 312.
    CImagePtr rgb = Decode(Picture(101, 3, 2));
    ASSERT_TRUE(rgb);
    const CImageData& data = *rgb->GetData();
    EXPECT_EQ(data.GetFormat(), kRgbBytes);
    EXPECT_EQ(data.GetWidth(), 104u);
    EXPECT_EQ(data.GetHeight(), 3u);
    EXPECT_EQ(data.GetPitch(), 312u);
    EXPECT_EQ(data.GetSize(), 312u * 3);
    const uint8_t* top = data.GetData();
    EXPECT_EQ(top[0], 200); // top row first, red first
    EXPECT_EQ(top[2], 0);
    // The padding columns 101 to 103 are filled with zeros.
    for (uint32_t x = 101; x < 104; ++x)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(top[x * 3 + c], 0) << "column " << x;
    // Byte 312 + 2 is the blue of the first pixel in row 1, which shows that rows are stored top
    // first at the padded pitch.
    EXPECT_EQ(data.GetData()[312 + 2], 150);

    // At four bytes per pixel every row is already whole words (101 x 4 = 404), so the width stays
    // 101.
    CImagePtr rgba = Decode(Picture(101, 2, 6));
    ASSERT_TRUE(rgba);
    EXPECT_EQ(rgba->GetData()->GetFormat(), kRgbaBytes);
    EXPECT_EQ(rgba->GetData()->GetWidth(), 101u);
    EXPECT_EQ(rgba->GetData()->GetPitch(), 404u);
}

TEST_F(ImageTest, ChannelOrderFollowsThePreferredOrder)
{
    // Order 3 gives BGR and BGRA, so the first byte of the red top row is its blue, 0.
    SetPreferredChannelOrder(3);
    CImagePtr rgb = Decode(Picture(4, 2, 2));
    ASSERT_TRUE(rgb);
    EXPECT_EQ(rgb->GetData()->GetFormat(), kBgrBytes);
    EXPECT_EQ(rgb->GetData()->GetData()[0], 0);   // blue of the red top row
    EXPECT_EQ(rgb->GetData()->GetData()[2], 200); // red
    CImagePtr rgba = Decode(Picture(4, 2, 6));
    ASSERT_TRUE(rgba);
    EXPECT_EQ(rgba->GetData()->GetFormat(), kBgraBytes);
    EXPECT_EQ(rgba->GetData()->GetData()[3], 255);
}

TEST_F(ImageTest, NothingDecodableGivesNoImage)
{
    TestSupport::LogCapture log;
    CImagePtr image(new CImage());
    // A zero size and a null pointer are refused without a message on the decoder channel, and the
    // image that was passed in is reset.
    EXPECT_FALSE(CImageFactory::Instance()->LoadImage(image, "x", 0));
    EXPECT_FALSE(image);
    EXPECT_FALSE(CImageFactory::Instance()->LoadImage(image, nullptr, 10));
    EXPECT_TRUE(log.Texts("io.image.loader.devil").empty());

    // A PNG whose chunks hold but whose header's checksum does not: the decoder's own reason.
    std::string broken = Picture(4, 4, 2);
    // Offset of the header chunk's CRC: past the 4-byte type and then the 13 data bytes. Inverting
    // it leaves every chunk length intact.
    const size_t checksum = broken.find("IHDR") + 4 + 13;
    broken[checksum] = char(~broken[checksum]);
    EXPECT_FALSE(Decode(broken));
    const auto messages = log.Texts("io.image.loader.devil");
    ASSERT_EQ(messages.size(), 1u);
    // rfind at position 0 tests that the message starts with the prefix; the decoder's own wording
    // follows it.
    EXPECT_EQ(messages[0].rfind("Unable to load image. Error message: \"", 0), 0u) << messages[0];
}

TEST_F(ImageTest, OnlyPngAndJpegOfBoundedSizeReachTheDecoder)
{
    // Bytes that, handed to the decoders the library carries, crash, hang or ask for gigabytes; and PNG and
    // JPEG headers declaring sizes beyond the limits.
    auto bytes = [](std::initializer_list<int> leading, size_t size) {
        std::string out;
        for (int b : leading)
            out.push_back(char(b));
        out.resize(size, char(0xFF));
        return out;
    };
    // The first 33 bytes of an encoded PNG: the 8-byte signature and the whole header chunk
    // (4-byte length, 4-byte type, 13 data bytes, 4-byte CRC).
    std::string pngHeader = TestPng::Encode(1, 1, 6, {1, 2, 3, 4}).substr(0, 33);
    auto pngOfSize = [&](uint32_t width, uint32_t height) {
        std::string png = pngHeader;
        for (int i = 0; i < 4; ++i)
        {
            // Width and height are written big-endian at offsets 16 and 20, and the header's CRC
            // is left unchanged.
            png[16 + i] = char(width >> (24 - 8 * i));
            png[20 + i] = char(height >> (24 - 8 * i));
        }
        return png;
    };
    auto jpegOfSize = [](uint32_t width, uint32_t height) {
        std::string jpeg = "\xFF\xD8\xFF\xE0";
        jpeg += std::string("\x00\x04\x00\x00", 4); // an application segment first
        jpeg += std::string("\xFF\xC2\x00\x11\x08", 5);
        // Height comes before width in the frame header, each as two big-endian bytes.
        jpeg += char(height >> 8);
        jpeg += char(height);
        jpeg += char(width >> 8);
        jpeg += char(width);
        return jpeg + std::string(12, '\0');
    };
    const char* const notPngOrJpeg = "not a PNG or JPEG file";
    const char* const tooLarge = "image larger than 16384 pixels on a side or 64 million pixels";
    // 16384 x 4097 passes the side limit but goes over the pixel total, which shows the two limits
    // are checked separately.
    const struct
    {
        const char* what;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"40-byte PSD", bytes({'8', 'B', 'P', 'S', 0, 1}, 40), notPngOrJpeg},
        {"61-byte BMP", bytes({'B', 'M'}, 61), notPngOrJpeg},
        {"4-byte PPM", "P6\n#", notPngOrJpeg},
        {"8-byte GIF", bytes({'G', 'I', 'F', '8', '9', 'a'}, 8), notPngOrJpeg},
        {"74-byte TGA", bytes({0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 74), notPngOrJpeg},
        {"text", "certainly not an image file", notPngOrJpeg},
        {"PNG signature alone", pngHeader.substr(0, 8), "PNG file without its header"},
        {"PNG too wide", pngOfSize(16385, 1), tooLarge},
        {"PNG too many pixels", pngOfSize(16384, 4097), tooLarge},
        {"PNG of 4 billion pixels", pngOfSize(0xFFFFFFFF, 0xFFFFFFFF), tooLarge},
        {"PNG without pixels", pngOfSize(0, 5), "image without pixels"},
        {"JPEG too tall", jpegOfSize(10, 20000), tooLarge},
        {"JPEG without a frame", std::string("\xFF\xD8\xFF\xDA\x00\x02", 6), "JPEG file without a frame header"},
        {"JPEG cut short", std::string("\xFF\xD8\xFF", 3), "JPEG file without a frame header"},
        {"JPEG with a runaway segment", std::string("\xFF\xD8\xFF\xE1\xFF\xFF", 6), "JPEG file without a frame header"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        TestSupport::LogCapture log;
        EXPECT_FALSE(Decode(c.bytes));
        // The whole captured list must equal exactly one message carrying the case's reason.
        EXPECT_EQ(log.Texts("io.image.loader.devil"),
                  std::vector<std::string>{std::string("Unable to load image. Error message: \"") + c.reason + "\""});
    }
    // 16384 x 1 sits right on the side limit and must still decode.
    EXPECT_TRUE(Decode(Picture(16384, 1, 2))) << "the largest side still decodes";
}

// Decodes on another thread. A decode still under way after the deadline fails the test and ends the run: the stuck
// thread holds the image lock every later decode waits for.
bool DecodesWithin(const std::string& bytes, std::chrono::seconds deadline)
{
    std::promise<bool> decoded;
    std::future<bool> result = decoded.get_future();
    // The lambda captures by reference; the join below keeps bytes and the promise alive until the
    // thread ends.
    std::thread decoder([&] { decoded.set_value(static_cast<bool>(Decode(bytes))); });
    if (result.wait_for(deadline) != std::future_status::ready)
    {
        ADD_FAILURE() << "the decode did not come back";
        std::fflush(stdout);
        // _Exit skips destructors, so the still-joinable thread never triggers std::terminate;
        // flushing first keeps the failure text.
        std::_Exit(1);
    }
    decoder.join();
    return result.get();
}

TEST_F(ImageTest, APngWhoseChunksDoNotHoldIsRefusedBeforeTheDecoder)
{
    const std::string png = Picture(5, 3, 6);
    // Offset of the length field in front of the first IDAT chunk.
    const size_t data = png.find("IDAT") - 4;
    // Offset of the IEND chunk, whose 12 bytes are length, type and CRC with no data.
    const size_t end = png.size() - 12;
    std::string text("tEXtComment", 11);
    text += '\0';
    text += std::string(140, 'a');
    // The fuzzer's find: a text chunk claiming a kilobyte more than the file holds, which the decoder never returned
    // from.
    std::string runaway = png.substr(0, data);
    // The text chunk's data is text.size() - 4 bytes after its type, and the length written claims
    // 1024 bytes more than that.
    TestPng::Put32(runaway, static_cast<uint32_t>(text.size() - 4 + 1024));
    runaway += text + "CRC!";
    std::string longData = png.substr(0, data);
    // end - data - 12 is the IDAT data length, so the new length covers everything up to IEND plus
    // 100 bytes.
    TestPng::Put32(longData, static_cast<uint32_t>(end - data - 12 + 100));
    // data + 4 skips the original length field and keeps the rest of the file.
    longData += png.substr(data + 4);
    const char* const pastTheEnd = "PNG chunk running past the end of the file";
    const struct
    {
        const char* what;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"text chunk past the end", runaway, pastTheEnd},
        {"pixel data chunk past the end", longData, pastTheEnd},
        {"chunk header cut short", png.substr(0, data + 6), pastTheEnd},
        {"no end chunk", png.substr(0, end), "PNG file without its end chunk"},
        {"header not first",
         png.substr(0, 8) + png.substr(data, end - data) + png.substr(8, data - 8) + png.substr(end),
         "PNG file without its header"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        TestSupport::LogCapture log;
        EXPECT_FALSE(DecodesWithin(c.bytes, std::chrono::seconds(30)));
        EXPECT_EQ(log.Texts("io.image.loader.devil"),
                  std::vector<std::string>{std::string("Unable to load image. Error message: \"") + c.reason + "\""});
    }

    // Chunks the decoder passes over, and bytes after the end chunk, are fine.
    std::string withText = png.substr(0, data);
    // The same text, this time in a chunk built whole by TestPng::Chunk.
    TestPng::Chunk(withText, "tEXt", text.substr(4));
    EXPECT_TRUE(DecodesWithin(withText + png.substr(data) + "trailing bytes", std::chrono::seconds(30)));

    // A JPEG table claiming more than the file holds, after the frame header, is refused without a hang.
    const std::string jpeg = TestJpeg::Encode(16, 8, std::vector<uint8_t>(16 * 8 * 3, 90));
    const size_t table = jpeg.find("\xFF\xC4");
    ASSERT_NE(table, std::string::npos);
    // Two lengths for the Huffman table, both more than the file holds; each is tried on the whole
    // file and on a copy cut 40 bytes past the table.
    for (const char* length : {"\xFF\xFF", "\x08\x00"})
    {
        std::string bytes = jpeg;
        bytes.replace(table + 2, 2, length);
        EXPECT_FALSE(DecodesWithin(bytes, std::chrono::seconds(30)));
        EXPECT_FALSE(DecodesWithin(bytes.substr(0, table + 40), std::chrono::seconds(30)));
    }
}

TEST_F(ImageTest, AJpegSegmentRunningPastTheEndIsRefusedBeforeTheDecoder)
{
    const std::string jpeg = TestJpeg::Encode(16, 8, std::vector<uint8_t>(16 * 8 * 3, 90));
    // The encoder's output ends with the end marker, which withoutEnd strips.
    ASSERT_EQ(jpeg.substr(jpeg.size() - 2), std::string("\xFF\xD9", 2));
    const std::string withoutEnd = jpeg.substr(0, jpeg.size() - 2);
    const std::string app9 = "\xFF\xE9\xFA\xD9"; // claims 64,217 bytes

    // The fuzzer's find: after the compressed data an application segment the decoder skips by its length, which
    // sent it past the end of its buffer for good.
    {
        TestSupport::LogCapture log;
        EXPECT_FALSE(DecodesWithin(withoutEnd + app9, std::chrono::seconds(30)));
        EXPECT_EQ(log.Texts("io.image.loader.devil"),
                  std::vector<std::string>{
                      "Unable to load image. Error message: \"JPEG segment running past the end of the file\""});
    }

    // A file that merely ends early, without its end marker or in its compressed data, is the decoder's to judge
    // (this one refuses it in its own words), and what follows the end marker is never read.
    const size_t scan = jpeg.rfind(std::string("\xFF\xDA", 2));
    // Where the compressed data starts: the last scan marker plus its segment length, which counts
    // its own two length bytes.
    const size_t data = scan + 2 + size_t(uint8_t(jpeg[scan + 2]) << 8 | uint8_t(jpeg[scan + 3]));
    ASSERT_LT(data + 2, withoutEnd.size());
    // Two cuts: the file without only its end marker, and the file cut halfway through its
    // compressed data.
    for (const std::string& cut : {withoutEnd, withoutEnd.substr(0, (data + withoutEnd.size()) / 2)})
    {
        TestSupport::LogCapture log;
        DecodesWithin(cut, std::chrono::seconds(30));
        for (const std::string& message : log.Texts("io.image.loader.devil"))
            EXPECT_EQ(message.find("JPEG segment"), std::string::npos) << message;
    }
    // After a whole file, even a segment claiming 64,217 bytes is never read.
    EXPECT_TRUE(DecodesWithin(jpeg + app9, std::chrono::seconds(30)));
}

TEST_F(ImageTest, JpegDecodes)
{
    std::vector<uint8_t> rgb(16 * 8 * 3, 128);
    const std::string jpeg = TestJpeg::Encode(16, 8, rgb);
    ASSERT_FALSE(jpeg.empty());
    CImagePtr image = Decode(jpeg);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->GetData()->GetFormat(), kRgbBytes);
    EXPECT_EQ(image->GetData()->GetWidth(), 16u);
    EXPECT_EQ(image->GetData()->GetHeight(), 8u);
    // JPEG is lossy, so the grey value is only checked to within 4.
    EXPECT_NEAR(image->GetData()->GetData()[0], 128, 4);
}

TEST_F(ImageTest, PaletteImagesHaveNoUsableFormat)
{
    const std::vector<uint8_t> palette = {255, 0, 0, 0, 255, 0};
    // Colour type 3 with a two-entry palette still decodes, but its format is 0.
    CImagePtr image = Decode(TestPng::Encode(4, 1, 3, {0, 1, 0, 1}, palette));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->GetData()->GetFormat(), 0u);
}

TEST_F(ImageTest, EmptyDataCopiesToAnEmptyImage)
{
    CImage image;
    image.SetData(new COwnImageData());
    // Copying empty data gives an image whose format, size and data pointer are all zero.
    CreateOwnImageData(image);
    ASSERT_TRUE(image.GetData());
    EXPECT_EQ(image.GetData()->GetFormat(), 0u);
    EXPECT_EQ(image.GetData()->GetSize(), 0u);
    EXPECT_EQ(image.GetData()->GetData(), nullptr);
}

TEST_F(ImageTest, ADecodeWaitsForTheImageLock)
{
    CImageFactory* factory = CImageFactory::Instance();
    const std::string bytes = Picture(8, 8, 6);
    std::atomic<bool> done{false};
    factory->Lock();
    // Both locks must be released before the other thread's decode can go ahead.
    factory->Lock(); // re-entry by the owner only counts up
    std::thread other([&] {
        Decode(bytes);
        done = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(done.load());
    factory->Unlock();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // One Unlock leaves the count at one, so the decode is still blocked.
    EXPECT_FALSE(done.load());
    factory->Unlock();
    other.join();
    EXPECT_TRUE(done.load());
}

} // namespace
