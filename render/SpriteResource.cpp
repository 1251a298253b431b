/*
 * Supplies the read, check, request, load and deploy steps behind the sprite and animation
 * handlers. Reading fills a SpriteHeader or AnimationHeader from XML params, and any absent param
 * keeps its default. Requesting or loading resolves the named texture into an id stored on the
 * instance. Deploying checks that texture entity against the rect and builds the hgeSprite or
 * hgeAnimation; a sprite with an unusable texture still deploys without one, while an animation
 * fails. The getters at the end hand out drawables only from ready instances.
 */
#include "render/SpriteResource.h"

#include "core/Log.h"
#include "core/ParamReaders.h"
#include "core/ValueText.h"
#include "core/XmlAttributes.h"
#include "devices/ColorPacking.h"
#include "render/ParamItems.h"
#include "render/TextureResource.h"
#include "resources/BaseTask.h"
#include "resources/Context.h"
#include "resources/Entity.h"
#include "resources/FileHeader.h"
#include "resources/Lent.h"
#include "resources/LibraryHandler.h"
#include "resources/Loader.h"
#include "resources/Request.h"
#include "resources/ResourceAccess.h"
#include "resources/ResourceManager.h"

#include <tinyxml.h>

#include <cmath>
#include <cstdarg>
#include <typeinfo>

namespace Resources
{

namespace
{

const char* const kSpriteChannel = "core.resources.sprite";
const char* const kAnimationChannel = "core.resources.animation";

// Yields the value attribute of the named param element, or null when the param or its attribute
// is absent, so callers then leave the header field untouched.
const char* ParamText(const char* key, const TiXmlElement* element)
{
    const TiXmlElement* param = XmlFindParamElement(element, Name(key));
    return param ? param->Attribute("value") : nullptr;
}

/// "flip": one Boolean flips both axes, two give horizontal then vertical; other items are skipped.
void ReadFlip(const TiXmlElement* element, SpriteHeader& header)
{
    bool values[2];
    int count = 0;
    // Only items that ParseBool accepts fill the array, and at most two of them: with three valid
    // items the third is ignored, and values past count are never read.
    for (const std::string& item : SplitParamItems(ParamText("flip", element)))
        if (count < 2 && ParseBool(item.c_str(), values[count]))
            ++count;
    if (count == 1)
        header.flipHorizontal = header.flipVertical = values[0];
    else if (count == 2)
        header.flipHorizontal = values[0], header.flipVertical = values[1];
}

void ReadTexture(const TiXmlElement* element, SpriteHeader& header)
{
    if (const char* texture = ParamText("texture", element))
        header.texture = texture;
}

void ReadPlacement(const TiXmlElement* element, SpriteHeader& header)
{
    ReadParamFloats(Name("rect"), element, 4, header.rect);
    ReadParamFloats(Name("hotspot"), element, 2, header.hotspot);
    ReadParamFloats(Name("center"), element, 2, header.center);
    // "location" is read only when "position" did not fill the position.
    if (!ReadParamFloats(Name("position"), element, 2, header.position))
        ReadParamFloats(Name("location"), element, 2, header.position);
    ReadFlip(element, header);
    ReadParamFloat(Name("zorder"), element, header.zorder);
    ReadParamColor(Name("color"), element, header.color);
}

void ReadBlendMode(const TiXmlElement* element, SpriteHeader& header)
{
    if (const char* text = ParamText("blendmode", element))
        ParseBlendMode(text, header.blendMode);
}

/// The texture named by the header, found or declared for the owner; -1 when it does not resolve.
ResourceId ResolveTexture(const EntityPtr& entity, const SpriteHeader& header)
{
    return RegisterTextureForOwner(header.texture, entity->Id());
}

/// Resolves the texture and, when asked, waits for it through a main-thread task.
template <class InstanceT> bool RequestTexture(const EntityPtr& entity, bool wait)
{
    // Both casts must succeed, so an entity whose header or instance is of another type fails
    // before any texture is registered.
    auto* header = HeaderPartAs<SpriteHeader>(entity);
    auto* instance = InstancePartAs<InstanceT>(entity);
    if (!header || !instance)
        return false;
    const ResourceId texture = ResolveTexture(entity, *header);
    if (texture == kNoResource)
        return false;
    if (!wait)
    {
        // Loading stores the id without waiting; deployment later checks whether that texture is
        // usable.
        instance->textureId = texture;
        return true;
    }
    if (!entity->ContextPart())
        return false;
    // The request is added to the entity's context before the task is submitted, and the texture
    // id is stored even when Submit returns false.
    RequestPtr request(new Request());
    boost::intrusive_ptr<WaitResourceTask> task(new WaitResourceTask(texture));
    task->SetRequest(request);
    entity->ContextPart()->AddRequest(request);
    instance->textureId = texture;
    return Loader::Instance()->Submit(task, true);
}

/// Colour, depth, blend mode, hot spot, flips (mirroring the hot spot), position and centre.
void ApplyHeader(hgeSprite& sprite, const SpriteHeader& header)
{
    sprite.SetColor(PackColor(header.color));
    sprite.SetZ(header.zorder);
    sprite.SetBlendMode(header.blendMode);
    sprite.SetAnchor(header.hotspot[0], header.hotspot[1]);
    sprite.SetFlip(header.flipHorizontal, header.flipVertical, true);
    sprite.SetPosition(header.position[0], header.position[1]);
    sprite.SetCenter(header.center[0], header.center[1]);
}

const char* NameText(ResourceName name)
{
    // Gives an empty string for a null c_str, so the %s log arguments never receive null.
    const char* text = name.c_str();
    return text ? text : "";
}

/// The first four checks, shared by sprites and animations; the texture instance when they pass.
const TextureInstance* UsableTexture(const EntityPtr& texture, const SpriteHeader& header, const char* channel)
{
    // The checks run in order and only the first failure is logged: a null entity, then the Ready
    // flag, then the Deployed flag, all at debug level, and finally a missing or not-ready
    // instance at error level.
    const char* owner = NameText(header.name);
    if (!texture)
    {
        LogPrint(LOG_DEBUG, channel, "Invalid texture entity [%s]", owner);
        return nullptr;
    }
    const char* textureName = NameText(GetName(texture));
    if (!texture->Has(EntityFlags::Ready))
    {
        LogPrint(LOG_DEBUG, channel, "Texture \"%s\" is not ready [%s]", textureName, owner);
        return nullptr;
    }
    if (!texture->Has(EntityFlags::Deployed))
    {
        LogPrint(LOG_DEBUG, channel, "Texture \"%s\" is not deployed [%s]", textureName, owner);
        return nullptr;
    }
    auto* instance = dynamic_cast<const TextureInstance*>(texture->InstancePart().get());
    if (!instance || !instance->IsReady())
    {
        LogPrint(LOG_ERROR, channel, "Texture \"%s\" is invalid [%s]", textureName, owner);
        return nullptr;
    }
    return instance;
}

} // namespace

bool ReadSpriteHeader(const HeaderPtr& header, const TiXmlElement* element)
{
    // Returns true whenever the element exists and the header type is right, even if no param is
    // present; absent params leave the defaults.
    auto* sprite = dynamic_cast<SpriteHeader*>(header.get());
    if (!element || !sprite)
        return false;
    ReadTexture(element, *sprite);
    ReadPlacement(element, *sprite);
    ReadBlendMode(element, *sprite);
    return true;
}

bool CheckSpriteHeader(const HeaderPtr& header)
{
    auto* sprite = dynamic_cast<const SpriteHeader*>(header.get());
    // A non-empty texture name is the only requirement. The animation handler uses this check too,
    // since an AnimationHeader is a SpriteHeader.
    return sprite && !sprite->texture.empty();
}

bool RequestSprite(const EntityPtr& entity)
{
    return RequestTexture<SpriteInstance>(entity, true);
}

bool LoadSprite(const EntityPtr& entity)
{
    return RequestTexture<SpriteInstance>(entity, false);
}

bool CheckSpriteTexture(const EntityPtr& texture, const SpriteHeader& header)
{
    const TextureInstance* instance = UsableTexture(texture, header, kSpriteChannel);
    if (!instance)
        return false;
    const char* textureName = NameText(GetName(texture));
    const char* owner = NameText(header.name);
    // Bounds use the surface size, not the image size. For example, a 256 by 128 surface with rect
    // (200, 0, 64, 64) passes the area test (4096 ≤ 32768) and the sign test, then fails because
    // 200 + 64 exceeds 256.
    const float w = float(instance->textureWidth), h = float(instance->textureHeight);
    const float x = header.rect[0], y = header.rect[1], width = header.rect[2], height = header.rect[3];
    if (width * height > w * h)
    {
        LogPrint(LOG_ERROR, kSpriteChannel, "Texture \"%s\" is too small [%s]", textureName, owner);
        return false;
    }
    if (x < 0 || y < 0 || x + width < 0 || y + height < 0)
    {
        LogPrint(LOG_ERROR, kSpriteChannel, "Texture coordinates are invalid [%s]", textureName);
        return false;
    }
    if (x > w || x + width > w || y > h || y + height > h)
    {
        LogPrint(LOG_ERROR, kSpriteChannel, "Texture \"%s\" is too small [%s]", textureName, owner);
        return false;
    }
    return true;
}

bool DeploySprite(const EntityPtr& entity)
{
    auto* header = HeaderPartAs<SpriteHeader>(entity);
    auto* instance = InstancePartAs<SpriteInstance>(entity);
    if (!header || !instance)
        return false;
    // An unusable texture does not stop deployment: the id is cleared and the sprite is built with
    // its rect and attributes but no texture.
    if (!CheckSpriteTexture(Find(instance->textureId), *header))
        instance->textureId = kNoResource;
    // The resource id becomes the sprite's int32 texture handle; the lookup installed by
    // RegisterRenderResourceHandlers casts that handle back to a ResourceId to find the texture.
    auto sprite = std::make_unique<hgeSprite>(static_cast<int32_t>(instance->textureId), header->rect[0],
                                              header->rect[1], header->rect[2], header->rect[3]);
    ApplyHeader(*sprite, *header);
    LabelLentObject(*sprite, "sprite", header->name);
    instance->sprite = std::move(sprite);
    // Readiness is set only after the sprite is stored, which matches UpdateReady, where readiness
    // means a non-null sprite.
    instance->SetReady(true);
    return true;
}

bool ReadAnimationHeader(const HeaderPtr& header, const TiXmlElement* element)
{
    auto* animation = dynamic_cast<AnimationHeader*>(header.get());
    if (!element || !animation)
        return false;
    ReadTexture(element, *animation);
    ReadPlacement(element, *animation);
    ReadParamInt(Name("frames"), element, animation->frames);
    ReadParamFloat(Name("fps"), element, animation->fps);
    ReadBlendMode(element, *animation);
    // The mode is parsed only when a "mode" param exists; otherwise the header keeps kLoop.
    if (const char* text = ParamText("mode", element))
        ParseAnimationMode(text, animation->mode);
    return true;
}

bool RequestAnimation(const EntityPtr& entity)
{
    return RequestTexture<AnimationInstance>(entity, true);
}

bool LoadAnimation(const EntityPtr& entity)
{
    return RequestTexture<AnimationInstance>(entity, false);
}

bool AnimationFramesFit(const EntityPtr& texture, const AnimationHeader& header)
{
    auto* instance = texture ? dynamic_cast<const TextureInstance*>(texture->InstancePart().get()) : nullptr;
    if (!instance)
        return false;
    const float x = header.rect[0], y = header.rect[1], w = header.rect[2], h = header.rect[3];
    // The negated comparisons reject NaN as well as zero and negative sizes, before these values
    // are used as divisors.
    if (!(w > 0.0f) || !(h > 0.0f))
        return false;
    // Frames are counted row by row over the image size. For example, a 256 by 128 image with rect
    // (64, 32, 32, 32) gives 8 columns and 4 rows; the rect's cell is 1 * 8 + 2 = 10, so up to 22
    // frames fit (10 + 22 = 32) and 23 do not.
    const float columns = std::floor(float(instance->imageWidth) / w);
    const float rows = std::floor(float(instance->imageHeight) / h);
    const float first = std::floor(y / h) * columns + std::floor(x / w);
    return first + float(header.frames) <= columns * rows;
}

bool CheckAnimationTexture(const EntityPtr& texture, const AnimationHeader& header)
{
    const TextureInstance* instance = UsableTexture(texture, header, kAnimationChannel);
    if (!instance)
        return false;
    const char* textureName = NameText(GetName(texture));
    const char* owner = NameText(header.name);
    const float w = float(instance->textureWidth), h = float(instance->textureHeight);
    // A coarse area test against the surface runs before the grid test. For example, 4 frames of
    // 64 by 64 need 16384 pixels, which is more than a 128 by 64 surface holds.
    if (float(header.frames) * header.rect[2] * header.rect[3] > w * h)
    {
        LogPrint(LOG_ERROR, kAnimationChannel, "Texture \"%s\" is too small [%s]", textureName, owner);
        return false;
    }
    if (!AnimationFramesFit(texture, header))
    {
        LogPrint(LOG_ERROR, kAnimationChannel, "Texture \"%s\" does not contain enough frames [%s]", textureName,
                 owner);
        return false;
    }
    return true;
}

bool DeployAnimation(const EntityPtr& entity)
{
    auto* header = HeaderPartAs<AnimationHeader>(entity);
    auto* instance = InstancePartAs<AnimationInstance>(entity);
    if (!header || !instance)
        return false;
    // Unlike DeploySprite, a failed texture check returns false without building anything or
    // marking the instance ready.
    if (!CheckAnimationTexture(Find(instance->textureId), *header))
        return false;
    auto animation =
        std::make_unique<hgeAnimation>(static_cast<int32_t>(instance->textureId), header->frames, header->fps,
                                       header->rect[0], header->rect[1], header->rect[2], header->rect[3]);
    ApplyHeader(*animation, *header);
    animation->SetMode(header->mode);
    LabelLentObject(*animation, "animation", header->name);
    instance->animation = std::move(animation);
    instance->SetReady(true);
    return true;
}

void SpriteHandler::CloneHeader(HeaderPtr& out, const HeaderPtr& base)
{
    // Exactly a sprite header: an animation's would lose its frame fields.
    const Header* header = base.get();
    // A null base, or any header that is not exactly a SpriteHeader, yields a null out.
    out = header && typeid(*header) == typeid(SpriteHeader)
              ? new SpriteHeader(static_cast<const SpriteHeader&>(*header))
              : nullptr;
}
void SpriteHandler::CreateHeader(HeaderPtr& out)
{
    out = new SpriteHeader();
}
void SpriteHandler::CreateInstance(InstancePtr& out)
{
    out = new SpriteInstance();
}
Handler::ReadStepFn SpriteHandler::ReadStep() const
{
    return &ReadSpriteHeader;
}
Handler::CheckStepFn SpriteHandler::CheckStep() const
{
    return &CheckSpriteHeader;
}
Handler::EntityStepFn SpriteHandler::RequestStep() const
{
    return &RequestSprite;
}
Handler::EntityStepFn SpriteHandler::LoadStep() const
{
    return &LoadSprite;
}
Handler::EntityStepFn SpriteHandler::DeployStep() const
{
    return &DeploySprite;
}

void AnimationHandler::CloneHeader(HeaderPtr& out, const HeaderPtr& base)
{
    CopyHeaderAs<AnimationHeader>(out, base);
}
void AnimationHandler::CreateHeader(HeaderPtr& out)
{
    out = new AnimationHeader();
}
void AnimationHandler::CreateInstance(InstancePtr& out)
{
    out = new AnimationInstance();
}
Handler::ReadStepFn AnimationHandler::ReadStep() const
{
    return &ReadAnimationHeader;
}
Handler::CheckStepFn AnimationHandler::CheckStep() const
{
    // The sprite header check serves animations too, so an animation header is checked here only
    // for a texture name; its frames are checked only at deployment, against the texture.
    return &CheckSpriteHeader;
}
Handler::EntityStepFn AnimationHandler::RequestStep() const
{
    return &RequestAnimation;
}
Handler::EntityStepFn AnimationHandler::LoadStep() const
{
    return &LoadAnimation;
}
Handler::EntityStepFn AnimationHandler::DeployStep() const
{
    return &DeployAnimation;
}

hgeSprite* GetSprite(ResourceName name)
{
    auto* instance = GetReadyInstance<SpriteInstance>(kSpriteTypeId, name);
    return instance ? instance->sprite.get() : nullptr;
}

hgeSprite* GetSpriteOf(const EntityPtr& entity)
{
    // A Deleted entity yields null even when its instance still holds a sprite.
    if (!entity || entity->Has(EntityFlags::Deleted))
        return nullptr;
    const auto* instance = InstancePartAs<SpriteInstance>(entity);
    return instance && instance->IsReady() ? instance->sprite.get() : nullptr;
}

hgeSprite* GetSpriteOfInstance(ResourceId id)
{
    auto* instance = GetReadyInstanceById<SpriteInstance>(id);
    return instance ? instance->sprite.get() : nullptr;
}

boost::intrusive_ptr<SpriteInstance> GetSpriteInstance(ResourceId id)
{
    // There is no ready check here. The dynamic_cast gives null for an instance of another type,
    // and a non-null result is a counted reference.
    return boost::intrusive_ptr<SpriteInstance>(dynamic_cast<SpriteInstance*>(GetInstanceRefById(id).get()));
}

hgeAnimation* GetAnimation(ResourceName name)
{
    auto* instance = GetReadyInstance<AnimationInstance>(kAnimationTypeId, name);
    return instance ? instance->animation.get() : nullptr;
}

hgeAnimation* GetAnimationById(ResourceId id)
{
    auto* instance = GetReadyInstanceById<AnimationInstance>(id);
    return instance ? instance->animation.get() : nullptr;
}

hgeSprite* GetSpriteF(hgeResourceManager& facade, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    // The name is formatted once from the argument list, and the list is ended before the lookup;
    // an empty result returns null without searching.
    const ResourceName name = facade.FormatNameV(format, args);
    va_end(args);
    return name.Empty() ? nullptr : GetSprite(name);
}

hgeAnimation* GetAnimationF(hgeResourceManager& facade, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const ResourceName name = facade.FormatNameV(format, args);
    va_end(args);
    return name.Empty() ? nullptr : GetAnimation(name);
}

} // namespace Resources
