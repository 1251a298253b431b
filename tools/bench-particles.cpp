// Keeps N live particles in an 800 x 600 window with vsync off, updating and drawing them every frame, and
// prints the median milliseconds per frame after a warm-up. The particles live in extended systems of at most
// 512 (the standard emitter, behaviour and renderer), or in classic systems with --classic; each system keeps
// about --per-system of them (one second of life at that many births per second).
//
//   bench-particles [--particles N] [--per-system K] [--classic] [--frames F] [--warmup W]
//
// Needs a display (run it under xvfb-run for a software one).

#include "app/HeapSettings.h"
#include "core/Random.h"
#include "devices/CSDLDirect3D9Device.h"
#include "particles/hgeParticleSystem.h"
#include "particles/hgexParticleSystem.h"
#include "render/hgeSprite.h"
#include "tools/BenchSupport.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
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

} // namespace

int main(int argc, char** argv)
{
    // As the game starts.
    KeepFreedHeapMapped();
    Options options;
    if (!Bench::ParseOptions(argc, argv,
                             {Bench::Count("--particles", options.particles, 0),
                              Bench::Count("--per-system", options.perSystem, 1),
                              Bench::Switch("--classic", options.classic), Bench::Count("--frames", options.frames, 1),
                              Bench::Count("--warmup", options.warmup, 0)}) ||
        (!options.classic && options.perSystem > long(hgexParticles::kMaxParticles)))
    {
        std::fprintf(stderr,
                     "usage: %s [--particles N] [--per-system K (at most 512 without --classic)] [--classic] "
                     "[--frames F] [--warmup W]\n",
                     argv[0]);
        return 2;
    }

    Bench::BenchWindow window("bench-particles");
    CSDLDirect3D9Device* device = window.Device();
    if (!device)
        return 1;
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

    double alive = 0.0;
    const std::vector<double> times = Bench::TimeFrames(
        options.warmup, options.frames,
        [&](long) {
            systems->Update(kStep);
            window.DrawScene(0xFF000000u, [&] { systems->Render(); });
        },
        [&](long) { alive += double(systems->Alive()); });

    std::printf("%s systems %ld of about %ld, live particles %.0f on average, frames %ld (after %ld warm-up): "
                "median %.3f ms per frame\n",
                options.classic ? "classic" : "extended", count, options.perSystem,
                times.empty() ? 0.0 : alive / double(times.size()), options.frames, options.warmup,
                Bench::Median(times));
    std::fflush(stdout);

    systems.reset();
    texture.reset();
    return 0;
}
