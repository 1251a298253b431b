#pragma once

#include "core/ParamFwd.h"
#include "core/Singleton.h"
#include "core/StringEdict.h"
#include "render/CHitBodyMask.h"
#include "render/CMaskSource.h"

#include <cstdint>
#include <memory>
#include <string>

// The test that sets a mask bit from a pixel: alpha at least the threshold, blue + green + red at least the
// value (3 x the threshold) for luminosity, or blue, green and red equal to the packed key colour's (its alpha
// ignored).
struct CMaskKey
{
    MaskKeyType type = MaskKeyType::Alpha;
    uint32_t value = 0;
};

// What a mask description asks for, as far as it could be made out.
struct CMaskGeneratorContext
{
    std::unique_ptr<CMaskSource> source;
    std::unique_ptr<CMaskKey> key;
    Name sourceType;
    ResourceName sourceName; // set by the short forms only
    Name keyType;
};

// Generates mask bits from a pixel source and a key. The pending source and key are held only during one
// generation. Main thread only. Failures are logged on "mask" at error level.
class CMaskGenerator : public Singleton<CMaskGenerator, SingletonBehavior::SelfDestroy>
{
  public:
    static constexpr uint8_t kDefaultThreshold = 32;

    /// Fills `context` from a mask description: a "sprite" resource, else a "texture" resource (each with an
    /// alpha key of threshold 32), else the full form's "source" and "key" maps. False, with the reason logged,
    /// for a description that names no usable source or key; what was made out stays in the context.
    bool CreateContext(const ParamMap& description, CMaskGeneratorContext& context) const;
    /// source [type:"name"] key [type], "<undefined>" for what is unset.
    std::string DescribeSource(const CMaskGeneratorContext& context) const;

    /// Each replaces and deletes the pending one.
    void SetSource(std::unique_ptr<CMaskSource> source);
    void SetKey(std::unique_ptr<CMaskKey> key);
    /// Fills `mask` from the pending source and key and records how; false when either is missing or the source
    /// has no pixels. The pending source and key are released whatever the outcome.
    bool Generate(CHitBodyMask& mask);

    /// Generates `mask` from the sprite resource `sprite` with an alpha key.
    bool CreateSource(CHitBodyMask& mask, int32_t sprite, uint8_t threshold);
    /// The same with the sprite looked up by name (none for an empty or unregistered name).
    bool FindSource(CHitBodyMask& mask, ResourceName sprite, uint8_t threshold);

  private:
    friend class Singleton<CMaskGenerator, SingletonBehavior::SelfDestroy>;
    CMaskGenerator() = default;

    static bool FillBits(CHitBodyMask& mask, const CMaskSource& source, const CMaskKey& key);
    bool GenerateFromSprite(CHitBodyMask& mask, int32_t sprite, ResourceName name, uint8_t threshold);

    std::unique_ptr<CMaskSource> m_source;
    std::unique_ptr<CMaskKey> m_key;
};
