#pragma once

#include "core/Singleton.h"
#include "core/StringEdict.h"

#include <cstdint>
#include <map>

class uiInterface;

/// The interface ids by index (0 "menu-panel-hintbar" .. 10 "mainmenu-logos"), as scripts and the controller name
/// panels; any other index gives the empty id, which names no panel.
Name GetInterfaceId(int32_t index);

namespace InterfaceIds
{
constexpr int32_t kCount = 11;
extern const char* const kMenuPanelHintbar;
extern const char* const kMenuButton;
extern const char* const kInventory;
extern const char* const kHiddenObjectsPanel;
extern const char* const kScrim;
extern const char* const kCutsceneDialog;
extern const char* const kMinigamePanel;
extern const char* const kSmartphoneButton;
extern const char* const kSmartphone;
extern const char* const kSmartphoneTaskImages;
extern const char* const kMainMenuLogos;
} // namespace InterfaceIds

// The registry of the game's interface panels: it makes every panel once when it is created and owns them, keyed by
// interface id. Created on first use (the game's bootstrap, once the interface and font libraries are loaded) and
// deleted by the game application before the widget toolkit. Main thread only.
class uiManager : public Singleton<uiManager, SingletonBehavior::DoNotSelfDestroy>
{
  public:
    /// Deletes the interface controller, then every panel (DestroyInterfaces).
    ~uiManager() override;
    /// CreateInterfaces.
    void Initialize() override;

    /// Makes the panels in their order and registers each under its id, then the interface controller when it
    /// does not exist yet.
    void CreateInterfaces();
    /// Takes ownership of `panel`. False for null; an empty id deletes the panel (false); a free id stores it
    /// (true); the same panel under its id again is true; another panel under a taken id is deleted (false) and
    /// the first registration stays.
    bool RegisterInterface(Name id, uiInterface* panel);
    /// The panel under the id; null for the empty id or an id without a panel.
    uiInterface* FindInterface(Name id) const;
    uiInterface* GetInventory() const;
    uiInterface* GetMinigamePanel() const;
    /// Detaches and deletes every panel in the map's order, then empties the map.
    void DestroyInterfaces();

    /// True while DestroyInterfaces runs.
    bool IsClearing() const
    {
        return m_clearing;
    }
    const std::map<Name, uiInterface*>& GetInterfaces() const
    {
        return m_interfaces;
    }

  private:
    friend class Singleton<uiManager, SingletonBehavior::DoNotSelfDestroy>;
    uiManager() = default;

    std::map<Name, uiInterface*> m_interfaces; // owned
    bool m_clearing = false;
};
