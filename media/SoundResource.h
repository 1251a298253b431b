#pragma once

#include "devices/Fwd.h"
#include "render/FileResourceHandler.h"
#include "resources/FileHeader.h"
#include "resources/FileInstance.h"

#include <cstdint>

class TiXmlElement;

// "sound" (type 5, short effects), "music" (type 6) and "stream" (type 7): a sound file that the active sound
// device makes into a sound of the type's kind. The sound gets the header's volume and lives in the instance,
// where the device's play operations find it through the sound look-up.
namespace Resources
{

constexpr int kSoundTypeId = 5;
constexpr int kMusicTypeId = 6;
constexpr int kStreamTypeId = 7;

/// The sound kind (CSound::Kind) a sound resource type asks the device for; -1 for any other type.
int SoundKindOfType(int typeId);

// The header part every sound type shares: the file and the volume the sound is given.
class SoundHeader : public GenericFileHeader
{
  public:
    using GenericFileHeader::GenericFileHeader;

    float volume = 1.0f;
};

class EffectHeader : public SoundHeader
{
  public:
    EffectHeader() : SoundHeader(kSoundTypeId)
    {
    }
};

class MusicHeader : public SoundHeader
{
  public:
    MusicHeader() : SoundHeader(kMusicTypeId)
    {
    }

    int32_t amplify = 50; // stored and written back; nothing plays by it
};

class StreamHeader : public SoundHeader
{
  public:
    StreamHeader() : SoundHeader(kStreamTypeId)
    {
    }
};

// The instance part every sound type shares: the file object and the sound, ready exactly when there is one.
class SoundInstance : public GenericFileInstance
{
  public:
    SoundInstance();
    ~SoundInstance() override;

    /// Lets the device free the sound's data before the file bytes a stream decodes from go, then drops both.
    void Reset() override;
    void UpdateReady() override;

    /// Holds `newSound` (may be null); a different earlier sound is released through the active device.
    void SetSound(const SoundPtr& newSound);
    const SoundPtr& GetSound() const
    {
        return m_sound;
    }

  private:
    SoundPtr m_sound;
};

class EffectInstance : public SoundInstance
{
};
class MusicInstance : public SoundInstance
{
};
class StreamInstance : public SoundInstance
{
};

/// The file header ("filename"), then "volume" and, for music, "amplify"; the file header reader's result.
bool ReadSoundHeader(const HeaderPtr& header, const TiXmlElement* element);
/// Hands a new file object to the sound worker, which asks the device for a sound of the type's kind.
bool RequestSoundFile(const EntityPtr& entity);
/// Immediate acquisition: reads the file and makes the sound on the calling thread. False when the file cannot
/// be read or the device makes no sound of it.
bool LoadSoundFile(const EntityPtr& entity);
/// Gives the completed request's sound the header's volume and holds it (none after a failed request).
void CompleteSoundFile(const EntityPtr& entity, const RequestPtr& request);

// The three handlers differ only in their type, names and parts.
template <int TypeIdValue, class HeaderT, class InstanceT>
class SoundHandler : public FileResourceHandler<TypeIdValue, HeaderT, InstanceT>
{
  public:
    explicit SoundHandler(const char* typeName) : FileResourceHandler<TypeIdValue, HeaderT, InstanceT>(Name(typeName))
    {
    }

    Handler::ReadStepFn ReadStep() const override
    {
        return &ReadSoundHeader;
    }
    Handler::CheckStepFn CheckStep() const override
    {
        return &CheckFileHeader;
    }
    Handler::EntityStepFn RequestStep() const override
    {
        return &RequestSoundFile;
    }
    Handler::EntityStepFn LoadStep() const override
    {
        return &LoadSoundFile;
    }
    Handler::CompleteStepFn CompleteStep() const override
    {
        return &CompleteSoundFile;
    }
};

class EffectHandler : public SoundHandler<kSoundTypeId, EffectHeader, EffectInstance>
{
  public:
    EffectHandler() : SoundHandler("sound")
    {
    }
};

class MusicHandler : public SoundHandler<kMusicTypeId, MusicHeader, MusicInstance>
{
  public:
    MusicHandler() : SoundHandler("music")
    {
    }
};

class StreamHandler : public SoundHandler<kStreamTypeId, StreamHeader, StreamInstance>
{
  public:
    StreamHandler() : SoundHandler("stream")
    {
    }
};

/// The sound a ready sound resource of `kind` holds; null for another type, a resource not ready or none.
/// Answers the sound device's look-up.
SoundPtr FindResourceSound(uint32_t resource, int32_t kind);

} // namespace Resources

/// Registers the sound, music and stream types and installs the sound device's look-up of their sounds.
void RegisterSoundResourceHandlers();
