/*
 * Tests hit body masks in two parts: first the lookup from a local point to one bit of a mask
 * centred on its origin, then masks generated from textures and sprites. Generation is driven
 * either by a description that CHitBodyMask reads or by direct calls to CMaskGenerator.
 * Descriptions are ParamMaps built from TestParams values. The full form nests a "source" map and
 * a "key" map, while the short "texture" and "sprite" entries sit at the top level. Each generated
 * mask is compared as text rows, against the description it records, against the "mask" log
 * channel, and against the count of textures still locked.
 */
#include "PixelFixture.h"

#include "ParamValues.h"

#include "core/CParamValue.h"
#include "render/CHitBody.h"
#include "render/CHitBodyMask.h"
#include "render/CMaskGenerator.h"
#include "render/SpriteResource.h"
#include "resources/ResourceAccess.h"

#include <memory>
#include <string>
#include <vector>

using namespace TestParams;

namespace
{

/// The full form: a texture source and a key of `type` with one more entry.
ParamMap FullForm(const char* texture, const char* type, Name entry, const CParamValue& value)
{
    // The source map names the texture resource, and the key map pairs the key type with its one
    // setting, such as "threshold" for alpha or luminosity and "color" for a colour key.
    return {{Name("source"), Map({{Name("type"), Word("texture")}, {Name("texture"), Resource(texture)}})},
            {Name("key"), Map({{Name("type"), Word(type)}, {entry, value}})}};
}

/// The mask's rows as text, "#" for a set bit.
std::vector<std::string> Rows(const CHitBodyMask& mask)
{
    // Row 0 comes first and each string is as long as the mask is wide, so a 4 x 2 mask gives two
    // strings of four characters.
    std::vector<std::string> rows;
    for (uint32_t row = 0; row < mask.GetHeight(); ++row)
    {
        std::string text;
        for (uint32_t column = 0; column < mask.GetWidth(); ++column)
            text += mask.GetBit(column, row) ? '#' : '.';
        rows.push_back(text);
    }
    return rows;
}

} // namespace

TEST(MaskLookupTest, FiveByThreeMaskIsCentredOnItsOrigin)
{
    CHitBodyMask mask;
    // The cases expect (0, 0) in column 2, row 1, and (-0.1, -0.1) in column 1, row 0. They expect
    // (2.9, 1.2) in the last cell, column 4, row 2. Points at x -2.5 or 3, at y -1.5 or 2, a NaN
    // and a huge x all miss.
    mask.Resize(5, 3);
    struct Case
    {
        float x, y;
        int column, row; // -1: outside
    } cases[] = {
        {0, 0, 2, 1},   {-2, 0, 0, 1},      {-2.5f, 0, -1, -1}, {2.9f, 1.2f, 4, 2}, {-0.1f, -0.1f, 1, 0},
        {3, 0, -1, -1}, {0, -1.5f, -1, -1}, {0, 2, -1, -1},     {NAN, 0, -1, -1},   {1e30f, 0, -1, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        // Every bit is set again before each case, because the case before cleared one bit.
        for (uint32_t row = 0; row < 3; ++row)
            for (uint32_t column = 0; column < 5; ++column)
                mask.SetBit(column, row, true);
        if (c.column < 0)
        {
            EXPECT_FALSE(mask.TestLocalPoint({c.x, c.y}));
            continue;
        }
        EXPECT_TRUE(mask.TestLocalPoint({c.x, c.y}));
        // Only that pixel decides.
        mask.SetBit(uint32_t(c.column), uint32_t(c.row), false);
        // Clearing just the expected bit turns the hit into a miss, which shows the point reads
        // that cell and no neighbour.
        EXPECT_FALSE(mask.TestLocalPoint({c.x, c.y}));
    }
    Box2<float> bounds;
    mask.GetLocalBounds(bounds);
    EXPECT_EQ(bounds, Box2<float>(-2.5f, -1.5f, 2.5f, 1.5f));
    // Bit (column, row) is number row x width + column, lowest bit first.
    mask.Resize(5, 4);
    // With width 5, bit (3, 2) is number 2 x 5 + 3 = 13. It lies in the first word, and nothing
    // else in that word is expected to be set after the resize.
    mask.SetBit(3, 2, true);
    EXPECT_EQ(mask.GetBits()[0], 1u << 13);
}

// Adds the "keys" picture and a way to read a description into a fresh mask on top of the pixel
// fixture.
class MaskTest : public PixelFixture
{
  protected:
    /// A 4 x 2 picture: its alpha climbs 0, 31, 32, 255 along the top row; the bottom row holds grey 100, a
    /// slightly darker red channel, pure red with alpha 0 and red 254.
    void LoadKeys()
    {
        LoadPicture("keys", 4, 2,
                    {{9, 9, 9, 0},
                     {9, 9, 9, 31},
                     {9, 9, 9, 32},
                     {9, 9, 9, 255},
                     {100, 100, 100, 99},
                     {99, 100, 100, 100},
                     {255, 0, 0, 0},
                     {254, 0, 0, 255}});
    }

    std::unique_ptr<CHitBodyMask> Generated(const ParamMap& description)
    {
        auto mask = std::make_unique<CHitBodyMask>();
        mask->Read(description);
        // Read must release any texture it locks before it returns, whether or not generation
        // succeeds.
        EXPECT_EQ(device->LockedTextureCount(), 0u) << "the source's lock outlived the generation";
        return mask;
    }
};

TEST_F(MaskTest, KeysDecideEachBit)
{
    LoadKeys();
    // These two colours differ only in alpha, and both keys pick the same single pixel.
    const CParamValue red = Colour(Color(1, 0, 0, 1)), redTransparent = Colour(Color(1, 0, 0, 0));
    struct Case
    {
        const char* what;
        ParamMap description;
        std::vector<std::string> rows;
    } cases[] = {
        {"alpha 32", FullForm("keys", "alpha", Name("threshold"), Unsigned(32)), {"..##", "##.#"}},
        {"alpha 0 sets every bit", FullForm("keys", "alpha", Name("threshold"), Unsigned(0)), {"####", "####"}},
        {"alpha 256 acts as 0", FullForm("keys", "alpha", Name("threshold"), Unsigned(256)), {"####", "####"}},
        {"alpha 100", FullForm("keys", "alpha", Name("threshold"), Unsigned(100)), {"...#", ".#.#"}},
        {"luminosity 100 against 99",
         FullForm("keys", "luminosity", Name("threshold"), Unsigned(100)),
         {"....", "#..."}},
        {"colour key ignores alpha", FullForm("keys", "color", Name("color"), red), {"....", "..#."}},
        {"the key's alpha too", FullForm("keys", "color", Name("color"), redTransparent), {"....", "..#."}},
        {"short form texture", {{Name("texture"), Resource("keys")}}, {"..##", "##.#"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto mask = Generated(c.description);
        EXPECT_EQ(Rows(*mask), c.rows);
        EXPECT_EQ(mask->GetDescription().sourceType, MaskSourceType::Texture);
        EXPECT_EQ(mask->GetDescription().sourceName, ResourceName("keys"));
    }
    // None of these successful cases writes anything to the "mask" channel.
    EXPECT_TRUE(log.Texts("mask").empty());
}

TEST_F(MaskTest, ShortFormsWinOverTheFullForm)
{
    LoadKeys();
    // Taken alone, this full form would fail, because a colour key given as an unsigned is
    // reported as missing its value further down. The mask is still built because the short forms
    // replace it.
    ParamMap description = FullForm("keys", "color", Name("color"), Unsigned(1));
    // A texture named "nothing" and a sprite are both given, and the sprite is the one used.
    description[Name("texture")] = Resource("nothing");
    description[Name("sprite")] = Resource("corner");
    // The sprite is loaded after the description is built, because names are resolved only when
    // the mask is read.
    LoadLibrary("more.xml", Entry("sprite", "corner", Param("texture", "keys") + Param("rect", "1 0 3 2")));
    auto mask = Generated(description);
    // The rect "1 0 3 2" takes columns 1 to 3 of "keys". Their alphas 31, 32, 255 over 100, 0, 255
    // give ".##" over "#.#".
    EXPECT_EQ(Rows(*mask), (std::vector<std::string>{".##", "#.#"}));
    const CHitBodyMask::Description& made = mask->GetDescription();
    EXPECT_EQ(made.sourceType, MaskSourceType::Sprite);
    EXPECT_EQ(made.sourceName, ResourceName("corner"));
    EXPECT_EQ(made.keyType, MaskKeyType::Alpha);
    // The short sprite form falls back to an alpha key with threshold 32.
    EXPECT_EQ(made.keyValue, 32u);

    // Written back in the full form.
    ParamMap written;
    // Write always emits the nested source and key maps, whichever form was read.
    mask->Write(written);
    const ParamMap& source = written[Name("source")].GetParams();
    EXPECT_EQ(source.at(Name("type")).GetName(), Name("sprite"));
    EXPECT_EQ(source.at(Name("sprite")).GetResource(), ResourceName("corner"));
    const ParamMap& key = written[Name("key")].GetParams();
    EXPECT_EQ(key.at(Name("type")).GetName(), Name("alpha"));
    EXPECT_EQ(key.at(Name("threshold")).GetUnsigned(), 32u);
}

TEST_F(MaskTest, FlippedSpritesGiveMirroredMasks)
{
    // An L: the left column and the bottom row are opaque.
    const Pixel o{0, 0, 0, 255}, t{0, 0, 0, 0};
    // The picture's rows are o t t, o t t, o o o. A flip of "1 0" mirrors left to right and "0 1"
    // mirrors top to bottom.
    LoadPicture(
        "ell", 3, 3, {o, t, t, o, t, t, o, o, o},
        Entry("sprite", "plain", Param("texture", "ell") + Param("rect", "0 0 3 3")) +
            Entry("sprite", "mirrored", Param("texture", "ell") + Param("rect", "0 0 3 3") + Param("flip", "1 0")) +
            Entry("sprite", "upside", Param("texture", "ell") + Param("rect", "0 0 3 3") + Param("flip", "0 1")));
    struct Case
    {
        const char* sprite;
        std::vector<std::string> rows;
    } cases[] = {
        {"plain", {"#..", "#..", "###"}},
        {"mirrored", {"..#", "..#", "###"}},
        {"upside", {"###", "#..", "#.."}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.sprite);
        CHitBodyMask mask;
        // FindSource resolves a sprite by name and keys its alpha at 32.
        EXPECT_TRUE(CMaskGenerator::Instance()->FindSource(mask, ResourceName(c.sprite), 32));
        EXPECT_EQ(Rows(mask), c.rows);
        EXPECT_EQ(device->LockedTextureCount(), 0u);
    }
    // By handle, with the registered name recorded.
    CHitBodyMask mask;
    const auto handle = int32_t(GetResourceHandle(Resources::kSpriteTypeId, ResourceName("mirrored")));
    // The handle is passed as an int32_t. Every pixel of the L is 255, so a threshold of 200
    // leaves the rows the same as at 32.
    EXPECT_TRUE(CMaskGenerator::Instance()->CreateSource(mask, handle, 200));
    EXPECT_EQ(Rows(mask), (std::vector<std::string>{"..#", "..#", "###"}));
    // The source name is recovered from the handle, though the call was given no name.
    EXPECT_EQ(mask.GetDescription().sourceName, ResourceName("mirrored"));
    EXPECT_EQ(mask.GetDescription().keyValue, 200u);
}

TEST_F(MaskTest, SpriteRegionsPastTheEdgeAreClamped)
{
    // Each pixel's alpha marks whether it is on the image's last column or row.
    std::vector<Pixel> pixels;
    // The alpha is 255 only on column 3 or row 3, so a mask shows which cells of a clamped region
    // touch the far edges.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            pixels.push_back({0, 0, 0, uint8_t(x == 3 || y == 3 ? 255 : 0)});
    LoadPicture("edge", 4, 4, pixels, Entry("sprite", "s", Param("texture", "edge") + Param("rect", "0 0 2 2")));
    hgeSprite* sprite = Resources::GetSprite(ResourceName("s"));
    ASSERT_NE(sprite, nullptr);
    struct Case
    {
        float x, y, width, height;
        std::vector<std::string> rows;
    } cases[] = {
        {2, 2, 8, 8, {".#", "##"}},               // past the right and bottom edges
        {-1, -6, 3, 1, {"#"}},                    // corners wrap to (3, 2), then the width is cut to 1
        {2.5f, 1.2f, -1, -1, {".#", ".#", "##"}}, // negative sizes reach to the edges
        {7, 0, 2, 2, {}},                         // wholly outside: an empty mask
        {-1e20f, NAN, 2, 2, {"..", ".."}},        // held to what a texture can have, then wrapped
        {0, 0, 1e20f, 2, {"...#", "...#"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y << ", " << c.width << ", " << c.height);
        // SetRegion changes the shared sprite in place, so each case sets its whole region before
        // the mask is made.
        sprite->SetRegion(c.x, c.y, c.width, c.height);
        CHitBodyMask mask;
        // FindSource still reports success when the region lies wholly outside and the mask is
        // empty.
        EXPECT_TRUE(CMaskGenerator::Instance()->FindSource(mask, ResourceName("s"), 32));
        EXPECT_EQ(Rows(mask), c.rows);
    }
}

TEST_F(MaskTest, DescriptionsThatNameNoSourceOrKey)
{
    LoadKeys();
    auto full = [](const ParamMap& source, const ParamMap& key) {
        return ParamMap{{Name("source"), Map(source)}, {Name("key"), Map(key)}};
    };
    // A signed threshold is not accepted and is reported as missing.
    const CParamValue integer = Int(32);
    const ParamMap texture{{Name("type"), Word("texture")}, {Name("texture"), Resource("keys")}};
    // This valid alpha key keeps the source as the only fault in the cases that pair it with a bad
    // source.
    const ParamMap alpha{{Name("type"), Word("alpha")}, {Name("threshold"), Unsigned(9)}};
    struct Case
    {
        ParamMap description;
        std::vector<std::string> messages;
    } cases[] = {
        {FullForm("keys", "alpha", Name("threshold"), integer),
         {"Unable to create mask - missing alpha key threshold",
          "Failed to create generator context (source [texture:\"<undefined>\"] key [alpha])"}},
        {{},
         {"Unable to create mask - either source or key type is not specified",
          "Failed to create generator context (source [<undefined>:\"<undefined>\"] key [<undefined>])"}},
        {full({{Name("texture"), Resource("keys")}}, alpha),
         {"Unable to create mask - either source or key type is not specified",
          "Failed to create generator context (source [<undefined>:\"<undefined>\"] key [alpha])"}},
        {full({{Name("type"), Word("texture")}}, alpha),
         {"Unable to create mask - missing texture source texture",
          "Failed to create generator context (source [texture:\"<undefined>\"] key [alpha])"}},
        {full({{Name("type"), Word("sprite")}, {Name("texture"), Resource("keys")}}, alpha),
         {"Unable to create mask - missing sprite source sprite",
          "Failed to create generator context (source [sprite:\"<undefined>\"] key [alpha])"}},
        {full({{Name("type"), Word("picture")}}, alpha),
         {"Unable to create mask - unknown source type \"picture\"",
          "Failed to create generator context (source [picture:\"<undefined>\"] key [alpha])"}},
        {full(texture, {{Name("type"), Word("color")}, {Name("color"), Unsigned(1)}}),
         {"Unable to create mask - missing color key value",
          "Failed to create generator context (source [texture:\"<undefined>\"] key [color])"}},
        {full(texture, {{Name("type"), Word("luminosity")}, {Name("threshold"), integer}}),
         {"Unable to create mask - missing luminosity key threshold",
          "Failed to create generator context (source [texture:\"<undefined>\"] key [luminosity])"}},
        {full(texture, {{Name("type"), Word("hue")}}),
         {"Unable to create mask - unknown key type \"hue\"",
          "Failed to create generator context (source [texture:\"<undefined>\"] key [hue])"}},
        {{{Name("sprite"), Resource("nothing")}},
         {"Failed to generate mask (source [sprite:\"nothing\"] key [alpha])"}},
        {full({{Name("type"), Word("texture")}, {Name("texture"), Resource("")}}, alpha),
         {"Failed to generate mask (source [texture:\"<undefined>\"] key [alpha])"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.messages.front());
        log.Clear();
        CHitBodyMask mask;
        mask.Read(c.description);
        EXPECT_EQ(log.Texts("mask"), c.messages);
        for (const auto& entry : log.Entries())
        {
            if (entry.channel == "mask")
            {
                // Every message on the "mask" channel is logged at level 4.
                EXPECT_EQ(entry.level, 4);
            }
        }
        // After any failure the mask is empty and its description holds no source, so nothing
        // half-read remains.
        EXPECT_EQ(mask.GetWidth(), 0u);
        EXPECT_EQ(mask.GetDescription().sourceType, MaskSourceType::None);
        EXPECT_EQ(device->LockedTextureCount(), 0u);
    }

    // A hit body keeps the failed mask and hits nowhere; hollow, everywhere.
    CHitBody body;
    // The body keeps the mask even though generation failed.
    body.Read({{Name("mask"), Map({{Name("sprite"), Resource("nothing")}})}});
    ASSERT_NE(body.GetMask(), nullptr);
    EXPECT_FALSE(body.TestPoint(0, 0));
    // SetHollow through the returned pointer changes how the body itself tests, so the empty mask
    // then hits at any point, even (1000, 0).
    body.GetMask()->SetHollow(true);
    EXPECT_TRUE(body.TestPoint(1000, 0));
}

TEST_F(MaskTest, ColourKeyedMaskSurvivesWriteAndRead)
{
    const Pixel key{200, 30, 90, 255}, other{200, 30, 91, 255};
    // The 3 x 2 picture reads key, other, key over other, transparent key, other. The key matches
    // both the opaque and the transparent copy, so its own alpha of 0.5 plays no part.
    LoadPicture("spots", 3, 2, {key, other, key, other, {200, 30, 90, 0}, other});
    const CParamValue colour = Colour(Color(200 / 255.0f, 30 / 255.0f, 90 / 255.0f, 0.5f));
    CHitBody body;
    body.Read({{Name("mask"), Map(FullForm("spots", "color", Name("color"), colour))}});
    ASSERT_NE(body.GetMask(), nullptr);
    EXPECT_EQ(Rows(*body.GetMask()), (std::vector<std::string>{"#.#", ".#."}));

    ParamMap written;
    body.Write(written);
    CHitBody copy;
    // The copy is read only from what Write produced, and must give the same bits and key value.
    copy.Read(written);
    ASSERT_NE(copy.GetMask(), nullptr);
    EXPECT_EQ(copy.GetMask()->GetBits(), body.GetMask()->GetBits());
    EXPECT_EQ(copy.GetMask()->GetDescription().keyValue, body.GetMask()->GetDescription().keyValue);

    // Every byte survives the trip from packed bytes to a colour and back.
    for (uint32_t b = 0; b < 256; ++b)
    {
        // Across b from 0 to 255, every byte value appears in each channel, green as 255 - b.
        // Unpacking to a Color and packing again must give back the exact word.
        const uint32_t packed = PackBytes(uint8_t(b), uint8_t(255 - b), uint8_t(b), uint8_t(b));
        Color unpacked;
        UnpackColor(packed, unpacked);
        ASSERT_EQ(PackColor(unpacked), packed) << b;
    }
}
