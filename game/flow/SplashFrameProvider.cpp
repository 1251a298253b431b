/*
 * Keeps the frames a provider owns, plus a queue of raw pointers into them. Reset rebuilds that
 * queue from every frame in order, and Front and PopFront drain it. Beside the provider, a
 * numbered walk over sprite names collects the "splash-%u" sprites.
 */
#include "game/flow/SplashFrameProvider.h"

#include "game/flow/SplashFrame.h"
#include "render/SpriteResource.h"
#include "resources/ResourceAccess.h"

namespace Splash
{

BaseFrameProvider::~BaseFrameProvider() = default;

// Each queued pointer stays valid across later appends, since every frame lives in its own heap
// block. Frames appended after a Reset are queued only at the next Reset.
void BaseFrameProvider::Reset()
{
    m_pending.clear();
    for (const std::unique_ptr<Frame>& frame : m_frames)
        m_pending.push_back(frame.get());
}

Frame* BaseFrameProvider::Front()
{
    return m_pending.empty() ? nullptr : m_pending.front();
}

Frame* BaseFrameProvider::PopFront()
{
    if (m_pending.empty())
        return nullptr;
    Frame* frame = m_pending.front();
    m_pending.pop_front();
    return frame;
}

void BaseFrameProvider::AppendSpriteFrames(const std::vector<hgeSprite*>& sprites)
{
    for (hgeSprite* sprite : sprites)
        if (sprite)
            m_frames.push_back(std::make_unique<SpriteFrame>(sprite));
}

void NumberedSearch(const std::function<bool(unsigned)>& take)
{
    // Example: "splash-0" missing, 1 and 2 present. take(0) fails but the walk goes on, 1 and 2
    // are taken, and the miss at 3 ends it.
    for (unsigned number = 0;; ++number)
        if (!take(number) && number > 0)
            return;
}

std::vector<hgeSprite*> CollectNumberedSprites()
{
    hgeResourceManager names;
    std::vector<hgeSprite*> sprites;
    NumberedSearch([&](unsigned number) {
        hgeSprite* sprite = Resources::GetSpriteF(names, "splash-%u", number);
        if (sprite)
            sprites.push_back(sprite);
        return sprite != nullptr;
    });
    return sprites;
}

} // namespace Splash
