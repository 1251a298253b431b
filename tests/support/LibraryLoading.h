#pragma once

// Loading a library document of the data source the way the game does, for tests that draw what it holds.
// Header only: the support library does not link the resource layer, the tests that use this do.

#include "resources/LibraryLoader.h"
#include "resources/Loader.h"
#include "resources/ResourceManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace TestSupport
{

/// Registers the library document `name`, pumps the loaders until it and its members are loaded (five seconds
/// at the most) and publishes it; a test failure when any step fails.
inline void LoadAndPublishLibrary(const std::string& name)
{
    const Resources::ResourceId id = Resources::RegisterLibrary(name, 0);
    ASSERT_NE(id, Resources::kNoResource) << name;
    Resources::Library::LoaderPtr loader(new Resources::Library::Loader(id));
    Resources::Library::Manager::Instance()->AddLoader(loader);
    for (int frame = 0; frame < 5000 && !loader->IsFinished(); ++frame)
    {
        Resources::Loader::Instance()->Update();
        Resources::Library::Manager::Instance()->Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(loader->GetState(), Resources::Library::Loader::Loaded) << name;
    ASSERT_TRUE(Resources::Publish(id)) << name;
}

} // namespace TestSupport
