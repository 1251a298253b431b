#pragma once

class hgeSprite;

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

// A frame showing a sprite, which belongs to its resource or to the provider that made the frame.
class SpriteFrame : public Frame
{
  public:
    explicit SpriteFrame(hgeSprite* sprite) : Frame(kSpriteKind), m_sprite(sprite)
    {
    }

    hgeSprite* GetSprite() const
    {
        return m_sprite;
    }

  private:
    hgeSprite* m_sprite; // not owned
};

} // namespace Splash
