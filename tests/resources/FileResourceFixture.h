/*
 * Test fixture that mounts a temporary folder as the data source, registers the raw, document,
 * library and string-table handlers, and tears every singleton down after each test. Tests build
 * file entities with MakeFile and then drive asynchronous loading with PumpUntil. PumpUntil runs
 * loader and library-manager frames until a condition holds, and StatusOf reads back an entity's
 * status by id.
 */
#pragma once

// The real file-based handlers over a temporary data folder, the loader pumped as the service would.
#include "resources/DataSource.h"
#include "resources/Entity.h"
#include "resources/FileHandler.h"
#include "resources/LibraryHandler.h"
#include "resources/LibraryLoader.h"
#include "resources/Loader.h"
#include "resources/ResourceManager.h"
#include "resources/StringTableHandler.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

class FileResourceFixture : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        DataSource::DestroyInstance();
        DataSource::Instance()->Mount(m_folder.Path());
        // The type table is set up before any handler is registered.
        Resources::InitTypeTable();
        Resources::RegisterHandler(new Resources::RawHandler());
        Resources::RegisterHandler(new Resources::DocumentHandler());
        Resources::RegisterHandler(new Resources::LibraryHandler());
        Resources::RegisterHandler(new Resources::StringTableHandler());
    }
    void TearDown() override
    {
        // Reverse of set-up: the library manager and loader go first, then resources and handlers,
        // and the data source they read from goes last.
        Resources::Library::Manager::DestroyInstance();
        Resources::Loader::DestroyInstance();
        Resources::Shutdown();
        Resources::UnregisterHandlers();
        DataSource::DestroyInstance();
    }

    /// Runs frames of the loader service until `done` holds; false when it never does.
    static bool PumpUntil(const std::function<bool()>& done)
    {
        // At most 5000 frames with a 1 ms sleep each, so a condition that never holds fails after
        // roughly five seconds plus update time.
        for (int frame = 0; frame < 5000; ++frame)
        {
            Resources::Loader::Instance()->Update();
            Resources::Library::Manager::Instance()->Update();
            // Checked after both updates, so a load finished in this frame counts.
            if (done())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    /// A new registered entity of a file type with that name and file, not dispatched.
    static Resources::EntityPtr MakeFile(int type, const char* name, const char* file, bool immediate = false)
    {
        Resources::EntityPtr entity = Resources::Create(type);
        ResourceName resourceName;
        Resources::MakeName(name, resourceName);
        Resources::SetName(entity, resourceName);
        // Reference dynamic_cast throws std::bad_cast unless the header is a FileHeader, so type
        // must be a file type.
        auto& header = dynamic_cast<Resources::FileHeader&>(*entity->HeaderPart());
        header.SetFileName(file);
        // immediate is stored on the header for the loader to read; nothing is dispatched here.
        header.immediate = immediate;
        return entity;
    }

    static Resources::Status StatusOf(Resources::ResourceId id)
    {
        // Looks the entity up by id and returns its status.
        return Resources::GetStatus(Resources::Find(id));
    }

    TestSupport::TempFolder m_folder;
    TestSupport::LogCapture m_log;
};
