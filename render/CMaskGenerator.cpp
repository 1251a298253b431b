/*
 * Turns mask descriptions into a pixel source and key, then into mask bits. CreateContext parses
 * the short or full form. A caller passes the context's source and key to SetSource and SetKey,
 * and Generate moves them out, lets FillBits test every pixel, and records a Description the mask
 * can write back. The sprite helpers build the same pending pair themselves and go through
 * Generate. Names become handles through HandleOf and handles become names through RegisteredName,
 * both treating 0 and -1 as no resource.
 */
#include "render/CMaskGenerator.h"

#include "core/CParamValue.h"
#include "core/Log.h"
#include "devices/ColorPacking.h"
#include "render/CSpriteMaskSource.h"
#include "render/HitBodyKeys.h"
#include "render/SpriteResource.h"
#include "render/TextureResource.h"
#include "resources/ResourceAccess.h"

namespace
{
const char* const kChannel = "mask";

int32_t HandleOf(int typeId, ResourceName name)
{
    // An empty name gives -1 without a lookup; that is a handle the mask sources treat as none.
    if (name.Empty())
        return -1;
    return int32_t(GetResourceHandle(typeId, name));
}

// The registered name of a resource handle; empty when there is none.
ResourceName RegisteredName(int32_t handle)
{
    if (handle == 0 || handle == -1)
        return ResourceName();
    Resources::EntityPtr entity = Resources::Find(Resources::ResourceId(handle));
    return entity ? Resources::GetName(entity) : ResourceName();
}

std::unique_ptr<CMaskSource> MakeSource(MaskSourceType type, ResourceName name)
{
    // Any type but Sprite gives a texture source; the callers here pass only Sprite or Texture.
    if (type == MaskSourceType::Sprite)
    {
        auto source = std::make_unique<CSpriteMaskSource>();
        source->SetSprite(HandleOf(Resources::kSpriteTypeId, name));
        return source;
    }
    auto source = std::make_unique<CTextureMaskSource>();
    source->SetTexture(HandleOf(Resources::kTextureTypeId, name));
    return source;
}

std::unique_ptr<CMaskKey> MakeKey(MaskKeyType type, uint32_t value)
{
    auto key = std::make_unique<CMaskKey>();
    key->type = type;
    key->value = value;
    return key;
}

bool GetMap(const ParamMap& map, Name key, const ParamMap*& out)
{
    const CParamValue* value = nullptr;
    // Null both when the key is missing and when its value is not a map, so callers need only one
    // test.
    out = FindParamValue(map, key, &value) ? value->TryGet<ParamMap>() : nullptr;
    return out != nullptr;
}

} // namespace

bool CMaskGenerator::CreateContext(const ParamMap& description, CMaskGeneratorContext& context) const
{
    // The short forms: a sprite, else a texture, with the default alpha key.
    for (MaskSourceType type : {MaskSourceType::Sprite, MaskSourceType::Texture})
    {
        const Name typeName = type == MaskSourceType::Sprite ? HitBodyKeys::Sprite() : HitBodyKeys::Texture();
        ResourceName name;
        // Sprite is tried first, so a map with both "sprite" and "texture" uses the sprite. Only
        // the short forms record sourceName, so a full-form context always logs its name as
        // "<undefined>".
        if (!GetTypedParam(description, typeName, name))
            continue;
        context.source = MakeSource(type, name);
        context.key = MakeKey(MaskKeyType::Alpha, kDefaultThreshold);
        context.sourceType = typeName;
        context.sourceName = name;
        context.keyType = HitBodyKeys::Alpha();
        return true;
    }

    const ParamMap* source = nullptr;
    const ParamMap* key = nullptr;
    // Both sides are evaluated even when the source fails, so the key type still reaches the
    // context for DescribeSource; the && keeps *source from being read when there is no map.
    const bool sourceTyped = GetMap(description, HitBodyKeys::Source(), source) &&
                             GetTypedParam(*source, HitBodyKeys::Type(), context.sourceType);
    const bool keyTyped =
        GetMap(description, HitBodyKeys::Key(), key) && GetTypedParam(*key, HitBodyKeys::Type(), context.keyType);
    if (!sourceTyped || !keyTyped)
    {
        LogPrint(LOG_ERROR, kChannel, "Unable to create mask - either source or key type is not specified");
        return false;
    }

    ResourceName name;
    if (context.sourceType == HitBodyKeys::Texture())
    {
        if (!GetTypedParam(*source, HitBodyKeys::Texture(), name))
        {
            LogPrint(LOG_ERROR, kChannel, "Unable to create mask - missing texture source texture");
            return false;
        }
        context.source = MakeSource(MaskSourceType::Texture, name);
    }
    else if (context.sourceType == HitBodyKeys::Sprite())
    {
        if (!GetTypedParam(*source, HitBodyKeys::Sprite(), name))
        {
            LogPrint(LOG_ERROR, kChannel, "Unable to create mask - missing sprite source sprite");
            return false;
        }
        context.source = MakeSource(MaskSourceType::Sprite, name);
    }
    else
    {
        LogPrint(LOG_ERROR, kChannel, "Unable to create mask - unknown source type \"%s\"", context.sourceType.c_str());
        return false;
    }

    uint32_t threshold = 0;
    Color color;
    if (context.keyType == HitBodyKeys::Alpha())
    {
        if (!GetTypedParam(*key, HitBodyKeys::Threshold(), threshold))
        {
            LogPrint(LOG_ERROR, kChannel, "Unable to create mask - missing alpha key threshold");
            return false;
        }
        // Only the low byte is kept: a threshold of 300 becomes 44.
        context.key = MakeKey(MaskKeyType::Alpha, threshold & 0xFFu);
    }
    else if (context.keyType == HitBodyKeys::Color())
    {
        if (!GetTypedParam(*key, HitBodyKeys::Color(), color))
        {
            LogPrint(LOG_ERROR, kChannel, "Unable to create mask - missing color key value");
            return false;
        }
        // Packed so that FillBits can compare its low 24 bits with a pixel's blue, green and red.
        context.key = MakeKey(MaskKeyType::Color, PackColor(color));
    }
    else if (context.keyType == HitBodyKeys::Luminosity())
    {
        if (!GetTypedParam(*key, HitBodyKeys::Threshold(), threshold))
        {
            LogPrint(LOG_ERROR, kChannel, "Unable to create mask - missing luminosity key threshold");
            return false;
        }
        // Luminosity compares a sum of three channels, so the threshold is tripled: 100 becomes
        // 300, which a grey of 100 in each channel just meets. Generate divides by 3 again when
        // recording.
        context.key = MakeKey(MaskKeyType::Luminosity, 3u * (threshold & 0xFFu));
    }
    else
    {
        LogPrint(LOG_ERROR, kChannel, "Unable to create mask - unknown key type \"%s\"", context.keyType.c_str());
        return false;
    }
    return true;
}

std::string CMaskGenerator::DescribeSource(const CMaskGeneratorContext& context) const
{
    // A null name and an empty one both print "<undefined>".
    auto text = [](const char* name) { return std::string(name && *name ? name : "<undefined>"); };
    return "source [" + text(context.sourceType.c_str()) + ":\"" + text(context.sourceName.c_str()) + "\"] key [" +
           text(context.keyType.c_str()) + "]";
}

void CMaskGenerator::SetSource(std::unique_ptr<CMaskSource> source)
{
    m_source = std::move(source);
}

void CMaskGenerator::SetKey(std::unique_ptr<CMaskKey> key)
{
    m_key = std::move(key);
}

bool CMaskGenerator::Generate(CHitBodyMask& mask)
{
    // Released on every path: the source holds its texture locked until it goes.
    std::unique_ptr<CMaskSource> source = std::move(m_source);
    std::unique_ptr<CMaskKey> key = std::move(m_key);
    if (!source || !key || !FillBits(mask, *source, *key))
        return false;
    CHitBodyMask::Description description;
    description.sourceType = source->GetType();
    // A sprite source names its sprite and any other source names its texture, so the Description
    // points at the resource the source was built from.
    const auto* sprite = dynamic_cast<const CSpriteMaskSource*>(source.get());
    description.sourceName = RegisteredName(sprite ? sprite->GetSprite() : source->GetTexture());
    description.keyType = key->type;
    // Undoes the tripling so that Write gives back the threshold: 300 is recorded as 100.
    description.keyValue = key->type == MaskKeyType::Luminosity ? key->value / 3u : key->value;
    mask.SetDescription(description);
    return true;
}

bool CMaskGenerator::FillBits(CHitBodyMask& mask, const CMaskSource& source, const CMaskKey& key)
{
    // Without locked pixels nothing is resized, so a failed generation keeps the mask's old bits
    // and size.
    if (!source.GetPixels())
        return false;
    const uint32_t width = source.GetWidth(), height = source.GetHeight();
    mask.Resize(width, height);
    for (uint32_t y = 0; y < height; ++y)
    {
        // Flips send each read pixel to the mirrored bit: with height 4, source row 0 is written
        // to mask row 3.
        const uint32_t row = source.IsFlippedVertically() ? height - 1 - y : y;
        for (uint32_t x = 0; x < width; ++x)
        {
            const uint32_t pixel = source.GetPixel(x, y);
            bool set = false;
            switch (key.type)
            {
            case MaskKeyType::Alpha:
                // Alpha is the top byte of the pixel as GetPixel packs it.
                set = (pixel >> 24) >= key.value;
                break;
            case MaskKeyType::Luminosity:
                set = (pixel & 0xFFu) + (pixel >> 8 & 0xFFu) + (pixel >> 16 & 0xFFu) >= key.value;
                break;
            case MaskKeyType::Color:
                // The alpha bytes of both the key colour and the pixel are ignored.
                set = (pixel & 0xFFFFFFu) == (key.value & 0xFFFFFFu);
                break;
            case MaskKeyType::None:
                break;
            }
            mask.SetBit(source.IsFlippedHorizontally() ? width - 1 - x : x, row, set);
        }
    }
    return true;
}

bool CMaskGenerator::CreateSource(CHitBodyMask& mask, int32_t sprite, uint8_t threshold)
{
    // The registered name is used only in the failure log.
    return GenerateFromSprite(mask, sprite, RegisteredName(sprite), threshold);
}

bool CMaskGenerator::FindSource(CHitBodyMask& mask, ResourceName sprite, uint8_t threshold)
{
    // An empty name gives handle -1, so the source has no pixels and the failure is logged.
    return GenerateFromSprite(mask, HandleOf(Resources::kSpriteTypeId, sprite), sprite, threshold);
}

bool CMaskGenerator::GenerateFromSprite(CHitBodyMask& mask, int32_t sprite, ResourceName name, uint8_t threshold)
{
    auto source = std::make_unique<CSpriteMaskSource>();
    source->SetSprite(sprite);
    SetSource(std::move(source));
    SetKey(MakeKey(MaskKeyType::Alpha, threshold));
    // Generate has released the pending pair either way; this context exists only to describe the
    // failure in the log.
    if (Generate(mask))
        return true;
    CMaskGeneratorContext context;
    context.sourceType = HitBodyKeys::Sprite();
    context.sourceName = name;
    context.keyType = HitBodyKeys::Alpha();
    LogPrint(LOG_ERROR, kChannel, "Failed to generate mask (%s)", DescribeSource(context).c_str());
    return false;
}
