#pragma once

#include "core/Singleton.h"

#include <memory>
#include <string>
#include <vector>

struct VideoRecord;

namespace VideoKit
{
class Frame;
class Manager;
} // namespace VideoKit

// Plays the clips on screen: owns the video kit (one decoding thread) and the list of open video records, and
// copies each clip's due frame into its record's texture. Driven by the video service every frame. Main thread.
class hgexVideoManager : public Singleton<hgexVideoManager, SingletonBehavior::SelfDestroy>
{
  public:
    /// Detaches every record still open from its clip, then stops the kit with its clips.
    ~hgexVideoManager() override;

    /// Advances the clips by `seconds`; in the order the records were opened, copies each clip's due frame into
    /// its texture and destroys the clips that are done (their textures keep the last frame).
    void Update(float seconds);

    /// A new record (the caller owns it) with a clip read through the virtual file system from `path` and its
    /// texture; null when the path is empty, the device's channel order is unknown or the clip cannot be opened.
    VideoRecord* OpenClip(const std::string& path);
    /// Copies a frame into the record's texture, never past the texture's rows and width.
    void UploadFrame(VideoRecord* record, const VideoKit::Frame& frame);

    /// Adds a record (not owned) to the list unless present.
    void Register(VideoRecord* record);
    void Unregister(VideoRecord* record);
    const std::vector<VideoRecord*>& GetRecords() const
    {
        return m_records;
    }

    VideoKit::Manager* GetKit() const
    {
        return m_kit.get();
    }

  private:
    friend class Singleton<hgexVideoManager, SingletonBehavior::SelfDestroy>;
    hgexVideoManager();

    std::unique_ptr<VideoKit::Manager> m_kit;
    std::vector<VideoRecord*> m_records; // not owned
};
