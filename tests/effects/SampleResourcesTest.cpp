// The effects' sample resources, read from the built pack through their library documents: the sprites and the
// particle system of "lib-graphics", the sound of "lib-sound", played as the teleport will play it.
#include "EffectFixture.h"
#include "SamplePack.h"

#include "effects/CEffectSoundPlayer.h"
#include "effects/CSoundEffect.h"
#include "particles/ParticleResource.h"
#include "render/SpriteResource.h"
#include "resources/Buffer.h"
#include "tests/media/SoundFixture.h"
#include "tests/support/LibraryLoading.h"

#include <cstring>

using namespace EffectTest;

namespace
{

// Makes an effect sound of any RIFF WAVE file, as the mixer would.
class WaveSoundDevice : public FakeSoundDevice
{
  public:
    SoundPtr LoadEffect(const void* memory, uint32_t size) override
    {
        const auto* bytes = static_cast<const char*>(memory);
        // Only a buffer of at least 44 bytes with "RIFF" at offset 0 and "WAVE" at offset 8 gives
        // a sound; anything else yields nullptr.
        if (size < 44 || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0)
            return nullptr;
        return SoundPtr(new Sound(CSound::Effect));
    }
};

class SampleResourcesTest : public ResourceFixture
{
  protected:
    void SetUp() override
    {
        ResourceFixture::SetUp();
        RegisterParticleResourceHandlers();
        RegisterSoundResourceHandlers();
        // The device pointer is kept so tests can ask whether a channel is playing.
        device = new WaveSoundDevice();
        CSoundDevice::SetActiveDevice(device);
        MountSampleContent();
    }
    void TearDown() override
    {
        // The managers are destroyed before the resource fixture tears down, and the active device
        // and sound lookup are cleared last.
        CEffectManager::DestroyInstance();
        CUpdateManager::DestroyInstance();
        ResourceFixture::TearDown();
        CSoundDevice::SetActiveDevice(nullptr);
        CSoundDevice::SetSoundLookup(nullptr);
    }

    WaveSoundDevice* device = nullptr; // owned by the sound device registry
};

TEST_F(SampleResourcesTest, TheGraphicsLibraryHoldsTheEffectsSpritesAndParticles)
{
    TestSupport::LoadAndPublishLibrary("libraries/lib-graphics.xml");
    // Each sprite's hot spot is expected at its middle, e.g. "ui-ho-flash-line" at 128 x 16 gives
    // (64, 8).
    const struct
    {
        const char* name;
        float width, height;
    } sprites[] = {{"ui-ho-flash-line", 128, 16}, {"funnel-dot", 32, 32}, {"funnel-twirl", 64, 64}};
    for (const auto& s : sprites)
    {
        SCOPED_TRACE(s.name);
        const hgeSprite* sprite = Resources::GetSprite(ResourceName(s.name));
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->GetWidth(), s.width);
        EXPECT_EQ(sprite->GetHeight(), s.height);
        float hotX = 0, hotY = 0;
        sprite->GetHotSpot(hotX, hotY);
        EXPECT_EQ(Vector2<float>(hotX, hotY), Vector2<float>(s.width / 2, s.height / 2)) << "drawn about the middle";
    }
    const hgeParticleSystem* burst = Resources::GetParticle(ResourceName("psHoLabelHide"));
    ASSERT_NE(burst, nullptr);
    // A positive emission with a positive system lifetime describes a burst that stops emitting,
    // and the particles need a sprite to be drawn.
    EXPECT_GT(burst->GetDescription().emission, 0);
    EXPECT_GT(burst->GetDescription().lifetime, 0.0f) << "a burst, not a fountain";
    EXPECT_NE(burst->GetDescription().sprite.Get(), nullptr);
}

TEST_F(SampleResourcesTest, TheSoundLibraryHoldsTheTeleportSound)
{
    FileSystem::BufferPtr wave;
    // The raw pack file is checked first: "fmt " at offset 12 and "data" at offset 36 put both
    // chunk headers inside the 44 bytes that WaveSoundDevice requires.
    ASSERT_TRUE(DataSource::Instance()->LoadFile("sounds/effects/snd-teleport-effect.wav", wave));
    ASSERT_GE(wave->Size(), 44u);
    EXPECT_EQ(std::memcmp(wave->Data() + 12, "fmt ", 4), 0);
    EXPECT_EQ(std::memcmp(wave->Data() + 36, "data", 4), 0);

    TestSupport::LoadAndPublishLibrary("libraries/lib-sound.xml");
    // Played by its library name as a tracked sound, it gets a real handle, and the wave device
    // reports its channel as playing.
    ASSERT_TRUE(PlaySound(ResourceName("snd-teleport-effect"), true));
    ASSERT_EQ(Manager().GetEffects().size(), 1u);
    const auto* effect = dynamic_cast<CSoundEffect*>(Manager().GetEffects()[0]);
    ASSERT_NE(effect, nullptr);
    EXPECT_NE(effect->GetSoundHandle(), -1);
    EXPECT_TRUE(device->IsPlaying(effect->GetChannel()));
}

} // namespace
