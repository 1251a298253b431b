/*
 * Tests the classic and extended particle emitter scene objects. It covers loading from
 * scene-object params, simulation over fixed 1/30 s ticks, drawing, trails, zone emitters, zone
 * providers, and save and reload. SetUp writes two particle definitions and a 4 x 4 dot picture,
 * puts them in an auto-acquired library, and seeds the random source so that every run emits the
 * same particles. Helpers build zone params out of a hit body, advance the registry, and read
 * particle positions from an extended system's state. Zone providers are checked against triggers,
 * entity components and an emitter's own zone, including across context changes that destroy the
 * registry the providers look in.
 */
#include "ActiveSceneFixture.h"

#include "components/CZoneEntityComponent.h"
#include "core/Random.h"
#include "core/Transform.h"
#include "interactive/CParticleEmitterSceneObject.h"
#include "interactive/CParticleXEmitterSceneObject.h"
#include "interactive/CTriggerSceneObject.h"
#include "interactive/ComponentZoneProvider.h"
#include "interactive/OwnZoneProvider.h"
#include "interactive/TriggerZoneProvider.h"
#include "particles/ParticleResource.h"
#include "particles/hgexParticleZoneEmitter.h"
#include "render/CHitBody.h"
#include "scene/CSpriteSceneObject.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace ActiveSceneTest;

namespace
{

// Particles that keep their size and move right at 30 pixels a second, or stay where they are born.
const char* const kDrift = R"(<particles>
  <param name="emission" value="20"/>
  <param name="lifetime" value="-1"/>
  <param name="p-lifetime-min" value="10"/>
  <param name="p-lifetime-max" value="10"/>
  <param name="direction" value="90"/>
  <param name="p-speed-min" value="30"/>
  <param name="p-speed-max" value="30"/>
  <param name="p-size-start" value="1"/>
  <param name="p-size-end" value="1"/>
  <param name="p-color-start" value="1 1 1 1"/>
  <param name="p-color-end" value="1 1 1 1"/>
</particles>)";
// Emits 100 a second and sets no speed or direction, so the trail test expects each particle to
// stay near the place it was born; the 10 second lifetime means none die during any test here.
const char* const kDust = R"(<particles>
  <param name="emission" value="100"/>
  <param name="lifetime" value="-1"/>
  <param name="p-lifetime-min" value="10"/>
  <param name="p-lifetime-max" value="10"/>
  <param name="p-size-start" value="1"/>
  <param name="p-size-end" value="1"/>
  <param name="p-color-start" value="1 1 1 1"/>
  <param name="p-color-end" value="1 1 1 1"/>
</particles>)";

/// A rectangle zone about (x, y) of its object, w x h.
std::string Zone(float x, float y, float w, float h)
{
    // RectHitBody yields a "hitbody" param, and replacing its first 7 characters turns it into a
    // "zone" param with the same corners; Zone(200, 100, 100, 50) gives corners (150, 75) and
    // (250, 125).
    std::string body = RectHitBody(x - w / 2, y - h / 2, x + w / 2, y + h / 2);
    return body.replace(body.find("hitbody"), 7, "zone");
}

// Adds the particle resources, the dust loader and tick helpers to the active scene fixture.
class ParticleEmitterSceneObjectTest : public ActiveSceneFixture
{
  protected:
    void SetUp() override
    {
        ActiveSceneFixture::SetUp();
        // Done before LoadLibrary, whose entries include "particle" and "particlex" types.
        RegisterParticleResourceHandlers();
        WriteImage("fx/dot.png", 4, 4);
        TestSupport::WriteFile(folder.Path() + "/fx/drift.xml", kDrift);
        TestSupport::WriteFile(folder.Path() + "/fx/dust.xml", kDust);
        // The dot sprite's hot spot (2, 2) centres its 4 x 4 picture on each particle, which the
        // draw test relies on for its half-width.
        LoadLibrary(
            "fx.xml",
            Entry("texture", "dot", Param("filename", "fx/dot.png"), kAutoAcquire) +
                Entry("sprite", "dot", Param("texture", "dot") + Param("rect", "0 0 4 4") + Param("hotspot", "2 2"),
                      kAutoAcquire) +
                Entry("particle", "drift", Param("filename", "fx/drift.xml") + Param("sprite", "dot"), kAutoAcquire) +
                Entry("particlex", "dust", Param("filename", "fx/dust.xml") + Param("sprite", "dot"), kAutoAcquire));
        ASSERT_TRUE(Resources::GetParticle(ResourceName("drift")));
        ASSERT_TRUE(Resources::GetParticleX(ResourceName("dust")));
        // Every test then sees the same random lifetimes and emission offsets, so its counts and
        // bounds are repeatable.
        Random::Seed(7);
    }

    static void Run(int ticks)
    {
        // Each tick is 1/30 s, so Run(30) advances the registry by one second of simulated time.
        for (int i = 0; i < ticks; ++i)
            Registry().Update(1.0f / 30.0f);
    }

    /// The x of every live particle, ascending.
    static std::vector<float> ParticleXs(const CParticleXEmitterSceneObject& emitter)
    {
        std::vector<float> xs;
        const hgexParticles::State& state = emitter.GetSystem()->GetState();
        // Only the first state.count entries are live; sorting lets front() and back() serve as
        // the leftmost and rightmost particle.
        for (uint32_t i = 0; i < state.count; ++i)
            xs.push_back(state.particles[i].location.x);
        std::sort(xs.begin(), xs.end());
        return xs;
    }
    static size_t CountBetween(const std::vector<float>& xs, float low, float high)
    {
        // Both bounds are exclusive, so a particle exactly at low or high is not counted.
        return size_t(std::count_if(xs.begin(), xs.end(), [&](float x) { return x > low && x < high; }));
    }

    // Every dust emitter is fired at load; callers append params such as transform, trail or zone
    // keys.
    CParticleXEmitterSceneObject* LoadDust(const char* name, const std::string& params)
    {
        return Load<CParticleXEmitterSceneObject>(
            Object("sceneobject/particlesystemx/emitter", name, P("particle", "dust") + P("startfire", "1") + params));
    }
};

TEST_F(ParticleEmitterSceneObjectTest, AClassicEmitterIsDrawnScaledByItsMeanWorldScale)
{
    // Transform "50 60 0 2 4" places the object at (50, 60) with scales 2 and 4, whose mean of 3
    // is the factor the checks below expect.
    auto* drift = Load<CParticleEmitterSceneObject>(
        Object("sceneobject/particlesystem/emitter", "drift",
               P("particle", "drift") + P("startfire", "1") + P("transform", "50 60 0 2 4")));
    ASSERT_TRUE(drift && drift->GetSystem());
    EXPECT_FALSE(drift->GetSystem()->IsStopped()) << "fired at registration";
    // Half a second at 20 particles a second; the bound is loose because births are spread by the
    // random source.
    Run(15);
    ASSERT_GT(drift->GetParticlesAlive(), 3u);

    const std::vector<Graphics::Vertex> vertices = DrawFrame();
    // Four vertices per live particle, in the same order as GetParticles, which the loop below
    // relies on when it indexes i * 4.
    ASSERT_EQ(vertices.size(), size_t(drift->GetParticlesAlive()) * 4);
    size_t i = 0;
    for (const hgeParticle& particle : drift->GetSystem()->GetParticles())
    {
        SCOPED_TRACE(i);
        // Simulated in the object's frame, drawn at 3 times the distance from the object and 3 times the size.
        const float x = particle.location.x * 3.0f + 50.0f, y = particle.location.y * 3.0f + 60.0f;
        // The sprite is 4 pixels wide about its hot spot, so its half-width is 2 times the
        // particle size times the mean scale 3; with size 1 that is 6.
        const float half = 2.0f * particle.size * 3.0f;
        // Vertex 0 is the top-left corner and vertex 2 the bottom-right; only the x of the latter
        // is checked.
        EXPECT_NEAR(vertices[i * 4].x, x - half, 1e-3f);
        EXPECT_NEAR(vertices[i * 4].y, y - half, 1e-3f);
        EXPECT_NEAR(vertices[i * 4 + 2].x, x + half, 1e-3f);
        ++i;
    }
    float farthest = 0.0f;
    for (const hgeParticle& particle : drift->GetSystem()->GetParticles())
        farthest = std::max(farthest, particle.location.Length());
    // At 30 pixels a second for half a second the oldest particles are about 15 units from the
    // origin in the object's frame, well past 10.
    EXPECT_GT(farthest, 10.0f) << "they did move";
}

TEST_F(ParticleEmitterSceneObjectTest, ATrailStaysBehindOnlyWithTrailOnAndNotAfterFireAt)
{
    // "trail" has no transform and keeps the default trail, which the assertion below shows is on;
    // "carried" turns it off and sits at y 100 so the two do not overlap.
    auto* trail = LoadDust("trail", "");
    auto* carried = LoadDust("carried", P("trail", "0") + P("transform", "0 100 0"));
    ASSERT_TRUE(trail && carried && trail->GetTrail() && !carried->GetTrail());
    // These first particles are born at x 0, before either emitter moves.
    Run(5);
    // Across the screen in five steps of 20 pixels. Particles are born within 2 pixels of their place on the path.
    for (int step = 1; step <= 5; ++step)
    {
        for (CParticleXEmitterSceneObject* emitter : {trail, carried})
            emitter->SetTransform(EX::Transform(20.0f * float(step), emitter->GetTransform().GetY()));
        Run(1);
    }
    Run(3);

    const std::vector<float> left = ParticleXs(*trail);
    // With the trail on, particles keep their world place, so the oldest are still near x 0.
    EXPECT_LT(left.front(), 2.0f) << "the first particles stayed where they were born";
    EXPECT_GT(CountBetween(left, 5.0f, 95.0f), 5u) << "the move left a trail";
    const std::vector<float> moved = ParticleXs(*carried);
    // With the trail off, particles are kept in the emitter's frame, so all of them sit within 2
    // of its final x of 100.
    EXPECT_GT(moved.front(), 98.0f) << "every particle moved along";
    EXPECT_LT(moved.back(), 102.0f);

    const size_t before = left.size();
    // Jumps to x 200; the checks below expect new particles only around the new place and none
    // along the way.
    trail->FireAt(200.0f, 0.0f);
    Run(5);
    const std::vector<float> after = ParticleXs(*trail);
    EXPECT_GT(after.size(), before);
    // The old trail ends near 100 and the new particles start near 200, so the gap between 102 and
    // 198 must stay empty.
    EXPECT_EQ(CountBetween(after, 102.0f, 198.0f), 0u) << "no trail from the old place to the new";
    EXPECT_GT(after.back(), 198.0f);
    EXPECT_EQ(trail->GetTransform().GetX(), 200.0f);
}

TEST_F(ParticleEmitterSceneObjectTest, AnOwnZoneEmitterStandsAtItsZonesCentreAndEmitsInside)
{
    // Object at (10, 10) with an own 100 x 50 zone centred at (200, 100) in its frame, so the
    // zone's world centre is (210, 110).
    auto* zoned = LoadDust("zoned", P("transform", "10 10 0") + P("zone-emitter", "1") + P("zone-provider", "own") +
                                        Zone(200, 100, 100, 50));
    ASSERT_TRUE(zoned && zoned->GetZone());
    ASSERT_TRUE(dynamic_cast<OwnZoneProvider*>(zoned->GetZoneProvider()));
    auto* emitter = dynamic_cast<hgexParticleZoneEmitter*>(zoned->GetSystem()->GetEmitter());
    ASSERT_TRUE(emitter);
    EXPECT_EQ(emitter->GetZoneProvider(), zoned->GetZoneProvider());
    // The emitter moves to the zone's centre, 10 + 200 and 10 + 100, while the next line checks
    // the zone did not move with it.
    EXPECT_EQ(zoned->GetWorldTransform().GetPosition(), (Vector2<float>(210, 110)));
    EXPECT_EQ(zoned->GetZone()->GetBounds().GetCenter(), (Vector2<float>(210, 110))) << "the zone stayed in place";

    Run(10);
    const hgexParticles::State& state = zoned->GetSystem()->GetState();
    ASSERT_GT(state.count, 10u);
    for (uint32_t i = 0; i < state.count; ++i)
    {
        SCOPED_TRACE(i);
        const Vector2<float>& at = state.particles[i].location;
        // Inside the zone: x 210 ± 50 is 160 to 260, y 110 ± 25 is 85 to 135.
        EXPECT_TRUE(at.x >= 160.0f && at.x <= 260.0f && at.y >= 85.0f && at.y <= 135.0f) << at.x << ", " << at.y;
    }

    // Switched off, the system gets its template's emitter back and lets go of the provider.
    zoned->SetZoneEmitter(false);
    // Turning the zone emitter off drops the provider as well.
    EXPECT_EQ(zoned->GetZoneProvider(), nullptr);
    ASSERT_TRUE(zoned->GetSystem()->GetEmitter());
    // Compared by type name with the resource's emitter, because the system holds its own emitter
    // rather than the template's.
    EXPECT_EQ(zoned->GetSystem()->GetEmitter()->GetTypeName(),
              Resources::GetParticleX(ResourceName("dust"))->GetEmitter()->GetTypeName());
}

TEST_F(ParticleEmitterSceneObjectTest, ProvidersFindTriggersAndEntitiesAndLetThemGo)
{
    // A trigger at (300, 40) with a 20 x 20 hit body, which later tests also use as the zone.
    auto* door = Load<CTriggerSceneObject>(
        Object("sceneobject/active/trigger", "door", P("transform", "300 40 0") + RectHitBody(-10, -10, 10, 10)));
    Add(new CSpriteSceneObject(), "lamp");
    // Applies pending additions so the lookups by name below can find the door and the lamp.
    Registry().FlushPending();
    ASSERT_TRUE(door && door->GetHitBody());

    // A provider gives a zone only for a trigger of that name: a sprite of the name and an absent
    // name both give null.
    EXPECT_EQ(TriggerZoneProvider(Name("lamp")).GetZone(), nullptr) << "a plain sprite is no trigger";
    EXPECT_EQ(TriggerZoneProvider(Name("nobody")).GetZone(), nullptr);
    EXPECT_EQ(TriggerZoneProvider(Name("door")).GetZone(), door->GetHitBody());
    const Name entityPath = door->GetEntityComponent()->GetPath();
    // The component provider finds the same hit body through the trigger's entity path; an unknown
    // path gives null.
    EXPECT_EQ(ComponentZoneProvider(entityPath).GetZone(), door->GetHitBody());
    EXPECT_EQ(ComponentZoneProvider(Name("no/such/path")).GetZone(), nullptr);

    // Without a "zone" param the own provider exists but gives no zone, and the emitter keeps its
    // transform.
    auto* own = LoadDust("own", P("zone-emitter", "1") + P("transform", "5 6 0"));
    ASSERT_TRUE(own && own->GetZoneProvider());
    EXPECT_EQ(own->GetZoneProvider()->GetZone(), nullptr) << "an own provider without \"zone\"";
    EXPECT_EQ(own->GetTransform().GetPosition(), (Vector2<float>(5, 6))) << "nothing to move to";

    auto* guarded =
        LoadDust("guarded", P("zone-emitter", "1") + P("zone-provider", "trigger") + P("zone-trigger", "door"));
    ASSERT_TRUE(guarded);
    // A trigger provider moves the emitter to the trigger's centre, just as an own zone does.
    EXPECT_EQ(guarded->GetWorldTransform().GetPosition(), (Vector2<float>(300, 40))) << "at the trigger's centre";
    Run(10);
    const uint32_t born = guarded->GetParticlesAlive();
    EXPECT_GT(born, 10u);

    // The trigger leaves: no zone from now on, even for a new trigger of that name, and no more particles.
    log.Clear();
    // Removal takes effect only once pending changes are flushed.
    Registry().RemoveObject(door);
    Registry().FlushPending();
    EXPECT_EQ(guarded->GetZoneProvider()->GetZone(), nullptr);
    Load<CTriggerSceneObject>(Object("sceneobject/active/trigger", "door", RectHitBody(-10, -10, 10, 10)));
    Run(10);
    EXPECT_EQ(guarded->GetZoneProvider()->GetZone(), nullptr);
    // With a 10 second lifetime no particle dies in these 20 ticks, so an unchanged count shows
    // that none were born.
    EXPECT_EQ(guarded->GetParticlesAlive(), born);
    // The log was cleared before the removal, so this shows that losing the trigger raised no
    // warning or error.
    for (const auto& entry : log.Entries())
        EXPECT_LT(entry.level, LOG_WARN) << entry.text;
}

TEST_F(ParticleEmitterSceneObjectTest, AnEmitterListedBeforeItsTriggerEmitsInsideItOnceItArrives)
{
    // Each call loads a new trigger named "door" at (300, 40) with a 20 x 20 hit body.
    const auto loadDoor = [] {
        return Load<CTriggerSceneObject>(
            Object("sceneobject/active/trigger", "door", P("transform", "300 40 0") + RectHitBody(-10, -10, 10, 10)));
    };
    const auto expectInsideTheDoor = [](const CParticleXEmitterSceneObject& emitter) {
        EXPECT_EQ(emitter.GetWorldTransform().GetPosition(), (Vector2<float>(300, 40))) << "at the trigger's centre";
        const hgexParticles::State& state = emitter.GetSystem()->GetState();
        EXPECT_GT(state.count, 10u);
        for (uint32_t i = 0; i < state.count; ++i)
        {
            const Vector2<float>& at = state.particles[i].location;
            // Inside the door's hit body: 300 ± 10 by 40 ± 10.
            EXPECT_TRUE(at.x >= 290.0f && at.x <= 310.0f && at.y >= 30.0f && at.y <= 50.0f) << at.x << ", " << at.y;
        }
    };
    // The emitter is loaded before any trigger of that name exists.
    auto* early = LoadDust("early", P("zone-emitter", "1") + P("zone-provider", "trigger") + P("zone-trigger", "door"));
    ASSERT_TRUE(early);
    Run(5);
    // Without a zone nothing is emitted.
    EXPECT_EQ(early->GetParticlesAlive(), 0u) << "no zone yet";
    CTriggerSceneObject* door = loadDoor();
    ASSERT_TRUE(door);
    // The provider takes up a trigger that arrives after it, with no call on the emitter.
    EXPECT_EQ(early->GetZoneProvider()->GetZone(), door->GetHitBody());
    Run(10);
    expectInsideTheDoor(*early);

    // Taken into a scene whose trigger comes after it, as well.
    early->SetEternal(true);
    // A new context destroys the old registry; the eternal emitter survives and is added to the
    // new one below.
    CSceneManager::Instance()->CreateContext();
    // Moved to the origin, so the position check at (300, 40) shows it moved to the new door.
    early->SetTransform(EX::Transform());
    Registry().AddObject(early);
    door = loadDoor();
    ASSERT_TRUE(door);
    EXPECT_EQ(early->GetZoneProvider()->GetZone(), door->GetHitBody());
    Run(10);
    expectInsideTheDoor(*early);
    // Cleared so the emitter does not outlive the test's context.
    early->SetEternal(false);
}

TEST_F(ParticleEmitterSceneObjectTest, ProvidersLetGoOfADestroyedRegistry)
{
    // An own 40 x 40 zone centred on the object; the second emitter depends on a trigger instead.
    auto* eternal = LoadDust("eternal", P("zone-emitter", "1") + Zone(0, 0, 40, 40));
    auto* guarded =
        LoadDust("guarded", P("zone-emitter", "1") + P("zone-provider", "trigger") + P("zone-trigger", "door"));
    Load<CTriggerSceneObject>(Object("sceneobject/active/trigger", "door", RectHitBody(-10, -10, 10, 10)));
    ASSERT_TRUE(eternal && guarded);
    eternal->SetEternal(true);
    // A provider held by no emitter, to check that it too lets go when its registry is destroyed.
    auto lone = std::make_unique<TriggerZoneProvider>(Name("door"));
    ASSERT_NE(lone->GetZone(), nullptr);

    CSceneManager::Instance()->CreateContext(); // the old registry and everything but the eternal emitter go
    // Both the lone provider and the eternal emitter's provider give null once their registry is
    // gone.
    EXPECT_EQ(lone->GetZone(), nullptr);
    EXPECT_EQ(eternal->GetZoneProvider()->GetZone(), nullptr);
    lone.reset(); // must not reach the destroyed registry

    // Taken into the next scene, the eternal emitter makes its provider again.
    Registry().AddObject(eternal);
    // Added to the new registry, the eternal emitter's provider again gives the emitter's own
    // zone.
    ASSERT_NE(eternal->GetZoneProvider()->GetZone(), nullptr);
    EXPECT_EQ(eternal->GetZoneProvider()->GetZone(), eternal->GetZone());
    eternal->SetEternal(false);
}

TEST_F(ParticleEmitterSceneObjectTest, EmittersKeepEveryKeyAndNeedAParticle)
{
    // Both emitter types share the rule that the "particle" param is required.
    for (const char* type : {"sceneobject/particlesystem/emitter", "sceneobject/particlesystemx/emitter"})
    {
        SCOPED_TRACE(type);
        log.Clear();
        // Without "particle" Load returns null, with exactly one message on the emitter's log
        // channel.
        EXPECT_EQ(Load(Object(type, "empty", P("startfire", "1"))), nullptr);
        EXPECT_EQ(log.Texts("sceneobject.particlesystem"),
                  std::vector<std::string>{"Particle emitter \"empty\" has no \"particle\": not loaded"});
    }

    auto* classic = Load<CParticleEmitterSceneObject>(
        Object("sceneobject/particlesystem/emitter", "classic", P("particle", "drift") + P("startfire", "1")));
    // Every zone key at once, with provider "own", so saving must keep the trigger and component
    // keys that are not in use.
    auto* x = LoadDust("x", P("transform", "10 10 0") + P("trail", "0") + P("zone-provider", "own") +
                                Zone(200, 100, 100, 50) + P("zone-trigger", "door") + P("zone-component", "a/b") +
                                P("zone-emitter", "1"));
    // An unknown particle resource still gives a loaded object, only without a system.
    auto* missing = Load<CParticleXEmitterSceneObject>(Object(
        "sceneobject/particlesystemx/emitter", "missing", P("particle", "nowhere") + P("zone-provider", "component")));
    ASSERT_TRUE(classic && x && missing);
    EXPECT_FALSE(missing->GetSystem()) << "no such resource: no system, yet loaded";
    // Key lists written on save, "key=value" for plain values and "key{...}" for nested params;
    // they are compared after reloading.
    const Log classicKeys = SavedParams(classic);
    const Log xKeys = SavedParams(x);
    const Log missingKeys = SavedParams(missing);
    EXPECT_NE(std::find(xKeys.begin(), xKeys.end(), "zone{...}"), xKeys.end());
    EXPECT_NE(std::find(xKeys.begin(), xKeys.end(), "zone-component=a/b"), xKeys.end());
    EXPECT_NE(std::find(missingKeys.begin(), missingKeys.end(), "zone-provider=component"), missingKeys.end());

    // A reloaded scene writes the same keys again: the own zone and the emitter standing at its centre included.
    TiXmlDocument saved;
    // Save, reload into a new context and save again; equal text shows that loading then saving
    // changes nothing.
    ASSERT_TRUE(SaveSceneDocument(saved));
    const std::string first = SceneTest::PrintXml(saved);
    CSceneManager::Instance()->CreateContext();
    ASSERT_TRUE(LoadSceneDocument(saved));
    EXPECT_EQ(SavedParams(Registry().FindByName(Name("classic"))), classicKeys);
    EXPECT_EQ(SavedParams(Registry().FindByName(Name("x"))), xKeys);
    EXPECT_EQ(SavedParams(Registry().FindByName(Name("missing"))), missingKeys);
    TiXmlDocument again;
    ASSERT_TRUE(SaveSceneDocument(again));
    EXPECT_EQ(SceneTest::PrintXml(again), first);
    auto* reloaded = dynamic_cast<CParticleXEmitterSceneObject*>(Registry().FindByName(Name("x")));
    ASSERT_TRUE(reloaded && reloaded->GetZone());
    // After reloading, the zone's centre is again (210, 110), even though the emitter was saved
    // standing at that centre.
    EXPECT_EQ(reloaded->GetZone()->GetBounds().GetCenter(), (Vector2<float>(210, 110)));
}

} // namespace
