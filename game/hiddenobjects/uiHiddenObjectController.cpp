/*
 * Keeps one list entry: the set of objects under one label, the shown text with its count, and the
 * text and line sprite that draw it. AddObject and RemoveObject keep the text in step through
 * UpdateLabel. SetSize gives the text its font, style and line height, which Draw then uses.
 */
#include "game/hiddenobjects/uiHiddenObjectController.h"

#include "components/CRenderItemComponent.h"
#include "components/IActiveObjectComponent.h"
#include "components/IItemComponent.h"
#include "core/Random.h"
#include "game/hiddenobjects/CHiddenObjectComponent.h"
#include "game/hiddenobjects/CHiddenObjectController.h"
#include "game/inventory/CItem.h"
#include "render/SpriteResource.h"
#include "render/hgeSprite.h"
#include "text/FontResource.h"

#include <cstdio>
#include <iterator>

namespace
{
// Shared counter that gives each entry its serial, so later entries get higher numbers.
uint32_t s_nextSerial = 1;

const Color kLabelColor{0.7725f, 0.6431f, 0.5137f, 1.0f};
constexpr int32_t kLabelBlend = 18;
constexpr int32_t kLabelAlignment = 68;

/// The display text of the item the object's item component holds; empty without one.
std::string DisplayText(const CHiddenObjectController& object)
{
    CHiddenObjectComponent* hidden = object.GetComponent();
    IItemComponent* items = hidden ? hidden->GetItemComponent() : nullptr;
    // A held item that is not a CItem yields null here, and so empty text.
    const auto* item = items ? dynamic_cast<const CItem*>(items->GetItem()) : nullptr;
    return item ? item->GetDisplayText() : std::string();
}
} // namespace

uiHiddenObjectController::uiHiddenObjectController() : m_serial(s_nextSerial++)
{
}

uiHiddenObjectController::~uiHiddenObjectController() = default;

bool uiHiddenObjectController::AddObject(const CHiddenObjectControllerPtr& object)
{
    if (!object || !m_objects.insert(object).second)
        return false;
    // Every activated object is collectable at once, whether or not its entry has a place yet.
    object->SetStatus(Collectable);
    // The first object that supplies text names the entry; while the text stays empty, each added
    // object tries again.
    if (m_label.empty())
        m_label = DisplayText(*object);
    UpdateLabel();
    return true;
}

bool uiHiddenObjectController::RemoveObject(const CHiddenObjectControllerPtr& object)
{
    if (!m_objects.erase(object))
        return false;
    UpdateLabel();
    return true;
}

std::string uiHiddenObjectController::GetShownText() const
{
    return m_shown;
}

void uiHiddenObjectController::UpdateLabel()
{
    m_shown = m_label;
    // For example, label "Key" with three objects shows "Key (3)"; with one object it shows just
    // "Key".
    if (m_objects.size() > 1)
        m_shown += " (" + std::to_string(m_objects.size()) + ")";
    m_text.SetText(m_shown.c_str());
}

void uiHiddenObjectController::SetSize(float width, float height)
{
    m_size.Set(width, height);
    m_text.SetBoxSize(width, height);
    m_text.SetFont(Resources::GetFontX(ResourceName("font-ui-hiddenobject-label")));
    m_color = kLabelColor;
    m_text.SetColor(m_color.ToARGB());
    m_text.SetBlendMode(kLabelBlend);
    m_text.SetDepth(0.0f);
    m_text.SetTextAlignment(kLabelAlignment);
    // A one-character line is measured for the line height that places the cross-out, then the
    // shown text is put back.
    m_text.SetText("w");
    m_lineHeight = m_text.GetMeasuredHeight();
    m_text.SetText(m_shown.c_str());
    const hgeSprite* line = Resources::GetSprite(ResourceName("ui-ho-text-line"));
    m_lineSprite = line ? std::make_unique<hgeSprite>(*line) : nullptr;
}

bool uiHiddenObjectController::BeginHintFocus()
{
    if (!m_hintable)
        return false;
    m_hintable = false;
    return true;
}

bool uiHiddenObjectController::EndHintFocus()
{
    // An entry with no objects left reports success whatever its hintable flag.
    if (m_objects.empty())
        return true;
    if (m_hintable)
        return false;
    m_hintable = true;
    return true;
}

bool uiHiddenObjectController::PickRandomTarget(CRenderItemComponent*& renderItem, IEntityComponent*& entity) const
{
    if (m_objects.empty())
        return false;
    auto chosen = m_objects.begin();
    // Random::Next modulo the count gives an index; std::advance steps through the set to it one
    // element at a time.
    std::advance(chosen, static_cast<size_t>(Random::Next()) % m_objects.size());
    CHiddenObjectController& object = **chosen;
    CHiddenObjectComponent* hidden = object.GetComponent();
    IActiveObjectComponent* active = hidden ? hidden->GetActiveObject() : nullptr;
    IEntityComponent* found = active ? active->GetEntity() : nullptr;
    // The render item is asked for only once an entity was found; on failure the out-parameters
    // are left unchanged.
    CRenderItemComponent* item = found ? object.GetRenderItem() : nullptr;
    if (!item)
        return false;
    renderItem = item;
    entity = found;
    return true;
}

void uiHiddenObjectController::Draw(const Box2<float>& rect)
{
    m_rect = rect;
    m_text.SetColor(m_color.ToARGB());
    m_text.RenderInRect(rect.min.x, rect.min.y, rect.max.x - rect.min.x, rect.max.y - rect.min.y);
    if (!m_crossed || !m_lineSprite || m_lineSprite->GetWidth() <= 0.0f)
        return;
    // Stretches the line to the text's measured width plus 4: text 96 wide on a sprite 50 wide
    // gives scale 2.0.
    const float scale = (m_text.GetMeasuredWidth() + 4.0f) / m_lineSprite->GetWidth();
    // The line's centre sits half a line height plus 1 above the rect's bottom.
    const float y = rect.max.y - (m_lineHeight * 0.5f + 1.0f);
    m_lineSprite->DrawTransformed((rect.min.x + rect.max.x) * 0.5f, y, 0.0f, scale, 1.0f);
}
