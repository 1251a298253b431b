// Draws the game screen's interface at 1024 x 768 with vsync off and prints the median milliseconds per frame after
// a warm-up, with the interface and for the bare scene. The interface is the sample game's: the hint-bar panel, the
// inventory with eight slots of the sample's items (a stack of three showing its count, an item in the hand with its
// twirl, following the pointer), the balloon of the hovered item, the menu button and the software cursor. The
// scene is a stand-in: a full-screen gradient and forty item pictures (the location "study" and its list of objects
// to find are not drawn).
//
//   bench-gamescreen [--game DIR] [--password-file FILE] [--frames F] [--warmup W]
//
// DIR is the assembled sample game (build/<tree>/game); FILE holds the password of its zr0.pak (data/zr0.password).
// Needs a display (run it under xvfb-run for a software one).

#include "app/HeapSettings.h"
#include "app/ResourceTypes.h"
#include "core/CSystemEventManager.h"
#include "core/CSystemEventPump.h"
#include "core/SystemEvent.h"
#include "devices/CSDLDirect3D9Device.h"
#include "game/interface/uiManager.h"
#include "game/inventory/CInventory.h"
#include "game/inventory/CItemProtoStorage.h"
#include "game/screens/GamePanels.h"
#include "game/screens/UiStartup.h"
#include "game/screens/uiInventory.h"
#include "game/screens/uiInventorySupervisor.h"
#include "game/screens/uiInventoryWidget.h"
#include "gui/CursorDefinitions.h"
#include "gui/xguiCursorController.h"
#include "gui/xguiManager.h"
#include "render/RenderCore.h"
#include "render/SpriteResource.h"
#include "render/hgeSprite.h"
#include "resources/DataSource.h"
#include "resources/FileInstance.h"
#include "resources/LibraryHandler.h"
#include "resources/LibraryLoader.h"
#include "resources/Loader.h"
#include "resources/ResourceManager.h"
#include "tools/BenchSupport.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace
{

struct Options
{
    std::string game = "game";
    std::string passwordFile = "data/zr0.password";
    long frames = 300;
    long warmup = 30;
};

/// Registers, loads and publishes a library of the data source; its id, or kNoResource.
Resources::ResourceId LoadLibrary(const char* name)
{
    const Resources::ResourceId id = Resources::RegisterLibrary(name, 0);
    if (id == Resources::kNoResource)
        return id;
    Resources::Library::LoaderPtr loader(new Resources::Library::Loader(id));
    Resources::Library::Manager::Instance()->AddLoader(loader);
    for (int step = 0; step < 10000 && !loader->IsFinished(); ++step)
    {
        Resources::Loader::Instance()->Update();
        Resources::Library::Manager::Instance()->Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (loader->GetState() != Resources::Library::Loader::Loaded || !Resources::Publish(id))
        return Resources::kNoResource;
    return id;
}

void Mouse(int32_t type, int x, int y)
{
    SystemEvent event;
    event.type = type;
    event.w0 = x;
    event.w1 = y;
    CSystemEventManager::Instance()->Dispatch(event);
}

void Gradient()
{
    Graphics::Quad quad{};
    quad.texture = -1;
    quad.blend = Graphics::BlendDefault;
    const float xs[4] = {0, 1024, 1024, 0}, ys[4] = {0, 0, 768, 768};
    const uint32_t colours[4] = {0xFF5A7FC0u, 0xFF5A7FC0u, 0xFF2A4A1Eu, 0xFF2A4A1Eu};
    for (int i = 0; i < 4; ++i)
        quad.v[i] = Graphics::Vertex{xs[i], ys[i], 0.5f, colours[i], 0.0f, 0.0f};
    RenderCore::DrawQuad(quad);
}

} // namespace

int main(int argc, char** argv)
{
    // As the game starts.
    KeepFreedHeapMapped();
    Options options;
    if (!Bench::ParseOptions(argc, argv,
                             {Bench::Text("--game", options.game), Bench::Text("--password-file", options.passwordFile),
                              Bench::Count("--frames", options.frames, 1),
                              Bench::Count("--warmup", options.warmup, 0)}))
    {
        std::fprintf(stderr, "usage: %s [--game DIR] [--password-file FILE] [--frames F] [--warmup W]\n", argv[0]);
        return 2;
    }
    std::string password;
    {
        std::ifstream in(options.passwordFile);
        std::getline(in, password);
        if (!password.empty() && password.back() == '\r')
            password.pop_back();
    }
    Bench::BenchWindow window("bench-gamescreen", 1024, 768);
    if (!window.Device())
        return 1;
    ResourceTypes::Register();
    const std::string pack = std::filesystem::absolute(options.game + "/zr0.pak").string();
    if (password.empty() || !DataSource::Instance()->MountPack(pack.c_str(), password.c_str()))
    {
        std::fprintf(stderr, "bench-gamescreen: %s cannot be opened with the password of %s\n", pack.c_str(),
                     options.passwordFile.c_str());
        return 1;
    }
    for (const char* library : {"libraries/lib-fonts.xml", "libraries/lib-ui.xml", "libraries/lib-cursor.xml"})
        if (LoadLibrary(library) == Resources::kNoResource)
        {
            std::fprintf(stderr, "bench-gamescreen: %s did not load\n", library);
            return 1;
        }
    const Resources::ResourceId items = LoadLibrary("libraries/lib-items.xml");
    if (items == Resources::kNoResource || ItemLibrary::LoadItemDocuments(items) == 0)
    {
        std::fprintf(stderr, "bench-gamescreen: the sample's items did not load\n");
        return 1;
    }

    CSystemEventPump pump;
    CSystemEventManager::Instance()->AddPump(&pump);
    UI::RegisterCursorTypes();
    LoadCursorDefinitions(Resources::GetDocumentRootByName(ResourceName("cursors-def")));
    xguiManager* toolkit = xguiManager::Instance();
    xguiCursorController* cursors = xguiCursorController::Instance();
    cursors->SetEnabled(true);
    UI::InstallScreenHooks();
    UI::CreateInterfaceManager();
    uiManager* interfaces = uiManager::Instance();

    CInventory* inventory = CInventory::Instance();
    inventory->SetPageSize(8);
    inventory->AddItemNow(Name("coin"), 3);
    for (const char* item : {"rope", "hook", "map", "lantern", "candle", "note", "lens"})
        inventory->AddItemNow(Name(item), 1);
    inventory->ScrollTo(0);
    for (const char* id : {"menu-panel-hintbar", "menu-button", "inventory"})
        if (uiInterface* panel = interfaces->FindInterface(Name(id)))
        {
            panel->Attach();
            panel->RequestActivate();
        }
    auto* panel = dynamic_cast<uiInventory*>(interfaces->GetInventory());
    toolkit->Update(1.0f / 60.0f);
    inventory->PickItemByName(Name("hook"));
    if (panel)
    {
        // The pointer on the coins: their balloon shows.
        const Box2<float> strip = panel->GetSlotStrip()->GetScreenRect();
        Mouse(SystemEventType::MouseMove, int(strip.min.x) + 40, int(strip.min.y) + 30);
    }
    CSystemEventManager::Instance()->PumpAll();

    hgeSprite* picture = Resources::GetSprite(ResourceName("item-coin-scene"));
    auto scene = [&] {
        Gradient();
        if (picture)
            for (int i = 0; i < 40; ++i)
                picture->Draw(60.0f + float(i % 10) * 95.0f, 80.0f + float(i / 10) * 130.0f);
    };
    uiInventorySupervisor* supervisor = uiInventorySupervisor::InstancePointer();
    const double bare = Bench::Median(
        Bench::TimeFrames(options.warmup, options.frames, [&](long) { window.DrawScene(0xFF000000u, scene); }));
    const double full = Bench::Median(Bench::TimeFrames(options.warmup, options.frames, [&](long) {
        toolkit->Update(1.0f / 60.0f);
        window.DrawScene(0xFF000000u, [&] {
            scene();
            toolkit->Render();
            if (supervisor && supervisor->GetBalloon().IsVisible())
                supervisor->GetBalloon().Render();
            if (uiInventoryPickedItemView* held = uiInventoryPickedItemView::InstancePointer())
                held->Render();
            cursors->Render();
        });
    }));
    if (!supervisor || !supervisor->GetBalloon().IsVisible() || !inventory->GetHand())
        std::fprintf(stderr, "bench-gamescreen: the balloon or the item in hand was not shown\n");
    std::printf("game screen 1024 x 768, frames %ld (after %ld warm-up): %.3f ms per frame with the interface, %.3f ms "
                "for the bare scene (median)\n",
                options.frames, options.warmup, full, bare);

    UI::DestroyInterfaceManager();
    uiInventorySupervisor::DestroyInstance();
    CInventory::DestroyInstance();
    xguiManager::DestroyInstance();
    CSystemEventManager::Instance()->RemovePump(&pump);
    Resources::Library::Manager::DestroyInstance();
    Resources::Loader::DestroyInstance();
    Resources::Shutdown();
    ResourceTypes::Unregister();
    DataSource::DestroyInstance();
    return 0;
}
