// Measures the two halves of showing an Ogg Theora clip, per frame:
// - decoding: libtheora's decoding and the colour conversion into 4-byte pixels, as the decoding thread does
//   them (timed on the main thread, one frame after another);
// - upload and drawing: the video manager copying the due frame into its texture, then the render manager
//   drawing the clip 1:1 in a window of the clip's size (vsync off) and presenting it. The clip's clock moves on
//   by one frame only once that frame is decoded, and the wait is not timed, so no frame is dropped.
// Without --clip it encodes two clips with moving content (640 x 360 and 1280 x 720, 25 frames per second, with
// libtheora's encoder) and measures each; with --clip it measures that file. Prints the medians after a warm-up.
//
//   bench-video [--frames F] [--warmup W] [--clip FILE.ogv]
//
// Needs a display (run it under xvfb-run for a software one).

#include "app/HeapSettings.h"
#include "core/CPerfSystem.h"
#include "media/VideoRecord.h"
#include "media/hgexNewVideo.h"
#include "media/hgexVideoManager.h"
#include "particles/ParticleResource.h"
#include "platform/video/Clip.h"
#include "platform/video/Source.h"
#include "platform/video/TheoraDecoder.h"
#include "render/CDisplayObject.h"
#include "render/CRenderManager.h"
#include "render/RenderResources.h"
#include "resources/CImage.h"
#include "resources/DataSource.h"
#include "resources/ResourceManager.h"
#include "text/FontResource.h"
#include "tools/BenchSupport.h"
#include "tools/ClipWriter.h"

#include <SDL/SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace
{

constexpr int32_t kFps = 25;

struct Options
{
    long frames = 250;
    long warmup = 25;
    std::string clip;
};

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

/// A slowly shifting gradient with two discs and a bar crossing it: every frame differs everywhere.
ClipWriter::Painter MovingPicture(int32_t width, int32_t height)
{
    return [width, height](int32_t frame, std::vector<uint8_t>& rgba) {
        const float t = float(frame) / float(kFps), w = float(width), h = float(height);
        const float ax = w * (0.5f + 0.375f * std::cos(t * 1.3f)), ay = h * (0.5f + 0.33f * std::sin(t * 1.7f));
        const float bx = w * (0.5f + 0.31f * std::sin(t * 0.9f)), by = h * (0.5f + 0.36f * std::cos(t * 1.1f));
        const float ra = h * 0.13f, rb = h * 0.1f;
        const int32_t bar = (frame * width / 64) % width;
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x)
            {
                uint8_t* p = &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
                p[0] = uint8_t((x + frame * 3) & 0xFF);
                p[1] = uint8_t((y + frame * 2) & 0xFF);
                p[2] = uint8_t(((x + y) / 4 + frame) & 0xFF);
                const float da = (float(x) - ax) * (float(x) - ax) + (float(y) - ay) * (float(y) - ay);
                const float db = (float(x) - bx) * (float(x) - bx) + (float(y) - by) * (float(y) - by);
                if (da < ra * ra)
                    p[0] = 240, p[1] = 60, p[2] = 40;
                else if (db < rb * rb)
                    p[0] = 50, p[1] = 220, p[2] = 240;
                else if (x >= bar && x < bar + width / 32)
                    p[0] = p[1] = p[2] = 250;
                p[3] = 255;
            }
    };
}

// Draws the video sprite at the window's corner.
class VideoView : public CDisplayObject
{
  public:
    explicit VideoView(hgexNewVideo& video) : m_video(video)
    {
    }
    void Render() override
    {
        m_video.Draw(0.0f, 0.0f);
    }

  private:
    hgexNewVideo& m_video;
};

uint32_t Uploads()
{
    return CPerfSystem::Instance()->Get(CPerfSystem::VideoUploadTexture).samples;
}

/// Milliseconds of decoding each frame of `bytes` into pixels of `mode` (after the warm-up frames); empty when
/// the clip does not open.
std::vector<double> TimeDecoding(const std::vector<uint8_t>& bytes, const Options& options, VideoKit::OutputMode mode)
{
    VideoKit::TheoraDecoder decoder(std::make_unique<VideoKit::MemorySource>("clip", bytes));
    std::string error;
    if (!decoder.Open(error))
    {
        std::fprintf(stderr, "bench-video: the clip does not open: %s\n", error.c_str());
        return {};
    }
    const int32_t width = decoder.GetWidth(), height = decoder.GetHeight();
    std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 4);
    std::vector<double> times;
    for (long frame = 0; frame < options.warmup + options.frames; ++frame)
    {
        const Clock::time_point start = Clock::now();
        int64_t index = 0;
        if (decoder.DecodeNext(index) == VideoKit::TheoraDecoder::Result::End)
            break;
        decoder.Convert(pixels.data(), width, mode);
        if (frame >= options.warmup)
            times.push_back(Milliseconds(start));
    }
    return times;
}

/// Milliseconds of uploading and drawing each frame of "clip.ogv" in `folder` (after the warm-up frames), in a
/// window of the clip's size; empty when the clip cannot be played. `mode` gets the byte order the device asks
/// the video kit for.
std::vector<double> TimeUploadAndDrawing(const Options& options, const std::string& folder, int32_t width,
                                         int32_t height, VideoKit::OutputMode& mode)
{
    std::vector<double> times;
    Bench::BenchWindow window("bench-video", uint32_t(width), uint32_t(height));
    if (!window.Device())
        return times;
    mode = GetPreferredChannelOrder() >= 2 ? VideoKit::OutputMode::BGRA : VideoKit::OutputMode::RGBA;
    DataSource::Instance()->Mount(folder);
    Resources::InitTypeTable();
    RegisterRenderResourceHandlers();
    RegisterFontResourceHandlers();
    RegisterParticleResourceHandlers();
    {
        hgexNewVideo video;
        if (!video.Load("clip.ogv") || !video.GetRecord() || !video.GetRecord()->clip)
            std::fprintf(stderr, "bench-video: the clip could not be played\n");
        else
        {
            VideoView view(video);
            view.Attach();
            hgexVideoManager* manager = hgexVideoManager::Instance();
            const VideoKit::Clip* clip = video.GetRecord()->clip;
            const float step = float(1.0 / clip->GetFrameRate());
            for (long frame = 0; frame < options.warmup + options.frames; ++frame)
            {
                // Not timed: the decoding thread gets the frame ready.
                while (video.GetRecord()->clip && clip->GetReadyFrameCount() == 0 && !clip->IsDone())
                    std::this_thread::yield();
                if (!video.GetRecord()->clip || clip->IsDone())
                    break;
                const uint32_t before = Uploads();
                const Clock::time_point start = Clock::now();
                manager->Update(frame == 0 ? 0.0f : step);
                CRenderManager::Instance()->Render();
                SDL_PumpEvents();
                const double elapsed = Milliseconds(start);
                if (Uploads() == before)
                {
                    std::fprintf(stderr, "bench-video: frame %ld was not shown\n", frame);
                    break;
                }
                if (frame >= options.warmup)
                    times.push_back(elapsed);
            }
            view.Detach();
        }
    }
    hgexVideoManager::DestroyInstance();
    CRenderManager::DestroyInstance();
    Resources::Shutdown();
    Resources::UnregisterHandlers();
    DataSource::DestroyInstance();
    return times;
}

/// Measures the clip `bytes` and prints its line; false when it could not be measured.
bool Measure(const std::vector<uint8_t>& bytes, const Options& options)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("bench-video-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "clip.ogv", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));

    // The device sets the byte order the kit is asked for: play first, then decode in that order.
    int32_t width = 0, height = 0;
    VideoKit::OutputMode mode = VideoKit::OutputMode::BGRA;
    std::vector<double> decoding, drawing;
    {
        VideoKit::TheoraDecoder probe(std::make_unique<VideoKit::MemorySource>("clip", bytes));
        std::string error;
        if (probe.Open(error))
        {
            width = probe.GetWidth();
            height = probe.GetHeight();
            drawing = TimeUploadAndDrawing(options, folder.string(), width, height, mode);
            decoding = TimeDecoding(bytes, options, mode);
        }
        else
            std::fprintf(stderr, "bench-video: the clip does not open: %s\n", error.c_str());
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    if (decoding.empty() || drawing.empty())
    {
        std::fprintf(stderr, "bench-video: the clip has no frame after the warm-up\n");
        return false;
    }
    const double decode = Bench::Median(decoding), draw = Bench::Median(drawing);
    std::printf("video %d x %d, %zu frames (after %ld warm-up), median ms per frame: decoding %.2f, upload and "
                "drawing %.2f, together %.2f\n",
                width, height, std::min(decoding.size(), drawing.size()), options.warmup, decode, draw, decode + draw);
    std::fflush(stdout);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    // As the game starts.
    KeepFreedHeapMapped();
    Options options;
    if (!Bench::ParseOptions(argc, argv,
                             {Bench::Count("--frames", options.frames, 1), Bench::Count("--warmup", options.warmup, 0),
                              Bench::Text("--clip", options.clip)}))
    {
        std::fprintf(stderr, "usage: %s [--frames F] [--warmup W] [--clip FILE.ogv]\n", argv[0]);
        return 2;
    }
    if (!options.clip.empty())
    {
        std::ifstream file(options.clip, std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        if (!file || bytes.empty())
        {
            std::fprintf(stderr, "bench-video: cannot read %s\n", options.clip.c_str());
            return 1;
        }
        return Measure(bytes, options) ? 0 : 1;
    }

    const long total = options.warmup + options.frames;
    for (const auto& [width, height] : {std::pair<int32_t, int32_t>{640, 360}, {1280, 720}})
    {
        std::printf("encoding %ld frames of %d x %d...\n", total, width, height);
        std::fflush(stdout);
        ClipWriter::Options clipOptions;
        clipOptions.width = width;
        clipOptions.height = height;
        clipOptions.fpsNumerator = kFps;
        clipOptions.quality = 48;
        std::vector<uint8_t> clip;
        std::string error;
        if (!ClipWriter::Write(clipOptions, int32_t(total), MovingPicture(width, height), clip, error))
        {
            std::fprintf(stderr, "bench-video: the clip could not be encoded: %s\n", error.c_str());
            return 1;
        }
        if (!Measure(clip, options))
            return 1;
    }
    return 0;
}
