#pragma once

#include "core/Box2.h"
#include "core/Color.h"
#include "core/SmartBase.h"
#include "core/Vector2.h"
#include "game/hiddenobjects/Fwd.h"
#include "text/hgexText.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>

class CRenderItemComponent;
class IEntityComponent;
class hgeSprite;

// One entry of the list of objects to find: the objects listed under one item name, its label (the item's display
// text, with the count when several objects share it), its grid place and where it was last drawn, and whether
// its label is crossed out. Counted; main thread only.
class uiHiddenObjectController : public SmartBase::Simple
{
  public:
    /// Takes the next serial number (the first entry gets 1).
    uiHiddenObjectController();
    ~uiHiddenObjectController() override;

    /// Lists the object and makes it collectable (22:4); the label takes the item's display text when it has
    /// none yet. False when it is listed already.
    bool AddObject(const CHiddenObjectControllerPtr& object);
    /// False when it is not listed.
    bool RemoveObject(const CHiddenObjectControllerPtr& object);
    /// The label, with " (n)" while more than one object is listed.
    void UpdateLabel();
    /// The size and the label box, then the label's style: font "font-ui-hiddenobject-label", its colour,
    /// blend, depth and alignment, its line height, and a new copy of the sprite "ui-ho-text-line".
    void SetSize(float width, float height);
    /// Becoming the hint's target: false when it is not hintable; otherwise its serial is noted by the caller.
    bool BeginHintFocus();
    /// No longer the hint's target: true at once without objects; false when hintable already.
    bool EndHintFocus();
    /// The item sprite and the entity of one of the objects, drawn at random; false when that object has no
    /// component, active object, entity or item sprite, or when none is listed.
    bool PickRandomTarget(CRenderItemComponent*& renderItem, IEntityComponent*& entity) const;
    /// Draws the label into `rect` (stored) and, once crossed out, the line across it.
    void Draw(const Box2<float>& rect);

    const std::set<CHiddenObjectControllerPtr>& GetObjects() const
    {
        return m_objects;
    }
    const std::string& GetLabel() const
    {
        return m_label;
    }
    /// What the label shows.
    std::string GetShownText() const;
    Color& GetColor()
    {
        return m_color;
    }
    const Vector2<float>& GetPlace() const
    {
        return m_place;
    }
    void SetPlace(const Vector2<float>& place)
    {
        m_place = place;
    }
    const Vector2<float>& GetSize() const
    {
        return m_size;
    }
    bool IsHintable() const
    {
        return m_hintable;
    }
    uint32_t GetSerial() const
    {
        return m_serial;
    }
    const Box2<float>& GetRect() const
    {
        return m_rect;
    }
    void SetRect(const Box2<float>& rect)
    {
        m_rect = rect;
    }
    bool IsCrossed() const
    {
        return m_crossed;
    }
    void SetCrossed(bool crossed)
    {
        m_crossed = crossed;
    }
    float GetLineHeight() const
    {
        return m_lineHeight;
    }
    hgexText& GetText()
    {
        return m_text;
    }

  private:
    std::set<CHiddenObjectControllerPtr> m_objects;
    hgexText m_text;
    Color m_color{1.0f, 1.0f, 1.0f, 1.0f};
    Vector2<float> m_place;
    Vector2<float> m_size{151.0f, 25.0f};
    bool m_hintable = true;
    uint32_t m_serial = 0;
    Box2<float> m_rect;
    std::unique_ptr<hgeSprite> m_lineSprite;
    bool m_crossed = false;
    std::string m_label;
    std::string m_shown;
    float m_lineHeight = 0.0f;
};
