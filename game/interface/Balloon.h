#pragma once

#include "core/Box2.h"
#include "core/CTransformObject.h"
#include "core/Vector2.h"
#include "devices/GraphicsPrimitives.h"
#include "render/CDisplayObject.h"
#include "render/hgeSprite.h"
#include "resources/Lent.h"

#include <array>

namespace UI
{
namespace Balloons
{

// A speech-balloon frame: one sprite cut into nine pieces (fixed corners, stretched edges and centre) drawn as a
// frame of any size, standing on its transform's world position, centred over it, and kept on the screen. Whoever
// owns it moves it by its transform and writes into its content rectangle. The quads are computed when the sprite,
// corner size, padding, size or position change and drawn as they stand. Main thread only.
class Balloon : public CDisplayObject, public CTransformObject
{
  public:
    /// A component within this of zero counts as zero (no limit, no value).
    static constexpr float kEpsilon = 1.1920929e-7f;

    /// Drawn on the scene layer; corners 32 x 32, at most 256 x 256, padding 8 x 8, no sprite, nothing drawn.
    Balloon();
    ~Balloon() override;

    /// Not owned: a resource's sprite, lent. Once the resource has released it the balloon draws nothing until
    /// given a sprite anew. Nothing when unchanged; otherwise the texture coordinates are computed anew.
    void SetSprite(hgeSprite* sprite);
    /// Null when none was given or it has been released since.
    hgeSprite* GetSprite() const
    {
        return m_sprite.Get();
    }
    /// Negative values become 0, a width below 1 becomes 1, a height below 1 takes the width. When it changed, the
    /// texture coordinates are computed anew and the frame sized again for the content size last asked for. A value
    /// that is not finite is refused with a warning, the corner size kept.
    void SetCornerSize(float width, float height);
    /// A negative x becomes 0; a negative or zero y takes x. When it changed, the frame is sized again for the content
    /// size last asked for. A value that is not finite is refused with a warning, the padding kept.
    void SetPadding(float x, float y);
    /// The most the frame may measure; a component of 0 sets no limit. The size is not taken again here. A negative
    /// or non-finite value is refused with a warning, the maximum kept.
    void SetMaxSize(float width, float height);
    /// Sizes the frame for content of that size plus the padding, within its minimum (the corners and a little
    /// padding) and its maximum; answers whether the size had to be clamped.
    bool SetContentSize(float width, float height);

    /// The frame's screen rectangle less the padding on every side, as of the last layout.
    const Box2<float>& GetContentRect();
    const Box2<float>& GetFrameRect();
    const Vector2<float>& GetCornerSize() const
    {
        return m_cornerSize;
    }
    const Vector2<float>& GetPadding() const
    {
        return m_padding;
    }
    const Vector2<float>& GetMaxSize() const
    {
        return m_maxSize;
    }
    /// The frame's outer size.
    const Vector2<float>& GetSize() const
    {
        return m_size;
    }
    /// Top-left, top, top-right, left, centre, right, bottom-left, bottom, bottom-right.
    const std::array<Graphics::Quad, 9>& GetQuads() const
    {
        return m_quads;
    }
    /// Whether there is something to draw (a sprite, not released, with a texture of a known size).
    bool IsTextured() const
    {
        return m_textured && !m_sprite.IsLost();
    }

    /// Lays out again when the position moved, then draws the nine pieces.
    void Render() override;
    void OnBlendModeChanged() override;
    void OnColorChanged() override;
    void OnZChanged() override;

  protected:
    /// The position moved: lays out again.
    void OnTransformChanged() override;

  private:
    void UpdateTextureCoordinates();
    void Layout();

    Resources::Lent<hgeSprite> m_sprite;
    std::array<Graphics::Quad, 9> m_quads{};
    Vector2<float> m_cornerSize{32.0f, 32.0f};
    Vector2<float> m_maxSize{256.0f, 256.0f};
    Vector2<float> m_padding{8.0f, 8.0f};
    Vector2<float> m_size{0.0f, 0.0f};
    // The last finite world position laid out at: a position that is not finite is refused and this one kept.
    Vector2<float> m_anchor{0.0f, 0.0f};
    // The content size last asked for: a new corner size or padding sizes the frame for it again.
    Vector2<float> m_content{0.0f, 0.0f};
    Box2<float> m_frameRect;
    Box2<float> m_contentRect;
    bool m_textured = false;
};

} // namespace Balloons
} // namespace UI
