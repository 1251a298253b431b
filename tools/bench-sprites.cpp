// Draws N alpha-blended 32 x 32 sprites per frame in an 800 x 600 window with vsync off, from one texture
// or from T textures in turn, and prints the median milliseconds per frame after a warm-up. With
// --draw-calls it also prints how many draws the device handed the OpenGL layer in the last frame and how
// many OpenGL draw calls were made for them.
//
//   bench-sprites [--sprites N] [--textures T] [--frames F] [--warmup W] [--draw-calls]
//
// Needs a display (run it under xvfb-run for a software one).

#include "app/HeapSettings.h"
#include "core/CSystemEventManager.h"
#include "devices/CSDLDirect3D9Device.h"
#include "devices/GraphicsSettings.h"
#include "platform/gl/GLOpenGLDriver.h"
#include "render/hgeSprite.h"

#include <SDL/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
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

bool ParseCount(const char* text, long minimum, long& out)
{
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    if (!text[0] || *end || value < minimum)
        return false;
    out = value;
    return true;
}

bool ParseOptions(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i)
    {
        const std::string name = argv[i];
        if (name == "--draw-calls")
        {
            options.drawCalls = true;
            continue;
        }
        long* target = name == "--sprites"    ? &options.sprites
                       : name == "--textures" ? &options.textures
                       : name == "--frames"   ? &options.frames
                       : name == "--warmup"   ? &options.warmup
                                              : nullptr;
        const long minimum = name == "--warmup" || name == "--sprites" ? 0 : 1;
        if (!target || i + 1 >= argc || !ParseCount(argv[++i], minimum, *target))
            return false;
    }
    return true;
}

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
    if (!ParseOptions(argc, argv, options))
    {
        std::fprintf(stderr, "usage: %s [--sprites N] [--textures T] [--frames F] [--warmup W] [--draw-calls]\n",
                     argv[0]);
        return 2;
    }

    GraphicsSettings settings;
    settings.windowed = true;
    settings.width = 800u;
    settings.height = 600u;
    settings.bitsPerPixel = 32u;
    settings.presentInterval = 0; // anything but -1 presents at once: no vsync
    CSystemEventManager::Instance();
    auto* device = new CSDLDirect3D9Device();
    device->SetSettings(&settings);
    if (!CGraphicsDevice::SetActiveDevice(device))
    {
        std::fprintf(stderr, "bench-sprites: the graphics device did not start (no display?)\n");
        CGraphicsDevice::SetActiveDevice(nullptr);
        SDL_Quit();
        return 1;
    }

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

    std::vector<double> times;
    times.reserve(size_t(options.frames));
    for (long frame = 0; frame < options.warmup + options.frames; ++frame)
    {
        const auto start = std::chrono::steady_clock::now();
        if (device->BeginScene(-1))
        {
            device->Clear(0xFF000000u);
            for (size_t i = 0; i < positions.size(); ++i)
                sprites[i % sprites.size()].Draw(positions[i].first, positions[i].second);
            device->EndScene();
        }
        SDL_PumpEvents();
        const auto end = std::chrono::steady_clock::now();
        if (frame >= options.warmup)
            times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }

    std::sort(times.begin(), times.end());
    const size_t n = times.size();
    const double median = n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2.0;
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

    sprites.clear();
    textures.clear();
    CGraphicsDevice::SetTextureLookup(nullptr);
    CGraphicsDevice::SetActiveDevice(nullptr);
    SDL_Quit();
    return 0;
}
