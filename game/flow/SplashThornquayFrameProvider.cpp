/*
 * Builds the publisher's frames. It registers a texture resource for each numbered picture file
 * and makes a sprite over each one at the picture's size. Those frames come first, then the
 * numbered "splash-%u" sprites, then the developer sprite. The provider owns the file sprites and
 * deletes the registered textures when it is destroyed.
 */
#include "game/flow/SplashThornquayFrameProvider.h"

#include "game/flow/BrandingManager.h"
#include "render/RenderCore.h"
#include "render/hgeSprite.h"
#include "resources/LibraryHandler.h"
#include "resources/ResourceManager.h"

#include <cstdio>

namespace Splash
{

ThornquayFrameProvider::~ThornquayFrameProvider()
{
    for (Resources::ResourceId texture : m_fileTextures)
        Resources::Delete(texture); // refuses a texture that something else still locks
    m_fileTextures.clear();
    m_fileSprites.clear();
}

void ThornquayFrameProvider::Initialize()
{
    const std::vector<hgeSprite*> numbered = CollectNumberedSprites();
    // The same numbered walk: a missing picture 0 is passed over, and the first missing number
    // from 1 on ends it.
    NumberedSearch([this](unsigned number) {
        const Resources::ResourceId texture = RegisterSplashPicture(number);
        if (texture == Resources::kNoResource)
            return false;
        m_fileTextures.push_back(texture);
        return true;
    });
    std::vector<hgeSprite*> files;
    for (Resources::ResourceId texture : m_fileTextures)
    {
        // The picture's own size: the texture holding it may be larger.
        int32_t width = 0, height = 0;
        RenderCore::GetTextureImageSize(int32_t(texture), width, height);
        m_fileSprites.push_back(std::make_unique<hgeSprite>(int32_t(texture), 0.0f, 0.0f, float(width), float(height)));
        // The sprite stays owned by m_fileSprites; the frame only holds it as lent.
        files.push_back(m_fileSprites.back().get());
    }
    AppendSpriteFrames(files);
    AppendSpriteFrames(numbered);
    AppendSpriteFrames({Branding::Manager::Instance()->GetSplashDeveloperSprite()});
}

Resources::ResourceId RegisterSplashPicture(unsigned number)
{
    char path[64];
    // Even a ten-digit number with its extension fits the 64-byte buffer.
    std::snprintf(path, sizeof path, "branding/splash%u.jpg", number);
    Resources::ResourceId texture = Resources::RegisterTextureFile(path);
    if (texture != Resources::kNoResource)
        return texture;
    std::snprintf(path, sizeof path, "branding/splash%u.png", number);
    // The ".png" name is tried only when the ".jpg" one could not be registered; its result,
    // kNoResource included, is returned as is.
    return Resources::RegisterTextureFile(path);
}

} // namespace Splash
