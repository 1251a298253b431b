#pragma once

#include "gui/xguiCursor.h"

#include <memory>

class hgeSprite;

// A cursor showing a copy of a sprite resource's sprite, named by the definition's "resource" parameter.
class xguiSpriteCursor : public xguiCursor
{
  public:
    explicit xguiSpriteCursor(Name name);
    ~xguiSpriteCursor() override;

    void Update(float dt) override;
    void Render() override;
    /// With a resource-kind "resource": the sprite of that resource, copied, when it is ready, else none. Without
    /// the key, or with another kind, nothing changes.
    void Load(const ParamMap& params) override;

    /// The cursor's own copy, or null.
    hgeSprite* GetSprite() const
    {
        return m_sprite.get();
    }

  private:
    std::unique_ptr<hgeSprite> m_sprite;
};
