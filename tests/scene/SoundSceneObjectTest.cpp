/*
 * Tests sound and music scene objects over a recording sound device: which resource type a name
 * resolves to, play, pause, resume and restart on channels, volume, auto-play on location
 * activation, music carrying on across contexts, and saving and reloading properties. SetUp loads
 * five resources, waits until each is ready, and only then creates the MediaScene, which is
 * destroyed before the fixture's own teardown. Calls counts recorded device calls by prefix, and
 * tests clear the log first when they need to count only their own calls.
 */
#include "MediaFixture.h"
#include "resources/ResourceAccess.h"
#include "scene/CMusicSceneObject.h"
#include "scene/CSoundSceneObject.h"
#include "tests/media/SoundFixture.h"

#include <algorithm>
#include <cctype>
#include <optional>

using namespace SceneTest;

namespace
{

// Sound and music objects in a scene over ready "sound" ("ding", "chime"), "stream" ("forest", "cave") and
// "music" ("theme") resources.
class SoundSceneObjectTest : public SoundFixture
{
  protected:
    void SetUp() override
    {
        SoundFixture::SetUp();
        LoadLibrary("sounds.xml", Entry("sound", "ding", Param("filename", "good.ogg"), kAutoAcquire) +
                                      Entry("sound", "chime", Param("filename", "good.ogg"), kAutoAcquire) +
                                      Entry("stream", "forest", Param("filename", "good.ogg"), kAutoAcquire) +
                                      Entry("stream", "cave", Param("filename", "good.ogg"), kAutoAcquire) +
                                      Entry("music", "theme", Param("filename", "good.ogg"), kAutoAcquire));
        // Waiting for readiness lets objects created later find loaded resources and valid
        // handles.
        ASSERT_TRUE(WaitReady(Resources::kSoundTypeId, {"ding", "chime"}));
        ASSERT_TRUE(WaitReady(Resources::kStreamTypeId, {"forest", "cave"}));
        ASSERT_TRUE(WaitReady(Resources::kMusicTypeId, {"theme"}));
        scene.emplace();
    }
    void TearDown() override
    {
        // The scene goes first, so its objects are gone before the sound fixture tears down the
        // device.
        scene.reset();
        SoundFixture::TearDown();
    }

    static CSoundSceneObject* Sound(const std::string& params, const char* name = "sound")
    {
        return MediaScene::Load<CSoundSceneObject>("sceneobject/sound", params, name);
    }
    static CMusicSceneObject* Music(const std::string& params, const char* name = "music")
    {
        return MediaScene::Load<CMusicSceneObject>("sceneobject/music", params, name);
    }
    /// How many of the device's calls start with `prefix`.
    int Calls(const std::string& prefix) const
    {
        int count = 0;
        for (const std::string& call : sound->calls)
            count += call.rfind(prefix, 0) == 0 ? 1 : 0;
        return count;
    }

    std::optional<MediaScene> scene;
};

TEST_F(SoundSceneObjectTest, ASoundPlaysOnceOrEndlesslyWithItsVolumeAndFadeIn)
{
    const struct
    {
        const char* looped;
        const char* expected;
    } cases[] = {{"0", "loops 1"}, {"1", "loops 0"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string("looped ") + c.looped);
        // Cleared each pass, so the one call of that case is at index 0.
        sound->calls.clear();
        CSoundSceneObject* bell =
            Sound(P("resource", "ding") + P("looped", c.looped) + P("volume", "0.5") + P("fadein", "250"));
        ASSERT_NE(bell, nullptr);
        EXPECT_EQ(Resources::TypeOf(uint32_t(bell->GetResourceHandle())), Resources::kSoundTypeId);
        bell->Play();
        ASSERT_EQ(sound->calls.size(), 1u);
        EXPECT_NE(sound->calls[0].find(std::string("effect ")), std::string::npos) << sound->calls[0];
        // Volume is recorded with two decimals, so 0.5 appears as "0.50".
        EXPECT_NE(sound->calls[0].find(std::string("volume 0.50 ") + c.expected + " fade-in 250"), std::string::npos)
            << sound->calls[0];
        EXPECT_TRUE(bell->IsPlaying());
    }
}

TEST_F(SoundSceneObjectTest, ANameFoundOnlyAsAStreamPlaysOnTheMusicSlot)
{
    SoundPlayParams params;
    InitSoundPlayParams(&params);
    // "cave" is started directly as a stream so the music slot is occupied before the scene object
    // plays.
    const int32_t music =
        sound->PlayStreamWith(GetResourceHandle(Resources::kStreamTypeId, ResourceName("cave")), params);
    ASSERT_NE(music, -1);
    // "forest" exists only as a stream, so the object's handle has the stream type.
    CSoundSceneObject* wind = Sound(P("resource", "forest"));
    ASSERT_NE(wind, nullptr);
    EXPECT_EQ(Resources::TypeOf(uint32_t(wind->GetResourceHandle())), Resources::kStreamTypeId);
    wind->Play();
    // Two stream calls: the direct start of "cave" and then "forest".
    EXPECT_EQ(Calls("stream"), 2);
    EXPECT_TRUE(wind->IsPlaying());
    EXPECT_FALSE(sound->IsPlaying(music)) << "the music that was there is replaced";

    // A name found as neither sound nor stream is looked up as music last.
    CSoundSceneObject* tune = Sound(P("resource", "theme"), "tune");
    ASSERT_NE(tune, nullptr);
    // "theme" exists only as music, so the handle has the music type and playing it makes one
    // music call.
    EXPECT_EQ(Resources::TypeOf(uint32_t(tune->GetResourceHandle())), Resources::kMusicTypeId);
    tune->Play();
    EXPECT_EQ(Calls("music"), 1);
}

TEST_F(SoundSceneObjectTest, ResourceNamesAndPlayRequests)
{
    CSoundSceneObject* bell = Sound(P("resource", "ding"));
    ASSERT_NE(bell, nullptr);
    bell->Play();
    const int32_t first = bell->GetChannel();
    // Setting the same name keeps the channel and playback as they are.
    bell->SetResource(ResourceName("ding"));
    EXPECT_TRUE(bell->IsPlaying()) << "the same name does not stop it";
    EXPECT_EQ(bell->GetChannel(), first);

    bell->Pause();
    EXPECT_TRUE(bell->IsPaused());
    // Resuming keeps the paused channel instead of starting a new one.
    bell->Play(false);
    EXPECT_TRUE(bell->IsPlaying()) << "Play (false) resumes";
    EXPECT_EQ(bell->GetChannel(), first);
    bell->Play(false);
    EXPECT_EQ(Calls("effect"), 1) << "a playing sound is left alone";
    bell->Play(true);
    EXPECT_EQ(Calls("effect"), 2) << "Play (true) restarts";
    // A restart gives a new channel and stops the old one.
    EXPECT_NE(bell->GetChannel(), first);
    EXPECT_FALSE(sound->IsPlaying(first));

    const int32_t second = bell->GetChannel();
    bell->SetResource(ResourceName("chime"));
    EXPECT_FALSE(sound->IsPlaying(second)) << "a new name stops it first";
    // The new name leaves no channel, shown as -1, until the next play.
    EXPECT_EQ(bell->GetChannel(), -1);
    EXPECT_EQ(bell->GetResource(), ResourceName("chime"));

    // Volume set before playing applies to the start, and a change while playing reaches the live
    // channel.
    bell->SetVolume(0.25f);
    bell->Play();
    bell->SetVolume(0.75f);
    EXPECT_FLOAT_EQ(sound->Find(bell->GetChannel())->volume, 0.75f) << "a playing channel takes the volume";

    bell->SetResource(ResourceName("no-such-sound"));
    // An unknown name clears both the name and the handle, which becomes -1.
    EXPECT_EQ(bell->GetResource(), ResourceName());
    EXPECT_EQ(bell->GetResourceHandle(), -1);
    sound->calls.clear();
    bell->Play();
    bell->Play(true);
    EXPECT_TRUE(sound->calls.empty()) << "without a resource nothing plays";
}

TEST_F(SoundSceneObjectTest, AutoPlayStartsWhenTheLocationIsActiveAndLeavingStops)
{
    CSoundSceneObject* birds = Sound(P("resource", "forest") + P("autoPlay", "1") + P("looped", "1"), "birds");
    CSoundSceneObject* quiet = Sound(P("resource", "ding"), "quiet");
    ASSERT_TRUE(birds && quiet);
    // An auto-play object waits for activation and plays only after ActivationDone.
    EXPECT_TRUE(MediaScene::IsListening(birds));
    EXPECT_FALSE(birds->IsPlaying());
    MediaScene::ActivationDone();
    EXPECT_TRUE(birds->IsPlaying());
    EXPECT_FALSE(quiet->IsPlaying());

    const int32_t channel = birds->GetChannel();
    ASSERT_TRUE(CSceneManager::Instance()->GetObjectManager()->RemoveObject(birds)); // deleted with it
    // Removing the object also stops its channel and its listening.
    EXPECT_FALSE(sound->IsPlaying(channel));
    EXPECT_FALSE(MediaScene::IsListening(birds));
}

TEST_F(SoundSceneObjectTest, MusicGoesOnAcrossLocationsWithTheSameTrack)
{
    CMusicSceneObject* first = Music(P("resource", "forest") + P("autoplay", "1"));
    ASSERT_NE(first, nullptr);
    MediaScene::ActivationDone();
    // A started track has a nonzero id, compared below with the next location's object.
    const int32_t track = first->GetTrackId();
    EXPECT_NE(track, 0);
    MediaScene::Tick(40);
    EXPECT_TRUE(CMusicPlayer::Instance()->IsPlaying(track));

    // The next location: the first object leaves with its scene, the track plays on.
    CSceneManager::Instance()->CreateContext();
    // The first object stops listening when its context is replaced, yet its track keeps playing.
    EXPECT_FALSE(MediaScene::IsListening(first));
    EXPECT_TRUE(CMusicPlayer::Instance()->IsPlaying(track)) << "unregistering leaves the track playing";
    CMusicSceneObject* second = Music(P("resource", "forest") + P("autoplay", "1"));
    ASSERT_NE(second, nullptr);
    sound->calls.clear();
    MediaScene::ActivationDone();
    // The second object takes over the running track of the same name instead of starting another.
    EXPECT_EQ(second->GetTrackId(), track);
    MediaScene::Tick(40);
    EXPECT_EQ(Calls("stream"), 0) << "the same track is not restarted";
    EXPECT_TRUE(second->IsPlaying());

    // A new name while it plays switches at once, without fades when auto-play-immediate is on.
    second->SetAutoPlayImmediate(true);
    // A different name gives a new track id at once, and one new stream call follows a short tick.
    second->SetResource(ResourceName("cave"));
    EXPECT_NE(second->GetTrackId(), track);
    MediaScene::Tick(5);
    EXPECT_EQ(Calls("stream"), 1);
    EXPECT_TRUE(second->IsPlaying());
}

TEST_F(SoundSceneObjectTest, PropertiesSurviveSavingAndLoading)
{
    CSoundSceneObject* bell = Sound(P("resource", "ding") + P("autoPlay", "1") + P("looped", "1") +
                                    P("volume", "0.25") + P("fadein", "300") + P("fadeout", "120"));
    ASSERT_NE(bell, nullptr);
    // RoundTrip yields the saved text and the text saved again after reloading, so equality means
    // no property was lost.
    const auto [soundSaved, soundReloaded] = RoundTrip("sceneobject/sound", *bell);
    EXPECT_EQ(soundSaved, soundReloaded);
    // Keys are names: the text written is the spelling the process interned first ("autoplay" once a music
    // object was read), so the key is looked for in any letter case.
    std::string lowered = soundSaved;
    std::transform(lowered.begin(), lowered.end(), lowered.begin(), [](unsigned char c) { return std::tolower(c); });
    EXPECT_NE(lowered.find("name=\"autoplay\" value=\"1\""), std::string::npos) << soundSaved;
    // Floats are written with six decimals, while fadeout is written as an integer.
    EXPECT_NE(soundSaved.find("name=\"fadeout\" value=\"120\""), std::string::npos) << soundSaved;
    EXPECT_NE(soundSaved.find("name=\"volume\" value=\"0.250000\""), std::string::npos) << soundSaved;

    // Volume 1.5 is out of range and ends as 1.0, and the trailing "autoPlay" of 0 leaves
    // auto-play on.
    CMusicSceneObject* music = Music(P("volume", "1.5") + P("resource", "forest") + P("autoplay", "1") +
                                     P("autoplay-immediate", "1") + P("autoPlay", "0"));
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->GetVolume(), 1.0f) << "clamped";
    EXPECT_TRUE(music->GetAutoPlay()) << "music reads \"autoplay\", not the sound's spelling";
    const auto [musicSaved, musicReloaded] = RoundTrip("sceneobject/music", *music);
    EXPECT_EQ(musicSaved, musicReloaded);
    // The auto-play-immediate flag and the resource name both survive the music round trip.
    EXPECT_NE(musicSaved.find("name=\"autoplay-immediate\" value=\"1\""), std::string::npos) << musicSaved;
    EXPECT_NE(musicSaved.find("name=\"resource\" value=\"forest\""), std::string::npos) << musicSaved;
}

} // namespace
