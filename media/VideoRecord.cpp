/*
 * Manages a VideoRecord's life around the shared video manager. Opening binds the clip, makes a
 * locked texture of the clip's size and registers the record. Closing destroys the clip, leaves
 * the manager's list and frees the texture. The remaining functions tolerate null records and
 * clips and forward to the clip. Every Lock in RecreateVideoTexture is paired with the Unlock in
 * FreeVideoTexture.
 */
#include "media/VideoRecord.h"

#include "media/hgexVideoManager.h"
#include "platform/video/Clip.h"
#include "platform/video/Manager.h"
#include "render/RenderCore.h"
#include "resources/ResourceManager.h"

namespace
{
void FreeVideoTexture(VideoRecord* record)
{
    // Both 0 and -1 count as no texture here, so neither is unlocked nor freed.
    if (record->texture == 0 || record->texture == -1)
        return;
    // Unlocked before freeing, matching the Lock taken when the texture was made.
    Resources::Unlock(static_cast<Resources::ResourceId>(record->texture));
    RenderCore::FreeTexture(record->texture);
    // Setting -1 makes a second call do nothing.
    record->texture = -1;
}
} // namespace

void OpenVideoRecord(VideoRecord* record, VideoKit::Clip* clip)
{
    if (!record)
        return;
    record->clip = clip;
    record->frameShown = record->playing = false;
    // Setting -1 before recreating keeps FreeVideoTexture from freeing whatever handle the record
    // held before.
    record->texture = -1;
    RecreateVideoTexture(record);
    hgexVideoManager::Instance()->Register(record);
}

void CloseVideoRecord(VideoRecord* record)
{
    if (!record)
        return;
    // The clip goes before the record leaves the manager's list, and the texture is freed last.
    DestroyVideoClip(record);
    // At process exit the manager may be gone already; it detached the record from its clip then.
    if (hgexVideoManager* manager = hgexVideoManager::InstancePointer())
        manager->Unregister(record);
    FreeVideoTexture(record);
}

void RecreateVideoTexture(VideoRecord* record)
{
    if (!record)
        return;
    FreeVideoTexture(record);
    if (!record->clip)
        return;
    const int32_t texture = RenderCore::CreateTexture(record->clip->GetWidth(), record->clip->GetHeight(), true);
    // Without a texture the record keeps -1, and UploadFrame then skips its frames.
    if (texture == -1)
        return;
    // Locked, so that nothing deletes the texture while the clip draws into it.
    Resources::Lock(static_cast<Resources::ResourceId>(texture));
    record->texture = texture;
}

void DestroyVideoClip(VideoRecord* record)
{
    if (!record)
        return;
    // The kit destroys the clip only while the manager and its kit exist; the pointer and flags
    // are cleared either way.
    if (record->clip)
        if (hgexVideoManager* manager = hgexVideoManager::InstancePointer(); manager && manager->GetKit())
            manager->GetKit()->DestroyClip(record->clip);
    record->clip = nullptr;
    record->frameShown = record->playing = false;
}

void PlayVideoClip(VideoRecord* record)
{
    if (record && record->clip)
        record->clip->Play();
}

void StopVideoClip(VideoRecord* record)
{
    if (record && record->clip)
        record->clip->Stop();
}

bool IsVideoClipRunning(const VideoRecord* record)
{
    // For example a clip that was played but whose playing flag is still false reports not
    // running.
    return record && record->clip && record->playing && !record->clip->IsDone() && !record->clip->IsPaused();
}

bool GetVideoClipSize(const VideoRecord* record, int32_t& width, int32_t& height)
{
    if (!record || !record->clip)
        return false;
    // The outputs are written only on success.
    width = record->clip->GetWidth();
    height = record->clip->GetHeight();
    return true;
}
