/*
 * Builds a sound from a file on the worker and hands it to the request on the main thread. Execute
 * loads the file's bytes, then asks the active device for an effect, music or stream, as the
 * SoundRequest's kind says. It keeps the result in m_sound for Complete to pass on. The task fails
 * when the file will not load, the request is of another type, there is no device, the buffer is
 * empty or the device returns no sound.
 */
#include "devices/SoundFileTask.h"

#include "devices/CSound.h"
#include "devices/CSoundDevice.h"
#include "resources/Buffer.h"
#include "resources/CFileObject.h"

namespace Resources
{

SoundFileTask::SoundFileTask(CFileObjectPtr file) : FileTask(std::move(file))
{
}

SoundFileTask::~SoundFileTask() = default;

void SoundFileTask::Execute(TaskSet&)
{
    const CFileObjectPtr& file = GetFile();
    if (!file || !file->Load())
    {
        Finish(false);
        return;
    }
    // With no request, loading the file is the whole job and counts as success.
    if (!GetRequest())
    {
        Finish(true); // nobody asked for a sound
        return;
    }
    // The cast gives null for a request of another type, and the check below then fails the task.
    const auto* request = dynamic_cast<const SoundRequest*>(GetRequest().get());
    CSoundDevice* device = CSoundDevice::GetActiveDevice();
    const FileSystem::BufferPtr& buffer = file->GetBuffer();
    if (!request || !device || !buffer || !buffer->HasData())
    {
        Finish(false);
        return;
    }
    // A stream keeps decoding from these bytes: the file object stays referenced by the resource.
    switch (request->GetSoundKind())
    {
    case SoundEffect:
        m_sound = device->LoadEffect(buffer->Data(), buffer->Size());
        break;
    case SoundMusic:
        m_sound = device->LoadMusic(buffer->Data(), buffer->Size());
        break;
    case SoundStream:
        m_sound = device->LoadStream(buffer->Data(), buffer->Size());
        break;
    // An unknown kind leaves m_sound null, so the task finishes false.
    default:
        break;
    }
    Finish(m_sound != nullptr);
}

void SoundFileTask::Complete()
{
    // Even a null sound from a failed Execute is handed over; a request of another type gets
    // nothing.
    if (auto* request = dynamic_cast<SoundRequest*>(GetRequest().get()))
        request->SetSound(m_sound);
    BaseTask::Complete();
}

} // namespace Resources
