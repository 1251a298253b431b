#pragma once

#include "core/Color.h"
#include "resources/Lent.h"

#include <cstdint>

class hgeSprite;
class CFileObject;
namespace FileSystem
{
class Buffer;
}

// What a particle system emits and how its particles start and change, shared by the classic and the
// extended systems. On disk it is a 128-byte little-endian record (see ReadDescriptionBinary); in memory the
// sprite is a pointer of its own. Angles are radians. Fields a description leaves out are zero, the two
// colours (0, 0, 0, 1).
struct ParticleDescription
{
    /// The size of the binary form.
    static constexpr uint32_t kBinarySize = 128;

    // The sprite resource's: every system copied from the description draws nothing once it is released.
    Resources::Lent<hgeSprite> sprite;
    int32_t emission = 0;  // particles per second
    float lifetime = 0.0f; // of the system, seconds; -1 emits forever
    float particleLifeMin = 0.0f;
    float particleLifeMax = 0.0f;
    float direction = 0.0f; // 0 points up the screen
    float spread = 0.0f;
    bool relative = false; // direction relative to the emitter's movement
    float speedMin = 0.0f, speedMax = 0.0f;
    float gravityMin = 0.0f, gravityMax = 0.0f;
    float radialAccelMin = 0.0f, radialAccelMax = 0.0f;
    float tangentialAccelMin = 0.0f, tangentialAccelMax = 0.0f;
    float sizeStart = 0.0f, sizeEnd = 0.0f, sizeVar = 0.0f;
    float spinStart = 0.0f, spinEnd = 0.0f, spinVar = 0.0f;
    Color colorStart{0.0f, 0.0f, 0.0f, 1.0f};
    Color colorEnd{0.0f, 0.0f, 0.0f, 1.0f};
    float colorVar = 0.0f;
    float alphaVar = 0.0f;
};

// The two readers of description files. Both log on the caller's channel ("core.resources.particle" or
// "core.resources.particlex") and leave the fields a file does not give as they were.
namespace Resources
{

/// True when the file object's path has the extension ".xml" in any letter case.
bool IsXmlDescription(const CFileObject& file);
/// The "param" children of the document's root element (its own name is not checked). `data` holds text
/// followed by its 0 bytes, as every loaded file buffer does. False, with the reasons logged, for missing or
/// empty data or a document that does not parse or has no element.
bool ReadDescriptionXml(const FileSystem::Buffer* data, ParticleDescription& record, const char* channel);
/// The fields of the 128-byte record one by one (the first four bytes, a sprite slot, are skipped). False
/// for fewer than 128 bytes; more are accepted with a warning.
bool ReadDescriptionBinary(const FileSystem::Buffer* data, ParticleDescription& record, const char* channel);
/// The binary form of a description (the sprite slot written as 0), for content tools and tests.
void WriteDescriptionBinary(const ParticleDescription& record, uint8_t out[ParticleDescription::kBinarySize]);

} // namespace Resources
