#pragma once

#include "core/Singleton.h"
#include "game/flow/SplashFrameProvider.h"
#include "resources/ResourceFwd.h"

#include <memory>
#include <vector>

class hgeSprite;

namespace Splash
{

// The frames of the publisher's build: the picture files "branding/splash%u.jpg" (or ".png") first, then the
// "splash-%u" sprites, then "splash-developer". The provider registers a texture resource for each picture file
// and makes a sprite over it; it destroys them again when it goes (a texture still locked by another is kept).
class ThornquayFrameProvider : public Singleton<ThornquayFrameProvider, SingletonBehavior::DoNotSelfDestroy>,
                               public BaseFrameProvider
{
  public:
    ~ThornquayFrameProvider() override;
    void Initialize() override;

    const std::vector<Resources::ResourceId>& GetFileTextures() const
    {
        return m_fileTextures;
    }

  private:
    friend class Singleton<ThornquayFrameProvider, SingletonBehavior::DoNotSelfDestroy>;
    ThornquayFrameProvider() = default;

    std::vector<Resources::ResourceId> m_fileTextures;
    std::vector<std::unique_ptr<hgeSprite>> m_fileSprites;
};

/// The texture resource registered for the picture file of that number, ".jpg" before ".png"; kNoResource when
/// neither can be registered.
Resources::ResourceId RegisterSplashPicture(unsigned number);

} // namespace Splash
