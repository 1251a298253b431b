/*
 * Tests reading ParticleDescription from XML parameter documents and from fixed-size binary
 * records, writing binary records, and the choice of reader by file extension. XML cases wrap one
 * or more Param entries in a document, read them over a default record, and check which fields
 * change and how angles and variations are converted. Binary cases write a record, then read
 * truncated, exact and overlong copies of it. Failures are checked through the log lines captured
 * on the io.xml channel and the reader's own channel.
 */
#include "particles/ParticleDescription.h"
#include "render/hgeSprite.h"
#include "resources/Buffer.h"
#include "resources/CFileObject.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include "tests/render/ResourceFixture.h"
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

using namespace Resources;

namespace
{

// This channel is given to the XML reader, and captured log lines are filtered by it.
const char* const kChannel = "core.resources.particlex";

FileSystem::BufferPtr MakeBuffer(const std::string& bytes)
{
    // The buffer is sized exactly to the bytes. An empty string gives a zero-size buffer and skips
    // the copy.
    FileSystem::BufferPtr buffer(new FileSystem::Buffer());
    EXPECT_TRUE(buffer->Allocate(uint32_t(bytes.size())));
    if (!bytes.empty())
        std::memcpy(buffer->Data(), bytes.data(), bytes.size());
    return buffer;
}

std::string Document(const std::string& params)
{
    // The root element's name is not checked: a later test reads the same parameters under <any>.
    return "<particle>" + params + "</particle>";
}

void ExpectSame(const ParticleDescription& a, const ParticleDescription& b)
{
    EXPECT_EQ(a.sprite.Get(), b.sprite.Get());
    EXPECT_EQ(a.emission, b.emission);
    EXPECT_EQ(a.relative, b.relative);
    // An array of member pointers lets one loop compare every float field, and SCOPED_TRACE gives
    // the index of any field that differs.
    const float ParticleDescription::*fields[] = {&ParticleDescription::lifetime,
                                                  &ParticleDescription::particleLifeMin,
                                                  &ParticleDescription::particleLifeMax,
                                                  &ParticleDescription::direction,
                                                  &ParticleDescription::spread,
                                                  &ParticleDescription::speedMin,
                                                  &ParticleDescription::speedMax,
                                                  &ParticleDescription::gravityMin,
                                                  &ParticleDescription::gravityMax,
                                                  &ParticleDescription::radialAccelMin,
                                                  &ParticleDescription::radialAccelMax,
                                                  &ParticleDescription::tangentialAccelMin,
                                                  &ParticleDescription::tangentialAccelMax,
                                                  &ParticleDescription::sizeStart,
                                                  &ParticleDescription::sizeEnd,
                                                  &ParticleDescription::sizeVar,
                                                  &ParticleDescription::spinStart,
                                                  &ParticleDescription::spinEnd,
                                                  &ParticleDescription::spinVar,
                                                  &ParticleDescription::colorVar,
                                                  &ParticleDescription::alphaVar};
    for (size_t i = 0; i < sizeof fields / sizeof fields[0]; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(a.*fields[i], b.*fields[i]);
    }
    EXPECT_EQ(a.colorStart, b.colorStart);
    EXPECT_EQ(a.colorEnd, b.colorEnd);
}

/// The XML reader's result for one key, over a zeroed record.
ParticleDescription ReadOne(const char* key, const char* value)
{
    ParticleDescription record;
    EXPECT_TRUE(ReadDescriptionXml(MakeBuffer(Document(Param(key, value))).get(), record, kChannel));
    return record;
}

TEST(ParticleDescriptionTest, XmlAnglesWrapAndConvertToRadians)
{
    struct Case
    {
        const char* value;
        float radians;
    } cases[] = {
        {"-90", 4.712389f},
        {"720", 0.0f},
        {"359", 6.265732f},
        {"90", 1.5707964f},
        {"-720", 0.0f},
        {"-1e-6", 0.0f},                                   // a tiny negative value would round up to 360
        {"1e12", std::fmod(1e12f, 360.0f) * 0.017453292f}, // far beyond the spacing of 360: wrapped, no hang
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.value);
        const float direction = ReadOne("direction", c.value).direction;
        // Wrapped directions lie in [0, 2π).
        EXPECT_GE(direction, 0.0f);
        EXPECT_LT(direction, 6.2831855f);
        EXPECT_NEAR(direction, c.radians, 1e-5);
    }

    // Not a number: the field stays as it was.
    for (const char* value : {"nan", "inf", "-inf"})
    {
        SCOPED_TRACE(value);
        ParticleDescription record;
        record.direction = 0.5f;
        ASSERT_TRUE(ReadDescriptionXml(MakeBuffer(Document(Param("direction", value))).get(), record, kChannel));
        EXPECT_EQ(record.direction, 0.5f);
    }

    // Spread and spin convert without wrapping.
    EXPECT_NEAR(ReadOne("spread", "720").spread, 12.566371f, 1e-5);
    EXPECT_NEAR(ReadOne("p-spin-start", "-180").spinStart, -3.1415927f, 1e-5);
    EXPECT_NEAR(ReadOne("p-spin-end", "450").spinEnd, 7.853982f, 1e-5);
}

TEST(ParticleDescriptionTest, XmlVariationsAreClampedToOneAndZero)
{
    // Variations are clamped to [0, 1]: 1.5 and 7 become 1, and -0.2 and -3 become 0.
    EXPECT_EQ(ReadOne("p-size-var", "1.5").sizeVar, 1.0f);
    EXPECT_EQ(ReadOne("p-size-var", "-0.2").sizeVar, 0.0f);
    EXPECT_EQ(ReadOne("p-alpha-var", "0.5").alphaVar, 0.5f);
    EXPECT_EQ(ReadOne("p-spin-var", "7").spinVar, 1.0f);
    EXPECT_EQ(ReadOne("p-color-var", "-3").colorVar, 0.0f);
}

TEST(ParticleDescriptionTest, XmlReadsEveryKeyAndLeavesMissingOnesAlone)
{
    // Keys match in any case, as "P-COLOR-START" shows. Colours are read as four numbers separated
    // by spaces, and an unknown key is skipped.
    const std::string all =
        Param("emission", "30") + Param("lifetime", "-1") + Param("relative", "1") + Param("p-lifetime-min", "0.5") +
        Param("p-lifetime-max", "1.5") + Param("p-speed-min", "10") + Param("p-speed-max", "20") +
        Param("p-gravity-min", "1") + Param("p-gravity-max", "2") + Param("p-radaccel-min", "3") +
        Param("p-radaccel-max", "4") + Param("p-tanaccel-min", "5") + Param("p-tanaccel-max", "6") +
        Param("p-size-start", "0.25") + Param("p-size-end", "2") + Param("P-COLOR-START", "1 0.5 0.25 1") +
        Param("p-color-end", "0 0 1 0") + Param("unknown", "9");
    ParticleDescription record;
    hgeSprite sprite(-1, 0, 0, 1, 1);
    record.sprite = &sprite; // the reader leaves it
    ASSERT_TRUE(
        ReadDescriptionXml(MakeBuffer("<?xml version=\"1.0\"?><any>" + all + "</any>").get(), record, kChannel));
    EXPECT_EQ(record.sprite.Get(), &sprite);
    EXPECT_EQ(record.emission, 30);
    EXPECT_EQ(record.lifetime, -1.0f);
    EXPECT_TRUE(record.relative);
    EXPECT_EQ(record.particleLifeMin, 0.5f);
    EXPECT_EQ(record.particleLifeMax, 1.5f);
    EXPECT_EQ(record.speedMin, 10.0f);
    EXPECT_EQ(record.speedMax, 20.0f);
    EXPECT_EQ(record.gravityMax, 2.0f);
    EXPECT_EQ(record.radialAccelMin, 3.0f);
    EXPECT_EQ(record.tangentialAccelMax, 6.0f);
    EXPECT_EQ(record.sizeStart, 0.25f);
    EXPECT_EQ(record.sizeEnd, 2.0f);
    EXPECT_EQ(record.colorStart, Color(1.0f, 0.5f, 0.25f, 1.0f));
    EXPECT_EQ(record.colorEnd, Color(0.0f, 0.0f, 1.0f, 0.0f));

    // Only "emission": nothing else changes; an unparsable value changes nothing either.
    ParticleDescription only;
    only.lifetime = 3.0f;
    // "big" cannot be parsed, so sizeEnd keeps its default and the read still succeeds.
    ASSERT_TRUE(ReadDescriptionXml(MakeBuffer(Document(Param("emission", "12") + Param("p-size-end", "big"))).get(),
                                   only, kChannel));
    ParticleDescription expected;
    expected.lifetime = 3.0f;
    expected.emission = 12;
    ExpectSame(only, expected);
    // The colours start at (0, 0, 0, 1).
    EXPECT_EQ(only.colorStart, Color(0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(only.colorEnd, Color(0.0f, 0.0f, 0.0f, 1.0f));
}

TEST(ParticleDescriptionTest, XmlFailuresLogWhy)
{
    TestSupport::LogCapture log;
    ParticleDescription record;
    // A null buffer and an empty buffer both fail. Each logs "missing memory chunk" on io.xml and
    // "cannot read info" on the reader's channel, once per call.
    EXPECT_FALSE(ReadDescriptionXml(nullptr, record, kChannel));
    EXPECT_FALSE(ReadDescriptionXml(MakeBuffer("").get(), record, kChannel));
    EXPECT_EQ(log.Texts("io.xml"), (std::vector<std::string>{"LoadDocument() - missing memory chunk",
                                                             "LoadDocument() - missing memory chunk"}));
    EXPECT_EQ(log.Texts(kChannel),
              (std::vector<std::string>{"Invalid document - cannot read info", "Invalid document - cannot read info"}));

    log.Clear();
    // A document holding only a comment has no root element and is logged as malformed.
    EXPECT_FALSE(ReadDescriptionXml(MakeBuffer("<!-- only a comment -->").get(), record, kChannel));
    EXPECT_EQ(log.Texts("io.xml"),
              (std::vector<std::string>{"LoadDocument() - malformed document \"<memory-chunk>\""}));
    EXPECT_EQ(log.Texts(kChannel), (std::vector<std::string>{"Invalid document - cannot read info"}));

    log.Clear();
    EXPECT_FALSE(ReadDescriptionXml(MakeBuffer("<particle><param name=").get(), record, kChannel));
    ASSERT_EQ(log.Texts("io.xml").size(), 1u);
    // rfind at position 0 checks only that the message starts with this prefix. The rest of the
    // text depends on the parser.
    EXPECT_EQ(log.Texts("io.xml")[0].rfind("LoadDocument() - error parsing document \"<memory-chunk>\"", 0), 0u);
    EXPECT_EQ(log.Texts(kChannel), (std::vector<std::string>{"Invalid document - cannot read info"}));
}

TEST(ParticleDescriptionTest, BinaryRecordIsReadFieldByFieldAndItsSizeChecked)
{
    ParticleDescription source;
    source.emission = -7;
    source.lifetime = 2.5f;
    source.particleLifeMin = 0.125f;
    source.particleLifeMax = 1.75f;
    source.direction = 1.0f;
    source.spread = 0.5f;
    source.relative = true;
    source.speedMin = 11, source.speedMax = 12, source.gravityMin = 13, source.gravityMax = 14;
    source.radialAccelMin = 15, source.radialAccelMax = 16, source.tangentialAccelMin = 17;
    source.tangentialAccelMax = 18, source.sizeStart = 19, source.sizeEnd = 20, source.sizeVar = 0.25f;
    source.spinStart = 21, source.spinEnd = 22, source.spinVar = 0.75f;
    source.colorStart = Color(0.1f, 0.2f, 0.3f, 0.4f);
    source.colorEnd = Color(0.5f, 0.6f, 0.7f, 0.8f);
    source.colorVar = 0.9f, source.alphaVar = 0.0625f;
    uint8_t bytes[ParticleDescription::kBinarySize];
    WriteDescriptionBinary(source, bytes);
    // Little-endian at the documented offsets; the sprite slot's bytes are never read.
    EXPECT_EQ(bytes[4], 0xF9);
    EXPECT_EQ(bytes[7], 0xFF);
    EXPECT_EQ(bytes[28], 1);
    float alphaVar;
    std::memcpy(&alphaVar, bytes + 124, 4);
    EXPECT_EQ(alphaVar, 0.0625f);
    // The first four bytes are overwritten. The read record still matches a source with no sprite,
    // which shows those bytes are not read.
    std::memset(bytes, 0xAB, 4);

    TestSupport::LogCapture log;
    const std::string record(reinterpret_cast<const char*>(bytes), sizeof bytes);
    struct Case
    {
        size_t size;
        bool read;
        const char* message;
    } cases[] = {{127, false, "Mismatched binary data size - cannot read info"},
                 {128, true, nullptr},
                 {200, true, "Mismatched binary data size"},
                 {0, false, "Mismatched binary data size - cannot read info"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.size);
        log.Clear();
        // The record is padded with 0x55 bytes and then cut to the case's size, so sizes above 128
        // carry trailing filler.
        std::string data = (record + std::string(100, '\x55')).substr(0, c.size);
        ParticleDescription read;
        EXPECT_EQ(ReadDescriptionBinary(MakeBuffer(data).get(), read, "core.resources.particle"), c.read);
        EXPECT_EQ(log.Texts("core.resources.particle"),
                  c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
        if (c.read)
        {
            ExpectSame(read, source);
        }
    }
    // A null buffer fails the binary read too.
    EXPECT_FALSE(ReadDescriptionBinary(nullptr, source, "core.resources.particle"));
}

TEST(ParticleDescriptionTest, OnlyTheXmlExtensionInAnyCaseMeansXml)
{
    struct Case
    {
        const char* path;
        bool xml;
    } cases[] = {{"fx/spark.xml", true},   {"fx/SPARK.XML", true},   {"fx/spark.Xml", true},
                 {"fx/spark.psi", false},  {"fx/spark", false},      {"fx.xml/spark", false},
                 {"spark.xml.bin", false}, {"fx/spark.xmlx", false}, {".xml", true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        CDataFileObject file(c.path);
        EXPECT_EQ(IsXmlDescription(file), c.xml);
    }
}

} // namespace
