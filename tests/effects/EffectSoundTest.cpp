// Sound effects through the effect manager: the sound functions, the scene proxy, the scene's sound seam (the
// tooltip) and the effect-name seam, over real sound resources played by the recording sound device (and the
// silent one).
#include "EffectFixture.h"

#include "devices/CDummySoundDevice.h"
#include "effects/CEffectProxySceneObject.h"
#include "effects/CEffectSoundPlayer.h"
#include "effects/CSoundEffect.h"
#include "effects/EffectModules.h"
#include "interactive/EffectNames.h"
#include "resources/ResourceAccess.h"
#include "scene/CSceneEventDispatcherListener.h"
#include "scene/CSimpleTooltip.h"
#include "scene/ISoundEffectPlayer.h"
#include "tests/media/SoundFixture.h"
#include "tests/scene/MediaFixture.h"

#include <optional>

using namespace EffectTest;

namespace
{

// What the scene event dispatcher passes on about effects, with their names.
class SceneEffectEvents : public CSceneEventDispatcherListener
{
  public:
    // Each hook logs the event kind followed by the name GetEffectName gives the effect, so a test
    // can compare the whole sequence of dispatcher events with one Log.
    void OnEffectRegistered(CEffect* effect) override
    {
        events.push_back("registered " + GetEffectName(effect).str());
    }
    void OnEffectUnregistered(CEffect* effect) override
    {
        events.push_back("unregistered " + GetEffectName(effect).str());
    }
    void OnEffectFinished(CEffect* effect) override
    {
        events.push_back("finished " + GetEffectName(effect).str());
    }
    Log events;
};

// The sounds "ding" and "simple-tooltip-onshow" and the animation "tip", ready; a scene; the hub host.
class EffectSoundTest : public SoundFixture
{
  protected:
    void SetUp() override
    {
        // The base fixture runs first; the ASSERT on WaitReady ends SetUp early if either sound is
        // not ready, and in that case no scene is created.
        SoundFixture::SetUp();
        WriteImage("tip.png", 64, 16);
        LoadLibrary("sounds.xml",
                    Entry("sound", "ding", Param("filename", "good.ogg"), kAutoAcquire) +
                        Entry("sound", "simple-tooltip-onshow", Param("filename", "good.ogg"), kAutoAcquire) +
                        Entry("texture", "tip-sheet", Param("filename", "tip.png"), kAutoAcquire) +
                        Entry("animation", "tip",
                              Param("texture", "tip-sheet") + Param("rect", "0 0 16 16") + Param("frames", "4"),
                              kAutoAcquire));
        // Only the two sounds are waited for; the tests play these two by name and expect a real
        // handle and a channel.
        ASSERT_TRUE(WaitReady(Resources::kSoundTypeId, {"ding", "simple-tooltip-onshow"}));
        scene.emplace();
        CGameManagerListenerHub::SetHost(&host);
    }
    void TearDown() override
    {
        // The seams are removed and the manager is destroyed before the scene is reset, so no
        // effect outlives the scene it was played into; the host is cleared after both.
        UninstallEffectSeams();
        CEffectManager::DestroyInstance();
        scene.reset();
        CGameManagerListenerHub::SetHost(nullptr);
        SoundFixture::TearDown();
    }

    static CSceneObjectManager& Registry()
    {
        return *CSceneManager::Instance()->GetObjectManager();
    }
    static std::vector<CEffectProxySceneObject*> Proxies()
    {
        std::vector<CSceneObject*> found;
        // Proxies are found by type key in the scene's registry, so a proxy that asked to leave
        // still counts until the registry's next pass removes it.
        Registry().CollectByType(found, CEffectProxySceneObject::TypeKey());
        std::vector<CEffectProxySceneObject*> proxies;
        for (CSceneObject* object : found)
            proxies.push_back(dynamic_cast<CEffectProxySceneObject*>(object));
        return proxies;
    }
    static CSoundEffect* OnlySoundEffect()
    {
        const auto& effects = Manager().GetEffects();
        // EXPECT_EQ records a failure but does not return, so this helper yields nullptr when the
        // count is not one or the effect is not a sound effect; callers ASSERT_NE before using it.
        EXPECT_EQ(effects.size(), 1u);
        return effects.size() == 1 ? dynamic_cast<CSoundEffect*>(effects[0]) : nullptr;
    }
    int Stops() const
    {
        int count = 0;
        for (const std::string& call : sound->calls)
            count += call.rfind("stop", 0) == 0 ? 1 : 0;
        return count;
    }

    EffectHubHost host;
    std::optional<SceneTest::MediaScene> scene;
    Log log;
    // The recorder writes into log but hears nothing until a test adds it to the manager.
    EffectRecorder recorder{log};
};

TEST_F(EffectSoundTest, AnUnknownSoundIsStillAManagedEffectThatAnUntrackedRunDropsAfterOneTick)
{
    // The silent device becomes the active one; sound is cleared so no check in this test reads
    // the recording device.
    CSoundDevice::SetActiveDevice(new CDummySoundDevice());
    sound = nullptr;
    // An empty resource name yields false and adds nothing.
    EXPECT_FALSE(PlaySound(ResourceName(), false)) << "no name, no effect";
    EXPECT_TRUE(Manager().GetEffects().empty());

    // An unknown name still yields an effect, with handle and channel both -1 and already
    // finished; PlaySound without a proxy leaves the scene registry empty.
    ASSERT_TRUE(PlaySound(ResourceName("no-such-sound"), false));
    CSoundEffect* effect = OnlySoundEffect();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->GetSoundHandle(), -1);
    EXPECT_EQ(effect->GetChannel(), -1);
    EXPECT_TRUE(effect->IsFinished());
    EXPECT_TRUE(Proxies().empty());
    // The listener is added after the play, so the log holds only the tick: finished, then
    // removed, each with the effect's empty name.
    Manager().AddListener(&recorder);
    Tick();
    EXPECT_EQ(log, (Log{"finished ", "removed "}));
    EXPECT_TRUE(Manager().GetEffects().empty());

    // The silent device plays nothing: a tracked sound on it is over at its first tick too.
    ASSERT_TRUE(PlaySound(ResourceName("ding"), true));
    // Before the first tick a tracked sound is not yet finished, even on the silent device.
    EXPECT_FALSE(OnlySoundEffect()->IsFinished());
    Tick();
    EXPECT_TRUE(Manager().GetEffects().empty());
}

TEST_F(EffectSoundTest, LeavingTheSceneRemovesATrackedSoundsEffectWhileItsChannelPlaysOn)
{
    ASSERT_TRUE(PlaySoundWithProxy(ResourceName("ding"), true));
    CSoundEffect* effect = OnlySoundEffect();
    ASSERT_NE(effect, nullptr);
    EXPECT_NE(effect->GetSoundHandle(), -1);
    const int32_t channel = effect->GetChannel();
    ASSERT_NE(channel, -1);
    EXPECT_TRUE(effect->IsTracking());
    ASSERT_EQ(Proxies().size(), 1u);
    CEffectProxySceneObject* proxy = Proxies()[0];
    EXPECT_EQ(proxy->GetEffect(), effect);
    EXPECT_TRUE(proxy->IsTemporary()) << "never saved with the scene";

    // Three ticks pass while the recording device still reports the channel as playing.
    Tick(3);
    EXPECT_EQ(Manager().GetEffects().size(), 1u) << "a tracked sound lives while its channel plays";

    Manager().AddListener(&recorder);
    // A new scene context drops the proxy, and its effect is removed without a "finished" event.
    CSceneManager::Instance()->CreateContext();
    EXPECT_EQ(log, (Log{"removed "}));
    EXPECT_TRUE(Manager().GetEffects().empty());
    EXPECT_TRUE(sound->IsPlaying(channel)) << "removing the effect does not stop its sound";
    EXPECT_EQ(Stops(), 0);
}

TEST_F(EffectSoundTest, TheProxyLeavesWhenItsEffectFinishesAndTheSceneHearsTheNamedEffect)
{
    // The seams must be installed before the play so the scene dispatcher hears the effect by its
    // name "bell".
    InstallEffectSeams();
    SceneEffectEvents events;
    CSceneEventDispatcher::Instance()->AddListener(&events);

    ASSERT_TRUE(PlayNamedSoundWithProxy(ResourceName("ding"), Name("bell"), true));
    CSoundEffect* effect = OnlySoundEffect();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->GetName(), Name("bell"));
    ASSERT_EQ(Proxies().size(), 1u);
    EXPECT_EQ(events.events, (Log{"registered bell"}));

    Tick();
    EXPECT_EQ(Proxies().size(), 1u);
    // Marking the recorded channel as no longer playing is what lets the next tick finish the
    // tracked effect.
    sound->Find(effect->GetChannel())->playing = false;
    Tick();
    EXPECT_TRUE(Manager().GetEffects().empty());
    EXPECT_EQ(events.events, (Log{"registered bell", "finished bell", "unregistered bell"}));
    // The proxy stays registered with its effect pointer cleared until the scene's next Update.
    ASSERT_EQ(Proxies().size(), 1u) << "it asked to leave; the registry lets it go in its next pass";
    EXPECT_EQ(Proxies()[0]->GetEffect(), nullptr);
    CSceneManager::Instance()->Update(1.0f / 30.0f);
    EXPECT_TRUE(Proxies().empty());
    CSceneEventDispatcher::Instance()->RemoveListener(&events);
}

TEST_F(EffectSoundTest, TheTooltipsSoundReachesTheManagerWithoutAProxy)
{
    CSimpleTooltip tooltip;
    tooltip.SetAnimation(ResourceName("tip"));
    ASSERT_NE(tooltip.GetAnimation(), nullptr);
    tooltip.Show();
    // The tooltip has its animation, but without the seam its show sound has no way to reach the
    // manager.
    EXPECT_TRUE(Manager().GetEffects().empty()) << "nothing plays before the seam is filled";

    InstallEffectSeams();
    tooltip.Show();
    CSoundEffect* effect = OnlySoundEffect();
    ASSERT_NE(effect, nullptr);
    // The effect's handle is that of the "simple-tooltip-onshow" resource; it is untracked,
    // unnamed and has no proxy, so one tick removes it even though its channel plays.
    EXPECT_EQ(effect->GetSoundHandle(),
              int32_t(GetResourceHandle(Resources::kSoundTypeId, ResourceName("simple-tooltip-onshow"))));
    EXPECT_FALSE(effect->IsTracking());
    EXPECT_TRUE(effect->GetName().Empty());
    EXPECT_TRUE(sound->IsPlaying(effect->GetChannel()));
    EXPECT_TRUE(Proxies().empty());
    Tick();
    EXPECT_TRUE(Manager().GetEffects().empty());

    UninstallEffectSeams();
    // With the seams removed again, PlaySoundEffect yields false.
    EXPECT_FALSE(PlaySoundEffect(ResourceName("ding"), Name(), false, false));
}

TEST_F(EffectSoundTest, SoundsStartedWhileTheManagerTicksJoinAtTheEndOfTheTick)
{
    log.clear();
    // The trigger runs one update, and that update plays an untracked sound with a proxy while the
    // manager is ticking.
    auto* trigger = new ScriptedEffect("trigger", log, 1);
    trigger->onUpdate = [] { EXPECT_TRUE(PlaySoundWithProxy(ResourceName("ding"), false)); };
    Manager().AddEffect(trigger);
    Manager().AddListener(&recorder);
    Tick();
    // The sound's "added " (empty name) comes after the trigger's update and finish and before the
    // trigger is removed and deleted.
    EXPECT_EQ(log, (Log{"update trigger", "finished trigger", "added ", "removed trigger", "delete trigger"}));
    ASSERT_EQ(Proxies().size(), 1u);
    CSoundEffect* effect = OnlySoundEffect();
    ASSERT_NE(effect, nullptr);
    // The channel is assigned during the play itself, not when the effect joins the manager.
    EXPECT_NE(effect->GetChannel(), -1) << "it plays at once";
    // Untracked, the sound is gone after one more tick; its proxy lasts until the scene Update.
    Tick();
    EXPECT_TRUE(Manager().GetEffects().empty());
    CSceneManager::Instance()->Update(1.0f / 30.0f);
    EXPECT_TRUE(Proxies().empty());
}

} // namespace
