/*
 * Turns an Ogg file of Theora video from a Source into pictures through libogg and libtheora. Open
 * reads pages until the first Theora stream's three headers are parsed, checks the picture size
 * and allocates the decoder. DecodeNext then feeds that stream's packets to the decoder, and
 * Convert turns the latest picture into pixels with ConvertYCbCr. All library state lives in
 * State, so Close frees it by resetting the pointer, and Rewind sends the source back to byte 0
 * and opens again.
 */
#include "platform/video/TheoraDecoder.h"

#include "platform/video/ColorConversion.h"
#include "platform/video/Source.h"

#include <ogg/ogg.h>
#include <theora/theoradec.h>

#include <algorithm>

namespace VideoKit
{
namespace
{
// Bytes asked of the source each time libogg needs more data.
constexpr size_t kReadSize = 16384;
// Damaged packets in a row after which the rest of the stream is given up.
constexpr int kMaxBadPackets = 64;
// The largest frame decoded. The header may declare frames of up to a million pixels a side, and the decoder's
// reference frames and the clip's queue of converted frames are sized from it before any picture is read, so a
// few bytes could ask for terabytes. 4096 x 4096 holds every real video size up to ultra high definition.
constexpr uint32_t kMaxFrameSide = 16384;
// That is 16,777,216 pixels. A side may reach 16384 only while the product stays within this, as
// 16384 × 1024 does.
constexpr uint64_t kMaxFramePixels = 4096ull * 4096ull;
} // namespace

struct TheoraDecoder::State
{
    State()
    {
        ogg_sync_init(&sync);
        th_info_init(&info);
        th_comment_init(&comment);
    }
    // Frees only what was made: the decoder and setup exist only after the headers, and the stream
    // only once a Theora page was found.
    ~State()
    {
        if (decoder)
            th_decode_free(decoder);
        if (setup)
            th_setup_free(setup);
        if (streamOpen)
            ogg_stream_clear(&stream);
        th_comment_clear(&comment);
        th_info_clear(&info);
        ogg_sync_clear(&sync);
    }

    ogg_sync_state sync{};
    ogg_stream_state stream{};
    bool streamOpen = false;
    th_info info{};
    th_comment comment{};
    th_setup_info* setup = nullptr;
    th_dec_ctx* decoder = nullptr;
    int64_t nextIndex = 0;
    bool decoded = false; // a picture is there to convert
};

TheoraDecoder::TheoraDecoder(std::unique_ptr<Source> source) : m_source(std::move(source))
{
}

TheoraDecoder::~TheoraDecoder() = default;

const std::string& TheoraDecoder::GetName() const
{
    static const std::string s_none;
    return m_source ? m_source->GetName() : s_none;
}

int32_t TheoraDecoder::GetWidth() const
{
    return m_state && m_state->decoder ? int32_t(m_state->info.pic_width) : 0;
}

int32_t TheoraDecoder::GetHeight() const
{
    return m_state && m_state->decoder ? int32_t(m_state->info.pic_height) : 0;
}

double TheoraDecoder::GetFrameRate() const
{
    if (!m_state || !m_state->decoder || m_state->info.fps_denominator == 0)
        return 0.0;
    return double(m_state->info.fps_numerator) / double(m_state->info.fps_denominator);
}

void TheoraDecoder::Close()
{
    m_state.reset();
}

bool TheoraDecoder::ReadPage()
{
    ogg_page page;
    for (;;)
    {
        // 1 gives a page, a negative value means bytes were skipped to find one, and 0 means more
        // data is needed, which is read into libogg's own buffer. False once the source gives
        // nothing.
        const int found = ogg_sync_pageout(&m_state->sync, &page);
        if (found == 1)
            break;
        if (found < 0)
            continue; // bytes skipped to find the next page
        char* buffer = ogg_sync_buffer(&m_state->sync, long(kReadSize));
        const size_t count = buffer ? m_source->Read(buffer, kReadSize) : 0;
        if (count == 0)
            return false;
        ogg_sync_wrote(&m_state->sync, long(count));
    }
    // Only a beginning page seen before a stream is chosen is examined. Later pages go to the
    // chosen stream, which refuses those of other streams, and pages before any Theora stream are
    // dropped.
    if (ogg_page_bos(&page) && !m_state->streamOpen)
    {
        // A new logical stream: kept when its first packet is a Theora header, skipped otherwise.
        ogg_stream_state candidate;
        ogg_stream_init(&candidate, ogg_page_serialno(&page));
        ogg_stream_pagein(&candidate, &page);
        ogg_packet packet;
        if (ogg_stream_packetpeek(&candidate, &packet) == 1 &&
            th_decode_headerin(&m_state->info, &m_state->comment, &m_state->setup, &packet) > 0)
        {
            ogg_stream_packetout(&candidate, &packet);
            // The struct is copied and the candidate is not cleared, since the chosen stream now
            // holds its buffers.
            m_state->stream = candidate;
            m_state->streamOpen = true;
        }
        else
            ogg_stream_clear(&candidate);
        return true;
    }
    if (m_state->streamOpen)
        ogg_stream_pagein(&m_state->stream, &page); // pages of other streams are refused by their serial number
    return true;
}

bool TheoraDecoder::Open(std::string& error)
{
    Close();
    if (!m_source)
    {
        error = "no source";
        return false;
    }
    m_state = std::make_unique<State>();
    int headers = 0;
    // There are three headers: identification, comment and setup. The first was already taken by
    // ReadPage when the stream was chosen.
    while (headers < 3)
    {
        if (m_state->streamOpen && headers == 0)
            headers = 1; // the identification header came with the stream's first page
        ogg_packet packet;
        const int peeked = m_state->streamOpen ? ogg_stream_packetpeek(&m_state->stream, &packet) : 0;
        if (peeked < 0)
        {
            ogg_stream_packetout(&m_state->stream, &packet); // a gap: skip it
            continue;
        }
        if (peeked == 1)
        {
            const int result = th_decode_headerin(&m_state->info, &m_state->comment, &m_state->setup, &packet);
            // th_decode_headerin answers 0 for a video packet that arrives before the headers are
            // complete, and a negative value for a bad header.
            if (result <= 0)
            {
                error = result == 0 ? "incomplete Theora headers" : "damaged Theora headers";
                Close();
                return false;
            }
            ogg_stream_packetout(&m_state->stream, &packet);
            ++headers;
            continue;
        }
        if (!ReadPage())
        {
            error = m_state->streamOpen ? "incomplete Theora headers" : "no Theora stream";
            Close();
            return false;
        }
    }
    const th_info& info = m_state->info;
    // Checked before th_decode_alloc, which sizes its frames from these fields. The product is
    // taken in 64 bits, where 16384 × 16384 fits.
    if (info.frame_width > kMaxFrameSide || info.frame_height > kMaxFrameSide ||
        uint64_t(info.frame_width) * info.frame_height > kMaxFramePixels)
    {
        error = "picture too large";
        Close();
        return false;
    }
    m_state->decoder = th_decode_alloc(&m_state->info, m_state->setup);
    if (!m_state->decoder || info.pic_width == 0 || info.pic_height == 0 || info.fps_numerator == 0 ||
        info.fps_denominator == 0 || info.pixel_fmt == TH_PF_RSVD)
    {
        error = "unsupported Theora stream";
        Close();
        return false;
    }
    th_setup_free(m_state->setup);
    m_state->setup = nullptr;
    return true;
}

bool TheoraDecoder::Rewind()
{
    std::string error;
    // Open closes the old state itself and reads the headers again from the first byte.
    return m_source && m_source->Rewind() && Open(error);
}

TheoraDecoder::Result TheoraDecoder::DecodeNext(int64_t& index)
{
    if (!m_state || !m_state->decoder)
        return Result::End;
    int badPackets = 0;
    for (;;)
    {
        ogg_packet packet;
        const int found = ogg_stream_packetout(&m_state->stream, &packet);
        if (found == 0)
        {
            // An empty packet queue reads one more page, and the stream ends when the source does.
            if (!ReadPage())
                return Result::End;
            continue;
        }
        if (found < 0)
            continue; // a gap in the data
        ogg_int64_t granule = -1;
        const int result = th_decode_packetin(m_state->decoder, &packet, &granule);
        // TH_DUPFRAME repeats the previous picture but still counts as a frame with an index like
        // any other.
        if (result == 0 || result == TH_DUPFRAME)
        {
            // A granule position gives the frame's number. Without one the count goes on from the
            // last, so index 7 follows 6.
            const ogg_int64_t frame = granule >= 0 ? th_granule_frame(m_state->decoder, granule) : -1;
            index = frame >= 0 ? int64_t(frame) : m_state->nextIndex;
            m_state->nextIndex = index + 1;
            m_state->decoded = true;
            return Result::Frame;
        }
        // The count is local, so only bad packets in a row within one call add up to the limit.
        if (++badPackets >= kMaxBadPackets)
            return Result::End;
    }
}

void TheoraDecoder::Convert(uint8_t* out, int32_t stride, OutputMode mode) const
{
    if (!m_state || !m_state->decoded || !out)
        return;
    th_ycbcr_buffer buffer;
    if (th_decode_ycbcr_out(m_state->decoder, buffer) != 0)
        return;
    const th_info& info = m_state->info;
    const Plane planes[3] = {
        {buffer[0].data, buffer[0].stride}, {buffer[1].data, buffer[1].stride}, {buffer[2].data, buffer[2].stride}};
    PictureLayout layout;
    layout.left = int32_t(info.pic_x);
    layout.top = int32_t(info.pic_y);
    layout.width = int32_t(info.pic_width);
    layout.height = int32_t(info.pic_height);
    // 4:4:4 has a chroma sample per pixel, 4:2:2 shares one across pixel pairs, and 4:2:0 shares
    // one across pairs in both directions.
    layout.xShift = info.pixel_fmt == TH_PF_444 ? 0 : 1;
    layout.yShift = info.pixel_fmt == TH_PF_420 ? 1 : 0;
    ConvertYCbCr(planes, layout, out, stride, mode);
}

} // namespace VideoKit
