/*
 * Wraps a runtime bone animation as a renderable scene object whose transform node parents the
 * animation's node. Each update advances the channels first, then places the strip again only when
 * the pose revision changed or the view's transform moved.
 */
#include "scene/CBoneAnimationSceneObject.h"

#include "scene/CBoneAnimationData.h"

Name CBoneAnimationSceneObject::TypeKey()
{
    static const Name s_key("sceneobject/animation/bones");
    return s_key;
}

CBoneAnimationSceneObject::CBoneAnimationSceneObject()
    : CRenderableSceneObject(TypeKey()), m_animation(std::make_unique<CBoneAnimation>())
{
    m_animation->SetTransformParent(GetTransformNode());
}

CBoneAnimationSceneObject::~CBoneAnimationSceneObject() = default;

void CBoneAnimationSceneObject::SetSprite(ResourceName sprite)
{
    m_sprite = sprite;
    // The name is kept even when no sprite of that name exists, so saving writes it back.
    m_animation->SetSprite(sprite);
}

void CBoneAnimationSceneObject::OnUpdate(float dt)
{
    m_animation->GetChannelSet().Update(dt);
    const CBoneAnimationData* data = m_animation->GetData();
    if (!data)
        return;
    CBoneAnimViewModel& view = m_animation->GetViewModel();
    // A moved object is followed too, not only a new pose: a stopped animation's pose never moves again.
    const bool moved = view.SyncTransform();
    if (data->GetPoseRevision() == view.GetSeenPoseRevision() && !moved)
        return;
    view.SetSeenPoseRevision(data->GetPoseRevision());
    view.UpdateStrip();
}

void CBoneAnimationSceneObject::RenderContent()
{
    m_animation->GetViewModel().Render();
}
