// Activates a generated location of N pictures through the location manager, the loader threads and the engine's
// main loop, as a location switch does: the request (event 25:0) starts the switch, the loading controller mounts
// the location's folder and has its library loaded (a stock scene of N sprites, each on a 256 x 256 PNG picture of
// its own, and a script), and once it is no longer pending the location is made current (event 25:2, as the loading
// phase will post it), which publishes the library, runs the script and loads the scene. Prints, for each N, the
// median milliseconds from the request until the location is active and the main-loop frames it took, over R runs;
// between runs the location is left again, so that every run loads its library anew.
//
//   bench-location [--pictures N] [--runs R]      (N: 50 and 200 when not given; R: 5)
//
// Needs a display (run it under xvfb-run for a software one).

#include "app/CEngineApplication.h"
#include "app/HeapSettings.h"
#include "app/ResourceTypes.h"
#include "core/CRenderService.h"
#include "core/CServicesCore.h"
#include "core/CSystemEnvironment.h"
#include "core/CSystemEventManager.h"
#include "core/CSystemEventPump.h"
#include "core/CUpdateManager.h"
#include "core/CUpdateService.h"
#include "game/locations/CLocation.h"
#include "game/locations/CLocationController.h"
#include "game/locations/CLocationManager.h"
#include "game/locations/CLocationSwitchController.h"
#include "game/locations/LocationSwitchEvents.h"
#include "render/CRenderManager.h"
#include "resources/CResourceLoaderService.h"
#include "resources/DataSource.h"
#include "resources/ResourceManager.h"
#include "scene/CGenericObjectHandler.h"
#include "scene/CGenericObjectHandlerManager.h"
#include "scene/CSceneManager.h"
#include "script/CLuaScriptSystem.h"
#include "tasks/CGameTaskManager.h"
#include "tasks/CTaskController.h"
#include "tools/BenchSupport.h"

#include <tinyxml.h>
#include <zlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace
{

constexpr uint32_t kSide = 256;

struct Options
{
    long pictures = 0; // 0: 50 and 200
    long runs = 5;
};

void PutBigEndian(std::string& out, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(char((value >> shift) & 0xFF));
}

void PutChunk(std::string& out, const char* type, const std::string& data)
{
    PutBigEndian(out, uint32_t(data.size()));
    const std::string body = std::string(type, 4) + data;
    out += body;
    PutBigEndian(out, uint32_t(crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()))));
}

/// A 256 x 256 RGBA PNG: a gradient of a hue of its own with a ring, so that every picture differs.
std::string Picture(uint32_t index)
{
    std::string rows;
    rows.reserve(size_t(kSide) * (kSide * 4 + 1));
    const uint32_t hue = index * 2654435761u;
    for (uint32_t y = 0; y < kSide; ++y)
    {
        rows.push_back(0); // no filter
        for (uint32_t x = 0; x < kSide; ++x)
        {
            const int dx = int(x) - 128, dy = int(y) - 128;
            const int d2 = dx * dx + dy * dy;
            const bool ring = d2 > 80 * 80 && d2 < 96 * 96;
            rows.push_back(char(ring ? 250 : ((hue >> 0) & 0xFF) ^ x));
            rows.push_back(char(ring ? 240 : ((hue >> 8) & 0xFF) ^ y));
            rows.push_back(char(ring ? 220 : ((hue >> 16) & 0xFF) ^ (x + y)));
            rows.push_back(char(d2 > 127 * 127 ? 0 : 255));
        }
    }
    uLongf size = compressBound(uLong(rows.size()));
    std::string packed(size, '\0');
    compress2(reinterpret_cast<Bytef*>(&packed[0]), &size, reinterpret_cast<const Bytef*>(rows.data()),
              uLong(rows.size()), 6);
    packed.resize(size);

    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    PutBigEndian(header, kSide);
    PutBigEndian(header, kSide);
    header += std::string("\x08\x06\x00\x00\x00", 5); // 8 bits, RGBA
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", packed);
    PutChunk(png, "IEND", std::string());
    return png;
}

bool WriteText(const std::filesystem::path& path, const std::string& text)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary);
    file.write(text.data(), std::streamsize(text.size()));
    return bool(file);
}

std::string LocationName(long pictures)
{
    return "bench-" + std::to_string(pictures);
}

/// The folder "locations/bench-N": N pictures, their textures and sprites, a stock scene placing N sprites on a
/// grid, a script, and the definition naming both.
bool WriteLocation(const std::filesystem::path& root, long pictures)
{
    const std::string name = LocationName(pictures);
    const std::filesystem::path folder = root / "locations" / name;
    std::string library = "<library>\n";
    std::string scene = "<scene>\n";
    for (long i = 0; i < pictures; ++i)
    {
        const std::string id = std::to_string(i);
        if (!WriteText(folder / ("pictures/p" + id + ".png"), Picture(uint32_t(i))))
            return false;
        library += "<resource type=\"texture\" name=\"" + name + "-t" + id +
                   "\"><param name=\"filename\" value=\"pictures/p" + id + ".png\"/></resource>\n";
        library += "<resource type=\"sprite\" name=\"" + name + "-s" + id + "\"><param name=\"texture\" value=\"" +
                   name + "-t" + id + "\"/><param name=\"rect\" value=\"0 0 256 256\"/></resource>\n";
        const long x = 40 + (i % 16) * 48, y = 40 + (i / 16) * 40 % 560;
        scene += "<sceneObject type=\"sceneobject/sprite\" name=\"p" + id + "\"><param name=\"transform\" value=\"" +
                 std::to_string(x) + " " + std::to_string(y) +
                 " 0 0.2\"/><param name=\"deftransform\" value=\"0\"/><param name=\"sprite\" value=\"" + name + "-s" +
                 id + "\"/></sceneObject>\n";
    }
    scene += "</scene>\n";
    library += "<resource type=\"document\" name=\"" + name +
               "-scene\"><param name=\"filename\" value=\"scene.xml\"/></resource>\n"
               "<resource type=\"resource\" name=\"" +
               name +
               "-script\"><param name=\"filename\" value=\"location.lua\"/></resource>\n"
               "<definition><param name=\"script\" type=\"resource\" value=\"" +
               name + "-script\"/><param name=\"scene\" type=\"resource\" value=\"" + name +
               "-scene\"/></definition>\n</library>\n";
    return WriteText(folder / "scene.xml", scene) &&
           WriteText(folder / "location.lua", "entered = (entered or 0) + 1") &&
           WriteText(folder / (name + ".xml"), library);
}

// The engine's application with the services a running game has for this: the resource loader, the game update
// service (30 Hz: the loading controller) and the render service. Its frames are the main loop's.
class BenchApplication : public CEngineApplication
{
  public:
    BenchApplication() : CEngineApplication(kSystemUnknown)
    {
        m_servicesCore = std::make_unique<CSTServicesCore>();
        m_servicesCore->Init();
        m_servicesCore->AddService(new CResourceLoaderService());
        m_servicesCore->AddService(new CUpdateService());
        m_servicesCore->AddService(new CRenderService([] { CRenderManager::Instance()->Render(); }));
        m_eventPump = std::make_unique<CSystemEventPump>();
        SetActive(true);
    }
    void Frame() override
    {
        ++frames;
        m_servicesCore->Frame();
        if (onFrame)
            onFrame();
    }
    void RunLoop()
    {
        Run();
        MainLoop();
    }

    long frames = 0;
    std::function<void()> onFrame;
};

// Stamps the end of every activation.
class ActivationClock : public CLocationManagerListener
{
  public:
    void OnLocationActivationDone(const Name&) override
    {
        done = true;
        at = std::chrono::steady_clock::now();
    }
    bool done = false;
    std::chrono::steady_clock::time_point at;
};

// One location's runs, driven from the main loop's frames as the location phases will drive a switch.
class Runs
{
  public:
    Runs(BenchApplication& application, ActivationClock& clock, Name location, long runs)
        : m_application(application), m_clock(clock), m_location(location), m_runs(runs)
    {
    }

    void OnFrame()
    {
        CLocationSwitchController* switches = CLocationSwitchController::Instance();
        switch (m_step)
        {
        case Step::Request:
            m_clock.done = false;
            m_startFrame = m_application.frames;
            m_start = std::chrono::steady_clock::now();
            PostActivateLocationEvent(m_location);
            m_step = Step::Loading;
            break;
        case Step::Loading:
            // The loading phase ends once the target is no longer pending, and makes it current.
            if (switches->IsSwitching() && !switches->IsTargetLocationPending())
            {
                PostSetCurrentLocationEvent(switches->IsTargetLocationLoaded() ? switches->GetTarget()
                                                                               : CLocationPtr());
                m_step = Step::Activating;
            }
            break;
        case Step::Activating:
            if (!m_clock.done)
                break;
            m_milliseconds.push_back(std::chrono::duration<double, std::milli>(m_clock.at - m_start).count());
            m_frames.push_back(double(m_application.frames - m_startFrame));
            if (!CLocationController::Instance()->HasCurrentLocation())
                m_failed = true;
            switches->EndSwitch();
            PostDeactivateLocationEvent(Name());
            m_step = Step::Leaving;
            break;
        case Step::Leaving:
            if (CLocationController::Instance()->HasCurrentLocation())
                break;
            m_step = long(m_milliseconds.size()) < m_runs && !m_failed ? Step::Request : Step::Done;
            break;
        case Step::Done:
            break;
        }
    }
    bool IsDone() const
    {
        return m_step == Step::Done;
    }
    bool Failed() const
    {
        return m_failed;
    }
    const std::vector<double>& Milliseconds() const
    {
        return m_milliseconds;
    }
    const std::vector<double>& Frames() const
    {
        return m_frames;
    }

  private:
    enum class Step
    {
        Request,
        Loading,
        Activating,
        Leaving,
        Done
    };

    BenchApplication& m_application;
    ActivationClock& m_clock;
    Name m_location;
    long m_runs;
    Step m_step = Step::Request;
    long m_startFrame = 0;
    std::chrono::steady_clock::time_point m_start;
    std::vector<double> m_milliseconds;
    std::vector<double> m_frames;
    bool m_failed = false;
};

int Measure(const Options& options, const std::filesystem::path& root, const std::vector<long>& counts)
{
    Bench::BenchWindow window("bench-location");
    if (!window.Device())
        return 1;
    CSystemEnvironment::Instance();
    DataSource::Instance()->Mount(root.string());
    ResourceTypes::Register();
    CSceneManager::Instance();
    CGameTaskManager::Instance();
    CLuaScriptSystem::Instance();
    int result = 0;
    {
        BenchApplication application;
        CLocationManager* manager = CLocationManager::Instance();
        std::string descriptions = "<locations>";
        for (long count : counts)
        {
            const std::string name = LocationName(count);
            descriptions += "<location name=\"" + name + "\"><param name=\"path\" value=\"locations/" + name +
                            "\"/><param name=\"definition\" value=\"" + name +
                            ".xml\"/><param name=\"params\" type=\"params\"><param name=\"stock-only\" type=\"bool\" "
                            "value=\"true\"/></param></location>";
        }
        descriptions += "</locations>";
        TiXmlDocument document;
        document.Parse(descriptions.c_str());
        manager->Setup(document.RootElement());
        manager->Lock();
        ActivationClock clock;
        manager->AddListener(&clock);

        std::vector<std::unique_ptr<Runs>> runs;
        for (long count : counts)
            runs.push_back(std::make_unique<Runs>(application, clock, Name(LocationName(count)), options.runs));
        size_t current = 0;
        application.onFrame = [&] {
            Runs& now = *runs[current];
            now.OnFrame();
            if (!now.IsDone())
                return;
            const long count = counts[current];
            if (now.Failed() || now.Milliseconds().empty())
            {
                std::fprintf(stderr, "bench-location: the location of %ld pictures did not activate\n", count);
                result = 1;
                application.Quit();
                return;
            }
            std::printf("location of %ld pictures (%u x %u PNG): median %.1f ms from the request until active, "
                        "%.0f frames (over %zu runs)\n",
                        count, kSide, kSide, Bench::Median(now.Milliseconds()), Bench::Median(now.Frames()),
                        now.Milliseconds().size());
            std::fflush(stdout);
            if (++current == runs.size())
                application.Quit();
        };
        application.RunLoop();
        manager->RemoveListener(&clock);
        application.Shutdown();
    }
    CLocationManager::DestroyInstance();
    CGameTaskManager::DestroyInstance();
    CSceneManager::DestroyInstance();
    CSceneObjectHandlerManager::DestroyInstance();
    CLuaScriptSystem::DestroyInstance();
    CRenderManager::DestroyInstance();
    CUpdateManager::DestroyInstance();
    Resources::Shutdown();
    ResourceTypes::Unregister();
    DataSource::DestroyInstance();
    CSystemEnvironment::DestroyInstance();
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    // As the game starts.
    KeepFreedHeapMapped();
    Options options;
    if (!Bench::ParseOptions(
            argc, argv, {Bench::Count("--pictures", options.pictures, 1), Bench::Count("--runs", options.runs, 1)}))
    {
        std::fprintf(stderr, "usage: %s [--pictures N] [--runs R]\n", argv[0]);
        return 2;
    }
    const std::vector<long> counts =
        options.pictures > 0 ? std::vector<long>{options.pictures} : std::vector<long>{50, 200};
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("bench-location-" + std::to_string(std::random_device{}()));
    int result = 0;
    for (long count : counts)
        if (!WriteLocation(root, count))
        {
            std::fprintf(stderr, "bench-location: the location could not be written to %s\n", root.c_str());
            result = 1;
        }
    if (result == 0)
        result = Measure(options, root, counts);
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
    return result;
}
