/*
 * Reads particle descriptions from an XML key document or from a fixed-size little-endian binary
 * record, and writes that record. On the XML path each key present overwrites one field, with
 * angles converted to radians and variations clamped. On the binary path the kFloatFields table
 * and the fixed offsets are shared by reading and writing, so both use one layout.
 * IsXmlDescription chooses between the forms by the file name's extension.
 */
#include "particles/ParticleDescription.h"

#include "core/Log.h"
#include "core/ParamReaders.h"
#include "core/TextCase.h"
#include "core/Vector2.h"
#include "resources/Buffer.h"
#include "resources/CFileObject.h"
#include "resources/DocumentIO.h"

#include <tinyxml.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Resources
{

namespace
{

float Clamp01(float value)
{
    // For example 1.5 becomes 1 and -0.2 becomes 0.
    return std::clamp(value, 0.0f, 1.0f);
}

/// A value in degrees read into radians.
void ReadDegrees(const char* key, const TiXmlElement* root, float& out)
{
    float degrees = 0.0f;
    // The field changes only when the key is read; otherwise it keeps its earlier value.
    if (ReadParamFloat(Name(key), root, degrees))
        out = degrees * kDegreesToRadians;
}

/// A variation, clamped to 0..1.
void ReadFraction(const char* key, const TiXmlElement* root, float& out)
{
    float value = 0.0f;
    if (ReadParamFloat(Name(key), root, value))
        out = Clamp01(value);
}

/// "direction" in degrees, brought into 0 <= d < 360 by a floating remainder: repeated steps of 360 would
/// never end once the spacing of values exceeds 360. A value that is not finite leaves the field.
void ReadDirection(const TiXmlElement* root, float& out)
{
    float degrees = 0.0f;
    if (!ReadParamFloat(Name("direction"), root, degrees) || !std::isfinite(degrees))
        return;
    // For example -30 gives a remainder of -30 and then 330; 725 gives 5.
    degrees = std::fmod(degrees, 360.0f);
    if (degrees < 0.0f)
        degrees += 360.0f;
    if (degrees >= 360.0f) // a tiny negative remainder rounds up to 360
        degrees -= 360.0f;
    out = degrees * kDegreesToRadians;
}

// Each key absent from the document leaves its field as it was, so the record's earlier values act
// as defaults.
void ReadKeys(const TiXmlElement* root, ParticleDescription& record)
{
    ReadParamInt(Name("emission"), root, record.emission);
    ReadParamFloat(Name("lifetime"), root, record.lifetime);
    ReadDirection(root, record.direction);
    ReadDegrees("spread", root, record.spread);
    ReadParamBool(Name("relative"), root, record.relative);
    ReadParamFloat(Name("p-lifetime-min"), root, record.particleLifeMin);
    ReadParamFloat(Name("p-lifetime-max"), root, record.particleLifeMax);
    ReadParamFloat(Name("p-speed-min"), root, record.speedMin);
    ReadParamFloat(Name("p-speed-max"), root, record.speedMax);
    ReadParamFloat(Name("p-gravity-min"), root, record.gravityMin);
    ReadParamFloat(Name("p-gravity-max"), root, record.gravityMax);
    ReadParamFloat(Name("p-radaccel-min"), root, record.radialAccelMin);
    ReadParamFloat(Name("p-radaccel-max"), root, record.radialAccelMax);
    ReadParamFloat(Name("p-tanaccel-min"), root, record.tangentialAccelMin);
    ReadParamFloat(Name("p-tanaccel-max"), root, record.tangentialAccelMax);
    ReadParamFloat(Name("p-size-start"), root, record.sizeStart);
    ReadParamFloat(Name("p-size-end"), root, record.sizeEnd);
    ReadFraction("p-size-var", root, record.sizeVar);
    ReadDegrees("p-spin-start", root, record.spinStart);
    ReadDegrees("p-spin-end", root, record.spinEnd);
    ReadFraction("p-spin-var", root, record.spinVar);
    ReadParamColor(Name("p-color-start"), root, record.colorStart);
    ReadParamColor(Name("p-color-end"), root, record.colorEnd);
    ReadFraction("p-color-var", root, record.colorVar);
    ReadFraction("p-alpha-var", root, record.alphaVar);
}

// Little-endian fields of the binary form, whatever the byte order of the machine.
uint32_t LoadWord(const uint8_t* p)
{
    // For example bytes 01 02 00 00 give 0x0201, which is 513.
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

void StoreWord(uint8_t* p, uint32_t word)
{
    // The low byte is stored first, the inverse of LoadWord.
    for (int i = 0; i < 4; ++i)
        p[i] = uint8_t(word >> (8 * i));
}

// The layout after the sprite slot: each float's offset, in the record's order.
struct FloatField
{
    uint32_t offset;
    float ParticleDescription::*field;
};

// The table skips offset 0, emission at 4, the relative flag at 28 and the colours from 88 to 119,
// which are handled by their own offsets.
const FloatField kFloatFields[] = {
    {8, &ParticleDescription::lifetime},
    {12, &ParticleDescription::particleLifeMin},
    {16, &ParticleDescription::particleLifeMax},
    {20, &ParticleDescription::direction},
    {24, &ParticleDescription::spread},
    {32, &ParticleDescription::speedMin},
    {36, &ParticleDescription::speedMax},
    {40, &ParticleDescription::gravityMin},
    {44, &ParticleDescription::gravityMax},
    {48, &ParticleDescription::radialAccelMin},
    {52, &ParticleDescription::radialAccelMax},
    {56, &ParticleDescription::tangentialAccelMin},
    {60, &ParticleDescription::tangentialAccelMax},
    {64, &ParticleDescription::sizeStart},
    {68, &ParticleDescription::sizeEnd},
    {72, &ParticleDescription::sizeVar},
    {76, &ParticleDescription::spinStart},
    {80, &ParticleDescription::spinEnd},
    {84, &ParticleDescription::spinVar},
    {120, &ParticleDescription::colorVar},
    {124, &ParticleDescription::alphaVar},
};
// Each colour takes 16 bytes, four floats: the start colour at 88 to 103 and the end colour at 104
// to 119.
constexpr uint32_t kEmissionOffset = 4, kRelativeOffset = 28, kColorStartOffset = 88, kColorEndOffset = 104;

float LoadFloat(const uint8_t* p)
{
    const uint32_t word = LoadWord(p);
    float value;
    // Copying the bits gives the float whose representation the word holds, without converting the
    // value.
    std::memcpy(&value, &word, sizeof value);
    return value;
}

void StoreFloat(uint8_t* p, float value)
{
    uint32_t word;
    std::memcpy(&word, &value, sizeof word);
    StoreWord(p, word);
}

void LoadColor(const uint8_t* p, Color& color)
{
    color = Color(LoadFloat(p), LoadFloat(p + 4), LoadFloat(p + 8), LoadFloat(p + 12));
}

void StoreColor(uint8_t* p, const Color& color)
{
    // The channels are stored in r, g, b, a order, the same order LoadColor reads them.
    StoreFloat(p, color.r), StoreFloat(p + 4, color.g), StoreFloat(p + 8, color.b), StoreFloat(p + 12, color.a);
}

} // namespace

bool IsXmlDescription(const CFileObject& file)
{
    const std::string& path = file.GetName();
    // Only the last path component is tested, so "fx/fire.XML" matches case-insensitively and
    // "fx.xml/fire" does not.
    const size_t slash = path.find_last_of('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = name.find_last_of('.');
    return dot != std::string::npos && name != "." && name != ".." && EqualsNoCase(name.substr(dot), ".xml");
}

bool ReadDescriptionXml(const FileSystem::Buffer* data, ParticleDescription& record, const char* channel)
{
    // Both the generic I/O channel and the caller's channel get an error.
    if (!data || !data->HasData() || data->Size() == 0)
    {
        LogPrint(LOG_ERROR, "io.xml", "LoadDocument() - missing memory chunk");
        LogPrint(LOG_ERROR, channel, "Invalid document - cannot read info");
        return false;
    }
    TiXmlDocument document;
    ParseDocumentText(document, data->Text());
    // Parse errors are found and reported by CheckParsedDocument.
    if (!CheckParsedDocument(document, "<memory-chunk>"))
    {
        LogPrint(LOG_ERROR, channel, "Invalid document - cannot read info");
        return false;
    }
    ReadKeys(document.RootElement(), record);
    return true;
}

bool ReadDescriptionBinary(const FileSystem::Buffer* data, ParticleDescription& record, const char* channel)
{
    // A null or empty buffer counts as size 0 and so is always too short.
    const uint32_t size = data && data->HasData() ? data->Size() : 0;
    if (size < ParticleDescription::kBinarySize)
    {
        LogPrint(LOG_ERROR, channel, "Mismatched binary data size - cannot read info");
        return false;
    }
    // Longer data is accepted with a warning; only the first kBinarySize bytes are read.
    if (size > ParticleDescription::kBinarySize)
        LogPrint(LOG_WARN, channel, "Mismatched binary data size");
    const uint8_t* bytes = data->Data();
    record.emission = int32_t(LoadWord(bytes + kEmissionOffset));
    for (const FloatField& field : kFloatFields)
        record.*field.field = LoadFloat(bytes + field.offset);
    // Any non-zero byte reads as true, while the writer stores 1.
    record.relative = bytes[kRelativeOffset] != 0;
    LoadColor(bytes + kColorStartOffset, record.colorStart);
    LoadColor(bytes + kColorEndOffset, record.colorEnd);
    return true;
}

void WriteDescriptionBinary(const ParticleDescription& record, uint8_t out[ParticleDescription::kBinarySize])
{
    // Zeroing first leaves the sprite slot at offset 0 and every unlisted byte at zero.
    std::memset(out, 0, ParticleDescription::kBinarySize);
    StoreWord(out + kEmissionOffset, uint32_t(record.emission));
    for (const FloatField& field : kFloatFields)
        StoreFloat(out + field.offset, record.*field.field);
    out[kRelativeOffset] = record.relative ? 1 : 0;
    StoreColor(out + kColorStartOffset, record.colorStart);
    StoreColor(out + kColorEndOffset, record.colorEnd);
}

} // namespace Resources
