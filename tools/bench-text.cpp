// Lays out and draws a page of wrapped text per frame in an 800 x 600 window with vsync off, and prints the
// median milliseconds per frame after a warm-up. Each frame assigns one of two pages of about N characters
// (so the text is laid out and wrapped again), unless --no-relayout keeps one page and only draws it.
//
//   bench-text [--chars N] [--size PIXELS] [--frames F] [--warmup W] [--no-relayout] [--font FILE.ttf]
//
// Needs a display (run it under xvfb-run for a software one) and a TrueType font (DejaVu Sans by default).

#include "app/HeapSettings.h"
#include "particles/ParticleResource.h"
#include "render/RenderResources.h"
#include "render/hgeSprite.h"
#include "resources/DataSource.h"
#include "resources/Entity.h"
#include "resources/FileHandler.h"
#include "resources/Header.h"
#include "resources/LibraryHandler.h"
#include "resources/ResourceManager.h"
#include "text/FontResource.h"
#include "text/hgexFont.h"
#include "text/hgexText.h"
#include "tools/BenchSupport.h"

#include <cstdint>
#include <cstdio>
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
    // As the game starts.
    KeepFreedHeapMapped();
    Options options;
    if (!Bench::ParseOptions(argc, argv,
                             {Bench::Count("--chars", options.chars, 1), Bench::Count("--size", options.size, 1),
                              Bench::Count("--frames", options.frames, 1), Bench::Count("--warmup", options.warmup, 0),
                              Bench::Switch("--no-relayout", options.relayout, false),
                              Bench::Text("--font", options.font)}))
    {
        std::fprintf(stderr,
                     "usage: %s [--chars N] [--size PIXELS] [--frames F] [--warmup W] [--no-relayout] "
                     "[--font FILE.ttf]\n",
                     argv[0]);
        return 2;
    }

    Bench::BenchWindow window("bench-text");
    if (!window.Device())
        return 1;
    Resources::InitTypeTable();
    Resources::RegisterHandler(new Resources::RawHandler());
    RegisterRenderResourceHandlers();
    RegisterFontResourceHandlers();
    RegisterParticleResourceHandlers();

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

            const double median = Bench::Median(Bench::TimeFrames(options.warmup, options.frames, [&](long frame) {
                if (options.relayout)
                    text.SetTextFromString(pages[frame % 2]);
                window.DrawScene(0xFF101820u, [&] { text.Render(page); });
            }));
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
    return status;
}
