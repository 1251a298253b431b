#pragma once

// The texture, sprite and animation types with the real resource manager, libraries and loader over a
// temporary data folder, drawing on a recording device.
#include "FakeDevice.h"
#include "render/RenderResources.h"
#include "render/SpriteResource.h"
#include "render/TextureResource.h"
#include "resources/DataSource.h"
#include "resources/Entity.h"
#include "resources/FileHandler.h"
#include "resources/LibraryHandler.h"
#include "resources/LibraryLoader.h"
#include "resources/Loader.h"
#include "resources/ResourceManager.h"
#include "tests/resources/TestPng.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

class ResourceFixture : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        DataSource::DestroyInstance();
        DataSource::Instance()->Mount(folder.Path());
        Resources::InitTypeTable();
        Resources::RegisterHandler(new Resources::RawHandler());
        Resources::RegisterHandler(new Resources::DocumentHandler());
        Resources::RegisterHandler(new Resources::LibraryHandler());
        RegisterRenderResourceHandlers();
    }
    void TearDown() override
    {
        Resources::Library::Manager::DestroyInstance();
        Resources::Loader::DestroyInstance();
        Resources::Shutdown();
        Resources::UnregisterHandlers();
        DataSource::DestroyInstance();
    }

    /// Runs frames of the loader service until `done` holds; false when it never does.
    static bool PumpUntil(const std::function<bool()>& done)
    {
        for (int frame = 0; frame < 5000; ++frame)
        {
            Resources::Loader::Instance()->Update();
            Resources::Library::Manager::Instance()->Update();
            if (done())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    /// An opaque RGBA PNG of that size in the data folder.
    void WriteImage(const std::string& name, uint32_t width, uint32_t height)
    {
        std::vector<uint8_t> pixels(size_t(width) * height * 4, 0xFF);
        TestSupport::WriteFile(folder.Path() + "/" + name, TestPng::Encode(width, height, 6, pixels));
    }

    /// Writes a library document of `entries` and loads it with its members; its id.
    Resources::ResourceId LoadLibrary(const std::string& name, const std::string& entries)
    {
        TestSupport::WriteFile(folder.Path() + "/" + name, "<resources>" + entries + "</resources>");
        Resources::ResourceId id = Resources::RegisterLibrary(name, 0);
        EXPECT_NE(id, Resources::kNoResource);
        Resources::Library::LoaderPtr loader(new Resources::Library::Loader(id));
        Resources::Library::Manager::Instance()->AddLoader(loader);
        EXPECT_TRUE(PumpUntil([&] { return loader->IsFinished(); }));
        EXPECT_EQ(loader->GetState(), Resources::Library::Loader::Loaded);
        EXPECT_TRUE(Resources::Publish(id));
        return id;
    }

    static Resources::EntityPtr Named(int type, const char* name)
    {
        return Resources::FindByName(type, ResourceName(name));
    }

    TestSupport::TempFolder folder;
    TestSupport::LogCapture log;
    FakeGraphics graphics{false};
};

/// The flags of a resource acquired as its library loads.
inline const char* const kAutoAcquire = "auto-acquire=\"1\"";

/// A "resource" element of a library.
inline std::string Entry(const char* type, const char* name, const std::string& params, const char* flags = "")
{
    return std::string("<resource type=\"") + type + "\" name=\"" + name + "\" " + flags + ">" + params + "</resource>";
}

inline std::string Param(const char* name, const char* value)
{
    return std::string("<param name=\"") + name + "\" value=\"" + value + "\"/>";
}
