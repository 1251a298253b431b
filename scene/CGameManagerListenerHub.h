#pragma once

#include "scene/Fwd.h"

#include <vector>

// The one place where listeners join and leave the game's location manager and effect manager, which belong to the
// game flow built on top of the scene. The game flow installs itself as the host at start-up and takes over the
// listeners that joined before; until then (and in tests) the lists are kept here. Adding ignores duplicates.
// Main thread only.
class CGameManagerListenerHub
{
  public:
    // What the game flow's managers offer.
    class Host
    {
      public:
        virtual bool AddLocationListener(CLocationManagerListener* listener) = 0;
        virtual bool RemoveLocationListener(CLocationManagerListener* listener) = 0;
        virtual bool AddEffectListener(CEffectManagerListener* listener) = 0;
        virtual bool RemoveEffectListener(CEffectManagerListener* listener) = 0;

      protected:
        virtual ~Host() = default;
    };

    /// False for null.
    static bool AddLocationListener(CLocationManagerListener* listener);
    static bool RemoveLocationListener(CLocationManagerListener* listener);
    static bool AddEffectListener(CEffectManagerListener* listener);
    static bool RemoveEffectListener(CEffectManagerListener* listener);

    /// Installs the host (not owned) and moves the kept listeners to it. Null uninstalls: listeners that joined
    /// the host stay with it, later ones are kept here again.
    static void SetHost(Host* host);
    static Host* GetHost();

    /// The listeners kept while no host is installed, in order of joining.
    static const std::vector<CLocationManagerListener*>& KeptLocationListeners();
    static const std::vector<CEffectManagerListener*>& KeptEffectListeners();
};
