/*
 * Implements texture and render-target resources. Texture deployment turns the loaded image into a
 * device texture. Both instance kinds tag their device object with the owning resource id through
 * SetOwner, and reset the tag to -1 when the object is replaced. Textures reuse the image-file
 * steps, while targets are built only from their header.
 */
#include "render/TextureResource.h"
#include "resources/ResourceAccess.h"

#include "core/ParamReaders.h"
#include "core/ValueText.h"
#include "core/XmlAttributes.h"
#include "devices/CGraphicsDevice.h"
#include "render/ParamItems.h"
#include "resources/CImage.h"
#include "resources/Entity.h"
#include "resources/FileSteps.h"

#include <tinyxml.h>

namespace Resources
{

void TextureInstance::Reset()
{
    // The texture is released before the base reset, so its owner tag is cleared, the device
    // forgets the handle and the sizes are zeroed.
    SetTexture(nullptr);
    GenericImageInstance::Reset();
}

void TextureInstance::SetTexture(const boost::intrusive_ptr<CTexture>& newTexture)
{
    // Setting the same texture again returns early, leaving owner tags and readiness untouched.
    if (newTexture == texture)
        return;
    if (texture)
    {
        texture->SetOwner(-1);
        // The handle now stands for another texture, or none, and may be handed out again.
        if (CGraphicsDevice* device = CGraphicsDevice::GetActiveDevice())
            device->ForgetTexture(static_cast<int32_t>(Owner()));
    }
    texture = newTexture;
    if (texture)
    {
        texture->SetOwner(static_cast<int32_t>(Owner()));
        // Image sizes and surface sizes are kept apart: sprites check their bounds against the
        // surface, and animation frame grids against the image.
        imageWidth = texture->GetWidth();
        imageHeight = texture->GetHeight();
        textureWidth = texture->GetSurfaceWidth();
        textureHeight = texture->GetSurfaceHeight();
        // Readiness follows the texture alone, and DeployTexture returns it as its result.
        SetReady(true);
    }
    else
    {
        imageWidth = imageHeight = textureWidth = textureHeight = 0;
        SetReady(false);
    }
}

void TargetInstance::SetTarget(const boost::intrusive_ptr<CRenderTarget>& newTarget)
{
    if (newTarget == target)
        return;
    // Targets get the same owner tagging as textures, but their readiness and any device handle
    // are left alone.
    if (target)
        target->SetOwner(-1);
    target = newTarget;
    if (target)
        target->SetOwner(static_cast<int32_t>(Owner()));
}

bool ReadTextureHeader(const HeaderPtr& header, const TiXmlElement* element)
{
    if (!ReadFileHeader(header, element))
        return false;
    // The mipmap param is read only when the header really is a TextureHeader; other headers still
    // pass once the file fields are read.
    if (auto* texture = dynamic_cast<TextureHeader*>(header.get()))
        ReadParamBool(Name("mipmap"), element, texture->mipmap);
    return true;
}

boost::intrusive_ptr<TextureHeader> GetTextureHeader(const EntityPtr& entity)
{
    return GetHeaderOf<TextureHeader>(entity, kTextureTypeId);
}

bool DeployTexture(const EntityPtr& entity)
{
    auto* instance = InstancePartAs<TextureInstance>(entity);
    if (!instance)
        return false;
    // Without a device the texture stays null, SetTexture(null) leaves the instance not ready, and
    // deployment reports false; an image without data clears the instance instead.
    if (instance->image && instance->image->GetData())
    {
        boost::intrusive_ptr<CTexture> texture;
        if (CGraphicsDevice* device = CGraphicsDevice::GetActiveDevice())
            device->CreateTextureFromImage(texture, instance->image.get(), true);
        instance->SetTexture(texture);
    }
    else
        instance->Clear();
    return instance->IsReady();
}

bool ReadTargetHeader(const HeaderPtr& header, const TiXmlElement* element)
{
    auto* target = dynamic_cast<TargetHeader*>(header.get());
    if (!element || !target)
        return false;
    // A "size" param with a value takes precedence, and width and height are then not read: "512"
    // gives 512 by 512 and "640 480" gives 640 by 480. If no item parses, width and height keep
    // their previous values.
    if (const TiXmlElement* size = XmlFindParamElement(element, Name("size")); size && size->Attribute("value"))
    {
        int32_t values[2];
        int count = 0;
        for (const std::string& item : SplitParamItems(size->Attribute("value")))
            if (count < 2 && TryParseInt(item, values[count]))
                ++count;
        if (count == 1)
            target->width = target->height = values[0];
        else if (count == 2)
            target->width = values[0], target->height = values[1];
    }
    else
    {
        ReadParamInt(Name("width"), element, target->width);
        ReadParamInt(Name("height"), element, target->height);
    }
    ReadParamBool(Name("zbuffer"), element, target->zbuffer);
    return true;
}

bool DeployTarget(const EntityPtr& entity)
{
    auto* header = HeaderPartAs<TargetHeader>(entity);
    auto* instance = InstancePartAs<TargetInstance>(entity);
    if (!header || !instance)
        return false;
    const TargetDescription description{header->width, header->height, header->zbuffer};
    boost::intrusive_ptr<CRenderTarget> target;
    if (CGraphicsDevice* device = CGraphicsDevice::GetActiveDevice())
        device->CreateRenderTarget(target, {description.width, description.height, description.zbuffer});
    instance->SetTarget(target);
    // Success means the device produced a target; with no active device the instance is set to
    // null and the step fails.
    return target != nullptr;
}

void TextureHandler::CloneHeader(HeaderPtr& out, const HeaderPtr& base)
{
    CopyHeaderAs<TextureHeader>(out, base);
}
void TextureHandler::CreateHeader(HeaderPtr& out)
{
    out = new TextureHeader();
}
void TextureHandler::CreateInstance(InstancePtr& out)
{
    out = new TextureInstance();
}
Handler::ReadStepFn TextureHandler::ReadStep() const
{
    return &ReadTextureHeader;
}
Handler::CheckStepFn TextureHandler::CheckStep() const
{
    return &CheckFileHeader;
}
Handler::EntityStepFn TextureHandler::RequestStep() const
{
    // Textures reuse the image-file request, load, discard and complete steps, and supply their
    // own read and deploy.
    return &RequestImageFile;
}
Handler::EntityStepFn TextureHandler::LoadStep() const
{
    return &LoadImageFile;
}
Handler::EntityStepFn TextureHandler::DiscardStep() const
{
    return &DiscardImageFile;
}
Handler::EntityStepFn TextureHandler::DeployStep() const
{
    return &DeployTexture;
}
Handler::CompleteStepFn TextureHandler::CompleteStep() const
{
    return &CompleteImageFile;
}

void TargetHandler::CloneHeader(HeaderPtr& out, const HeaderPtr& base)
{
    CopyHeaderAs<TargetHeader>(out, base);
}
void TargetHandler::CreateHeader(HeaderPtr& out)
{
    out = new TargetHeader();
}
void TargetHandler::CreateInstance(InstancePtr& out)
{
    out = new TargetInstance();
}
Handler::ReadStepFn TargetHandler::ReadStep() const
{
    return &ReadTargetHeader;
}
// Targets supply only a read step and a deploy step, and are created from the header's size and
// zbuffer fields.
Handler::EntityStepFn TargetHandler::DeployStep() const
{
    return &DeployTarget;
}

} // namespace Resources
