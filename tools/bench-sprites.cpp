// Draws N alpha-blended 32 x 32 sprites per frame in an 800 x 600 window with vsync off, from one texture
// or from T textures in turn, and prints the median milliseconds per frame after a warm-up. With
// --draw-calls it also prints how many draws the device handed the OpenGL layer in the last frame and how
// many OpenGL draw calls were made for them.
//
//   bench-sprites [--sprites N] [--textures T] [--frames F] [--warmup W] [--draw-calls]
//
// Needs a display (run it under xvfb-run for a software one).

#include "app/HeapSettings.h"
#include "devices/CSDLDirect3D9Device.h"
#include "platform/gl/GLOpenGLDriver.h"
#include "render/hgeSprite.h"
#include "tools/BenchSupport.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace
{

struct Options
{
    long sprites = 1000;
    long textures = 1;
    long frames = 300;
    long warmup = 30;
    bool drawCalls = false;
};

/// A 32 x 32 texture: a soft disc of a colour picked by `index` on a transparent ground.
bool MakeTexture(CGraphicsDevice& device, int32_t handle, int index, boost::intrusive_ptr<CTexture>& texture)
{
    device.CreateTexture(texture, {32, 32, 131074, true});
    if (!texture)
        return false;
    boost::intrusive_ptr<CTextureLock> lock;
    if (!device.LockTexture(handle, lock, false, true, 0, 0, 0, 0))
        return false;
    const uint32_t rgb = 0x404040u + uint32_t(index) * 0x2F5B13u % 0xBFBFBFu;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
        {
            const int dx = x - 16, dy = y - 16;
            const int alpha = std::max(0, 255 - (dx * dx + dy * dy) * 255 / 256);
            const uint32_t argb = uint32_t(alpha) << 24 | (rgb & 0xFFFFFFu);
            std::memcpy(lock->GetData() + y * lock->GetPitch() + x * 4, &argb, 4);
        }
    return device.UnlockTexture(handle);
}

} // namespace

int main(int argc, char** argv)
{
    // As the game starts.
    KeepFreedHeapMapped();
    Options options;
    if (!Bench::ParseOptions(argc, argv,
                             {Bench::Count("--sprites", options.sprites, 0),
                              Bench::Count("--textures", options.textures, 1),
                              Bench::Count("--frames", options.frames, 1), Bench::Count("--warmup", options.warmup, 0),
                              Bench::Switch("--draw-calls", options.drawCalls)}))
    {
        std::fprintf(stderr, "usage: %s [--sprites N] [--textures T] [--frames F] [--warmup W] [--draw-calls]\n",
                     argv[0]);
        return 2;
    }

    Bench::BenchWindow window("bench-sprites");
    CSDLDirect3D9Device* device = window.Device();
    if (!device)
        return 1;

    // Texture handles 1..T, found through a table standing in for the texture resources.
    std::map<int32_t, boost::intrusive_ptr<CTexture>> textures;
    CGraphicsDevice::SetTextureLookup([&textures](int32_t handle, boost::intrusive_ptr<CTexture>& texture) {
        auto it = textures.find(handle);
        if (it == textures.end())
            return TextureLookupResult::Missing;
        texture = it->second;
        return TextureLookupResult::Found;
    });
    std::vector<hgeSprite> sprites;
    for (int32_t handle = 1; handle <= options.textures; ++handle)
    {
        if (!MakeTexture(*device, handle, handle, textures[handle]))
        {
            std::fprintf(stderr, "bench-sprites: texture %d could not be made\n", handle);
            return 1;
        }
        sprites.emplace_back(handle, 0.0f, 0.0f, 32.0f, 32.0f);
        sprites.back().SetHotSpot(16.0f, 16.0f);
    }

    // Fixed positions, so that every run draws the same picture.
    std::mt19937 random(12345);
    std::uniform_real_distribution<float> across(0.0f, 800.0f), down(0.0f, 600.0f);
    std::vector<std::pair<float, float>> positions(size_t(options.sprites));
    for (auto& p : positions)
        p = {across(random), down(random)};

    const double median = Bench::Median(Bench::TimeFrames(options.warmup, options.frames, [&](long) {
        window.DrawScene(0xFF000000u, [&] {
            for (size_t i = 0; i < positions.size(); ++i)
                sprites[i % sprites.size()].Draw(positions[i].first, positions[i].second);
        });
    }));
    std::printf("sprites %ld, textures %ld, frames %ld (after %ld warm-up): median %.3f ms per frame\n",
                options.sprites, options.textures, options.frames, options.warmup, median);
    if (options.drawCalls)
    {
        if (const auto* gl = dynamic_cast<const GL::GLOpenGLDriver*>(&device->Driver()))
        {
            const GL::GLOpenGLDriver::FrameDraws& draws = gl->LastFrameDraws();
            std::printf("draws per frame: %u from the device, %u OpenGL draw call%s", draws.requested, draws.issued,
                        draws.issued == 1 ? "" : "s");
            if (gl->MergesDraws())
                std::printf("\n");
            else
                std::printf(" (not merged: %s)\n", gl->FixedFunctionReason().c_str());
        }
    }
    std::fflush(stdout);
    return 0;
}
