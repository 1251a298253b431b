#pragma once

#include "devices/CSound.h"
#include "resources/FileTask.h"
#include "resources/Request.h"

namespace Resources
{

enum SoundKind : int
{
    SoundEffect = 0,
    SoundMusic = 1,
    SoundStream = 2
};

// A request for a sound: which kind of sound to make, and the sound once the task has made it.
class SoundRequest : public Request
{
  public:
    explicit SoundRequest(int kind) : m_kind(kind)
    {
    }

    int GetSoundKind() const
    {
        return m_kind;
    }
    const SoundPtr& GetSound() const
    {
        return m_sound;
    }
    void SetSound(const SoundPtr& sound)
    {
        m_sound = sound;
    }

  private:
    int m_kind;
    SoundPtr m_sound;
};

// Loads a sound file's bytes on the sound worker and has the active sound device make a sound of
// them; the sound reaches the SoundRequest on the main thread.
class SoundFileTask : public FileTask
{
  public:
    explicit SoundFileTask(CFileObjectPtr file);
    ~SoundFileTask() override;

    int GetKind() const override
    {
        return Sound;
    }
    void Execute(TaskSet& executor) override;
    /// Hands the sound to the request, then completes it.
    void Complete() override;

    const SoundPtr& GetSound() const
    {
        return m_sound;
    }

  private:
    SoundPtr m_sound;
};

} // namespace Resources
