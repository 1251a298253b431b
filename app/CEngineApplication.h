#pragma once

#include "core/CServicesCore.h"

#include <cstdint>
#include <memory>

class CSystemEventSource;
class CSystemEventPump;

// Frame statistics of the running application. The rate counts services-core frames.
class CEngineApplicationPerformance : public CServicesCoreListener
{
  public:
    void OnFrameBegin(CServicesCore*) override
    {
    }
    void OnFrameEnd(CServicesCore*) override
    {
        ++m_frameCount;
    }

    /// Milliseconds of the last loop iteration.
    float GetFrameTime() const
    {
        return m_frameTime;
    }
    float GetFramesPerSecond() const
    {
        return m_framesPerSecond;
    }
    int32_t GetFrameCount() const
    {
        return m_frameCount;
    }

    /// Takes one iteration's time: the frame time, and a new rate once per 1000 ms window (the remainder
    /// carries over).
    void AddFrameTime(float milliseconds);

  protected:
    float m_frameTime = 0.0f;
    float m_windowTime = 0.0f;
    float m_framesPerSecond = 0.0f;
    int32_t m_frameCount = 0;
};

// The running program's machinery: the services core, the connection of the event source and pump to the
// system event manager, and the main loop. Main thread only.
class CEngineApplication : public CEngineApplicationPerformance
{
  public:
    static constexpr int32_t kSystemUnknown = 0;
    static constexpr int32_t kSystemWindows = 1;
    static constexpr int32_t kSystemSDL = 2;

    explicit CEngineApplication(int32_t systemId);
    ~CEngineApplication() override;
    CEngineApplication(const CEngineApplication&) = delete;
    CEngineApplication& operator=(const CEngineApplication&) = delete;

    /// Attaches the application to the event machinery; the SDL application then runs the main loop.
    virtual bool Run();
    virtual bool Quit();
    virtual bool Init();
    virtual void Shutdown();
    virtual void Frame() = 0;

    CServicesCore* GetServicesCore() const
    {
        return m_servicesCore.get();
    }
    bool IsActive() const
    {
        return m_active;
    }
    void SetActive(bool active)
    {
        m_active = active;
    }
    bool IsKeepRunning() const
    {
        return m_keepRunning;
    }
    void SetKeepRunning(bool keepRunning)
    {
        m_keepRunning = keepRunning;
    }
    bool IsQuitRequested() const
    {
        return m_quitRequested;
    }
    int32_t GetSystemId() const
    {
        return m_systemId;
    }

    /// "unknown", "Windows" or "SDL".
    static const char* SystemName(int32_t systemId);

  protected:
    /// Pumps, times and runs frames until quit; see the quit path in RequestQuit.
    void MainLoop();

    std::unique_ptr<CServicesCore> m_servicesCore;
    CSystemEventSource* m_eventSource = nullptr; // not owned: the SDL event source is a singleton
    std::unique_ptr<CSystemEventPump> m_eventPump;
    bool m_quitRequested = false;
    bool m_active = false;
    bool m_keepRunning = false;
    int32_t m_systemId = kSystemUnknown;

  private:
    bool m_listeningToCore = false;
};

/// Makes `application` current (running its Init). A failed application is deleted here; the caller
/// must not delete it again.
bool SetActiveApplication(CEngineApplication* application);
CEngineApplication* GetActiveApplication();
/// The current application's services core, or null when there is no current application.
CServicesCore* GetServicesCore();
/// Pushes a confirmed quit query carrying `flag` into the common queue; the loop turns it into a quit
/// unless a listener ahead of the query listener stops it.
void RequestQuit(uint8_t flag);
