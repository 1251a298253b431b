#pragma once

#include "devices/CTexture.h"
#include "resources/FileHandler.h"
#include "resources/FileHeader.h"
#include "resources/FileInstance.h"

#include <boost/intrusive_ptr.hpp>

#include <cstdint>

class TiXmlElement;

// "texture" (type 3): an image file made into a device texture on deployment. "target" (type 4): a
// drawing surface the device makes from a size, without a file.
namespace Resources
{

constexpr int kTextureTypeId = 3;
constexpr int kTargetTypeId = 4;

class TextureHeader : public GenericImageHeader
{
  public:
    TextureHeader() : GenericImageHeader(kTextureTypeId)
    {
    }

    bool mipmap = false;
};

class TextureInstance : public GenericImageInstance
{
  public:
    /// The texture, then the file object and the image.
    void Reset() override;
    void UpdateReady() override
    {
        SetReady(texture != nullptr);
    }

    /// Holds `newTexture` (may be null) with this instance's owner id; the old one gets owner -1.
    void SetTexture(const boost::intrusive_ptr<CTexture>& newTexture);

    int32_t imageWidth = 0, imageHeight = 0;
    int32_t textureWidth = 0, textureHeight = 0; // the device's surface, possibly larger than the image
    boost::intrusive_ptr<CTexture> texture;
};

class TargetHeader : public Header
{
  public:
    TargetHeader() : Header(kTargetTypeId)
    {
    }

    int32_t width = 256;
    int32_t height = 256;
    bool zbuffer = true;
};

struct TargetDescription
{
    int32_t width;
    int32_t height;
    bool zbuffer;
};

class TargetInstance : public Instance
{
  public:
    void Reset() override
    {
        SetTarget(nullptr);
    }
    void UpdateReady() override
    {
        SetReady(target != nullptr);
    }

    /// Holds `newTarget` (may be null) with this instance's owner id; the old one gets owner -1.
    void SetTarget(const boost::intrusive_ptr<CRenderTarget>& newTarget);

    boost::intrusive_ptr<CRenderTarget> target;
};

bool ReadTextureHeader(const HeaderPtr& header, const TiXmlElement* element);
/// A device texture from the decoded image; true when the instance holds one afterwards.
bool DeployTexture(const EntityPtr& entity);
/// The header of a live texture entity, created through its handler when missing; null when the entity
/// is absent, deleted or not a texture.
boost::intrusive_ptr<TextureHeader> GetTextureHeader(const EntityPtr& entity);
bool ReadTargetHeader(const HeaderPtr& header, const TiXmlElement* element);
/// True exactly when the device made a render target.
bool DeployTarget(const EntityPtr& entity);

class TextureHandler : public GenericHandler<kTextureTypeId>, public GenericImageHandler
{
  public:
    TextureHandler() : GenericHandler(Name("texture"))
    {
    }

    void CloneHeader(HeaderPtr& out, const HeaderPtr& base) override;
    void CreateHeader(HeaderPtr& out) override;
    void CreateInstance(InstancePtr& out) override;

    ReadStepFn ReadStep() const override;
    CheckStepFn CheckStep() const override;
    EntityStepFn RequestStep() const override;
    EntityStepFn LoadStep() const override;
    EntityStepFn DiscardStep() const override;
    EntityStepFn DeployStep() const override;
    CompleteStepFn CompleteStep() const override;
};

class TargetHandler : public GenericHandler<kTargetTypeId>
{
  public:
    TargetHandler() : GenericHandler(Name("target"))
    {
    }

    void CloneHeader(HeaderPtr& out, const HeaderPtr& base) override;
    void CreateHeader(HeaderPtr& out) override;
    void CreateInstance(InstancePtr& out) override;

    ReadStepFn ReadStep() const override;
    EntityStepFn DeployStep() const override;
};

} // namespace Resources
