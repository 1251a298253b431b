#pragma once

#include "core/Singleton.h"
#include "resources/LibraryLoader.h"
#include "resources/ResourceFwd.h"

#include <string>

// Loads the game library and its nine sub-libraries, and hands each sub-library's definition documents to their
// owners as it finishes loading (cursors, item prototypes, locations, hint prototypes, cutscene dialogues, the
// smartphone, branding). The load state of each sub-library is kept in Game::Resources::Manager. The bootstrapper
// listens to the library manager from its creation until no sub-library is loading any more. Messages go to
// "game.bootstrapper". Created by the game application, deleted at its shut-down. Main thread only.
class CGameBootstrapper : public Singleton<CGameBootstrapper, SingletonBehavior::DoNotSelfDestroy>,
                          public Resources::Library::ManagerListener
{
  public:
    ~CGameBootstrapper() override;

    /// Registers the game library at `path` (loaded at once, its members acquired and deployed), then requests the
    /// nine sub-libraries. False (logged) when the library cannot be registered, acquired or deployed: nothing is
    /// requested then.
    bool LoadGameLibrary(const std::string& path);
    /// Requests the sub-library of `type` (1..9) from the game library. One that has already loaded is handed over
    /// within this call.
    void RequestLibrary(int type);

    void OnLibraryLoaded(int libraryId) override;
    void OnLibraryFailed(int libraryId) override;

    Resources::ResourceId GetGameLibrary() const
    {
        return m_gameLibrary;
    }
    bool IsListening() const
    {
        return m_listening;
    }
    /// Whether the fonts and the interface libraries have been handed over; the interface manager is made when
    /// the second of them arrives.
    static bool IsFontsReady();
    static bool IsInterfaceReady();

  private:
    friend class Singleton<CGameBootstrapper, SingletonBehavior::DoNotSelfDestroy>;
    CGameBootstrapper();

    void OnLibraryNotice(int libraryId, bool loaded);
    void HandOver(int type, Resources::ResourceId library);
    /// Once no sub-library is loading: leaves the library manager and restarts the render timing.
    void CheckSettled();
    void StopListening();

    Resources::ResourceId m_gameLibrary;
    bool m_listening = false;
    bool m_requesting = false; // while LoadGameLibrary requests the nine
};
