// Lays out and draws a page of wrapped text per frame in an 800 x 600 window with vsync off, and prints the
// median milliseconds per frame after a warm-up. Each frame assigns one of two pages of about N characters
// (so the text is laid out and wrapped again), unless --no-relayout keeps one page and only draws it.
//
//   bench-text [--chars N] [--size PIXELS] [--frames F] [--warmup W] [--no-relayout] [--font FILE.ttf]
//
// Needs a display (run it under xvfb-run for a software one) and a TrueType font (DejaVu Sans by default).

#include "core/CSystemEventManager.h"
#include "devices/CSDLDirect3D9Device.h"
#include "devices/GraphicsSettings.h"
#include "platform/gl/GLDriver.h"
#include "render/RenderResources.h"
#include "render/hgeSprite.h"
#include "render/hgexFont.h"
#include "render/hgexText.h"
#include "resources/DataSource.h"
#include "resources/Entity.h"
#include "resources/FileHandler.h"
#include "resources/Header.h"
#include "resources/LibraryHandler.h"
#include "resources/ResourceManager.h"

#include <SDL/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace
{

struct Options
{
    long chars = 3000;
    long size = 14;
    long frames = 300;
    long warmup = 30;
    bool relayout = true;
    std::string font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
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
        if (name == "--no-relayout")
        {
            options.relayout = false;
            continue;
        }
        if (name == "--font" && i + 1 < argc)
        {
            options.font = argv[++i];
            continue;
        }
        long* target = name == "--chars"    ? &options.chars
                       : name == "--size"   ? &options.size
                       : name == "--frames" ? &options.frames
                       : name == "--warmup" ? &options.warmup
                                            : nullptr;
        const long minimum = name == "--warmup" ? 0 : 1;
        if (!target || i + 1 >= argc || !ParseCount(argv[++i], minimum, *target))
            return false;
    }
    return true;
}

/// About `length` characters of words in paragraphs, the same for every run of a seed.
std::string MakePage(long length, unsigned seed)
{
    static const char* const words[] = {"ledger", "moor",   "brindle", "lantern", "key",     "of",    "the",
                                        "a",      "hidden", "clock",   "drawer",  "quietly", "under", "and",
                                        "map",    "velvet", "stair",   "window",  "owl",     "tea"};
    std::mt19937 random(seed);
    std::uniform_int_distribution<size_t> pick(0, sizeof words / sizeof words[0] - 1);
    std::string page;
    while (long(page.size()) < length)
    {
        page += words[pick(random)];
        page += random() % 40 == 0 ? "\n" : " ";
    }
    return page;
}

/// The font file as a raw resource, loaded at once; -1 when it cannot be read.
Resources::ResourceId LoadFontFile(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (!DataSource::Instance()->Mount(folder))
        return Resources::kNoResource;
    const Resources::ResourceId id = Resources::RegisterRawFileForOwner(name, Resources::kNoResource);
    const Resources::EntityPtr entity = Resources::Find(id);
    if (!entity)
        return Resources::kNoResource;
    Resources::GetHeader(entity)->immediate = true;
    Resources::GetHeader(entity)->autoDeploy = true;
    if (!Resources::Acquire(id) || !entity->Has(Resources::EntityFlags::Ready))
        return Resources::kNoResource;
    return id;
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!ParseOptions(argc, argv, options))
    {
        std::fprintf(stderr,
                     "usage: %s [--chars N] [--size PIXELS] [--frames F] [--warmup W] [--no-relayout] "
                     "[--font FILE.ttf]\n",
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
        std::fprintf(stderr, "bench-text: the graphics device did not start (no display?)\n");
        CGraphicsDevice::SetActiveDevice(nullptr);
        SDL_Quit();
        return 1;
    }
    Resources::InitTypeTable();
    Resources::RegisterHandler(new Resources::RawHandler());
    RegisterRenderResourceHandlers();

    int status = 0;
    {
        const Resources::ResourceId file = LoadFontFile(options.font);
        auto font = std::make_unique<hgexFont>();
        if (file != Resources::kNoResource)
            font->SetFace(file, int32_t(options.size), 0);
        if (!font->HasFace())
        {
            std::fprintf(stderr, "bench-text: no face could be made from %s\n", options.font.c_str());
            status = 1;
        }
        else
        {
            const std::string pages[2] = {MakePage(options.chars, 1), MakePage(options.chars, 2)};
            hgexText text;
            text.SetFont(font.get());
            text.SetWordWrap(true);
            text.SetTextFromString(pages[0]);
            hgeRect page;
            page.x1 = 10.0f, page.y1 = 10.0f, page.x2 = 790.0f, page.y2 = 590.0f;

            std::vector<double> times;
            times.reserve(size_t(options.frames));
            for (long frame = 0; frame < options.warmup + options.frames; ++frame)
            {
                const auto start = std::chrono::steady_clock::now();
                if (options.relayout)
                    text.SetTextFromString(pages[frame % 2]);
                if (device->BeginScene(-1))
                {
                    device->Clear(0xFF101820u);
                    text.Render(page);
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
            std::printf("characters %zu, size %ld, %s, frames %ld (after %ld warm-up), %.0f x %.0f laid out: "
                        "median %.3f ms per frame\n",
                        text.GetText().size(), options.size, options.relayout ? "relayout" : "no relayout",
                        options.frames, options.warmup, text.GetMeasuredWidth(), text.GetMeasuredHeight(), median);
            std::fflush(stdout);
        }
    }
    Resources::Shutdown();
    Resources::UnregisterHandlers();
    DataSource::DestroyInstance();
    CGraphicsDevice::SetTextureLookup(nullptr);
    CGraphicsDevice::SetActiveDevice(nullptr);
    SDL_Quit();
    return status;
}
