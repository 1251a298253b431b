// Encodes an 800 x 600 Ogg Theora clip with moving content, then plays it through the video manager and the
// render manager in an 800 x 600 window with vsync off: the clip's clock moves on by one frame only once the
// previous frame was uploaded and presented, so no frame is dropped. Prints the frames per second of decoding,
// uploading and presenting after a warm-up.
//
//   bench-video [--frames F] [--warmup W]
//
// Needs a display (run it under xvfb-run for a software one).

#include "app/HeapSettings.h"
#include "core/CPerfSystem.h"
#include "media/VideoRecord.h"
#include "media/hgexNewVideo.h"
#include "media/hgexVideoManager.h"
#include "particles/ParticleResource.h"
#include "render/CDisplayObject.h"
#include "render/CRenderManager.h"
#include "render/RenderResources.h"
#include "resources/DataSource.h"
#include "resources/ResourceManager.h"
#include "text/FontResource.h"
#include "tools/BenchSupport.h"
#include "tools/ClipWriter.h"

#include <SDL/SDL.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace
{

constexpr int32_t kWidth = 800, kHeight = 600, kFps = 25;

struct Options
{
    long frames = 250;
    long warmup = 25;
};

/// A slowly shifting gradient with two discs and a bar crossing it: every frame differs everywhere.
void Paint(int32_t frame, std::vector<uint8_t>& rgba)
{
    const float t = float(frame) / float(kFps);
    const float ax = 400.0f + 300.0f * std::cos(t * 1.3f), ay = 300.0f + 200.0f * std::sin(t * 1.7f);
    const float bx = 400.0f + 250.0f * std::sin(t * 0.9f), by = 300.0f + 220.0f * std::cos(t * 1.1f);
    const int32_t bar = (frame * 12) % kWidth;
    for (int32_t y = 0; y < kHeight; ++y)
        for (int32_t x = 0; x < kWidth; ++x)
        {
            uint8_t* p = &rgba[(size_t(y) * kWidth + size_t(x)) * 4];
            p[0] = uint8_t((x + frame * 3) & 0xFF);
            p[1] = uint8_t((y + frame * 2) & 0xFF);
            p[2] = uint8_t(((x + y) / 4 + frame) & 0xFF);
            const float da = (float(x) - ax) * (float(x) - ax) + (float(y) - ay) * (float(y) - ay);
            const float db = (float(x) - bx) * (float(x) - bx) + (float(y) - by) * (float(y) - by);
            if (da < 80.0f * 80.0f)
                p[0] = 240, p[1] = 60, p[2] = 40;
            else if (db < 60.0f * 60.0f)
                p[0] = 50, p[1] = 220, p[2] = 240;
            else if (x >= bar && x < bar + 24)
                p[0] = p[1] = p[2] = 250;
            p[3] = 255;
        }
}

// Draws the video sprite over the window.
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

/// Plays "bench.ogv" of `folder` in the window and prints the frames per second; the exit status.
int PlayClip(const Options& options, const std::string& folder)
{
    Bench::BenchWindow window("bench-video", uint32_t(kWidth), uint32_t(kHeight));
    if (!window.Device())
        return 1;
    const long total = options.warmup + options.frames;
    DataSource::Instance()->Mount(folder);
    Resources::InitTypeTable();
    RegisterRenderResourceHandlers();
    RegisterFontResourceHandlers();
    RegisterParticleResourceHandlers();
    int result = 0;
    {
        hgexNewVideo video;
        if (!video.Load("bench.ogv"))
        {
            std::fprintf(stderr, "bench-video: the clip could not be opened\n");
            result = 1;
        }
        else
        {
            VideoView view(video);
            view.Attach();
            hgexVideoManager* manager = hgexVideoManager::Instance();
            CPerfSystem::Instance()->Reset();
            auto start = std::chrono::steady_clock::now();
            for (long frame = 0; frame < total; ++frame)
            {
                if (frame == options.warmup)
                    start = std::chrono::steady_clock::now();
                // On by one frame, then wait for that frame to be decoded and uploaded.
                const uint32_t before = Uploads();
                manager->Update(frame == 0 ? 0.0f : 1.0f / float(kFps));
                while (Uploads() == before && video.GetRecord()->clip)
                {
                    std::this_thread::yield();
                    manager->Update(0.0f);
                }
                CRenderManager::Instance()->Render();
                SDL_PumpEvents();
            }
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            std::printf("video %d x %d, frames %ld (after %ld warm-up): %.1f frames per second "
                        "(decode, upload and present)\n",
                        kWidth, kHeight, options.frames, options.warmup, double(options.frames) / seconds);
            std::fflush(stdout);
            view.Detach();
        }
    }
    hgexVideoManager::DestroyInstance();
    CRenderManager::DestroyInstance();
    Resources::Shutdown();
    Resources::UnregisterHandlers();
    DataSource::DestroyInstance();
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    // As the game starts.
    KeepFreedHeapMapped();
    Options options;
    if (!Bench::ParseOptions(
            argc, argv, {Bench::Count("--frames", options.frames, 1), Bench::Count("--warmup", options.warmup, 0)}))
    {
        std::fprintf(stderr, "usage: %s [--frames F] [--warmup W]\n", argv[0]);
        return 2;
    }
    const long total = options.warmup + options.frames;

    std::printf("encoding %ld frames of %d x %d...\n", total, kWidth, kHeight);
    std::fflush(stdout);
    ClipWriter::Options clipOptions;
    clipOptions.width = kWidth;
    clipOptions.height = kHeight;
    clipOptions.fpsNumerator = kFps;
    clipOptions.quality = 48;
    std::vector<uint8_t> clip;
    std::string error;
    if (!ClipWriter::Write(clipOptions, int32_t(total), &Paint, clip, error))
    {
        std::fprintf(stderr, "bench-video: the clip could not be encoded: %s\n", error.c_str());
        return 1;
    }
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("bench-video-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "bench.ogv", std::ios::binary)
        .write(reinterpret_cast<const char*>(clip.data()), std::streamsize(clip.size()));

    const int result = PlayClip(options, folder.string());
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return result;
}
