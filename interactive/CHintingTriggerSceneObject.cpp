/*
 * Implements the hinting trigger's click behaviour and its sprite-derived hit area: OnActivate
 * posts the head of the hint list and rotates it, while SetSpriteMask builds a fresh mask-backed
 * hit body.
 */
#include "interactive/CHintingTriggerSceneObject.h"

#include "interactive/HintEvents.h"
#include "render/CHitBody.h"
#include "render/CHitBodyMask.h"
#include "render/CMaskGenerator.h"

#include <algorithm>
#include <memory>

Name CHintingTriggerSceneObject::TypeKey()
{
    static const Name s_key("sceneobject/active/hintingtrigger");
    return s_key;
}

CHintingTriggerSceneObject::CHintingTriggerSceneObject() : CTriggerSceneObjectBase(TypeKey())
{
}

CHintingTriggerSceneObject::~CHintingTriggerSceneObject() = default;

void CHintingTriggerSceneObject::OnActivate(int32_t, int32_t, int32_t)
{
    if (m_hints.empty())
        return;
    const Name hint = m_hints.front();
    HintEvents::PostShowHintEvent(HintEvents::HintEvent{Name(), hint, hint});
    // Example: hints A, B, C post A and become B, C, A; a single hint stays where it is.
    std::rotate(m_hints.begin(), m_hints.begin() + 1, m_hints.end());
}

void CHintingTriggerSceneObject::SetSpriteMask(ResourceName sprite)
{
    auto mask = std::make_unique<CHitBodyMask>();
    if (!sprite.Empty()) // no sprite, nothing solid (and nothing to report)
        CMaskGenerator::Instance()->FindSource(*mask, sprite, m_maskThreshold);
    auto body = std::make_unique<CHitBody>();
    body->SetMask(std::move(mask));
    // Ownership of the released body passes to SetHitBody, which hands it on to ApplyHitBody.
    SetHitBody(body.release());
    m_spriteMask = sprite;
}
