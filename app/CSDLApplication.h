#pragma once

#include "app/CEngineApplication.h"
#include "devices/SoundSettings.h"

// The SDL application: starts SDL, the graphics and sound devices (falling back to the do-nothing
// devices), the event source and pump, the services core with the engine services, the SDL input and
// the resource types; its shut-down undoes that in reverse.
class CSDLApplication : public CEngineApplication
{
  public:
    CSDLApplication() : CEngineApplication(kSystemSDL)
    {
    }
    ~CSDLApplication() override = default;

    bool Run() override;
    bool Init() override;
    void Shutdown() override;
    void Frame() override;

  private:
    bool StartSDL();
    bool StartGraphics();
    bool StartSound();
    void AddEngineServices();

    SoundSettings m_soundSettings;
};
