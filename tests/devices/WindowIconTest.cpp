/*
 * Checks that ReadWindowIcon turns a PNG from the system files into RGBA pixels and a size, and
 * that starting the graphics device hands the application definition's icon to the driver. The
 * fixture points APPDATA at one temporary folder and the system files at another that holds an
 * application.xml. It resets the storage, log and data-path singletons before and after each test,
 * so each test builds them from its own folders. The first test runs a table of files through the
 * reader, and the second counts the SetIcon calls that a recording driver sees.
 */
#include "devices/WindowIcon.h"
#include "core/DataPath.h"
#include "core/LowLevelLog.h"
#include "devices/CSDLDirect3D9Device.h"
#include "devices/GraphicsDeviceFactory.h"
#include "platform/gl/GLRecordingDriver.h"
#include "resources/ApplicationDefinition.h"
#include "resources/SystemFilesStorage.h"
#include "tests/resources/TestPng.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using TestSupport::ScopedEnv;
using TestSupport::TempFolder;
using TestSupport::WriteFile;

namespace
{

// A system folder holding icons, its start-up log in a temporary user folder.
class WindowIconTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // Singletons left by an earlier test would keep that test's folders, so they are removed
        // before this test's storage is set up.
        Reset();
        LowLevel::SetApplicationName("Brindlemoor Ledgerwyn");
        ASSERT_TRUE(WriteFile(m_working / "system/application.xml", "<application/>"));
        SystemFilesStorage::Instance()->SetPath(m_working / "system");
        ASSERT_TRUE(SystemFilesStorage::Instance()->Test());
    }
    void TearDown() override
    {
        // Cleared so that a later test which starts the device does not pick up this test's icon.
        LowLevel::ApplicationDefinition::Instance()->Icon.clear();
        Reset();
    }
    static void Reset()
    {
        SystemFilesStorage::DestroyInstance();
        LowLevel::Log::DestroyInstance();
        LowLevel::DataPath::DestroyInstance();
    }

    TempFolder m_root;
    // Declared after m_root because members are built in declaration order, and this one reads
    // m_root.Path().
    ScopedEnv m_appData{"APPDATA", m_root.Path()};
    TempFolder m_working;
};

TEST_F(WindowIconTest, IconsBecomeRgbaPixels)
{
    // Written as Colour.png while the table asks for colour.png, so that case passes only if the
    // lookup ignores letter case.
    WriteFile(m_working / "system/Colour.png", TestPng::Encode(2, 1, 2, {10, 20, 30, 40, 50, 60}));
    WriteFile(m_working / "system/alpha.png", TestPng::Encode(1, 2, 6, {1, 2, 3, 4, 5, 6, 7, 8}));
    WriteFile(m_working / "system/palette.png", TestPng::Encode(2, 1, 3, {0, 1}, {255, 0, 0, 0, 255, 0}));
    WriteFile(m_working / "system/text.png", "not a picture");
    const struct
    {
        const char* name;
        std::vector<uint8_t> rgba; // empty when no icon results
        int width, height;
        const char* message;
    } cases[] = {
        // RGB rows are widened to whole words: the new column is transparent black.
        {"colour.png", {10, 20, 30, 255, 40, 50, 60, 255, 0, 0, 0, 255, 0, 0, 0, 255}, 4, 1, nullptr},
        {"alpha.png", {1, 2, 3, 4, 5, 6, 7, 8}, 1, 2, nullptr},
        {"", {}, 0, 0, nullptr},
        {"missing.png", {}, 0, 0, "Window icon \"missing.png\" not set: it is not in the system files"},
        {"text.png", {}, 0, 0, "Window icon \"text.png\" not set: it is not a readable image"},
        {"palette.png", {}, 0, 0, "Window icon \"palette.png\" not set: it is not a readable image"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        TestSupport::LogCapture log;
        // The outputs start non-empty and at -1, so the table shows that every failing case
        // empties the pixels and sets the size to zero.
        std::vector<uint8_t> rgba{9};
        int width = -1, height = -1;
        EXPECT_EQ(ReadWindowIcon(c.name, rgba, width, height), !c.rgba.empty());
        EXPECT_EQ(rgba, c.rgba);
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);
        // Each refusal must write exactly one line on this channel, while an empty name and the
        // successful reads write none.
        const auto lines = log.Texts("engine.application.sdl");
        EXPECT_EQ(lines, c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
    }
}

TEST_F(WindowIconTest, TheWindowCarriesTheDefinitionsIcon)
{
    // The icon is 2 x 2 pixels at 4 bytes each, which makes 16 values.
    WriteFile(m_working / "system/icon.png", TestPng::Encode(2, 2, 6, std::vector<uint8_t>(16, 200)));
    for (const char* icon : {"icon.png", "missing.png"})
    {
        SCOPED_TRACE(icon);
        LowLevel::ApplicationDefinition::Instance()->Icon = icon;
        ASSERT_TRUE(StartGraphicsDevice(std::make_unique<GL::GLRecordingDriver>()));
        auto* device = dynamic_cast<CSDLDirect3D9Device*>(CGraphicsDevice::GetActiveDevice());
        ASSERT_NE(device, nullptr);
        auto& recorder = static_cast<GL::GLRecordingDriver&>(device->Driver());
        EXPECT_EQ(recorder.Count("SetIcon 2x2"), std::string(icon) == "icon.png" ? 1u : 0u);
        // A SetIcon of any other size would make the two counts differ.
        EXPECT_EQ(recorder.Count("SetIcon"), recorder.Count("SetIcon 2x2")) << "a missing icon sets none";
        // The device is stopped in each pass, so the next start makes its own device and driver.
        StopGraphicsDevice();
    }
}

} // namespace
