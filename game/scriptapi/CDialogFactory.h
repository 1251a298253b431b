#pragma once

#include "core/Singleton.h"
#include "core/StringEdict.h"

#include <map>

class xguiWindowWidget;

// The dialog registry: windows made by name for the scripts' "ScriptDialog". The game registers its dialog types
// at start-up ("confirmation", "itemtransfer"). Made on first use, deleted at process exit. Main thread only.
class CDialogFactory : public Singleton<CDialogFactory, SingletonBehavior::SelfDestroy>
{
  public:
    /// Makes a new window; the window manager owns it from then on.
    using Creator = xguiWindowWidget* (*)();

    ~CDialogFactory() override = default;

    /// False for the empty name or a null creator; a second creator for a name replaces the first.
    bool RegisterCreator(Name name, Creator creator);
    /// A new window of the type, or null for the empty name or a name without a creator.
    xguiWindowWidget* Create(Name name) const;

  private:
    friend class Singleton<CDialogFactory, SingletonBehavior::SelfDestroy>;
    CDialogFactory() = default;

    std::map<Name, Creator> m_creators;
};

/// A new window of the dialog type through the registry; null when it has none.
xguiWindowWidget* CreateDialogWindow(Name name);
