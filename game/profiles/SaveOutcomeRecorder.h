#pragma once

#include "core/Singleton.h"

#include <string>

namespace Game
{

// The outcome of every save of the player's progress: the profile list, a profile's settings document, a location's
// scene and the user settings. A failed save is logged with its file and reason, and the player is told in the game
// (the game state table's row "saveNotice") that progress cannot be kept in its folder: at the first failure, then
// again only after a later save succeeded and another failed, so that a folder that keeps refusing is told once.
// When nothing could tell the player (no interface yet, or none any more), the next failure tries again. Created on
// first use. Main thread only.
class SaveOutcomeRecorder : public Singleton<SaveOutcomeRecorder, SingletonBehavior::SelfDestroy>
{
  public:
    /// A save of `file` in `folder` failed for `reason` (the system's words, or what stood in the way).
    void Failed(const std::string& folder, const std::string& file, const std::string& reason);
    /// A save succeeded: the next failure is told again.
    void Succeeded();

  private:
    friend class Singleton<SaveOutcomeRecorder, SingletonBehavior::SelfDestroy>;
    SaveOutcomeRecorder() = default;

    bool m_armed = true;
};

} // namespace Game
