/*
 * Creates the SDL Direct3D 9 device at start-up and deletes the active device at shut-down. A
 * single file-scope settings record is loaded before the device gets its address. It is stored
 * back only after the device has shut down, so the values saved are the ones the device left.
 * StopGraphicsDevice does nothing when no device is active.
 */
#include "devices/GraphicsDeviceFactory.h"

#include "core/Log.h"
#include "devices/CDummyGraphicsDevice.h"
#include "devices/CSDLDirect3D9Device.h"
#include "devices/GraphicsSettings.h"
#include "devices/WindowIcon.h"
#include "platform/gl/GLDriver.h"
#include "resources/ApplicationDefinition.h"

#include <new>

namespace
{

const char* const kChannel = "engine.application.sdl";

// The values the active device reads and writes, between start-up and shut-down.
GraphicsSettings s_settings;

// Shared by both failure paths of start-up; a false result makes StartGraphicsDevice itself return
// false.
bool ActivateDummy()
{
    CGraphicsDevice* dummy = new (std::nothrow) CDummyGraphicsDevice();
    if (!dummy || !CGraphicsDevice::SetActiveDevice(dummy))
    {
        LogPrint(LOG_FATAL, kChannel, "Failed to initialize dummy graphics device");
        return false;
    }
    return true;
}

} // namespace

bool StartGraphicsDevice(std::unique_ptr<GL::GLDriver> driver)
{
    LoadGraphicsSettings(s_settings);
    const LowLevel::ApplicationDefinition* definition = LowLevel::ApplicationDefinition::Instance();
    WindowDefinition window;
    window.title = definition->Title;
    window.iconText = definition->Icon;
    ReadWindowIcon(definition->Icon, window.iconPixels, window.iconWidth, window.iconHeight);
    auto* device = new (std::nothrow) CSDLDirect3D9Device(std::move(driver), window);
    if (!device)
    {
        LogPrint(LOG_ERROR, kChannel, "Failed to create Direct3D graphics device. Will use dummy device.");
        if (!ActivateDummy())
            return false;
    }
    else
    {
        // Settings are attached before SetActiveDevice, whose failure is logged as a failed
        // initialisation. The address stays valid for the device's whole life because the record
        // lives at file scope.
        device->SetSettings(&s_settings);
        if (!CGraphicsDevice::SetActiveDevice(device))
        {
            LogPrint(LOG_FATAL, kChannel, "Failed to initialize graphics device. Reverting to dummy...");
            if (!ActivateDummy())
                return false;
        }
    }
    LogPrint(LOG_TRACE, kChannel, "Graphics subsystem initialized");
    return true;
}

void StopGraphicsDevice()
{
    CGraphicsDevice* device = CGraphicsDevice::GetActiveDevice();
    if (!device)
        return;
    device->Shutdown();
    StoreGraphicsSettings(s_settings);
    delete device; // clears the active pointer
}
