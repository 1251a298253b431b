#pragma once

#include "core/Singleton.h"

#include <string>

namespace Game
{

// The outcome of every save of the player's progress: the profile list, a profile's settings document, a location's
// scene and the user settings. A failed save is logged with its file and reason, and the player is told in the game
// (the game state table's row "saveNotice") that progress cannot be kept in its folder: at the first failure, then
// again only after a later save succeeded and another failed, so that a folder that keeps refusing is told once.
// When nothing could tell the player (no interface yet, or none any more), the next failure tries again. A saved file
// that is there but could not be read is told too, naming its folder and the cause: at once, or when the interface
// can (TellUntold). Created on first use. Main thread only.
class SaveOutcomeRecorder : public Singleton<SaveOutcomeRecorder, SingletonBehavior::SelfDestroy>
{
  public:
    /// A save of `file` in `folder` failed for `reason` (the system's words, or what stood in the way).
    void Failed(const std::string& folder, const std::string& file, const std::string& reason);
    /// A save succeeded: the next failure is told again.
    void Succeeded();
    /// `file` in `folder` could not be read (`cause`, the system's words): it is left as it is and this run saves
    /// nothing over it. Logged, and told to the player now or, when nothing can tell it yet, at TellUntold.
    void Unreadable(const std::string& folder, const std::string& file, const std::string& cause);
    /// Tells the player of the last file that could not be read while nothing could tell it; nothing when there is
    /// none, or still nothing can.
    void TellUntold();

  private:
    friend class Singleton<SaveOutcomeRecorder, SingletonBehavior::SelfDestroy>;
    SaveOutcomeRecorder() = default;

    bool m_armed = true;
    std::string m_untoldFolder; // a file in it could not be read, and the player has not been told yet
    std::string m_untoldCause;
};

} // namespace Game
