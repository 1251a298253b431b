/*
 * Encodes frames that a callback paints as RGBA into an in-memory Ogg Theora file. Write
 * configures the encoder with the picture centred in a frame padded to multiples of 16. It emits
 * the headers so that every stream's first page comes first, then for each frame paints, converts
 * to Y'CbCr planes, encodes and pages out. Planes owns the three plane buffers, which are reused
 * for every frame, and Describe hands the encoder pointers into them. An optional second logical
 * stream of plain-byte packets is interleaved after every fourth frame and after the last one.
 */
#include "tools/ClipWriter.h"

#include <ogg/ogg.h>
#include <theora/theoraenc.h>

#include <algorithm>
#include <cstring>

namespace ClipWriter
{
namespace
{

void AppendPage(const ogg_page& page, std::vector<uint8_t>& out)
{
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

/// Writes the stream's pages that are complete (`all`: every packet, closing the last page early).
void WritePages(ogg_stream_state& stream, std::vector<uint8_t>& out, bool all = true)
{
    ogg_page page;
    // ogg_stream_flush closes a page even when it is not full, while ogg_stream_pageout returns
    // only pages the library considers full; either way the loop runs until no page is left.
    while ((all ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) > 0)
        AppendPage(page, out);
}

// A stream that is not Theora, standing in for an audio track: its packets are plain bytes.
void PutOtherPacket(ogg_stream_state& stream, const char* text, int64_t number, bool first, bool last)
{
    // ogg_stream_packetin copies the packet data into the stream, so this local buffer may go out
    // of scope when the function returns.
    std::vector<unsigned char> bytes(text, text + std::strlen(text));
    ogg_packet packet{};
    packet.packet = bytes.data();
    packet.bytes = long(bytes.size());
    packet.b_o_s = first ? 1 : 0;
    packet.e_o_s = last ? 1 : 0;
    packet.granulepos = number;
    packet.packetno = number;
    ogg_stream_packetin(&stream, &packet);
}

// Studio-range ITU-R BT.601, the inverse of what players apply.
struct YCbCr
{
    int y, cb, cr;
};
// Worked example: white (255, 255, 255) gives Y = ((220 * 255 + 128) >> 8) + 16 = 235 and Cb = Cr
// = 128, while black gives Y = 16.
YCbCr ToYCbCr(const uint8_t* rgb)
{
    const int r = rgb[0], g = rgb[1], b = rgb[2];
    return {((66 * r + 129 * g + 25 * b + 128) >> 8) + 16, ((-38 * r - 74 * g + 112 * b + 128) >> 8) + 128,
            ((112 * r - 94 * g - 18 * b + 128) >> 8) + 128};
}

class Planes
{
  public:
    // The shifts are 1/1 for 4:2:0, 1/0 for 4:2:2 and 0/0 for 4:4:4. The planes start as black (Y
    // 16, chroma 128), so padding outside the picture stays black in every frame.
    Planes(const th_info& info, Chroma chroma)
        : m_info(info), m_xShift(chroma == Chroma::Full444 ? 0 : 1), m_yShift(chroma == Chroma::Sub420 ? 1 : 0)
    {
        const int w = int(info.frame_width), h = int(info.frame_height);
        m_sizes[0] = {w, h};
        m_sizes[1] = m_sizes[2] = {w >> m_xShift, h >> m_yShift};
        for (int p = 0; p < 3; ++p)
            m_data[p].assign(size_t(m_sizes[p].first) * size_t(m_sizes[p].second), p == 0 ? 16 : 128);
    }

    // Each chroma sample is the rounded mean of the picture pixels it covers. For example, a 4:2:0
    // block with Cb values 100, 101, 101 and 102 gives (404 + 2) / 4 = 101. Samples that cover
    // only padding get no count and keep 128.
    void Fill(const std::vector<uint8_t>& rgba)
    {
        const int pw = int(m_info.pic_width), ph = int(m_info.pic_height);
        const int px = int(m_info.pic_x), py = int(m_info.pic_y);
        std::vector<int> sums[2], counts;
        for (auto& sum : sums)
            sum.assign(m_data[1].size(), 0);
        counts.assign(m_data[1].size(), 0);
        for (int y = 0; y < ph; ++y)
            for (int x = 0; x < pw; ++x)
            {
                // The source rows are pic_width pixels apart with no padding, so rgba must hold
                // width x height x 4 bytes.
                const YCbCr c = ToYCbCr(&rgba[(size_t(y) * size_t(pw) + size_t(x)) * 4]);
                m_data[0][size_t(py + y) * size_t(m_sizes[0].first) + size_t(px + x)] = uint8_t(c.y);
                const size_t at =
                    size_t((py + y) >> m_yShift) * size_t(m_sizes[1].first) + size_t((px + x) >> m_xShift);
                sums[0][at] += c.cb;
                sums[1][at] += c.cr;
                ++counts[at];
            }
        for (size_t i = 0; i < counts.size(); ++i)
            if (counts[i])
            {
                m_data[1][i] = uint8_t((sums[0][i] + counts[i] / 2) / counts[i]);
                m_data[2][i] = uint8_t((sums[1][i] + counts[i] / 2) / counts[i]);
            }
    }

    void Describe(th_ycbcr_buffer buffer)
    {
        for (int p = 0; p < 3; ++p)
        {
            buffer[p].width = m_sizes[p].first;
            buffer[p].height = m_sizes[p].second;
            // The planes are tightly packed, so the stride equals the width; the pointers stay
            // valid while this Planes lives.
            buffer[p].stride = m_sizes[p].first;
            buffer[p].data = m_data[p].data();
        }
    }

  private:
    // Refers to Write's local th_info, which outlives the Planes built there.
    const th_info& m_info;
    int m_xShift, m_yShift;
    std::pair<int, int> m_sizes[3];
    std::vector<uint8_t> m_data[3];
};

} // namespace

bool Write(const Options& options, int32_t frames, const Painter& paint, std::vector<uint8_t>& out, std::string& error)
{
    // The output is emptied even when the options are rejected.
    out.clear();
    if (options.width <= 0 || options.height <= 0 || frames <= 0 || options.fpsNumerator <= 0 ||
        options.fpsDenominator <= 0)
    {
        error = "bad clip options";
        return false;
    }
    th_info info;
    th_info_init(&info);
    // Rounds up to a multiple of 16. For example, a height of 50 becomes (50 + 15) & ~15 = 64.
    info.frame_width = (uint32_t(options.width) + 15u) & ~15u;
    info.frame_height = (uint32_t(options.height) + 15u) & ~15u;
    info.pic_width = uint32_t(options.width);
    info.pic_height = uint32_t(options.height);
    // The picture sits inside the padded frame, so that players must crop it.
    info.pic_x = ((info.frame_width - info.pic_width) / 2) & ~1u;
    info.pic_y = ((info.frame_height - info.pic_height) / 2) & ~1u;
    info.fps_numerator = uint32_t(options.fpsNumerator);
    info.fps_denominator = uint32_t(options.fpsDenominator);
    info.aspect_numerator = info.aspect_denominator = 1;
    info.colorspace = TH_CS_UNSPECIFIED;
    info.pixel_fmt = options.chroma == Chroma::Sub420   ? TH_PF_420
                     : options.chroma == Chroma::Sub422 ? TH_PF_422
                                                        : TH_PF_444;
    info.target_bitrate = 0;
    info.quality = std::clamp(options.quality, 0, 63);
    info.keyframe_granule_shift = 6;
    th_enc_ctx* encoder = th_encode_alloc(&info);
    if (!encoder)
    {
        th_info_clear(&info);
        error = "the encoder refused the options";
        return false;
    }
    // Values below 1 are raised to 1.
    ogg_uint32_t keyframes = ogg_uint32_t(std::max(1, options.keyframeInterval));
    th_encode_ctl(encoder, TH_ENCCTL_SET_KEYFRAME_FREQUENCY_FORCE, &keyframes, sizeof(keyframes));

    ogg_stream_state video, other;
    // The two serial numbers differ, so the streams are separate logical streams in one file.
    ogg_stream_init(&video, 0x7E0);
    ogg_stream_init(&other, 0x7E1);
    th_comment comment;
    th_comment_init(&comment);
    ogg_packet packet;

    // Every stream's first page comes first, each holding its first header alone.
    if (th_encode_flushheader(encoder, &comment, &packet) > 0)
        ogg_stream_packetin(&video, &packet);
    // Flushing right after the first header leaves it alone on its page, so the other stream's
    // beginning page can follow before the rest of the video headers.
    WritePages(video, out);
    if (options.withOtherStream)
    {
        PutOtherPacket(other,
                       "\x01"
                       "other identification",
                       0, true, false);
        WritePages(other, out);
    }
    // The remaining headers are flushed before any data, as players expect.
    while (th_encode_flushheader(encoder, &comment, &packet) > 0)
        ogg_stream_packetin(&video, &packet);
    WritePages(video, out);
    if (options.withOtherStream)
    {
        PutOtherPacket(other,
                       "\x03"
                       "other setup",
                       0, false, false);
        WritePages(other, out);
    }

    Planes planes(info, options.chroma);
    std::vector<uint8_t> rgba(size_t(options.width) * size_t(options.height) * 4, 0);
    for (int32_t frame = 0; frame < frames; ++frame)
    {
        paint(frame, rgba);
        planes.Fill(rgba);
        th_ycbcr_buffer buffer;
        planes.Describe(buffer);
        th_encode_ycbcr_in(encoder, buffer);
        // Passing a nonzero value on the final frame lets the encoder mark its last packet as end
        // of stream.
        const int last = frame + 1 == frames ? 1 : 0;
        while (th_encode_packetout(encoder, last, &packet) > 0)
            ogg_stream_packetin(&video, &packet);
        // Pageout is used here rather than flush, so video pages fill up between the other
        // stream's pages.
        WritePages(video, out, false);
        // Other-stream packets follow frames 3, 7, 11 and so on, plus the last frame. For example,
        // with 6 frames they follow frames 3 and 5, numbered 4 and 6.
        if (options.withOtherStream && (frame % 4 == 3 || last))
        {
            PutOtherPacket(other, "other data block", frame + 1, false, last);
            WritePages(other, out);
        }
    }
    // Flushes whatever video packets are still short of a full page.
    WritePages(video, out);

    ogg_stream_clear(&other);
    ogg_stream_clear(&video);
    th_comment_clear(&comment);
    th_encode_free(encoder);
    th_info_clear(&info);
    return true;
}

Painter SolidColours(const std::vector<uint32_t>& colours, int32_t width, int32_t height)
{
    return [colours, width, height](int32_t frame, std::vector<uint8_t>& rgba) {
        // Colours repeat in turn. For example, with 3 colours frame 4 uses index 1; an empty list
        // paints black.
        const uint32_t colour = colours.empty() ? 0u : colours[size_t(frame) % colours.size()];
        for (size_t i = 0; i < size_t(width) * size_t(height); ++i)
        {
            // In 0xRRGGBB, red is bits 16 to 23, green 8 to 15 and blue 0 to 7; alpha is always
            // opaque.
            rgba[i * 4 + 0] = uint8_t(colour >> 16);
            rgba[i * 4 + 1] = uint8_t(colour >> 8);
            rgba[i * 4 + 2] = uint8_t(colour);
            rgba[i * 4 + 3] = 255;
        }
    };
}

} // namespace ClipWriter
