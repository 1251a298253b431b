#pragma once

#include "render/hgeSprite.h"
#include "resources/Lent.h"

namespace Splash
{

// One picture of the splash sequence. Sprite frames are the only kind.
class Frame
{
  public:
    static constexpr int kSpriteKind = 0;

    explicit Frame(int kind) : m_kind(kind)
    {
    }
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;
    virtual ~Frame() = default;

    int GetKind() const
    {
        return m_kind;
    }

  private:
    int m_kind;
};

// A frame showing a sprite, which belongs to its resource or to the provider that made the frame. The sprite is
// held as lent: once its owner deletes it, the frame has none.
class SpriteFrame : public Frame
{
  public:
    explicit SpriteFrame(hgeSprite* sprite) : Frame(kSpriteKind), m_sprite(sprite)
    {
    }

    hgeSprite* GetSprite() const
    {
        return m_sprite.Get();
    }

  private:
    Resources::Lent<hgeSprite> m_sprite;
};

} // namespace Splash
