#include "scene/CBoneAnimViewModel.h"

#include "render/RenderCore.h"
#include "render/hgeSprite.h"
#include "scene/CBone.h"
#include "scene/CBoneAnimationData.h"

namespace
{

/// The unit normal of a bone's world direction, to its right when it points down the screen.
Vector2<float> BoneNormal(const CBone& bone)
{
    Vector2<float> normal(bone.GetWorldDirection().y, -bone.GetWorldDirection().x);
    normal.Normalize();
    return normal;
}

} // namespace

void CBoneAnimViewModel::SetSprite(hgeSprite* sprite)
{
    m_sprite = sprite;
    m_width = sprite ? sprite->GetWidth() : 0.0f;
    m_height = sprite ? sprite->GetHeight() : 0.0f;
}

void CBoneAnimViewModel::RebuildStrip()
{
    m_strip.clear();
    if (!m_data)
        return;
    const size_t bones = m_data->GetBones().size();
    m_strip.assign((bones + 1) * 2, Graphics::Vertex{0.0f, 0.0f, 0.0f, 0xFFFFFFFFu, 0.0f, 0.0f});
    const hgeSprite* sprite = m_sprite.Get();
    if (!sprite)
        return;
    // The sprite's own texture coordinates: its region (with any flip) across the strip and down along it.
    const Graphics::Quad& quad = sprite->GetQuad();
    const float left = quad.v[0].u, right = quad.v[1].u;
    const float top = quad.v[0].v, bottom = quad.v[3].v;
    for (size_t i = 0; i <= bones; ++i)
    {
        const float v = bones ? top + (bottom - top) * float(i) / float(bones) : top;
        for (int side = 0; side < 2; ++side)
        {
            Graphics::Vertex& vertex = m_strip[i * 2 + size_t(side)];
            vertex.z = sprite->GetZ(0);
            vertex.color = sprite->GetColor(0);
            vertex.u = side == 0 ? left : right;
            vertex.v = v;
        }
    }
}

void CBoneAnimViewModel::UpdateStrip()
{
    if (!m_data)
        return;
    const std::vector<CBone*>& bones = m_data->GetBones();
    if (bones.empty() || m_strip.size() != (bones.size() + 1) * 2)
        return;
    SyncTransform();
    const Vector2<float> origin = GetWorldTransform().GetPosition();
    const float half = m_width * 0.5f;
    Vector2<float> previousNormal;
    for (size_t i = 0; i <= bones.size(); ++i)
    {
        const bool last = i == bones.size();
        const CBone& bone = *bones[last ? i - 1 : i];
        const Vector2<float> normal = BoneNormal(bone);
        Vector2<float> direction = normal;
        if (i > 0 && !last)
        {
            direction = normal + previousNormal;
            direction.Normalize();
        }
        previousNormal = normal;
        // The last pair closes the last bone at its tip, so every bone has its length on screen.
        const Vector2<float> at = (last ? bone.GetWorldTip() : bone.GetWorldTransform().GetPosition()) + origin;
        Graphics::Vertex& left = m_strip[i * 2];
        Graphics::Vertex& right = m_strip[i * 2 + 1];
        left.x = at.x - half * direction.x;
        left.y = at.y - half * direction.y;
        right.x = at.x + half * direction.x;
        right.y = at.y + half * direction.y;
    }
}

void CBoneAnimViewModel::Render()
{
    const hgeSprite* sprite = m_sprite.Get();
    // A released sprite is drawn no more, not even as the plain strip of no sprite.
    if (!m_data || m_strip.size() < 4 || m_sprite.IsLost())
        return;
    Graphics::Quad quad{};
    quad.texture = sprite ? sprite->GetTexture() : -1;
    quad.blend = sprite ? sprite->GetBlendMode() : Graphics::BlendDefault;
    for (size_t i = 0; i + 1 < m_strip.size() / 2; ++i)
    {
        quad.v[0] = m_strip[i * 2];
        quad.v[1] = m_strip[i * 2 + 1];
        quad.v[2] = m_strip[i * 2 + 3];
        quad.v[3] = m_strip[i * 2 + 2];
        RenderCore::DrawQuad(quad);
    }
}
