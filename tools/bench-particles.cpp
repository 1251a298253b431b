// Keeps N live particles in an 800 x 600 window with vsync off, updating and drawing them every frame, and
// prints the median milliseconds per frame after a warm-up. The particles live in extended systems of at most
// 512 (the standard emitter, behaviour and renderer), or in classic systems with --classic; each system keeps
// about --per-system of them (one second of life at that many births per second).
//
//   bench-particles [--particles N] [--per-system K] [--classic] [--frames F] [--warmup W]
//
// Needs a display (run it under xvfb-run for a software one).

#include "core/CSystemEventManager.h"
#include "core/Random.h"
#include "devices/CSDLDirect3D9Device.h"
#include "devices/GraphicsSettings.h"
#include "platform/gl/GLDriver.h"
#include "render/hgeParticleSystem.h"
#include "render/hgeSprite.h"
#include "render/hgexParticleSystem.h"

#include <SDL/SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{

struct Options
{
    long particles = 10000;
    long perSystem = 512;
    bool classic = false;
    long frames = 300;
    long warmup = 30;
};

constexpr float kStep = 1.0f / 60.0f;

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
        if (name == "--classic")
        {
            options.classic = true;
            continue;
        }
        long* target = name == "--particles"    ? &options.particles
                       : name == "--per-system" ? &options.perSystem
                       : name == "--frames"     ? &options.frames
                       : name == "--warmup"     ? &options.warmup
                                                : nullptr;
        const long minimum = name == "--warmup" || name == "--particles" ? 0 : 1;
        if (!target || i + 1 >= argc || !ParseCount(argv[++i], minimum, *target))
            return false;
    }
    return options.classic || options.perSystem <= long(hgexParticles::kMaxParticles);
}

/// A 16 x 16 white disc fading toward its rim, as texture `handle`.
bool MakeTexture(CGraphicsDevice& device, int32_t handle, boost::intrusive_ptr<CTexture>& texture)
{
    device.CreateTexture(texture, {16, 16, 131074, true});
    if (!texture)
        return false;
    boost::intrusive_ptr<CTextureLock> lock;
    if (!device.LockTexture(handle, lock, false, true, 0, 0, 0, 0))
        return false;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
        {
            const float dx = float(x) - 7.5f, dy = float(y) - 7.5f, r = std::sqrt(dx * dx + dy * dy) / 8.0f;
            const uint32_t alpha = r >= 1.0f ? 0u : uint32_t(255.0f * (1.0f - r * r));
            const uint32_t argb = alpha << 24 | 0xFFFFFFu;
            std::memcpy(lock->GetData() + y * lock->GetPitch() + x * 4, &argb, 4);
        }
    return device.UnlockTexture(handle);
}

/// Particles of one second that scatter in every direction and fade from yellow to red.
ParticleDescription Spray(hgeSprite* sprite, int32_t emission)
{
    ParticleDescription d;
    d.sprite = sprite;
    d.emission = emission;
    d.lifetime = -1.0f;
    d.particleLifeMin = d.particleLifeMax = 1.0f;
    d.spread = 6.2831855f;
    d.speedMin = 20.0f, d.speedMax = 60.0f;
    d.gravityMin = 10.0f, d.gravityMax = 20.0f;
    d.radialAccelMin = -5.0f, d.radialAccelMax = 5.0f;
    d.sizeStart = 1.0f, d.sizeEnd = 0.4f, d.sizeVar = 0.5f;
    d.spinEnd = 3.0f;
    d.colorStart = Color(1.0f, 0.9f, 0.3f, 1.0f);
    d.colorEnd = Color(1.0f, 0.2f, 0.1f, 0.0f);
    d.colorVar = 0.3f;
    return d;
}

// The systems of one kind behind one interface, so the frame loop is the same for both.
class Systems
{
  public:
    virtual ~Systems() = default;
    virtual void Add(const ParticleDescription& description, float x, float y) = 0;
    virtual void Update(float dt) = 0;
    virtual void Render() = 0;
    virtual long Alive() const = 0;
};

// A list of systems held by `Pointer`, each added by `Start`.
template <class Pointer, Pointer (*Start)(const ParticleDescription&, float, float)> class SystemList : public Systems
{
  public:
    void Add(const ParticleDescription& description, float x, float y) override
    {
        m_systems.push_back(Start(description, x, y));
    }
    void Update(float dt) override
    {
        for (auto& system : m_systems)
            system->Update(dt);
    }
    void Render() override
    {
        for (auto& system : m_systems)
            system->Render();
    }
    long Alive() const override
    {
        long alive = 0;
        for (const auto& system : m_systems)
            alive += long(system->GetParticlesAlive());
        return alive;
    }

  private:
    std::vector<Pointer> m_systems;
};

std::unique_ptr<hgexParticleSystem> StartExtended(const ParticleDescription& description, float x, float y)
{
    auto system = std::make_unique<hgexParticleSystem>(description);
    system->SetEmitter(Name("standard"));
    system->SetBehavior(Name("standard"));
    system->SetRenderer(Name("standard"));
    system->MoveTo(x, y);
    system->Fire();
    return system;
}

boost::intrusive_ptr<hgeParticleSystem> StartClassic(const ParticleDescription& description, float x, float y)
{
    boost::intrusive_ptr<hgeParticleSystem> system(new hgeParticleSystem(description));
    system->FireAt(x, y);
    return system;
}

using ExtendedSystems = SystemList<std::unique_ptr<hgexParticleSystem>, &StartExtended>;
using ClassicSystems = SystemList<boost::intrusive_ptr<hgeParticleSystem>, &StartClassic>;

double Median(std::vector<double> times)
{
    if (times.empty())
        return 0.0;
    std::sort(times.begin(), times.end());
    const size_t n = times.size();
    return n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2.0;
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!ParseOptions(argc, argv, options))
    {
        std::fprintf(stderr,
                     "usage: %s [--particles N] [--per-system K (at most 512 without --classic)] [--classic] "
                     "[--frames F] [--warmup W]\n",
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
        std::fprintf(stderr, "bench-particles: the graphics device did not start (no display?)\n");
        CGraphicsDevice::SetActiveDevice(nullptr);
        SDL_Quit();
        return 1;
    }
    boost::intrusive_ptr<CTexture> texture;
    CGraphicsDevice::SetTextureLookup([&texture](int32_t handle, boost::intrusive_ptr<CTexture>& out) {
        if (handle != 1 || !texture)
            return TextureLookupResult::Missing;
        out = texture;
        return TextureLookupResult::Found;
    });
    if (!MakeTexture(*device, 1, texture))
    {
        std::fprintf(stderr, "bench-particles: the particle texture could not be made\n");
        return 1;
    }
    hgeSprite sprite(1, 0.0f, 0.0f, 16.0f, 16.0f);
    sprite.SetHotSpot(8.0f, 8.0f);

    // Emitters on a grid over the window, each keeping its share of the particles.
    Random::Seed(12345);
    std::unique_ptr<Systems> systems(options.classic ? static_cast<Systems*>(new ClassicSystems())
                                                     : static_cast<Systems*>(new ExtendedSystems()));
    const long count = (options.particles + options.perSystem - 1) / options.perSystem;
    const long columns = std::max(1L, long(std::ceil(std::sqrt(double(count) * 4.0 / 3.0))));
    const long rows = (count + columns - 1) / std::max(1L, columns);
    for (long i = 0; i < count; ++i)
    {
        const long share = std::min(options.perSystem, options.particles - i * options.perSystem);
        const float x = 800.0f * (float(i % columns) + 0.5f) / float(columns);
        const float y = 600.0f * (float(i / columns) + 0.5f) / float(std::max(1L, rows));
        systems->Add(Spray(&sprite, int32_t(share)), x, y);
    }
    // A second and a half of updates first, so births and deaths are in balance when timing starts.
    for (int step = 0; step < 90; ++step)
        systems->Update(kStep);

    std::vector<double> times;
    times.reserve(size_t(options.frames));
    double alive = 0.0;
    for (long frame = 0; frame < options.warmup + options.frames; ++frame)
    {
        const auto start = std::chrono::steady_clock::now();
        systems->Update(kStep);
        if (device->BeginScene(-1))
        {
            device->Clear(0xFF000000u);
            systems->Render();
            device->EndScene();
        }
        SDL_PumpEvents();
        const auto end = std::chrono::steady_clock::now();
        if (frame >= options.warmup)
        {
            times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
            alive += double(systems->Alive());
        }
    }

    std::printf("%s systems %ld of about %ld, live particles %.0f on average, frames %ld (after %ld warm-up): "
                "median %.3f ms per frame\n",
                options.classic ? "classic" : "extended", count, options.perSystem,
                times.empty() ? 0.0 : alive / double(times.size()), options.frames, options.warmup, Median(times));
    std::fflush(stdout);

    systems.reset();
    texture.reset();
    CGraphicsDevice::SetTextureLookup(nullptr);
    CGraphicsDevice::SetActiveDevice(nullptr);
    SDL_Quit();
    return 0;
}
