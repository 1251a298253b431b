/*
 * Tests loading particle resources from a library: "particle" entries become classic systems, and
 * "particlex" entries become extended systems with emitter, behaviour, user behaviour and renderer
 * parts. Each reads its description from XML or from a binary record. Each test writes description
 * files into the fixture's folder and loads a library that also declares a texture and the sprite
 * "spark". It then inspects entity flags, headers, instance parts, systems and log channels. The
 * cases cover part defaults, inherited header parameters, unknown part names, a missing sprite or
 * file, and what systems draw after their sprite's library is released.
 */
#include "particles/ParticleResource.h"
#include "ParticleFixture.h"
#include "particles/hgexParticleStandardEmitter.h"
#include "resources/ResourceAccess.h"
#include "tests/render/ResourceFixture.h"

#include <tinyxml.h>

#include <algorithm>
#include <vector>

using namespace Resources;

namespace
{

// Sets only four fields, so every other field keeps the description's default. The direction is
// written in degrees and read as radians wrapped to a positive angle: -90 degrees is -π/2, plus 2π
// gives 4.712389.
const char* const kDescription = R"(<particles>
  <param name="emission" value="25"/>
  <param name="lifetime" value="-1"/>
  <param name="direction" value="-90"/>
  <param name="p-color-end" value="0 1 0 0.5"/>
</particles>)";

// Registers the particle handlers on top of the resource fixture so that "particle" and
// "particlex" entries in a loaded library are handled at all.
class ParticleResourceTest : public ResourceFixture
{
  protected:
    void SetUp() override
    {
        ResourceFixture::SetUp();
        RegisterParticleResourceHandlers();
    }

    /// A texture and the sprite "spark" on it, with `entries` in the same library.
    Resources::ResourceId LoadWithSprite(const std::string& entries)
    {
        // The sprite's texture needs its image in the folder before the library loads; the rect 0
        // 0 8 8 lies inside the 16 x 16 image.
        WriteImage("tex.png", 16, 16);
        return LoadLibrary("lib.xml", Entry("texture", "tex", Param("filename", "tex.png")) +
                                          Entry("sprite", "spark", Param("texture", "tex") + Param("rect", "0 0 8 8")) +
                                          entries);
    }

    void WriteFile(const std::string& name, const std::string& bytes)
    {
        // Joins the name to the fixture's folder, the same root the tests' filename parameters
        // such as "fx/a.xml" point into.
        TestSupport::WriteFile(folder.Path() + "/" + name, bytes);
    }

    /// The binary form of a description.
    static std::string Binary(const ParticleDescription& description, size_t size = 128)
    {
        // Writes the description's fixed-size record, then resizes the string. Sizes below the
        // record size truncate it, and larger sizes pad it with 0x7F bytes. The tests use 128 as
        // the exact length, 200 for a longer record that is read with a warning, and 127 for a
        // record too short to read.
        uint8_t bytes[ParticleDescription::kBinarySize];
        WriteDescriptionBinary(description, bytes);
        std::string data(reinterpret_cast<const char*>(bytes), sizeof bytes);
        data.resize(size, '\x7F');
        return data;
    }
};

TEST_F(ParticleResourceTest, ParticleXWithOnlyFileAndSpriteHasTheStandardParts)
{
    WriteFile("fx/burst.XML", kDescription);
    LoadWithSprite(Entry("particlex", "burst", Param("filename", "fx/burst.XML") + Param("sprite", "spark")));
    EntityPtr entity = Named(kParticleXTypeId, "burst");
    ASSERT_TRUE(entity);
    // Deployed shows that the header was checked and the system was built, not just that the entry
    // was read.
    EXPECT_TRUE(entity->Has(EntityFlags::Deployed));
    hgexParticleSystem* system = GetParticleX(ResourceName("burst"));
    ASSERT_TRUE(system);
    EXPECT_EQ(system->GetEmitter()->GetTypeName(), Name("standard"));
    EXPECT_EQ(system->GetBehavior()->GetTypeName(), Name("standard"));
    EXPECT_EQ(system->GetRenderer()->GetTypeName(), Name("standard"));
    EXPECT_EQ(system->GetUserBehavior(), nullptr);
    // No "parameters" entry in the header leaves the system's parameter map empty.
    EXPECT_TRUE(system->GetParams().ToMap().empty());
    EXPECT_TRUE(system->IsStopped());
    EXPECT_EQ(system->GetState().scale, 1.0f);

    // The description came from the XML, with the resource's sprite.
    const ParticleDescription& description = system->GetDescription();
    EXPECT_EQ(description.emission, 25);
    EXPECT_NEAR(description.direction, 4.712389f, 1e-5);
    EXPECT_EQ(description.colorEnd, Color(0, 1, 0, 0.5f));
    // colorStart is absent from the XML, so this is the description default: black with full
    // alpha.
    EXPECT_EQ(description.colorStart, Color(0, 0, 0, 1));
    EXPECT_EQ(description.sprite.Get(), GetSprite(ResourceName("spark")));

    // The file object is gone after deployment; the system stays.
    auto* instance = InstancePartAs<ParticleXInstance>(entity);
    ASSERT_TRUE(instance);
    // Once deployed, the instance no longer holds the parsed file; it keeps the system and the
    // sprite's entity id for later release.
    EXPECT_FALSE(instance->file);
    EXPECT_EQ(instance->spriteId, Named(kSpriteTypeId, "spark")->Id());
    // A particlex resource is not found through the classic lookup, even under the same name.
    EXPECT_EQ(GetParticle(ResourceName("burst")), nullptr) << "not a classic resource";
    hgeResourceManager facade;
    // The F variant formats its name printf-style: "b%s" with "urst" gives "burst", which finds
    // the same system through the manager facade.
    EXPECT_EQ(GetParticleXF(facade, "b%s", "urst"), system);
}

TEST_F(ParticleResourceTest, ClassicAndExtendedShareTheSpriteAndReadBinaryFiles)
{
    // Lively sets every field, so comparing spread and colorEnd after the binary round trip shows
    // a field read from the wrong place.
    ParticleDescription description = ParticleTest::Lively();
    WriteFile("fx/exact.psi", Binary(description));
    WriteFile("fx/long.psi", Binary(description, 200));
    WriteFile("fx/short.psi", Binary(description, 127));
    // The content is XML but the extension is not, so it is read as a binary record; being shorter
    // than 128 bytes, it fails like the short record.
    WriteFile("fx/xml-named-otherwise.psi", R"(<p><param name="emission" value="5"/></p>)");
    LoadWithSprite(
        Entry("particle", "exact", Param("filename", "fx/exact.psi") + Param("sprite", "spark")) +
        Entry("particlex", "long", Param("filename", "fx/long.psi") + Param("sprite", "spark")) +
        Entry("particle", "short", Param("filename", "fx/short.psi") + Param("sprite", "spark")) +
        Entry("particlex", "other", Param("filename", "fx/xml-named-otherwise.psi") + Param("sprite", "spark")));
    hgeParticleSystem* exact = GetParticle(ResourceName("exact"));
    hgexParticleSystem* longer = GetParticleX(ResourceName("long"));
    ASSERT_TRUE(exact && longer);
    // The classic and the extended system hold the same sprite object, which is the one deployed
    // for "spark".
    EXPECT_EQ(exact->GetDescription().sprite.Get(), longer->GetDescription().sprite.Get());
    EXPECT_EQ(exact->GetDescription().sprite.Get(), GetSprite(ResourceName("spark")));
    EXPECT_EQ(exact->GetDescription().spread, description.spread);
    EXPECT_EQ(longer->GetDescription().colorEnd, description.colorEnd);
    hgeResourceManager facade;
    EXPECT_EQ(GetParticleF(facade, "%s", "exact"), exact);

    // Fewer than 128 bytes fail the deployment, an XML text under another extension too.
    for (const char* name : {"short", "other"})
    {
        SCOPED_TRACE(name);
        // Classic and extended entries live under different type ids, so each name is looked up
        // with its own.
        EntityPtr failed = Named(name == std::string("short") ? kParticleTypeId : kParticleXTypeId, name);
        ASSERT_TRUE(failed);
        // Ready without Deployed: the entry was read, but building the system from the file
        // failed.
        EXPECT_TRUE(failed->Has(EntityFlags::Ready));
        EXPECT_FALSE(failed->Has(EntityFlags::Deployed));
    }
    EXPECT_EQ(GetParticle(ResourceName("short")), nullptr);
    // The classic channel gets only the short record's error. The extended channel gets the longer
    // record's warning and the other file's error in whatever order loading produced, so the
    // extended list is sorted before comparing.
    EXPECT_EQ(log.Texts("core.resources.particle"),
              (std::vector<std::string>{"Mismatched binary data size - cannot read info"}));
    std::vector<std::string> extended = log.Texts("core.resources.particlex");
    std::sort(extended.begin(), extended.end());
    EXPECT_EQ(extended, (std::vector<std::string>{"Mismatched binary data size",
                                                  "Mismatched binary data size - cannot read info"}))
        << "a longer record is read with a warning";
}

TEST_F(ParticleResourceTest, HeadersReadPartsParametersAndInheritThem)
{
    WriteFile("fx/a.xml", kDescription);
    // "emission" is itself a nested params map holding a bool, and "scale" is a float; both end up
    // in the system's parameters.
    const std::string parameters = R"(<param name="parameters">
        <param name="emission" type="params"><param name="proportional" type="bool" value="1"/></param>
        <param name="scale" type="float" value="2"/>
      </param>)";
    const std::string more = R"(<param name="parameters"><param name="scale" type="float" value="3"/>
        <param name="extra" type="int" value="4"/></param>)";
    LoadWithSprite(Entry("particlex", "base",
                         Param("filename", "fx/a.xml") + Param("sprite", "spark") + Param("emitter", "zone") +
                             Param("behavior", "standard") + Param("user-behavior", "animated") +
                             Param("renderer", "standard") + parameters) +
                   Entry("particlex", "child", Param("filename", "fx/a.xml") + more, "inherit=\"base\""));
    // The cast yields null for a header of another type, which the assert below turns into a clean
    // failure.
    auto* base = dynamic_cast<ParticleXHeader*>(GetHeader(Named(kParticleXTypeId, "base")).get());
    auto* child = dynamic_cast<ParticleXHeader*>(GetHeader(Named(kParticleXTypeId, "child")).get());
    ASSERT_TRUE(base && child);
    EXPECT_EQ(base->emitter, Name("zone"));
    EXPECT_EQ(base->userBehavior, Name("animated"));
    EXPECT_EQ(child->emitter, Name("zone"));
    EXPECT_EQ(child->sprite, "spark");
    float scale = 0;
    ASSERT_TRUE(child->parameters.GetFloat(Name("scale"), scale));
    EXPECT_EQ(scale, 3.0f) << "a name given again takes the new value";
    EXPECT_TRUE(child->parameters.HasParam(Name("emission"))) << "inherited entries stay";
    EXPECT_TRUE(child->parameters.HasParam(Name("extra")));
    EXPECT_FALSE(base->parameters.HasParam(Name("extra")));

    // The system's parts read those parameters.
    hgexParticleSystem* system = GetParticleX(ResourceName("base"));
    ASSERT_TRUE(system);
    ASSERT_TRUE(system->GetUserBehavior());
    EXPECT_EQ(system->GetEmitter()->GetTypeName(), Name("zone"));
    // Two entries, emission and scale, as written for base; no log lines, since every part name is
    // known.
    EXPECT_EQ(system->GetParams().ToMap().size(), 2u);
    EXPECT_TRUE(log.Texts("core.resources.particlex").empty());
}

TEST_F(ParticleResourceTest, UnknownPartNamesLeaveThePartOutWithOneWarningEach)
{
    WriteFile("fx/a.xml", kDescription);
    // Both names are misspelled; the behaviour is not named at all.
    LoadWithSprite(Entry("particlex", "typo",
                         Param("filename", "fx/a.xml") + Param("sprite", "spark") + Param("emitter", "standrad") +
                             Param("user-behavior", "animatd")));
    hgexParticleSystem* system = GetParticleX(ResourceName("typo"));
    ASSERT_TRUE(system) << "the system is built without those parts";
    EXPECT_EQ(system->GetEmitter(), nullptr);
    EXPECT_EQ(system->GetUserBehavior(), nullptr);
    // The unnamed behaviour keeps the standard default, while named but unknown parts stay null
    // instead of falling back to a default.
    EXPECT_TRUE(system->GetBehavior());
    EXPECT_EQ(log.Texts("core.resources.particlex"),
              (std::vector<std::string>{"Unknown particle emitter type \"standrad\" [typo]",
                                        "Unknown particle user behavior type \"animatd\" [typo]"}));
    // Every entry on the particlex channel must be at level 3, so neither unknown-part message is
    // logged at another level.
    for (const auto& entry : log.Entries())
        if (entry.channel == "core.resources.particlex")
        {
            EXPECT_EQ(entry.level, 3);
        }
}

TEST_F(ParticleResourceTest, SpriteMustBeNamedDeclaredAndDeployed)
{
    WriteFile("fx/a.xml", kDescription);
    TiXmlDocument document;
    document.Parse(R"(<resource><param name="sprite" value="spark"/></resource>)");
    HeaderPtr header(new ParticleHeader());
    // A sprite alone is not enough: the reader rejects an element with no filename param.
    EXPECT_FALSE(ReadParticleHeader(header, document.RootElement())) << "no file name";
    HeaderPtr unnamed(new ParticleXHeader());
    dynamic_cast<ParticleXHeader&>(*unnamed).fileName = "fx/a.xml";
    // The check needs both a file name and a sprite name; once the sprite is set, the same header
    // passes.
    EXPECT_FALSE(CheckParticleXHeader(unnamed)) << "no sprite name";
    dynamic_cast<ParticleXHeader&>(*unnamed).sprite = "spark";
    EXPECT_TRUE(CheckParticleXHeader(unnamed));

    // Three ways to fail: a sprite that is never declared, no sprite name at all, and a
    // description file that does not exist.
    LoadWithSprite(Entry("particle", "lost", Param("filename", "fx/a.xml") + Param("sprite", "nowhere")) +
                   Entry("particle", "unnamed", Param("filename", "fx/a.xml")) +
                   Entry("particlex", "missing", Param("filename", "fx/none.xml") + Param("sprite", "spark")));
    for (const char* name : {"lost", "unnamed"})
    {
        SCOPED_TRACE(name);
        EntityPtr entity = Named(kParticleTypeId, name);
        ASSERT_TRUE(entity);
        EXPECT_TRUE(entity->Has(EntityFlags::Failed));
        EXPECT_EQ(GetParticle(ResourceName(name)), nullptr);
    }
    EntityPtr missing = Named(kParticleXTypeId, "missing");
    ASSERT_TRUE(missing);
    EXPECT_TRUE(missing->Has(EntityFlags::Failed));
    // Of the two classic failures, only the undeclared sprite writes to the classic channel.
    EXPECT_EQ(log.Texts("core.resources.particle"),
              (std::vector<std::string>{"Sprite \"nowhere\" is not declared [lost]"}));

    // Declared but not yet deployed: an immediate acquisition fails its deployment silently.
    EntityPtr late = Create(kSpriteTypeId);
    SetName(late, ResourceName("late"));
    dynamic_cast<SpriteHeader&>(*GetHeader(late)).texture = "tex";
    PublishEntity(late);
    EntityPtr particle = Create(kParticleXTypeId);
    auto& particleHeader = dynamic_cast<ParticleXHeader&>(*GetHeader(particle));
    particleHeader.fileName = "fx/a.xml";
    particleHeader.sprite = "late";
    particleHeader.immediate = true;
    // Clearing the log first means the check below sees only this acquisition's messages.
    log.Clear();
    EXPECT_TRUE(GetHandler(particle->Id())->AcquireImmediate(particle));
    EXPECT_TRUE(particle->Has(EntityFlags::Ready));
    EXPECT_FALSE(particle->Has(EntityFlags::Deployed));
    EXPECT_TRUE(log.Texts("core.resources.particlex").empty());

    // Once the sprite is deployed, the same resource deploys; releasing drops the system and the sprite id.
    ASSERT_TRUE(GetHandler(late->Id())->AcquireImmediate(late));
    ASSERT_TRUE(GetHandler(particle->Id())->Release(particle));
    ASSERT_TRUE(GetHandler(particle->Id())->AcquireImmediate(particle));
    auto* instance = InstancePartAs<ParticleXInstance>(particle);
    ASSERT_TRUE(instance && instance->system);
    EXPECT_EQ(instance->system->GetDescription().sprite.Get(), GetSpriteOfInstance(late->Id()));
    ASSERT_TRUE(GetHandler(particle->Id())->Release(particle));
    // The instance part is read again after the release: it holds no system and no sprite id and
    // is no longer ready.
    EXPECT_FALSE(instance->system);
    EXPECT_EQ(instance->spriteId, kNoResource);
    EXPECT_FALSE(instance->IsReady());
}

TEST_F(ParticleResourceTest, SystemsDrawNothingOnceTheirSpritesLibraryIsReleased)
{
    // The sprite lives in a library of its own; the particle resources and the systems copied from them outlive it.
    WriteImage("tex.png", 16, 16);
    // The sprite gets a library of its own, so it can be released while the particle library that
    // uses it stays loaded.
    const ResourceId sprites =
        LoadLibrary("sprites.xml", Entry("texture", "tex", Param("filename", "tex.png")) +
                                       Entry("sprite", "spark", Param("texture", "tex") + Param("rect", "0 0 8 8")));
    WriteFile("fx/burst.xml", kDescription);
    LoadLibrary("fx.xml",
                Entry("particle", "classic", Param("filename", "fx/burst.xml") + Param("sprite", "spark")) +
                    Entry("particlex", "extended", Param("filename", "fx/burst.xml") + Param("sprite", "spark")));
    ASSERT_TRUE(GetParticle(ResourceName("classic")) && GetParticleX(ResourceName("extended")));
    // The systems are copies owned by the test, so they outlive both the resources and the
    // sprite's library.
    hgeParticleSystem classic(*GetParticle(ResourceName("classic")));
    hgexParticleSystem extended(*GetParticleX(ResourceName("extended")));
    // One frame: forget the quads recorded so far, advance both systems by 0.1 s, render them, and
    // return how many quads this frame drew.
    auto frame = [&] {
        graphics.device->quads.clear();
        classic.Update(0.1f);
        extended.Update(0.1f);
        classic.Render();
        extended.Render();
        return graphics.device->quads.size();
    };
    classic.Fire();
    extended.Fire();
    frame();
    // Only the second frame is asserted; by then 0.2 s at 25 per second has emitted about five
    // particles per system.
    ASSERT_GT(frame(), 0u);

    const EntityPtr library = Find(sprites);
    ASSERT_TRUE(library);
    log.Clear();
    // Releasing the library takes the sprite away while both systems still point at it.
    GetHandler(sprites)->Release(library);
    ASSERT_FALSE(GetSprite(ResourceName("spark")));
    // The systems keep updating and rendering without failing; they just produce no quads.
    EXPECT_EQ(frame(), 0u) << "the systems live on but draw nothing";
    EXPECT_EQ(frame(), 0u);
    // The release logs one warning for the sprite, not one per system that draws it.
    EXPECT_EQ(log.Texts("core.resources"),
              std::vector<std::string>{"Released while still in use: sprite \"spark\"; nothing draws it from now on"})
        << "one warning for the sprite, however many systems drew it";
}

} // namespace
