// The effect components and the effect player in an entity with a sprite component, over the component tests'
// render fixture (real resources, a recording graphics device).
#include "EffectFixture.h"

#include "components/CGlobalComponentManager.h"
#include "components/CObjectComponent.h"
#include "components/CRenderSpriteComponent.h"
#include "effects/CEffectComponent.h"
#include "effects/CEffectPlayerComponent.h"
#include "effects/CShakeEffect.h"
#include "effects/CSoundEffect.h"
#include "effects/CSoundEffectComponent.h"
#include "effects/CSpriteEffectComponent.h"
#include "effects/CSpriteGraphicsEffect.h"
#include "effects/EffectModules.h"
#include "resources/Handler.h"
#include "tests/components/RenderFixture.h"

using namespace EffectTest;
using RenderTest::Params;

namespace
{

// A sprite effect that records the sprites it is given.
class RecordingSpriteEffect : public CSpriteGraphicsEffect
{
  public:
    // Records every sprite it is handed, nullptr included, so tests can check each hand-over at
    // playing, attaching and detaching by its index.
    void SetSprite(const hgeSprite* sprite) override
    {
        sprites.push_back(sprite);
    }
    // Because it never finishes, the effect stays on its component until the test detaches or
    // releases it.
    bool IsFinished() const override
    {
        return false;
    }
    void Update(float) override
    {
    }
    std::vector<const hgeSprite*> sprites;
};

// Writes what an effect component or player tells, naming the effects.
class NotifyRecorder : public IEffectComponentNotify
{
  public:
    explicit NotifyRecorder(Log& log) : m_log(log)
    {
    }
    void OnStarted(IEffectComponentBase* source) override
    {
        m_log.push_back(std::string("started ") + Kind(source));
    }
    void OnStopped(IEffectComponentBase* source) override
    {
        m_log.push_back(std::string("stopped ") + Kind(source));
    }
    void OnEffectStarted(CEffect* effect) override
    {
        m_log.push_back("effect started " + effect->GetName().str());
    }
    void OnEffectFinished(CEffect* effect) override
    {
        m_log.push_back("effect finished " + effect->GetName().str());
    }

  private:
    // Any source that is not an effect player, whether a plain or a sprite effect component, is
    // logged as "component".
    static const char* Kind(IEffectComponentBase* source)
    {
        return dynamic_cast<CEffectPlayerComponent*>(source) ? "player" : "component";
    }
    Log& m_log;
};

// An entity ("object") with a sprite component of the resource "star", and the effect components registered.
class EffectComponentTest : public RenderTest::RenderFixture
{
  protected:
    void SetUp() override
    {
        // The render fixture is set up first. The library must be loaded before the sprite
        // component is created, since that component looks up the resource "star".
        RenderFixture::SetUp();
        ASSERT_TRUE(RegisterEffectComponents());
        library = LoadTestLibrary();
        entity = Keep(Create<CObjectComponent>("entity"));
        sprite = Create<CRenderSpriteComponent>("sprite", Params({{"resource", TestParams::Resource("star")}}));
        ASSERT_TRUE(entity && sprite && sprite->GetDrawnObject());
        ASSERT_TRUE(sprite->Attach(entity));
    }

    // Uses EXPECT_TRUE rather than ASSERT_TRUE because gtest's fatal assertions can only be used
    // in functions that return void.
    template <class T> boost::intrusive_ptr<T> MakeEffect(const char* name, bool autoDetach = true)
    {
        auto made = Create<T>(name, Params({{"autodetach", InteractionTest::BoolValue(autoDetach)}}));
        EXPECT_TRUE(made);
        return made;
    }

    // Declared before notes, which keeps a reference to it and is built after it in declaration
    // order.
    Log log;
    NotifyRecorder notes{log};
    boost::intrusive_ptr<CObjectComponent> entity;
    boost::intrusive_ptr<CRenderSpriteComponent> sprite;
    // Kept so that a test can release the library the sprite came from.
    Resources::ResourceId library = Resources::kNoResource;
};

TEST_F(EffectComponentTest, AComponentStopsInTheUpdateWhereItsEffectFirstReportsFinished)
{
    // The effect finishes after 2 updates. The first tick leaves it playing with 1 update, and the
    // second brings it to 2, so the component stops and clears its effect within that same tick.
    // Only after that does autodetach decide whether the component leaves the entity.
    for (bool autoDetach : {true, false})
    {
        SCOPED_TRACE(autoDetach ? "autodetach" : "staying");
        log.clear();
        auto fx = MakeEffect<CEffectComponent>("fx", autoDetach);
        EXPECT_EQ(fx->GetAutoDetach(), autoDetach);
        ASSERT_TRUE(fx->Attach(entity));
        fx->AddListener(&notes);
        // Lives on the stack. Its destructor at the end of each pass writes "delete spark" after
        // that pass's checks, and the check after the loop relies on this.
        ScriptedEffect effect("spark", log, 2);
        fx->Play(&effect);
        EXPECT_EQ(effect.GetTransformParent(), fx->GetTransformNode());
        Tick();
        EXPECT_TRUE(fx->IsAttached());
        EXPECT_EQ(fx->GetEffect(), &effect);
        Tick();
        EXPECT_EQ(fx->IsAttached(), !autoDetach);
        EXPECT_EQ(fx->GetEffect(), nullptr);
        EXPECT_EQ(effect.GetTransformParent(), nullptr);
        EXPECT_EQ(log, (Log{"started component", "effect started spark", "update spark", "update spark",
                            "effect finished spark", "stopped component"}));
        Tick();
        EXPECT_EQ(effect.updates, 2) << "an idle component updates nothing";
        // Without autodetach the component is still on the entity, and detaching it here keeps the
        // next pass's entity free of it.
        fx->Detach();
    }
    EXPECT_TRUE(log.back() == "delete spark") << "the component never deletes its effect; its owner does";
}

TEST_F(EffectComponentTest, StopOnAnIdleComponentStillDetachesIt)
{
    // With autodetach on by default, Stop detaches the component even when no effect is playing.
    auto fx = MakeEffect<CEffectComponent>("fx");
    ASSERT_TRUE(fx->Attach(entity));
    fx->Stop();
    EXPECT_FALSE(fx->IsAttached());
}

TEST_F(EffectComponentTest, ASpriteEffectHidesTheEntitysSpriteAndDrawsItsOwnUntilDetached)
{
    auto fx = MakeEffect<CSpriteEffectComponent>("shake");
    RecordingSpriteEffect effect;
    // Played before attaching, so the effect is handed nullptr as its sprite at once.
    fx->Play(&effect);
    ASSERT_EQ(effect.sprites.size(), 1u);
    EXPECT_EQ(effect.sprites[0], nullptr) << "not attached yet: no sprite";
    EXPECT_TRUE(sprite->IsVisible());

    // Attaching hides the entity's sprite, parents the effect under the sprite's transform and
    // hands the effect the sprite's drawn object.
    ASSERT_TRUE(fx->Attach(entity));
    EXPECT_FALSE(sprite->IsVisible());
    EXPECT_EQ(fx->GetSpriteComponent(), sprite.get());
    EXPECT_EQ(fx->GetTransformParent(), sprite->GetTransformNode());
    ASSERT_EQ(effect.sprites.size(), 2u);
    EXPECT_EQ(effect.sprites[1], sprite->GetDrawnObject());

    // Detaching undoes each of these steps and hands the effect nullptr for the third time.
    fx->Detach();
    EXPECT_TRUE(sprite->IsVisible());
    EXPECT_EQ(fx->GetSpriteComponent(), nullptr);
    EXPECT_EQ(fx->GetTransformParent(), nullptr);
    ASSERT_EQ(effect.sprites.size(), 3u);
    EXPECT_EQ(effect.sprites[2], nullptr);
    // The effect is on the stack, so releasing it leaves the component with no pointer to it when
    // it is destroyed.
    fx->ReleaseEffect();
}

TEST_F(EffectComponentTest, AnEffectPlayedAfterTheSpritesLibraryWasReleasedGetsNoSprite)
{
    auto fx = MakeEffect<CSpriteEffectComponent>("shake");
    ASSERT_TRUE(fx->Attach(entity));
    ASSERT_TRUE(fx->GetSprite());
    // Releasing the library takes away the "star" sprite that the component took when it attached.
    Resources::GetHandler(library)->Release(Resources::Find(library));

    // The next effect would copy the sprite the component took at attaching.
    CShakeEffect shake;
    fx->Play(&shake);
    EXPECT_EQ(shake.GetSprite(), nullptr);
    EXPECT_EQ(fx->GetSprite(), nullptr);
    fx->ReleaseEffect();
}

TEST_F(EffectComponentTest, EffectsOfAnotherKindPlayWithoutTheSpecificStep)
{
    // A sprite component's effect that takes no sprite, and a sound component's effect that is no sound.
    auto spriteFx = MakeEffect<CSpriteEffectComponent>("sprite-fx");
    auto soundFx = MakeEffect<CSoundEffectComponent>("sound-fx");
    ScriptedEffect plain("plain", log, 1), other("other", log, 1);
    spriteFx->Play(&plain);
    ASSERT_TRUE(spriteFx->Attach(entity));
    soundFx->Play(&other);
    ASSERT_TRUE(soundFx->Attach(entity));
    // Both effects finish after 1 update, so a single tick stops both components and detaches
    // them.
    Tick();
    EXPECT_FALSE(spriteFx->IsAttached());
    EXPECT_FALSE(soundFx->IsAttached());
    EXPECT_TRUE(sprite->IsVisible());

    // A sound effect on a sound component starts at once; untracked it is over at the first update.
    auto* sound = new CSoundEffect(ResourceName("no-such-sound"));
    ASSERT_FALSE(sound->IsFinished());
    soundFx->Play(sound);
    EXPECT_TRUE(sound->IsFinished());
    EXPECT_EQ(sound->GetChannel(), -1);
    ASSERT_TRUE(soundFx->Attach(entity));
    Tick();
    EXPECT_FALSE(soundFx->IsAttached());
    // The test owns this effect and deletes it after the component has let go of it in the tick
    // above.
    delete sound;
}

TEST_F(EffectComponentTest, APlayerPlaysItsQueueInOrderAndOwnsItsEffects)
{
    const struct
    {
        bool firstAllocatedFirst;
    } cases[] = {{true}, {false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.firstAllocatedFirst ? "b at the lower address" : "a at the lower address");
        log.clear();
        auto player = MakeEffect<CEffectPlayerComponent>("player");
        player->AddListener(&notes);
        ASSERT_TRUE(player->Attach(entity));
        auto fxB = MakeEffect<CEffectComponent>("fx-b");
        auto fxA = MakeEffect<CEffectComponent>("fx-a");
        // Queued b first, then a, whichever sorts first as a pointer (names are interned without letter case).
        auto* first = new ScriptedEffect("", log, 1);
        auto* second = new ScriptedEffect("", log, 1);
        ScriptedEffect* b = c.firstAllocatedFirst ? first : second;
        ScriptedEffect* a = c.firstAllocatedFirst ? second : first;
        b->SetName(Name("b"));
        a->SetName(Name("a"));
        // The player takes each accepted effect and deletes it once it has finished, as the
        // expected log below shows.
        EXPECT_TRUE(player->Enqueue(b, fxB));
        EXPECT_TRUE(player->Enqueue(a, fxA));
        EXPECT_FALSE(player->Enqueue(b, fxB)) << "the same effect twice";
        ScriptedEffect stray("stray", log);
        EXPECT_FALSE(player->Enqueue(&stray, entity)) << "not an effect component";
        EXPECT_FALSE(player->Enqueue(nullptr, fxA));
        // Capped at 12 ticks, so a player that never finishes fails the check below instead of
        // hanging the test.
        for (int tick = 0; tick < 12 && player->IsAttached(); ++tick)
            Tick();
        EXPECT_FALSE(player->IsAttached()) << "done: it leaves its parent";
        // b needs 1 update and is deleted before a gets its first. The player reports stopped
        // while a is still alive, and deletes a after that.
        const Log expected = {"started player", "update b", "delete b", "update a", "stopped player", "delete a"};
        EXPECT_EQ(log, expected);
        EXPECT_TRUE(player->GetQueue().empty());
        EXPECT_EQ(player->GetStartedCount(), 2);
        EXPECT_EQ(player->GetFinishedCount(), 2);
        // Once its queue is done, the player is no longer a listener on either component.
        EXPECT_FALSE(fxA->HasListener(player.get()));
        EXPECT_FALSE(fxB->HasListener(player.get()));
    }
}

TEST_F(EffectComponentTest, APlayerThatRanDryPlaysANewEntryWithoutStartingAgain)
{
    // With autodetach off, the player stays on the entity after its queue runs dry, and a new
    // entry plays at once.
    auto player = MakeEffect<CEffectPlayerComponent>("player", false);
    player->AddListener(&notes);
    ASSERT_TRUE(player->Attach(entity));
    auto fx = MakeEffect<CEffectComponent>("fx", false);
    ASSERT_TRUE(player->Enqueue(new ScriptedEffect("first", log, 1), fx));
    Tick(4);
    EXPECT_TRUE(player->IsAttached()) << "without autodetach it stays";
    ASSERT_TRUE(player->Enqueue(new ScriptedEffect("second", log, 1), fx));
    Tick(4);
    // The log shows a single "started player" but two "stopped player" lines, while
    // GetStartedCount reaches 2, one for each effect played.
    EXPECT_EQ(log, (Log{"started player", "update first", "stopped player", "delete first", "update second",
                        "stopped player", "delete second"}));
    EXPECT_EQ(player->GetStartedCount(), 2);
}

TEST_F(EffectComponentTest, APlayerDestroyedWithEntriesLeftTakesThemOffAndDeletesThem)
{
    auto player = MakeEffect<CEffectPlayerComponent>("player");
    ASSERT_TRUE(player->Attach(entity));
    auto shake = MakeEffect<CSpriteEffectComponent>("shake");
    auto later = MakeEffect<CEffectComponent>("later");
    // RecordingSpriteEffect writes nothing to the log, so the only deletion logged below is the
    // queued effect's.
    auto* playing = new RecordingSpriteEffect();
    ASSERT_TRUE(player->Enqueue(playing, shake));
    ASSERT_TRUE(player->Enqueue(new ScriptedEffect("queued", log), later));
    Tick();
    ASSERT_EQ(shake->GetEffect(), playing);
    ASSERT_TRUE(shake->IsAttached());
    EXPECT_FALSE(sprite->IsVisible());
    EXPECT_TRUE(shake->HasListener(player.get()));

    // Let go by everyone but its manager, which releases it at its next tick.
    player->Detach();
    // Kept only to compare listener pointers after the player is destroyed, and never
    // dereferenced.
    CEffectPlayerComponent* gone = player.get();
    player.reset();
    // In this tick the playing effect is taken off its component, which stops and leaves the
    // entity, and the queued effect is deleted.
    Tick();
    EXPECT_EQ(shake->GetEffect(), nullptr);
    EXPECT_FALSE(shake->HasListener(gone));
    EXPECT_FALSE(shake->IsAttached()) << "its component stopped, and left the entity";
    EXPECT_TRUE(sprite->IsVisible());
    EXPECT_EQ(log, (Log{"delete queued"}));
    Tick(2);
    EXPECT_EQ(log, (Log{"delete queued"})) << "nothing is told or deleted twice";
}

TEST_F(EffectComponentTest, AnOwnerLettingThePlayerGoAsItStopsLeavesTheChangeToldOnce)
{
    auto player = MakeEffect<CEffectPlayerComponent>("player");
    ASSERT_TRUE(player->Attach(entity));
    auto fx = MakeEffect<CEffectComponent>("fx");
    auto* only = new ScriptedEffect("only", log);
    ASSERT_TRUE(player->Enqueue(only, fx));
    // The player's owner takes it out of its managers and its entity and drops it the moment it reports stopped,
    // while its component is still telling everyone that the effect finished.
    struct Owner : IEffectComponentNotify
    {
        // Points at the test's own intrusive_ptr, so resetting it from OnStopped drops the test's
        // reference while the player is still sending notices.
        boost::intrusive_ptr<CEffectPlayerComponent>* player = nullptr;
        void OnStopped(IEffectComponentBase*) override
        {
            // The owner takes the player out of the global manager first, then off the entity, and
            // only then drops the test's pointer.
            CGlobalComponentManager::Instance()->UnregisterComponentTree(player->get());
            (*player)->Detach();
            player->reset();
        }
    } owner;
    owner.player = &player;
    player->AddListener(&owner);
    Tick();
    ASSERT_EQ(fx->GetEffect(), only);
    // Added after the player, so notes hears of the finish only after the player has reacted to
    // it.
    fx->AddListener(&notes); // after the player
    // The effect finishes at the next update, one past the updates it has had so far.
    only->FinishAfter(only->updates + 1);
    log.clear();

    Tick();
    EXPECT_EQ(player, nullptr);
    // There is no "stopped player" line because notes listens only to the component. "delete only"
    // comes last, after the component has told every listener.
    EXPECT_EQ(log, (Log{"update only", "effect finished only", "stopped component", "delete only"}));
    EXPECT_EQ(fx->GetEffect(), nullptr);
    EXPECT_FALSE(fx->IsAttached());
}

} // namespace
