#pragma once

#include "core/SettingsManager.h"
#include "core/Singleton.h"

// The process-wide settings.
class CSettingsManager : public Singleton<CSettingsManager, SingletonBehavior::SelfDestroy>, public Settings::Manager
{
  public:
    /// The user domain becomes a copy of the default domain (and the merged view follows).
    void RestoreDefaults();

  private:
    friend class Singleton<CSettingsManager, SingletonBehavior::SelfDestroy>;
    CSettingsManager() = default;
};
