// The JPEG segment walk of the image check, on small handmade files: what the decoder passes over between segments,
// and segments that claim more than the file holds.
#include "resources/ImageSignature.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

std::string Segment(uint8_t marker, const std::string& payload)
{
    const size_t length = payload.size() + 2;
    return std::string{'\xFF', char(marker), char(length >> 8), char(length & 0xFF)} + payload;
}

const std::string kStart("\xFF\xD8", 2);
const std::string kEnd("\xFF\xD9", 2);
// 16 x 8 pixels, one component.
const std::string kFrame = Segment(0xC0, std::string("\x08\x00\x08\x00\x10\x01\x01\x11\x00", 9));
const std::string kScan = Segment(0xDA, std::string("\x01\x01\x00\x00\x3F\x00", 6));
// Compressed data as a scan holds it: stuffed FF 00 pairs, restart markers, fill bytes before the next marker. A walk
// that took any of them for a segment would read a length out of the data.
const std::string kData("\x12\xFF\x00\x34\xFF\xD0\x56\xFF\x00\xFF\xD1\x78\xFF\xFF", 14);
const std::string kTable = Segment(0xC4, std::string(20, '\x01'));

TEST(ImageSignatureTest, EveryJpegSegmentLiesWithinTheFile)
{
    const char* const pastTheEnd = "JPEG segment running past the end of the file";
    const struct
    {
        const char* what;
        std::string bytes;
        const char* problem; // null: accepted
    } cases[] = {
        {"whole baseline file", kStart + kFrame + kScan + kData + kEnd, nullptr},
        {"file ending in its compressed data", kStart + kFrame + kScan + kData, nullptr},
        {"file ending after a whole segment", kStart + kFrame + kScan + kData + kTable, nullptr},
        {"tables between two scans", kStart + kFrame + kScan + kData + kTable + kScan + kData + kEnd, nullptr},
        {"anything after the end marker", kStart + kFrame + kScan + kData + kEnd + "\xFF\xE9\xFA\xD9", nullptr},
        {"APP9 after the compressed data claiming 64,217 bytes", kStart + kFrame + kScan + kData + "\xFF\xE9\xFA\xD9",
         pastTheEnd},
        {"table after the first scan claiming more than is left",
         kStart + kFrame + kScan + kData + std::string("\xFF\xC4\x00\x40", 4) + kTable.substr(4) + kScan + kData + kEnd,
         pastTheEnd},
        {"comment between frame and scan claiming more than is left",
         kStart + kFrame + std::string("\xFF\xFE\x00\x40", 4) + kScan + kData + kEnd, pastTheEnd},
        {"segment length cut by the end", kStart + kFrame + kScan + kData + std::string("\xFF\xE1\x00", 3), pastTheEnd},
        {"frame header cut short", kStart + kFrame.substr(0, 9), pastTheEnd},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        ImageFileInfo info;
        const char* problem = nullptr;
        const bool accepted = IdentifyImageFile(c.bytes.data(), c.bytes.size(), info, problem);
        EXPECT_EQ(accepted, c.problem == nullptr);
        EXPECT_STREQ(problem, c.problem);
        EXPECT_EQ(info.type, ImageFileType::Jpeg);
        if (accepted)
        {
            EXPECT_EQ(info.width, 16u);
            EXPECT_EQ(info.height, 8u);
        }
    }
}

} // namespace
