#include "media/hgexVideoManager.h"

#include "core/CPerfSystem.h"
#include "core/Log.h"
#include "media/VideoRecord.h"
#include "platform/video/Clip.h"
#include "platform/video/Manager.h"
#include "platform/video/Source.h"
#include "render/RenderCore.h"
#include "resources/Buffer.h"
#include "resources/CImage.h"
#include "resources/DataSource.h"

#include <algorithm>
#include <cstring>

namespace
{

void LogKitMessage(const std::string& message)
{
    LogPrint(LOG_DEBUG, "video.player", "%s", message.c_str());
}

/// A clip's bytes, read whole through the virtual file system (folders and packs alike); null when unreadable.
std::unique_ptr<VideoKit::Source> OpenVirtualFile(const std::string& path)
{
    FileSystem::BufferPtr bytes;
    if (!DataSource::Instance()->LoadFile(path.c_str(), bytes) || !bytes)
        return nullptr;
    const uint8_t* data = bytes->Data();
    const size_t size = bytes->Size();
    // The source keeps the buffer alive through the keeper's copy of the reference.
    std::shared_ptr<const void> keeper(data, [bytes](const void*) {});
    return std::make_unique<VideoKit::MemorySource>(path, data, size, std::move(keeper));
}

/// The kit's pixel layout for the device's texture byte order; false for an order the kit cannot give.
bool OutputModeFor(int channelOrder, VideoKit::OutputMode& mode)
{
    switch (channelOrder)
    {
    case 0:
    case 1:
        mode = VideoKit::OutputMode::RGBA;
        return true;
    case 2:
    case 3:
        mode = VideoKit::OutputMode::BGRA;
        return true;
    default:
        return false;
    }
}

} // namespace

hgexVideoManager::hgexVideoManager() : m_kit(std::make_unique<VideoKit::Manager>(1))
{
    VideoKit::Manager::SetLogFunction(&LogKitMessage);
}

hgexVideoManager::~hgexVideoManager()
{
    // Records may outlive the manager (their sprites are destroyed later); their clips go with the kit.
    for (VideoRecord* record : m_records)
    {
        record->clip = nullptr;
        record->frameShown = record->playing = false;
    }
    m_records.clear();
    m_kit.reset();
}

void hgexVideoManager::Register(VideoRecord* record)
{
    if (record && std::find(m_records.begin(), m_records.end(), record) == m_records.end())
        m_records.push_back(record);
}

void hgexVideoManager::Unregister(VideoRecord* record)
{
    m_records.erase(std::remove(m_records.begin(), m_records.end(), record), m_records.end());
}

void hgexVideoManager::Update(float seconds)
{
    if (m_kit)
        m_kit->Update(seconds);
    for (VideoRecord* record : m_records)
    {
        VideoKit::Clip* clip = record->clip;
        if (!clip)
            continue;
        if (VideoKit::Frame* frame = clip->GetNextFrame())
        {
            UploadFrame(record, *frame);
            clip->PopFrame();
            record->frameShown = true;
        }
        if (clip->IsDone())
            DestroyVideoClip(record);
    }
}

VideoRecord* hgexVideoManager::OpenClip(const std::string& path)
{
    VideoKit::OutputMode mode;
    if (!m_kit || path.empty() || !OutputModeFor(GetPreferredChannelOrder(), mode))
        return nullptr;
    std::unique_ptr<VideoKit::Source> source = OpenVirtualFile(path);
    if (!source)
    {
        VideoKit::Manager::Log("Can't open video file: " + path);
        return nullptr;
    }
    VideoKit::Clip* clip = m_kit->CreateClip(std::move(source), mode, 0, false);
    if (!clip)
        return nullptr;
    auto* record = new VideoRecord();
    OpenVideoRecord(record, clip);
    return record;
}

void hgexVideoManager::UploadFrame(VideoRecord* record, const VideoKit::Frame& frame)
{
    if (!record || !record->clip || record->texture == -1)
        return;
    const VideoKit::Clip& clip = *record->clip;
    {
        CPerfScope timing(CPerfSystem::VideoUpdateTexture);
        // Locked in place for reading and writing: the frame goes straight into the texture's pixels, where a
        // write-only lock would take it into a staging buffer and copy it whole once more on unlocking.
        uint8_t* target = RenderCore::LockTextureEx(record->texture, true, true, 0, 0, 0, 0);
        int32_t width = 0, height = 0;
        if (target && RenderCore::GetTextureSize(record->texture, width, height))
        {
            const size_t pitch = size_t(std::max(RenderCore::GetLockPitch(record->texture), 0));
            const size_t sourcePitch = size_t(clip.GetStride()) * 4;
            // At most the locked texture's rows and width, whatever the clip's size.
            const int32_t rows = std::min(clip.GetHeight(), height);
            const size_t rowBytes = std::min(size_t(std::min(clip.GetWidth(), width)) * 4, pitch);
            const uint8_t* source = frame.GetBuffer();
            if (rows > 0 && rowBytes == pitch && sourcePitch == pitch)
                std::memcpy(target, source, pitch * size_t(rows));
            else
                for (int32_t row = 0; row < rows; ++row)
                {
                    std::memcpy(target, source, rowBytes);
                    source += sourcePitch;
                    target += pitch;
                }
        }
    }
    CPerfScope timing(CPerfSystem::VideoUploadTexture);
    RenderCore::UnlockTexture(record->texture, true);
}
