/*
 * Supplies the benchmark programs' shared pieces. Option builders fill an Option with one
 * destination pointer, and a parser matches each argument by its exact name and writes through
 * those pointers, so the variables must outlive the parse. A window makes a windowed SDL device
 * the active graphics device, and a frame timer and median measure the frames.
 */
#include "tools/BenchSupport.h"

#include "core/CSystemEventManager.h"
#include "devices/CSDLDirect3D9Device.h"
#include "platform/gl/GLDriver.h"

#include <SDL/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Bench
{

namespace
{

bool ParseCount(const char* text, long minimum, long& out)
{
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    // Rejects empty text, trailing characters and values below the minimum. With minimum 0, "12x"
    // and "-1" fail and "300" passes.
    if (!text[0] || *end || value < minimum)
        return false;
    out = value;
    return true;
}

} // namespace

Option Count(const char* name, long& value, long minimum)
{
    Option option{name};
    option.count = &value;
    option.minimum = minimum;
    return option;
}

Option Switch(const char* name, bool& value, bool to)
{
    Option option{name};
    option.flag = &value;
    option.flagValue = to;
    return option;
}

Option Text(const char* name, std::string& value)
{
    Option option{name};
    option.text = &value;
    return option;
}

bool ParseOptions(int argc, char** argv, std::initializer_list<Option> options)
{
    for (int i = 1; i < argc; ++i)
    {
        const Option* option = nullptr;
        // Every candidate is compared, so when names repeat the last match wins.
        for (const Option& candidate : options)
            if (std::strcmp(argv[i], candidate.name) == 0)
                option = &candidate;
        if (!option)
            return false;
        // A switch takes no value; every other option consumes the next argument.
        if (option->flag)
        {
            *option->flag = option->flagValue;
            continue;
        }
        // An option given last without its value fails the whole parse.
        if (i + 1 >= argc)
            return false;
        const char* value = argv[++i];
        if (option->text)
            *option->text = value;
        else if (!ParseCount(value, option->minimum, *option->count))
            return false;
    }
    return true;
}

BenchWindow::BenchWindow(const char* program, uint32_t width, uint32_t height)
{
    m_settings.windowed = true;
    m_settings.width = width;
    m_settings.height = height;
    m_settings.bitsPerPixel = 32u;
    m_settings.presentInterval = 0; // anything but -1 presents at once: no vsync
    CSystemEventManager::Instance();
    auto* device = new CSDLDirect3D9Device();
    device->SetSettings(&m_settings);
    // On failure m_device stays null, so Device() is null and DrawScene does nothing.
    if (!CGraphicsDevice::SetActiveDevice(device))
    {
        std::fprintf(stderr, "%s: the graphics device did not start (no display?)\n", program);
        CGraphicsDevice::SetActiveDevice(nullptr);
        return;
    }
    m_device = device;
}

BenchWindow::~BenchWindow()
{
    CGraphicsDevice::SetTextureLookup(nullptr);
    CGraphicsDevice::SetActiveDevice(nullptr);
    SDL_Quit();
}

void BenchWindow::DrawScene(uint32_t ground, const std::function<void()>& draw) const
{
    // When the scene cannot begin, nothing is cleared or drawn and the callback is not called.
    if (!m_device || !m_device->BeginScene(-1))
        return;
    m_device->Clear(ground);
    draw();
    m_device->EndScene();
}

std::vector<double> TimeFrames(long warmup, long frames, const std::function<void(long)>& frame,
                               const std::function<void(long)>& afterTimed)
{
    std::vector<double> times;
    // A negative frame count reserves nothing, and the loop then runs only the warm-up.
    times.reserve(size_t(std::max(0L, frames)));
    for (long index = 0; index < warmup + frames; ++index)
    {
        const auto start = std::chrono::steady_clock::now();
        frame(index);
        // Pumping events falls inside the timed span, so each time includes it.
        SDL_PumpEvents();
        const auto end = std::chrono::steady_clock::now();
        // With warmup 10 and frames 300, indices 0 to 9 are untimed and indices 10 to 309 give 300
        // times.
        if (index >= warmup)
        {
            times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
            // Runs after end was taken, so its cost is left out of the frame's time.
            if (afterTimed)
                afterTimed(index);
        }
    }
    return times;
}

double Median(std::vector<double> times)
{
    if (times.empty())
        return 0.0;
    // The vector arrives by value, so sorting leaves the caller's order untouched.
    std::sort(times.begin(), times.end());
    const size_t n = times.size();
    // An odd count takes the middle value; an even one averages the two middle values, so {1, 3,
    // 5, 7} gives (3 + 5) / 2 = 4.
    return n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2.0;
}

} // namespace Bench
