/*
 * Tests the texture, render target, sprite and animation resource types. Each test writes PNG
 * images and library documents into the fixture's temporary folder and loads each library through
 * the loader service. It then inspects the published entities, their header and instance parts,
 * and the device objects they deploy to. Headers are parsed from "param" elements, may inherit
 * from another entry, and feed the deployed sprite or animation. Checks against a texture's size
 * log a message on a per-type channel and do not fail the library load.
 */
#include "ResourceFixture.h"
#include "devices/ColorPacking.h"
#include "render/RenderCore.h"
#include "resources/ResourceAccess.h"

#include <tinyxml.h>

#include <algorithm>
#include <vector>

using namespace Resources;

namespace
{

/// The texts on `channel` in sorted order: library members deploy in no fixed order.
std::vector<std::string> Messages(const TestSupport::LogCapture& log, const char* channel)
{
    std::vector<std::string> texts = log.Texts(channel);
    std::sort(texts.begin(), texts.end());
    return texts;
}

TEST_F(ResourceFixture, TextureDeploysToADeviceTextureAndDropsItsSource)
{
    // With padSurfaces set the fake device enlarges surfaces, so the 200×100 image lands on a
    // 256×128 texture while the instance keeps both sizes.
    graphics.device->padSurfaces = true;
    WriteImage("sheet.png", 200, 100);
    LoadLibrary("lib.xml", Entry("texture", "sheet", Param("filename", "sheet.png") + Param("mipmap", "1")));
    EntityPtr texture = Named(kTextureTypeId, "sheet");
    ASSERT_TRUE(texture);
    EXPECT_EQ(GetStatus(texture), Status::Ready);
    EXPECT_TRUE(texture->Has(EntityFlags::Deployed));
    auto* header = dynamic_cast<TextureHeader*>(texture->HeaderPart().get());
    ASSERT_TRUE(header);
    EXPECT_TRUE(header->mipmap);
    auto* instance = dynamic_cast<TextureInstance*>(texture->InstancePart().get());
    ASSERT_TRUE(instance && instance->texture);
    EXPECT_EQ(instance->imageWidth, 200);
    EXPECT_EQ(instance->imageHeight, 100);
    EXPECT_EQ(instance->textureWidth, 256);
    EXPECT_EQ(instance->textureHeight, 128);
    // After deployment the instance drops its file and decoded image and keeps only the device
    // texture, which records the resource id as its owner.
    EXPECT_FALSE(instance->file);
    EXPECT_FALSE(instance->image);
    EXPECT_EQ(instance->texture->GetOwner(), int32_t(texture->Id()));

    // The device reaches the texture by the resource id.
    int32_t width = 0, height = 0;
    // RenderCore finds textures by resource id. GetTextureSize reports the padded 256 and
    // GetTextureImageSize the original 200, and an id with no loaded texture returns false.
    ASSERT_TRUE(RenderCore::GetTextureSize(int32_t(texture->Id()), width, height));
    EXPECT_EQ(width, 256);
    RenderCore::GetTextureImageSize(int32_t(texture->Id()), width, height);
    EXPECT_EQ(width, 200);
    EXPECT_FALSE(RenderCore::GetTextureSize(int32_t(MakeId(kTextureTypeId, 999)), width, height));
}

TEST_F(ResourceFixture, TextureFailures)
{
    TiXmlDocument document;
    document.Parse("<resource><param name=\"mipmap\" value=\"1\"/></resource>");
    HeaderPtr header(new TextureHeader());
    // A texture header without a filename param is rejected even though its other param is valid.
    EXPECT_FALSE(ReadTextureHeader(header, document.RootElement()));

    // A missing file fails; a device that makes no texture leaves the texture ready but not deployed.
    graphics.device->makesTextures = false;
    WriteImage("real.png", 4, 4);
    LoadLibrary("lib.xml", Entry("texture", "missing", Param("filename", "nowhere.png")) +
                               Entry("texture", "real", Param("filename", "real.png")));
    EntityPtr missing = Named(kTextureTypeId, "missing");
    ASSERT_TRUE(missing);
    EXPECT_TRUE(missing->Has(EntityFlags::Failed));
    EXPECT_FALSE(missing->Has(EntityFlags::Deployed));
    EntityPtr real = Named(kTextureTypeId, "real");
    ASSERT_TRUE(real);
    EXPECT_TRUE(real->Has(EntityFlags::Ready));
    EXPECT_FALSE(real->Has(EntityFlags::Deployed));
    EXPECT_FALSE(real->InstancePart()->IsReady());
}

TEST_F(ResourceFixture, TextureInstanceHandsOwnershipOver)
{
    boost::intrusive_ptr<TextureInstance> instance(new TextureInstance());
    // SetTexture stamps the instance's owner id on the texture and copies its sizes, so
    // FakeTexture(10, 20, 16, 32) gives textureHeight 32. Replacing it resets the old texture's
    // owner to -1. Clear does the same for the current one and zeroes the sizes.
    instance->SetOwner(MakeId(kTextureTypeId, 7));
    boost::intrusive_ptr<CTexture> first(new FakeTexture(10, 20, 16, 32)), second(new FakeTexture(1, 1, 1, 1));
    instance->SetTexture(first);
    EXPECT_EQ(first->GetOwner(), int32_t(MakeId(kTextureTypeId, 7)));
    EXPECT_TRUE(instance->IsReady());
    EXPECT_EQ(instance->textureHeight, 32);
    instance->SetTexture(second);
    EXPECT_EQ(first->GetOwner(), -1);
    EXPECT_EQ(second->GetOwner(), int32_t(MakeId(kTextureTypeId, 7)));
    instance->Clear();
    EXPECT_EQ(second->GetOwner(), -1);
    EXPECT_FALSE(instance->IsReady());
    EXPECT_EQ(instance->imageWidth, 0);
}

TEST_F(ResourceFixture, TargetSizes)
{
    // size takes one number for a square, or two separated by a comma or "x", and wins over width.
    // width and height apply only without size. No params gives 256×256, and so does an unparsable
    // size, which also ignores width. zbuffer is on unless a param turns it off.
    struct Case
    {
        const char* params;
        int32_t width, height;
    } cases[] = {
        {"<param name='size' value='512'/>", 512, 512},
        {"<param name='size' value='320, 200'/>", 320, 200},
        {"<param name='size' value='64 x 32'/><param name='width' value='8'/>", 64, 32},
        {"<param name='width' value='100'/><param name='height' value='50'/>", 100, 50},
        {"", 256, 256},
        {"<param name='size' value='big'/><param name='width' value='8'/>", 256, 256},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.params);
        TiXmlDocument document;
        document.Parse((std::string("<resource>") + c.params + "</resource>").c_str());
        boost::intrusive_ptr<TargetHeader> header(new TargetHeader());
        ASSERT_TRUE(ReadTargetHeader(header, document.RootElement()));
        EXPECT_EQ(header->width, c.width);
        EXPECT_EQ(header->height, c.height);
        EXPECT_TRUE(header->zbuffer);
    }

    // The device makes no render target: deployed as failed.
    LoadLibrary("lib.xml", Entry("target", "surface", Param("zbuffer", "0")));
    EntityPtr target = Named(kTargetTypeId, "surface");
    ASSERT_TRUE(target);
    EXPECT_TRUE(target->Has(EntityFlags::Ready));
    EXPECT_FALSE(target->Has(EntityFlags::Deployed));
}

TEST_F(ResourceFixture, SpriteHeaderKeysAndInheritance)
{
    WriteImage("tex.png", 64, 64);
    // rect takes its numbers whatever the separators, so "8; x 8, 16 16 99" gives 8 first and 16
    // third and fourth, and a rect of only three numbers is ignored. flip "yes" sets both flips,
    // while "true, maybe, false" sets horizontal only. In placed, position 5 6 wins over location
    // 7 8.
    LoadLibrary("lib.xml",
                Entry("texture", "tex", Param("filename", "tex.png")) +
                    Entry("sprite", "base",
                          Param("texture", "tex") + Param("rect", "8; x 8, 16 16 99") + Param("hotspot", "0.5 0.5") +
                              Param("location", "3 4") + Param("flip", "yes") + Param("zorder", "0.25") +
                              Param("blendmode", "COLORADD ZWRITE") + Param("center", "1 2")) +
                    Entry("sprite", "child", Param("color", "1 0 0 1") + Param("flip", "true, maybe, false"),
                          "inherit=\"base\"") +
                    Entry("sprite", "placed",
                          Param("texture", "tex") + Param("position", "5 6") + Param("location", "7 8") +
                              Param("rect", "1 2 3")));
    auto header = [](const char* name) {
        return dynamic_cast<SpriteHeader*>(GetHeader(Named(kSpriteTypeId, name)).get());
    };
    SpriteHeader* base = header("base");
    ASSERT_TRUE(base);
    EXPECT_EQ(base->rect[0], 8);
    EXPECT_EQ(base->rect[3], 16);
    EXPECT_EQ(base->position[0], 3);
    EXPECT_TRUE(base->flipHorizontal && base->flipVertical);
    // Blend words are ORed into the default 18: 18 | 1 | 4 = 23, the value the deployed sprite
    // reports.
    EXPECT_EQ(base->blendMode, 18 | 1 | 4);
    EXPECT_EQ(base->zorder, 0.25f);

    // child names only colour and flip. Texture, rect and blend mode come from base through
    // inherit.
    SpriteHeader* child = header("child");
    ASSERT_TRUE(child);
    EXPECT_EQ(child->texture, "tex");
    EXPECT_EQ(child->rect[2], 16);
    EXPECT_TRUE(child->flipHorizontal);
    EXPECT_FALSE(child->flipVertical);
    EXPECT_EQ(child->color.g, 0.0f);
    EXPECT_EQ(child->blendMode, 18 | 1 | 4);

    SpriteHeader* placed = header("placed");
    ASSERT_TRUE(placed);
    EXPECT_EQ(placed->position[0], 5);
    EXPECT_EQ(placed->rect[2], 0) << "three numbers leave the rect alone";

    // The deployed sprite takes the header: hot spot fraction, mirrored by the flips; colour; depth; position.
    hgeSprite* sprite = GetSprite(ResourceName("child"));
    ASSERT_TRUE(sprite);
    float x, y;
    // The hot spot 0.5 is a fraction of the 16-wide rect, giving 8.
    sprite->GetHotSpot(x, y);
    EXPECT_EQ(x, 8);
    EXPECT_EQ(sprite->GetColor(), PackColor(Color(1, 0, 0, 1)));
    EXPECT_EQ(sprite->GetZ(), 0.25f);
    EXPECT_EQ(sprite->GetBlendMode(), 23);
    sprite->GetPosition(x, y);
    EXPECT_EQ(y, 4);
    sprite->GetCenter(x, y);
    EXPECT_EQ(y, 2);
    // The rect spans 8 to 24 across the 64-wide texture, so after the horizontal flip the left
    // vertices take 24 / 64 = 0.375.
    EXPECT_EQ(sprite->GetQuad().v[0].u, 0.375f); // flipped: the left edge shows the region's right
}

TEST_F(ResourceFixture, TypedGettersAnswerOnlyForTheirType)
{
    WriteImage("tex.png", 64, 64);
    LoadLibrary("lib.xml", Entry("texture", "tex", Param("filename", "tex.png")) +
                               Entry("sprite", "splash-3", Param("texture", "tex") + Param("rect", "0 0 8 8")) +
                               Entry("animation", "walk", Param("texture", "tex") + Param("rect", "0 0 8 8")));
    EntityPtr spriteEntity = Named(kSpriteTypeId, "splash-3");
    EntityPtr animationEntity = Named(kAnimationTypeId, "walk");
    EntityPtr textureEntity = Named(kTextureTypeId, "tex");
    ASSERT_TRUE(spriteEntity && animationEntity && textureEntity);
    hgeSprite* sprite = GetSprite(ResourceName("splash-3"));
    hgeAnimation* walk = GetAnimation(ResourceName("walk"));
    ASSERT_TRUE(sprite && walk);

    hgeResourceManager facade;
    // The F getters format the name printf-style. An empty name, an absent one or one of another
    // type gives null, and lookup ignores case, so "WALK" finds walk.
    EXPECT_EQ(GetSpriteF(facade, "splash-%u", 3u), sprite);
    EXPECT_EQ(GetSpriteF(facade, "%s", ""), nullptr);
    EXPECT_EQ(GetSpriteF(facade, "splash-%u", 4u), nullptr);
    EXPECT_EQ(GetSpriteF(facade, "%s", "walk"), nullptr) << "an animation is not a sprite resource";
    EXPECT_EQ(GetAnimationF(facade, "%s", "WALK"), walk);
    EXPECT_EQ(GetAnimationF(facade, "splash-%d", 3), nullptr);

    // GetSpriteOf and GetSpriteOfInstance return null for any entity or id that is not a loaded
    // sprite, including null and kNoResource.
    EXPECT_EQ(GetSpriteOf(spriteEntity), sprite);
    EXPECT_EQ(GetSpriteOf(animationEntity), nullptr);
    EXPECT_EQ(GetSpriteOf(nullptr), nullptr);
    EXPECT_EQ(GetSpriteOfInstance(spriteEntity->Id()), sprite);
    EXPECT_EQ(GetSpriteOfInstance(animationEntity->Id()), nullptr);
    EXPECT_EQ(GetSpriteOfInstance(kNoResource), nullptr);
    ASSERT_TRUE(GetSpriteInstance(spriteEntity->Id()));
    EXPECT_EQ(GetSpriteInstance(spriteEntity->Id())->sprite.get(), sprite);
    EXPECT_FALSE(GetSpriteInstance(animationEntity->Id()));

    ASSERT_TRUE(GetTextureHeader(textureEntity));
    EXPECT_FALSE(GetTextureHeader(spriteEntity));
    EXPECT_FALSE(GetTextureHeader(nullptr));

    // Releasing the entity takes its sprite away from both getters.
    ASSERT_TRUE(GetHandler(spriteEntity->Id())->Release(spriteEntity));
    EXPECT_EQ(GetSpriteOf(spriteEntity), nullptr);
    EXPECT_EQ(GetSpriteOfInstance(spriteEntity->Id()), nullptr);
    ASSERT_TRUE(GetSpriteInstance(spriteEntity->Id())) << "the instance stays, no longer ready";
    EXPECT_FALSE(GetSpriteInstance(spriteEntity->Id())->IsReady());
}

TEST_F(ResourceFixture, SpriteTextureChecks)
{
    WriteImage("tex.png", 64, 64);
    // Against the 64×64 texture, 48 + 32 = 80 runs past the right edge and 128 past the width, so
    // both are too small. A negative coordinate is reported as invalid, and an all-zero rect
    // passes.
    struct Case
    {
        const char* rect;
        const char* message; // null when the check passes
    } cases[] = {
        {"0 0 64 64", nullptr},
        {"0 0 0 0", nullptr},
        {"48 0 32 32", "Texture \"tex\" is too small [s2]"},
        {"-1 0 8 8", "Texture coordinates are invalid [tex]"},
        {"0 0 128 64", "Texture \"tex\" is too small [s4]"},
    };
    std::string entries = Entry("texture", "tex", Param("filename", "tex.png"));
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        // Sprites are named s0 to s4 after their case so a logged name can be matched to its rect.
        const std::string name = "s" + std::to_string(i);
        entries += Entry("sprite", name.c_str(), Param("texture", "tex") + Param("rect", cases[i].rect));
    }
    LoadLibrary("lib.xml", entries);
    const ResourceId texture = Named(kTextureTypeId, "tex")->Id();
    std::vector<std::string> expected;
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(cases[i].rect);
        const std::string name = "s" + std::to_string(i);
        EntityPtr entity = Named(kSpriteTypeId, name.c_str());
        ASSERT_TRUE(entity);
        // A failed check still deploys the sprite, without texture.
        EXPECT_TRUE(entity->Has(EntityFlags::Deployed));
        hgeSprite* sprite = GetSprite(ResourceName(name));
        ASSERT_TRUE(sprite);
        // A sprite whose check failed has texture -1; the rest point at the texture's id.
        EXPECT_EQ(sprite->GetTexture(), cases[i].message ? -1 : int32_t(texture));
        if (cases[i].message)
            expected.push_back(cases[i].message);
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Messages(log, "core.resources.sprite"), expected);
    for (const auto& entry : log.Entries())
    {
        if (entry.channel == "core.resources.sprite")
        {
            // Every message on this channel is expected at level 4.
            EXPECT_EQ(entry.level, 4);
        }
    }
}

TEST_F(ResourceFixture, SpriteWithAnUnusableTextureDeploysWithoutIt)
{
    // Not yet loaded: an immediate sprite deploys at once without it.
    WriteImage("tex.png", 8, 8);
    // The texture is published by hand but not acquired, so it has a header and no loaded instance
    // yet.
    EntityPtr texture = Create(kTextureTypeId);
    SetName(texture, ResourceName("tex"));
    dynamic_cast<FileHeader&>(*GetHeader(texture)).SetFileName("tex.png");
    PublishEntity(texture);

    EntityPtr sprite = Create(kSpriteTypeId);
    SetName(sprite, ResourceName("early"));
    auto& header = dynamic_cast<SpriteHeader&>(*GetHeader(sprite));
    header.texture = "tex";
    header.immediate = true;
    // An immediate sprite deploys at once even though its texture is not ready, logging "not
    // ready" and keeping texture -1.
    ASSERT_TRUE(GetHandler(sprite->Id())->AcquireImmediate(sprite));
    EXPECT_TRUE(sprite->Has(EntityFlags::Deployed));
    EXPECT_EQ(GetSpriteOfInstance(sprite->Id())->GetTexture(), -1);

    // Ready but without a device texture.
    graphics.device->makesTextures = false;
    ASSERT_TRUE(GetHandler(texture->Id())->AcquireImmediate(texture));
    ASSERT_TRUE(texture->Has(EntityFlags::Ready));
    EXPECT_TRUE(GetHandler(sprite->Id())->Release(sprite));
    ASSERT_TRUE(GetHandler(sprite->Id())->AcquireImmediate(sprite));

    // An unresolvable texture fails the sprite.
    EntityPtr lost = Create(kSpriteTypeId);
    // A texture name that resolves to nothing fails the acquire outright, and nothing is logged
    // for it on the sprite channel.
    dynamic_cast<SpriteHeader&>(*GetHeader(lost)).texture = "nowhere.png";
    EXPECT_FALSE(GetHandler(lost->Id())->AcquireImmediate(lost));

    EXPECT_EQ(
        log.Texts("core.resources.sprite"),
        (std::vector<std::string>{"Texture \"tex\" is not ready [early]", "Texture \"tex\" is not deployed [early]"}));
    for (const auto& entry : log.Entries())
    {
        if (entry.channel == "core.resources.sprite")
        {
            // Both messages are expected at level 1.
            EXPECT_EQ(entry.level, 1);
        }
    }
}

TEST_F(ResourceFixture, SpriteNamingAnImageDeclaresItsTexture)
{
    WriteImage("art/pic.png", 32, 16);
    // A texture param that names an image file makes the library declare and deploy a texture of
    // that name alongside the sprite, in the same library.
    const ResourceId library =
        LoadLibrary("lib.xml", Entry("sprite", "pic", Param("texture", "art/pic.png") + Param("rect", "8 0 8 16")));
    EntityPtr texture = Named(kTextureTypeId, "art/pic.png");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Library(), library);
    EXPECT_TRUE(texture->Has(EntityFlags::Deployed));
    hgeSprite* sprite = GetSprite(ResourceName("pic"));
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->GetTexture(), int32_t(texture->Id()));
    // u is the rect's edge over the texture width: 8 / 32 = 0.25 on the left and (8 + 8) / 32 =
    // 0.5 on the right.
    EXPECT_EQ(sprite->GetQuad().v[0].u, 0.25f);
    EXPECT_EQ(sprite->GetQuad().v[2].u, 0.5f);
}

TEST_F(ResourceFixture, AnimationFrameChecks)
{
    WriteImage("grid.png", 256, 128);
    // On the 256×128 grid, 64×64 frames continue onto the next row. From 0 0 there are 4 × 2 = 8
    // frames; from 128 64 there are only two. A zero-width frame counts as none.
    struct Case
    {
        const char* rect;
        const char* frames;
        const char* message;
    } cases[] = {
        {"0 0 64 64", "8", nullptr},
        {"0 0 64 64", "9", "Texture \"grid\" is too small [a1]"},
        {"128 64 64 64", "2", nullptr},
        {"128 64 64 64", "3", "Texture \"grid\" does not contain enough frames [a3]"},
        {"0 0 0 64", "1", "Texture \"grid\" does not contain enough frames [a4]"},
    };
    std::string entries = Entry("texture", "grid", Param("filename", "grid.png"));
    for (size_t i = 0; i < std::size(cases); ++i)
        entries += Entry("animation", ("a" + std::to_string(i)).c_str(),
                         Param("texture", "grid") + Param("rect", cases[i].rect) + Param("frames", cases[i].frames));
    LoadLibrary("lib.xml", entries);
    std::vector<std::string> expected;
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(i);
        EntityPtr entity = Named(kAnimationTypeId, ("a" + std::to_string(i)).c_str());
        ASSERT_TRUE(entity);
        hgeAnimation* animation = GetAnimation(ResourceName("a" + std::to_string(i)));
        // A failed check leaves the entity ready but undeployed and without an animation.
        EXPECT_EQ(animation != nullptr, cases[i].message == nullptr);
        EXPECT_EQ(entity->Has(EntityFlags::Deployed), cases[i].message == nullptr);
        EXPECT_TRUE(entity->Has(EntityFlags::Ready));
        if (cases[i].message)
            expected.push_back(cases[i].message);
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Messages(log, "core.resources.animation"), expected);
}

TEST_F(ResourceFixture, AnimationModeWords)
{
    WriteImage("grid.png", 256, 128);
    LoadLibrary("lib.xml", Entry("texture", "grid", Param("filename", "grid.png")) +
                               Entry("animation", "plain", Param("texture", "grid") + Param("rect", "0 0 64 64")) +
                               Entry("animation", "back",
                                     Param("texture", "grid") + Param("rect", "0 0 64 64") + Param("frames", "4") +
                                         Param("fps", "12.5") + Param("mode", "REVERSE LOOP")) +
                               Entry("animation", "bounce", Param("mode", "PINGPONG"), "inherit=\"back\"") +
                               Entry("animation", "calm", Param("mode", "nopingpong;forward"), "inherit=\"bounce\""));
    // Mode words apply on top of the inherited value. plain gets 4; REVERSE LOOP gives 5 and step
    // -1; bounce adds PINGPONG to back's 5 for 7; calm's "nopingpong;forward" returns to 4 and
    // step 1.
    struct Case
    {
        const char* name;
        int mode;
        int step;
    } cases[] = {{"plain", 4, 1}, {"back", 5, -1}, {"bounce", 7, -1}, {"calm", 4, 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        hgeAnimation* animation = GetAnimation(ResourceName(c.name));
        ASSERT_TRUE(animation);
        EXPECT_EQ(animation->GetMode(), c.mode);
        EXPECT_EQ(animation->GetStep(), c.step);
    }
    hgeAnimation* back = GetAnimation(ResourceName("back"));
    EXPECT_EQ(back->GetFrames(), 4);
    // The fps param becomes the animation's speed.
    EXPECT_EQ(back->GetSpeed(), 12.5f);
    back->Play();
    // A reverse animation of 4 frames starts playing from the last one, frame 3.
    EXPECT_EQ(back->GetFrame(), 3);
}

} // namespace
