// The script classes of the particle emitters, the sound and the music objects.
#include "SceneScriptFixture.h"

#include "core/Random.h"
#include "interactive/CParticleEmitterSceneObject.h"
#include "interactive/CParticleXEmitterSceneObject.h"
#include "interactive/CTriggerSceneObject.h"
#include "interactive/OwnZoneProvider.h"
#include "interactive/TriggerZoneProvider.h"
#include "particles/ParticleResource.h"
#include "render/CHitBody.h"
#include "scene/CMusicSceneObject.h"
#include "scene/CSoundSceneObject.h"

using namespace SceneScriptTest;

namespace
{

// Particles that live ten seconds, emitted for ever.
const char* const kDust = R"(<particles>
  <param name="emission" value="100"/>
  <param name="lifetime" value="-1"/>
  <param name="p-lifetime-min" value="10"/>
  <param name="p-lifetime-max" value="10"/>
  <param name="p-size-start" value="1"/>
  <param name="p-size-end" value="1"/>
</particles>)";

/// A rectangle hit body w x h centred on its object.
std::string RectHitBody(float w, float h)
{
    // std::to_string writes six decimals, so RectHitBody(40, 20) gives extents "40.000000
    // 20.000000". The rect proxy is nested inside the hitbody params.
    return "<param name=\"hitbody\" type=\"params\"><param name=\"proxy\" type=\"params\">"
           "<param name=\"shape\" type=\"name\" value=\"rect\"/>"
           "<param name=\"extents\" type=\"float2\" value=\"" +
           std::to_string(w) + " " + std::to_string(h) + "\"/></param></param>";
}

// A classic ("drift") and an extended ("dust") particle system, sounds ("ding"), a stream ("forest").
class ParticleAudioClassesTest : public SceneScriptFixture
{
  protected:
    // Particle handlers are registered before the library loads, so the particle and particlex
    // entries can resolve. The texture is written before the library entries that use it. The
    // fixed random seed makes particle emission repeat the same way on every run.
    void SetUp() override
    {
        SceneScriptFixture::SetUp();
        RegisterParticleResourceHandlers();
        WriteImage("fx/dot.png", 4, 4);
        TestSupport::WriteFile(folder.Path() + "/fx/dust.xml", kDust);
        LoadLibrary(
            "fx.xml",
            Entry("texture", "dot", Param("filename", "fx/dot.png"), kAutoAcquire) +
                Entry("sprite", "dot", Param("texture", "dot") + Param("rect", "0 0 4 4"), kAutoAcquire) +
                Entry("particle", "drift", Param("filename", "fx/dust.xml") + Param("sprite", "dot"), kAutoAcquire) +
                Entry("particlex", "dust", Param("filename", "fx/dust.xml") + Param("sprite", "dot"), kAutoAcquire) +
                Entry("sound", "ding", Param("filename", "good.ogg"), kAutoAcquire) +
                Entry("stream", "forest", Param("filename", "good.ogg"), kAutoAcquire));
        // Particle resources are fetched directly, while the sound and the stream are waited on
        // until ready, so no test plays them before they have loaded.
        ASSERT_TRUE(Resources::GetParticle(ResourceName("drift")));
        ASSERT_TRUE(Resources::GetParticleX(ResourceName("dust")));
        ASSERT_TRUE(WaitReady(Resources::kSoundTypeId, {"ding"}));
        ASSERT_TRUE(WaitReady(Resources::kStreamTypeId, {"forest"}));
        Random::Seed(7);
    }

    // Advances the scene registry by whole frames of 1/30 s, so Update(10) moves the emitters on
    // by a third of a second.
    static void Update(int ticks)
    {
        for (int i = 0; i < ticks; ++i)
            Registry().Update(1.0f / 30.0f);
    }
    // Advances the game task manager, which drives the music's timing, instead of the registry.
    // Tick(15) is half a second.
    static void Tick(int ticks)
    {
        for (int i = 0; i < ticks; ++i)
            CGameTaskManager::Instance()->Update(1.0f / 30.0f);
    }
    // Returns -1 when the stream channel is missing, so a missing channel can't be mistaken for a
    // silenced one at volume 0.
    float StreamVolume() const
    {
        const FakeSoundDevice::Channel* channel = sound->Find(sound->GetStreamChannel());
        return channel ? channel->volume : -1.0f;
    }
};

// Both emitter classes share Fire, Stop, FireAt and alive_particles from scripts. Setting a
// resource name with no particle description drops the system, and later calls then do nothing
// without raising errors.
TEST_F(ParticleAudioClassesTest, EmittersFireStopAndLoseTheirSystemWithTheirResource)
{
    // The zone source constants are OWN 0, TRIGGER 1 and COMPONENT 2. The zone test below reads
    // zone_provider back as these numbers.
    ExpectCases({{"ParticleZoneProvider.OWN", "0"},
                 {"ParticleZoneProvider.TRIGGER", "1"},
                 {"ParticleZoneProvider.COMPONENT", "2"}});
    ASSERT_TRUE(Run("classic = ParticleEmitterSceneObject() classic.resource = Resource('drift')\n"
                    "extended = ParticleXEmitterSceneObject() extended.resource = Resource('dust')\n"
                    "classic.auto_fire = true extended.trail = false\n"
                    "AddSceneObject(classic) AddSceneObject(extended)"));
    // The objects are taken by index in the order the script added them: classic first, extended
    // second.
    auto* classic = dynamic_cast<CParticleEmitterSceneObject*>(Registry().GetObjects()[0]);
    auto* extended = dynamic_cast<CParticleXEmitterSceneObject*>(Registry().GetObjects()[1]);
    ASSERT_TRUE(classic && classic->GetSystem() && extended && extended->GetSystem());
    EXPECT_TRUE(classic->GetStartFire());
    EXPECT_FALSE(extended->GetTrail());
    // Only classic has auto_fire set, so it starts when added; extended starts only through the
    // explicit Fire() below.
    EXPECT_FALSE(classic->GetSystem()->IsStopped()) << "auto_fire fired it when added";
    ASSERT_TRUE(Run("extended:Fire()"));
    Update(10);
    // After 10 frames the emitters have run for a third of a second. Their particles live 10 s, so
    // some must be alive.
    EXPECT_NE("0", Eval("classic.alive_particles"));
    EXPECT_NE("0", Eval("extended.alive_particles"));

    // One Stop for both classes: the system stops emitting, its particles live on.
    ASSERT_TRUE(Run("classic:Stop() extended:Stop()"));
    // Stopping leaves each system's age at exactly -2.0, the same value for both classes.
    EXPECT_EQ(classic->GetSystem()->GetAge(), -2.0f);
    EXPECT_EQ(extended->GetSystem()->GetAge(), -2.0f);
    // Emission has stopped and every particle lives 10 s, so one more frame neither adds particles
    // nor removes any.
    const uint32_t alive = extended->GetParticlesAlive();
    Update(1);
    EXPECT_EQ(extended->GetParticlesAlive(), alive);

    // FireAt both moves the extended emitter to (40, 50) and restarts its stopped system.
    ASSERT_TRUE(Run("extended:FireAt(40, 50) classic:MoveTo(5, 6)"));
    EXPECT_FALSE(extended->GetSystem()->IsStopped());
    EXPECT_EQ(extended->GetTransform().GetPosition(), (Vector2<float>(40, 50)));

    // A name without a particle description: no system, nothing drawn, no live particles.
    ASSERT_TRUE(Run("classic.resource = Resource('nothing') extended.resource = Resource('nothing')"));
    EXPECT_EQ(classic->GetSystem(), nullptr);
    EXPECT_EQ(extended->GetSystem(), nullptr);
    ExpectCases({{"classic.alive_particles", "0"}, {"extended.alive_particles", "0"}, {"classic.resource", "nothing"}});
    // With no system, Fire, FireAt and Stop must all run without a script error.
    ASSERT_TRUE(Run("classic:Fire() extended:FireAt(1, 2) extended:Stop()"));
    EXPECT_NE(std::string::npos, ErrorOf("classic.alive_particles = 3").find("read only"));
}

// A zone trigger name set while the source is OWN is stored but not used. Switching the source to
// TRIGGER builds a provider over that trigger's hit body.
TEST_F(ParticleAudioClassesTest, AZoneTriggerNamedUnderOwnIsUsedOnceTheSourceSwitches)
{
    auto* door = Load<CTriggerSceneObject>("sceneobject/active/trigger", "door",
                                           Param("transform", "300 40 0") + RectHitBody(40, 20));
    ASSERT_TRUE(door && door->GetHitBody());
    auto* emitter = Add(new CParticleXEmitterSceneObject(), "emitter");
    emitter->SetParticle(ResourceName("dust"));
    ASSERT_TRUE(Run("emitter = Scene.FindObject('emitter') emitter.zone_emitter = true"));
    // With zone_emitter on and the source at its default, OWN, the emitter's provider is its own
    // zone provider. It is kept here to check it is not replaced too early.
    hgexParticleZoneProvider* own = emitter->GetZoneProvider();
    ASSERT_TRUE(dynamic_cast<OwnZoneProvider*>(own));

    ASSERT_TRUE(Run("emitter.zone_trigger = Name('door')"));
    EXPECT_EQ(emitter->GetZoneTrigger(), Name("door"));
    EXPECT_EQ(emitter->GetZoneProvider(), own) << "stored only while the source is OWN";
    ExpectCases({{"emitter.zone_trigger", "door"}, {"emitter.zone_provider", "0"}});

    // Switching to TRIGGER looks up the stored name 'door' and uses its hit body as the zone.
    ASSERT_TRUE(Run("emitter.zone_provider = ParticleZoneProvider.TRIGGER"));
    ASSERT_TRUE(dynamic_cast<TriggerZoneProvider*>(emitter->GetZoneProvider()));
    EXPECT_EQ(emitter->GetZoneProvider()->GetZone(), door->GetHitBody());
    ExpectCases({{"emitter.zone_provider", "1"}, {"emitter.zone_emitter", "true"}});

    // Turning zone_emitter off removes the provider whatever the source. The component name is
    // still stored.
    ASSERT_TRUE(Run("emitter.zone_emitter = false emitter.zone_component = Name('a/b')"));
    EXPECT_EQ(emitter->GetZoneProvider(), nullptr);
    EXPECT_EQ(emitter->GetZoneComponent(), Name("a/b"));
}

// A paused sound's Play() resumes it on the same channel, while Play(true) restarts it on a new
// one. Volume is clamped to the range 0 to 1, and changing looped leaves the playing channel as it
// is.
TEST_F(ParticleAudioClassesTest, SoundResumesRestartsAndClampsItsVolume)
{
    ASSERT_TRUE(Run("bell = SoundSceneObject() bell:SetResource(Resource('ding')) AddSceneObject(bell)\n"
                    "started = bell:Play()"));
    auto* bell = dynamic_cast<CSoundSceneObject*>(Registry().GetObjects()[0]);
    ASSERT_NE(bell, nullptr);
    const int32_t first = bell->GetChannel();
    ExpectCases({{"started", "true"}, {"bell.playing", "true"}, {"bell:GetResource()", "ding"}});

    ASSERT_TRUE(Run("bell:Pause()"));
    ExpectCases({{"bell:IsPaused()", "true"}, {"bell.playing", "false"}});
    // The device's call log is cleared so that this Play must show up as exactly one call, a
    // "resume".
    sound->calls.clear();
    ASSERT_TRUE(Run("bell:Play()"));
    ASSERT_EQ(sound->calls.size(), 1u);
    EXPECT_EQ(sound->calls[0].rfind("resume ", 0), 0u) << sound->calls[0];
    EXPECT_EQ(bell->GetChannel(), first) << "Play () resumes the paused channel";
    EXPECT_TRUE(bell->IsPlaying());

    // Play(true) restarts even a paused sound: the old channel is gone and a new one is playing.
    ASSERT_TRUE(Run("bell:Pause() bell:Play(true)"));
    EXPECT_NE(bell->GetChannel(), first) << "Play (true) starts it again from its beginning";
    EXPECT_EQ(sound->Find(first), nullptr);
    EXPECT_TRUE(bell->IsPlaying());

    // 2 is clamped to 1 and -1 to 0, while 0.5 passes through. The method and the property must
    // agree each time.
    const struct
    {
        const char* set;
        const char* volume;
    } cases[] = {{"bell:SetVolume(2)", "1"}, {"bell:SetVolume(-1)", "0"}, {"bell.volume = 0.5", "0.5"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.set);
        ASSERT_TRUE(Run(c.set));
        EXPECT_EQ(c.volume, Eval("bell:GetVolume()"));
        EXPECT_EQ(c.volume, Eval("bell.volume"));
    }
    // The last volume, 0.5, reaches the channel that is already playing.
    EXPECT_FLOAT_EQ(sound->Find(bell->GetChannel())->volume, 0.5f) << "a playing channel takes it";

    // The looped flag changes on the object, but the running channel keeps its loop count of 1;
    // the flag applies to later plays.
    ASSERT_TRUE(Run("bell.looped = true"));
    EXPECT_TRUE(bell->GetLooped());
    EXPECT_EQ(sound->Find(bell->GetChannel())->params.loops, 1) << "the playing channel is left as it was";
    ASSERT_TRUE(Run("bell:Stop()"));
    ExpectCases({{"bell:IsPlaying()", "false"}, {"bell:IsLooped()", "true"}});
    // paused can be read only through IsPaused; assigning it fails.
    EXPECT_NE(std::string::npos, ErrorOf("bell.paused = true").find("read only"));
}

// The loop runs once for Pause() and once for Pause(true). Each pass loads the music into a fresh
// scene context from CreateContext.
TEST_F(ParticleAudioClassesTest, MusicPausesAtOnceOrAfterFadingOut)
{
    for (bool fade : {false, true})
    {
        SCOPED_TRACE(fade ? "Pause (true)" : "Pause ()");
        CSceneManager::Instance()->CreateContext();
        CMusicSceneObject* music = Load<CMusicSceneObject>("sceneobject/music", "music", Param("resource", "forest"));
        ASSERT_NE(music, nullptr);
        ASSERT_TRUE(Run("music = Scene.FindObject('music') played = music:Play()"));
        EXPECT_EQ("true", Eval("played"));
        // 40 ticks is about 1.33 s, enough for playback to be running at full volume.
        Tick(40);
        ASSERT_TRUE(music->IsPlaying());
        EXPECT_EQ(StreamVolume(), 1.0f) << "Play () starts without fading in";
        const int32_t channel = sound->GetStreamChannel();

        ASSERT_TRUE(Run(std::string("paused = music:Pause(") + (fade ? "true" : "") + ")"));
        EXPECT_EQ("true", Eval("paused"));
        // After 15 ticks, half a second, a plain Pause has already paused the channel at volume 1.
        // A fading one is still playing at roughly half volume, within 0.07.
        Tick(15);
        if (fade)
        {
            EXPECT_FALSE(sound->IsPaused(channel)) << "still fading out";
            EXPECT_NEAR(StreamVolume(), 0.5f, 0.07f);
        }
        else
        {
            EXPECT_TRUE(sound->IsPaused(channel));
            EXPECT_EQ(StreamVolume(), 1.0f) << "no fade";
        }
        // Another 40 ticks lets any fade finish, so the channel is paused in both cases.
        Tick(40);
        EXPECT_TRUE(sound->IsPaused(channel));
        // Five ticks pass after Stop before the check, so the stop has time to take effect.
        ASSERT_TRUE(Run("music:Stop()"));
        Tick(5);
        EXPECT_FALSE(music->IsPlaying());
    }
}

} // namespace
