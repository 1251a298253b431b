/*
 * Fills the default provider with the numbered splash sprites, then the developer sprite; a null
 * sprite makes no frame.
 */
#include "game/flow/SplashDefaultFrameProvider.h"

#include "game/flow/BrandingManager.h"

namespace Splash
{

void DefaultFrameProvider::Initialize()
{
    AppendSpriteFrames(CollectNumberedSprites());
    AppendSpriteFrames({Branding::Manager::Instance()->GetSplashDeveloperSprite()});
}

} // namespace Splash
