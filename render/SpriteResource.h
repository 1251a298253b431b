#pragma once

#include "core/Color.h"
#include "render/hgeAnimation.h"
#include "render/hgeSprite.h"
#include "resources/Handler.h"
#include "resources/Header.h"
#include "resources/Instance.h"

#include <memory>
#include <string>

class TiXmlElement;
class hgeResourceManager;

// "sprite" (type 8) and "animation" (type 9): a rectangle of a texture resource with its drawing
// attributes, and the same stepping through a grid of frames. Both wait for their texture and build
// their drawable on deployment.
namespace Resources
{

constexpr int kSpriteTypeId = 8;
constexpr int kAnimationTypeId = 9;

class SpriteHeader : public Header
{
  public:
    explicit SpriteHeader(int typeId = kSpriteTypeId) : Header(typeId)
    {
    }

    std::string texture; // a texture resource name or an image path
    float position[2] = {0.0f, 0.0f};
    float zorder = 0.5f;
    float rect[4] = {0.0f, 0.0f, 0.0f, 0.0f}; // x, y, width, height in texture pixels
    float hotspot[2] = {0.0f, 0.0f};
    float center[2] = {0.0f, 0.0f};
    int blendMode = 18;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    bool flipHorizontal = false;
    bool flipVertical = false;
};

class AnimationHeader : public SpriteHeader
{
  public:
    AnimationHeader() : SpriteHeader(kAnimationTypeId)
    {
    }

    int mode = hgeAnimation::kLoop;
    int32_t frames = 1;
    float fps = 1.0f;
};

class SpriteInstance : public Instance
{
  public:
    void Reset() override
    {
        textureId = kNoResource;
        sprite.reset();
    }
    void UpdateReady() override
    {
        SetReady(sprite != nullptr);
    }

    std::unique_ptr<hgeSprite> sprite;
    ResourceId textureId = kNoResource;
};

class AnimationInstance : public Instance
{
  public:
    void Reset() override
    {
        textureId = kNoResource;
        animation.reset();
    }
    void UpdateReady() override
    {
        SetReady(animation != nullptr);
    }

    std::unique_ptr<hgeAnimation> animation;
    ResourceId textureId = kNoResource;
};

bool ReadSpriteHeader(const HeaderPtr& header, const TiXmlElement* element);
bool CheckSpriteHeader(const HeaderPtr& header);
/// Resolves the texture and waits for it on the loader.
bool RequestSprite(const EntityPtr& entity);
/// Resolves the texture only.
bool LoadSprite(const EntityPtr& entity);
/// Builds the sprite, without texture when the texture is not usable.
bool DeploySprite(const EntityPtr& entity);
/// Whether the texture entity is deployed and large enough for the header's rect; logs why not.
bool CheckSpriteTexture(const EntityPtr& texture, const SpriteHeader& header);

bool ReadAnimationHeader(const HeaderPtr& header, const TiXmlElement* element);
bool RequestAnimation(const EntityPtr& entity);
bool LoadAnimation(const EntityPtr& entity);
/// Builds the animation; fails, building nothing, when the texture is not usable.
bool DeployAnimation(const EntityPtr& entity);
bool CheckAnimationTexture(const EntityPtr& texture, const AnimationHeader& header);
/// Whether the header's frames, counted from the rect's cell, fit in the texture's image.
/// A rect of zero width or height holds no frames.
bool AnimationFramesFit(const EntityPtr& texture, const AnimationHeader& header);

class SpriteHandler : public GenericHandler<kSpriteTypeId>
{
  public:
    SpriteHandler() : GenericHandler(Name("sprite"))
    {
    }

    void CloneHeader(HeaderPtr& out, const HeaderPtr& base) override;
    void CreateHeader(HeaderPtr& out) override;
    void CreateInstance(InstancePtr& out) override;

    ReadStepFn ReadStep() const override;
    CheckStepFn CheckStep() const override;
    EntityStepFn RequestStep() const override;
    EntityStepFn LoadStep() const override;
    EntityStepFn DeployStep() const override;
};

class AnimationHandler : public GenericHandler<kAnimationTypeId>
{
  public:
    AnimationHandler() : GenericHandler(Name("animation"))
    {
    }

    void CloneHeader(HeaderPtr& out, const HeaderPtr& base) override;
    void CreateHeader(HeaderPtr& out) override;
    void CreateInstance(InstancePtr& out) override;

    ReadStepFn ReadStep() const override;
    CheckStepFn CheckStep() const override;
    EntityStepFn RequestStep() const override;
    EntityStepFn LoadStep() const override;
    EntityStepFn DeployStep() const override;
};

// Typed access; the sprites and animations handed out belong to their resources and stay valid while
// those stay deployed.

/// The deployed sprite of the published resource of that name, or null.
hgeSprite* GetSprite(ResourceName name);
/// The deployed sprite of a live sprite entity (published or not), or null.
hgeSprite* GetSpriteOf(const EntityPtr& entity);
/// The deployed sprite of the sprite resource of that id, or null.
hgeSprite* GetSpriteOfInstance(ResourceId id);
/// The sprite instance of that id whether or not it is ready (a counted reference), or null.
boost::intrusive_ptr<SpriteInstance> GetSpriteInstance(ResourceId id);
/// The deployed animation of the published resource of that name, or null.
hgeAnimation* GetAnimation(ResourceName name);
hgeAnimation* GetAnimationById(ResourceId id);
/// GetSprite and GetAnimation for a name formatted by printf rules into the facade's buffer; null for a
/// null or empty format.
hgeSprite* GetSpriteF(hgeResourceManager& facade, const char* format, ...) __attribute__((format(printf, 2, 3)));
hgeAnimation* GetAnimationF(hgeResourceManager& facade, const char* format, ...) __attribute__((format(printf, 2, 3)));

} // namespace Resources
