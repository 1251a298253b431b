#pragma once

// The smartphone and the cutscene dialogues over the interface fixture: a test library of strings, textures and
// sprites in the test's folder, the real script state for the callbacks (each call appends a line to the Lua
// table "calls"), a recorder of the smartphone and dialogue events, and the user settings.
#include "UiFixture.h"

#include "core/CSettingsManager.h"
#include "devices/CSDLDirect3D9Device.h"
#include "devices/ColorPacking.h"
#include "devices/GraphicsSettings.h"
#include "game/dialogues/CCutsceneDialogsStorage.h"
#include "game/dialogues/CSmartphoneModel.h"
#include "game/dialogues/SmartphoneEvents.h"
#include "game/interface/uiSounds.h"
#include "game/screens/UiStartup.h"
#include "platform/gl/GLRecordingDriver.h"
#include "render/SpriteResource.h"
#include "script/CLuaScriptSystem.h"
#include "script/LuaRuntime.h"
#include "tests/devices/DeviceFixture.h"
#include "tests/resources/TestPng.h"
#include "tests/support/LibraryLoading.h"
#include "tests/support/LogCapture.h"

#include <lua.hpp>
#include <tinyxml.h>

#include <memory>
#include <sstream>

namespace PhoneTest
{

using UiTest::Log;

// Writes the smartphone and dialogue events it receives as "52:6 B", "52:4 1.01", "39:0".
class EventRecorder : public CSystemEventListener
{
  public:
    EventRecorder() : CSystemEventListener(100)
    {
    }
    void OnSystemEvent(SystemEvent& event) override
    {
        if (event.type != SmartphoneEvent::kCategory && event.type != 39)
            return;
        std::ostringstream line;
        line << event.type << ":" << event.w0;
        if (event.type == SmartphoneEvent::kCategory && (event.w0 == 6 || event.w0 == 7))
            line << " " << reinterpret_cast<const Name*>(event.w2)->c_str();
        if (event.type == SmartphoneEvent::kCategory && event.w0 == 4)
            line << " " << *reinterpret_cast<const float*>(event.w2);
        lines.push_back(line.str());
    }
    /// The lines since the last look.
    Log Take()
    {
        Log taken;
        taken.swap(lines);
        return taken;
    }

    Log lines;
};

/// A "resource" element of a library document.
inline std::string Entry(const char* type, const std::string& name, const std::string& params)
{
    return "<resource type=\"" + std::string(type) + "\" name=\"" + name + "\">" + params + "</resource>";
}
inline std::string Param(const char* name, const std::string& value)
{
    return "<param name=\"" + std::string(name) + "\" value=\"" + value + "\"/>";
}

class PhoneFixture : public UiTest::UiTest
{
  protected:
    void SetUp() override
    {
        UiTest::UiTest::SetUp();
        resources = std::make_unique<::UiTest::ResourceScope>();
        recorder = std::make_unique<EventRecorder>();
        uiSounds::SetObserver([this](const char* sound) { sounds.push_back(sound); });
        // A device whose textures keep their pixels, so that the buttons' masks are made from them.
        ClearGraphicsSettings();
        device = new CSDLDirect3D9Device(std::make_unique<GL::GLRecordingDriver>());
        device->SetSettings(&graphicsSettings);
        ASSERT_TRUE(CGraphicsDevice::SetActiveDevice(device));
        device->GetPresentation().SetDisplayMode(Graphics::DisplayMode{true, 1024, 768, 32});
        state = CLuaScriptSystem::Instance()->GetState();
        ASSERT_NE(state, nullptr);
        ASSERT_EQ(Run("calls = {}\n"
                      "function Note(...) calls[#calls + 1] = table.concat({'Note', ...}, ' ') end\n"
                      "function Other(...) calls[#calls + 1] = table.concat({'Other', ...}, ' ') end\n"
                      "function Raises(...) error('no luck') end\n"),
                  "");
    }
    /// The sample's built pack, mounted, with the libraries the phone and the dialogues draw on.
    static void LoadSampleLibraries()
    {
        ::UiTest::ResourceScope::MountSamplePack();
        for (const char* library :
             {"libraries/lib-fonts.xml", "libraries/lib-ui.xml", "libraries/lib-sound.xml", "libraries/lib-misc.xml"})
            TestSupport::LoadAndPublishLibrary(library);
    }
    /// The sample's smartphone and cutscene dialogue storages handed over as the game does.
    static void LoadSampleStorages()
    {
        UI::LoadSmartphoneStorage(Resources::GetDocumentRootByName(ResourceName("smartphone-storage-def")));
        UI::LoadCutsceneDialogs(Resources::GetDocumentRootByName(ResourceName("cutscene-dialogs-storage-def")));
    }
    void TearDown() override
    {
        CSmartphoneModel::DestroyInstance();
        CutsceneDialogSharedData::DestroyInstance();
        CCutsceneDialogsStorage::DestroyInstance();
        recorder.reset();
        uiSounds::SetObserver(nullptr);
        UiTest::UiTest::TearDown();
        CLuaScriptSystem::DestroyInstance();
        resources.reset();
        CGraphicsDevice::SetActiveDevice(nullptr);
        SetColorPacking(StartupColorPacking());
        CSettingsManager::DestroyInstance();
    }

    /// Runs a chunk; the error text, or "" when it ran.
    std::string Run(const std::string& code)
    {
        LuaBinding::CallScope scope;
        if (luaL_loadbuffer(state, code.data(), code.size(), "=test") != LUA_OK || lua_pcall(state, 0, 0, 0) != LUA_OK)
        {
            std::string error = lua_tostring(state, -1);
            lua_pop(state, 1);
            return error;
        }
        return "";
    }
    /// The events delivered since the last look (everything posted is delivered first, also what handlers post).
    Log Events()
    {
        Pump();
        Pump();
        return recorder->Take();
    }
    /// The sounds asked for since the last look.
    Log Sounds()
    {
        Log taken;
        taken.swap(sounds);
        return taken;
    }
    /// Game ticks of 1/30 s for about `seconds`.
    void RunFor(float seconds)
    {
        for (int tick = 0; tick < static_cast<int>(seconds * 30.0f + 0.5f); ++tick)
            Tick();
    }
    /// A left click at (x, y), the pointer moved there first, and what follows it delivered.
    void Click(int x, int y)
    {
        Mouse(SystemEventType::MouseMove, x, y);
        Mouse(SystemEventType::MouseButton, x, y, 1, true);
        Mouse(SystemEventType::MouseButton, x, y, 1, false);
        Pump();
    }
    /// Tells the location listeners (a copy of their list: they may leave while told) that `location` goes.
    static void DeactivatingLocation(const char* location)
    {
        const Name name(location);
        for (CLocationManagerListener* listener :
             std::vector<CLocationManagerListener*>(CGameManagerListenerHub::KeptLocationListeners()))
            listener->OnLocationDeactivating(name);
    }
    /// The script calls made since the last look.
    Log Calls()
    {
        Log calls;
        lua_getglobal(state, "calls");
        const int count = static_cast<int>(lua_rawlen(state, -1));
        for (int i = 1; i <= count; ++i)
        {
            lua_rawgeti(state, -1, i);
            calls.push_back(lua_tostring(state, -1));
            lua_pop(state, 1);
        }
        lua_pop(state, 1);
        Run("calls = {}");
        return calls;
    }

    /// An opaque PNG in the test's folder; with `holeAtLeft` the left half is fully transparent.
    void WriteImage(const std::string& name, uint32_t width, uint32_t height, bool holeAtLeft = false)
    {
        std::vector<uint8_t> pixels(size_t(width) * height * 4, 0xFF);
        if (holeAtLeft)
            for (uint32_t y = 0; y < height; ++y)
                for (uint32_t x = 0; x < width / 2; ++x)
                    pixels[(size_t(y) * width + x) * 4 + 3] = 0;
        ASSERT_TRUE(TestSupport::WriteFile(resources->folder / name, TestPng::Encode(width, height, 6, pixels)));
    }
    /// A sprite of the whole texture `texture`.
    static std::string Sprite(const std::string& name, const std::string& texture, int width, int height)
    {
        return Entry("sprite", name,
                     Param("texture", texture) +
                         Param("rect", "0 0 " + std::to_string(width) + " " + std::to_string(height)));
    }
    /// Writes and loads a library document of `entries` from the test's folder (mounted on first use).
    void LoadLibrary(const std::string& name, const std::string& entries)
    {
        if (!mounted)
        {
            ASSERT_TRUE(DataSource::Instance()->Mount(resources->folder.Path()));
            mounted = true;
        }
        ASSERT_TRUE(TestSupport::WriteFile(resources->folder / name, "<resources>" + entries + "</resources>"));
        TestSupport::LoadAndPublishLibrary(name);
    }
    /// A string table resource from `key = "text"` lines.
    void LoadStrings(const std::string& table, const std::string& lines)
    {
        ASSERT_TRUE(TestSupport::WriteFile(resources->folder / (table + ".txt"), "[STRINGS]\n" + lines));
        LoadLibrary(table + ".xml", Entry("stringtable", table, Param("filename", table + ".txt")));
    }
    /// Parses a document; its root (the document is kept by the fixture).
    const TiXmlElement* Document(const std::string& text)
    {
        documents.push_back(std::make_unique<TiXmlDocument>());
        documents.back()->Parse(text.c_str());
        return documents.back()->RootElement();
    }
    /// The records logged on `channel`, as "level text".
    Log Logged(const std::string& channel)
    {
        Log lines;
        for (const auto& entry : captured.Entries())
            if (entry.channel == channel)
                lines.push_back(std::to_string(entry.level) + " " + entry.text);
        return lines;
    }

    GraphicsSettings graphicsSettings;
    CSDLDirect3D9Device* device = nullptr; // owned by the device registry
    TestSupport::LogCapture captured;
    std::unique_ptr<::UiTest::ResourceScope> resources;
    lua_State* state = nullptr;
    bool mounted = false;
    std::unique_ptr<EventRecorder> recorder;
    Log sounds;
    std::vector<std::unique_ptr<TiXmlDocument>> documents;
};

} // namespace PhoneTest
