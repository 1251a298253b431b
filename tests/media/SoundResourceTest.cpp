/*
 * Tests how sound, music and stream library entries become headers and then loaded sounds. Each
 * test loads a library through the fixture's LoadLibrary, looks entities up by type and name, and
 * checks the header or the SoundInstance part. Entries marked kAutoAcquire are passed through
 * Settle before any status or instance check. Entries marked kImmediate are checked with no
 * pumping at all. The checks cover header defaults and inheritance, the kind and volume a loaded
 * sound takes, failure on absent or soundless files, and what release hands back to the device.
 */
#include "SoundFixture.h"
#include "devices/SoundFileTask.h"
#include "resources/CFileObject.h"
#include "resources/Handler.h"

#include <algorithm>

using namespace Resources;

namespace
{

// Attribute text appended to an entry's tag; with it the entry is dispatched while the library is
// read, so a bad file fails at load time and a good one is Ready without pumping.
const char* const kImmediate = "auto-acquire=\"1\" immediate=\"1\"";

class SoundResourceTest : public SoundFixture
{
  protected:
    /// Pumps until the entity left its requested state.
    static void Settle(const EntityPtr& entity)
    {
        ASSERT_TRUE(entity);
        // PumpUntil reports whether the flag cleared; EXPECT rather than ASSERT lets the caller's
        // own checks still report on a stuck request.
        EXPECT_TRUE(PumpUntil([&] { return !entity->Has(EntityFlags::Requested); }));
    }

    static SoundInstance* InstanceOf(const EntityPtr& entity)
    {
        // Null both for a null entity and for an instance part that is not a SoundInstance, so
        // callers can test the result before use.
        return dynamic_cast<SoundInstance*>(entity ? entity->InstancePart().get() : nullptr);
    }
};

TEST_F(SoundResourceTest, HeadersTakeTheirDefaultsKeysAndInheritance)
{
    LoadLibrary("lib.xml", Entry("sound", "click", Param("filename", "good.ogg")) +
                               Entry("music", "theme", Param("filename", "good.ogg")) +
                               Entry("music", "loud",
                                     Param("filename", "good.ogg") + Param("volume", "0.5") + Param("amplify", "80")) +
                               Entry("music", "heir", Param("filename", "other.ogg"), "inherit=\"loud\"") +
                               Entry("music", "nameless", Param("volume", "0.3"), "inherit=\"loud\"") +
                               Entry("stream", "odd", Param("filename", "good.ogg") + Param("volume", "loud")));
    auto header = [](int type, const char* name) {
        return dynamic_cast<SoundHeader*>(GetHeader(Named(type, name)).get());
    };
    // Click and theme show the defaults: volume 1, amplify 50 for music, and keepSource false only
    // for the plain sound. Heir takes loud's 0.5 and 80 through inheritance. Odd keeps 1.0 because
    // its volume text is not a number.
    const struct
    {
        int type;
        const char* name;
        float volume;
        int32_t amplify; // -1: not a music header
        bool keepSource;
    } cases[] = {
        {kSoundTypeId, "click", 1.0f, -1, false}, {kMusicTypeId, "theme", 1.0f, 50, true},
        {kMusicTypeId, "loud", 0.5f, 80, true},   {kMusicTypeId, "heir", 0.5f, 80, true},
        {kStreamTypeId, "odd", 1.0f, -1, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        SoundHeader* h = header(c.type, c.name);
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(h->volume, c.volume);
        EXPECT_EQ(h->keepSource, c.keepSource);
        auto* music = dynamic_cast<MusicHeader*>(h);
        // Headers that are not music map to -1, so one column serves every kind.
        EXPECT_EQ(music ? music->amplify : -1, c.amplify);
    }
    // Heir's own filename wins over the one inherited from loud.
    EXPECT_EQ(header(kMusicTypeId, "heir")->fileName, "other.ogg");
    const std::vector<std::string> messages = log.Texts("core.resources.library");
    // Nameless inherits from loud but names no file; its header is not read, and the failure is
    // logged, which is why it has no row in cases.
    EXPECT_NE(std::find(messages.begin(), messages.end(), "Failed to read resource header: \"nameless\" (music)"),
              messages.end())
        << "an inheriting entry must still name its file";
}

TEST_F(SoundResourceTest, AcquiringMakesTheTypesSoundWithTheHeadersVolume)
{
    LoadLibrary("lib.xml",
                Entry("sound", "click", Param("filename", "good.ogg") + Param("volume", "0.25"), kAutoAcquire) +
                    Entry("music", "theme", Param("filename", "good.ogg"), kAutoAcquire) +
                    Entry("stream", "song", Param("filename", "good.ogg") + Param("volume", "0.75"), kAutoAcquire));
    // Each row gives the CSound kind an entry's type must produce, with the header volume; click
    // sets 0.25, theme keeps the default 1.0.
    const struct
    {
        int type;
        const char* name;
        int32_t kind;
        float volume;
        bool keepsFile;
    } cases[] = {
        {kSoundTypeId, "click", CSound::Effect, 0.25f, false},
        {kMusicTypeId, "theme", CSound::Music, 1.0f, true},
        {kStreamTypeId, "song", CSound::Stream, 0.75f, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EntityPtr entity = Named(c.type, c.name);
        Settle(entity);
        EXPECT_EQ(GetStatus(entity), Status::Ready);
        SoundInstance* instance = InstanceOf(entity);
        ASSERT_TRUE(instance && instance->GetSound());
        EXPECT_TRUE(instance->IsReady());
        EXPECT_EQ(instance->GetSound()->GetKind(), c.kind);
        EXPECT_EQ(instance->GetSound()->GetVolume(), c.volume);
        EXPECT_EQ(instance->file != nullptr, c.keepsFile) << "effects drop their file, music and streams keep it";
        // The device finds the sound by the resource id and the kind it plays, and by nothing else.
        EXPECT_EQ(FindResourceSound(entity->Id(), c.kind), instance->GetSound());
        // (c.kind + 1) % 3 is a kind value other than c.kind, so the same id under the wrong kind
        // must find nothing.
        EXPECT_FALSE(FindResourceSound(entity->Id(), (c.kind + 1) % 3));
    }
    // An id that matches no entity finds no sound, even for the Effect kind.
    EXPECT_FALSE(FindResourceSound(kNoResource, CSound::Effect));
}

TEST_F(SoundResourceTest, AFileWithoutASoundFailsTheResourceAndLeavesItNotReady)
{
    LoadLibrary("lib.xml", Entry("sound", "noise", Param("filename", "bad.ogg"), kAutoAcquire) +
                               Entry("stream", "gone", Param("filename", "missing.ogg"), kAutoAcquire) +
                               Entry("sound", "instant", Param("filename", "bad.ogg"), kImmediate));
    for (const char* name : {"noise", "gone"})
    {
        SCOPED_TRACE(name);
        // Gone is the only stream here; it names an absent file, while noise names a file that
        // loads but yields no sound.
        EntityPtr entity = Named(std::string(name) == "gone" ? kStreamTypeId : kSoundTypeId, name);
        Settle(entity);
        EXPECT_EQ(GetStatus(entity), Status::Invalid);
        EXPECT_TRUE(entity->Has(EntityFlags::Failed));
        // The instance part exists even after failure; only its sound is missing.
        ASSERT_TRUE(InstanceOf(entity));
        EXPECT_FALSE(InstanceOf(entity)->GetSound());
        EXPECT_FALSE(InstanceOf(entity)->IsReady());
    }
    // An immediate entry fails at once, as its library reads it.
    const std::vector<std::string> messages = log.Texts("core.resources.library");
    EXPECT_NE(std::find(messages.begin(), messages.end(), "Failed to dispatch resource: \"instant\" (sound)"),
              messages.end());

    // A completed request that carries no sound takes the one held away.
    EntityPtr entity = Named(kSoundTypeId, "noise");
    ASSERT_TRUE(entity && InstanceOf(entity));
    // The instance is given a sound first, so the completion below has one to take away.
    InstanceOf(entity)->SetSound(new CSound(CSound::Effect));
    CompleteSoundFile(entity, new SoundRequest(SoundEffect));
    EXPECT_FALSE(InstanceOf(entity)->GetSound());
    EXPECT_FALSE(InstanceOf(entity)->IsReady());
}

TEST_F(SoundResourceTest, AnImmediateEffectIsLoadedAtOnceAndPlays)
{
    LoadLibrary("lib.xml", Entry("sound", "ding", Param("filename", "good.ogg") + Param("volume", "0.5"), kImmediate));
    EntityPtr entity = Named(kSoundTypeId, "ding");
    ASSERT_TRUE(entity);
    EXPECT_EQ(GetStatus(entity), Status::Ready) << "loaded on the calling thread, nothing pumped";
    ASSERT_TRUE(InstanceOf(entity) && InstanceOf(entity)->GetSound());
    EXPECT_EQ(InstanceOf(entity)->GetSound()->GetVolume(), 0.5f);
    EXPECT_FALSE(InstanceOf(entity)->file) << "an effect keeps no file";

    SoundPlayParams params;
    InitSoundPlayParams(&params);
    const int32_t channel = sound->PlayEffectWith(entity->Id(), params);
    // -1 would mean no channel played the effect.
    ASSERT_NE(channel, -1);
    // The channel plays the instance's own sound, found through the resource id.
    EXPECT_EQ(sound->channels[channel].sound, InstanceOf(entity)->GetSound());
}

TEST_F(SoundResourceTest, ReleasingLetsTheDeviceFreeTheSoundBeforeTheBytesGo)
{
    LoadLibrary("lib.xml", Entry("stream", "song", Param("filename", "good.ogg"), kAutoAcquire));
    EntityPtr entity = Named(kStreamTypeId, "song");
    Settle(entity);
    ASSERT_TRUE(InstanceOf(entity) && InstanceOf(entity)->GetSound());
    // The raw pointer is kept so it can be compared with the device's released list after the
    // instance drops its reference.
    const CSound* held = InstanceOf(entity)->GetSound().get();
    ASSERT_TRUE(GetHandler(entity->Id())->Release(entity));
    // Exactly one sound reached the device's release, and it is the one this stream held.
    EXPECT_EQ(sound->released, (std::vector<const CSound*>{held}));
    EXPECT_FALSE(InstanceOf(entity)->GetSound());
    EXPECT_FALSE(InstanceOf(entity)->file);
    // Release leaves the entity Idle, not Invalid.
    EXPECT_EQ(GetStatus(entity), Status::Idle);
}

} // namespace
