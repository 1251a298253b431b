#pragma once

#include "core/CTransformObject.h"
#include "devices/GraphicsPrimitives.h"
#include "resources/Lent.h"

#include <cstdint>
#include <vector>

class CBoneAnimationData;
class hgeSprite;

// Draws the bones of an animation as one textured strip: a pair of vertices at the start of every bone and one
// at the last bone's tip, half the sprite's width to either side of the bones, one quad per bone. The strip
// follows the world position of the view model's node but neither its angle nor its scale. Owned by the bone
// animation; the data and the sprite are not owned. Once the sprite is released the strip draws nothing until given
// a sprite anew.
class CBoneAnimViewModel : public CTransformObject
{
  public:
    CBoneAnimViewModel() = default;

    /// Binds other data (null: none); the strip is not rebuilt here.
    void SetData(const CBoneAnimationData* data)
    {
        m_data = data;
    }
    const CBoneAnimationData* GetData() const
    {
        return m_data;
    }
    /// Takes the sprite (null: none) with its size; the strip is not rebuilt here.
    void SetSprite(hgeSprite* sprite);
    /// Null without a sprite, or once it was released.
    hgeSprite* GetSprite() const
    {
        return m_sprite.Get();
    }

    /// Makes one vertex pair per bone and one more, all at (0, 0), with the sprite's depth, colour and texture
    /// coordinates (the region's full width across each pair, its height spread along the bones); without a
    /// sprite opaque white at depth 0. Without data the strip is empty.
    void RebuildStrip();
    /// Places the pairs along the bones' world transforms.
    void UpdateStrip();
    /// One quad per bone with the sprite's texture and blend mode (none and the default mode without a sprite).
    void Render();

    /// The pose revision the strip was last placed for.
    uint32_t GetSeenPoseRevision() const
    {
        return m_seenPoseRevision;
    }
    void SetSeenPoseRevision(uint32_t revision)
    {
        m_seenPoseRevision = revision;
    }
    /// Two vertices per pair.
    const std::vector<Graphics::Vertex>& GetStrip() const
    {
        return m_strip;
    }

  private:
    const CBoneAnimationData* m_data = nullptr; // not owned
    Resources::Lent<hgeSprite> m_sprite;        // the resource's
    float m_width = 0.0f;
    float m_height = 0.0f;
    std::vector<Graphics::Vertex> m_strip;
    uint32_t m_seenPoseRevision = 0;
};
