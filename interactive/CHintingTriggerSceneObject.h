#pragma once

#include "interactive/CTriggerSceneObjectBase.h"

#include <cstdint>
#include <vector>

// "sceneobject/active/hintingtrigger": an invisible clickable area that asks the hint system for a hint when it
// is clicked. Each completed click on the enabled trigger shows the first hint of its list (posting the plain
// show-hint request 24:5) and moves that name to the end, so repeated clicks cycle through the list. Its hit area
// is a hit body from the document or a pixel mask made from a sprite with a configurable alpha threshold. It
// calls no script functions; the scene event listeners hear its events as for every active object. Main thread
// only.
class CHintingTriggerSceneObject : public CTriggerSceneObjectBase
{
  public:
    /// "sceneobject/active/hintingtrigger".
    static Name TypeKey();
    static constexpr uint8_t kDefaultMaskThreshold = 32;

    CHintingTriggerSceneObject();
    ~CHintingTriggerSceneObject() override;

    /// Posts the first hint and rotates the list by one; nothing for an empty list.
    void OnActivate(int32_t x, int32_t y, int32_t button) override;

    /// A new hit body masking the sprite's pixels whose alpha is at least the mask threshold, centred on the
    /// object's origin; built again on every call, also for the name already stored.
    void SetSpriteMask(ResourceName sprite);
    ResourceName GetSpriteMask() const
    {
        return m_spriteMask;
    }
    uint8_t GetMaskThreshold() const
    {
        return m_maskThreshold;
    }
    /// Used by the next SetSpriteMask.
    void SetMaskThreshold(uint8_t threshold)
    {
        m_maskThreshold = threshold;
    }

    /// The hint names in the order the next clicks show them.
    const std::vector<Name>& GetHintList() const
    {
        return m_hints;
    }
    void AddHint(Name hint)
    {
        m_hints.push_back(hint);
    }

  private:
    std::vector<Name> m_hints;
    ResourceName m_spriteMask;
    uint8_t m_maskThreshold = kDefaultMaskThreshold;
};
