/*
 * Implements the base GUI widget: a tree whose children sit in a doubly linked sibling list sorted
 * by z order. Each widget is registered under an id that is never reused in a table of live
 * widgets. Walks that call out to children (update, render, layout) first snapshot (id, pointer)
 * pairs, then check each against that table and the parent link. This lets a callback destroy or
 * move widgets without breaking the walk. Size changes flow through ApplySize to OnResize and then
 * to the parent's LayoutChildren, which places anchored, then docked, then client children in the
 * client rectangle.
 */
#include "gui/xguiWidget.h"

#include "core/Log.h"
#include "gui/xguiController.h"
#include "render/CHitBody.h"

#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

namespace
{

const char* const kChannel = "xgui.widget";

// Ids rise for the whole run and are never handed out again.
int32_t s_lastId = 0;

// A function-local static, so the table exists before any widget is built, even one built during
// static initialisation. The constructor adds each widget and the destructor removes it.
std::unordered_map<int32_t, xguiWidget*>& LiveWidgets()
{
    static std::unordered_map<int32_t, xguiWidget*> widgets;
    return widgets;
}

// An alignment in this range means the parent's layout positions and sizes the widget, so the
// widget's own resize need not lay out its children separately.
bool IsLaidOutByParent(int32_t alignment)
{
    return alignment >= xguiWidget::AlignLeft && alignment <= xguiWidget::AlignAnchored;
}

} // namespace

// The pre-increment makes the first id 1, so 0 is never a widget's id, which FindChildById relies
// on.
xguiWidget::xguiWidget() : m_id(++s_lastId)
{
    LiveWidgets()[m_id] = this;
    // Margins change the widget's place in its parent, so they relayout the parent; padding
    // shrinks the client rectangle, so it relays out the children.
    m_margins.SetChangeCallback([this] { RelayoutParent(); });
    m_padding.SetChangeCallback([this] { LayoutChildren(); });
    m_sizeLimits.SetChangeCallback([this] { OnSizeLimitsChanged(); });
}

xguiWidget::~xguiWidget()
{
    // Leaving the table first makes every snapshot walk still holding this widget skip it.
    LiveWidgets().erase(m_id);
    m_hitBody.reset();

    xguiController* controller = xguiController::InstancePointer();
    bool refreshHover = false;
    if (controller)
    {
        refreshHover = controller->ForgetWidget(this);
        // Only a widget in the tree can have covered what lies below it.
        xguiWidget* root = controller->GetRootWidget();
        // A hover refresh is also needed when the widget hung under the root, since it may have
        // covered what lies below it.
        refreshHover = refreshHover || (root && root != this && root->IsSelfOrAncestorOf(this));
    }

    m_name = Name();
    // Detached so that no later change to these properties can run a lambda that captures this
    // dying widget.
    m_margins.SetChangeCallback(nullptr);
    m_padding.SetChangeCallback(nullptr);
    m_sizeLimits.SetChangeCallback(nullptr);
    if (m_parent)
        m_parent->UnlinkChild(this);
    // Once unlinked, neither this widget nor its children can be found under the pointer.
    if (refreshHover)
        controller->RefreshHover();

    // Each child is unlinked before it is deleted, so its destructor finds no parent and does not
    // call back into this widget.
    while (xguiWidget* child = m_firstChild)
    {
        UnlinkChild(child);
        delete child;
    }
}

// --- Tree ---

bool xguiWidget::AddChild(xguiWidget* child)
{
    // A null child, the widget itself or one of its ancestors is refused. A child already here is
    // unlinked and reinserted, which re-sorts it by z order. A child of another widget is first
    // removed from that parent, which relays that parent out.
    if (!child)
        return false;
    if (child->IsSelfOrAncestorOf(this))
    {
        LogPrint(LOG_WARN, kChannel,
                 "Widget %d not added to widget %d: it is the widget itself or one of its ancestors", child->m_id,
                 m_id);
        return false;
    }
    if (child->m_parent == this)
        UnlinkChild(child);
    else if (child->m_parent)
        child->m_parent->RemoveChild(child);

    InsertChild(child);
    // A transform parent the child already has is kept.
    if (!child->GetTransformParent())
        child->SetTransformParent(GetTransformNode());
    LayoutChildren();
    return true;
}

bool xguiWidget::RemoveChild(xguiWidget* child)
{
    if (!child || child->m_parent != this)
        return false;
    UnlinkChild(child);
    // The transform link is cut only when it points at this widget's node.
    if (child->GetTransformParent() == GetTransformNode())
        child->SetTransformParent(nullptr);
    LayoutChildren();
    return true;
}

bool xguiWidget::SetParent(xguiWidget* parent)
{
    if (parent == m_parent)
        return true;
    // Checked here too, so a refused move does not first remove the widget from its current
    // parent.
    if (parent && IsSelfOrAncestorOf(parent))
    {
        LogPrint(LOG_WARN, kChannel,
                 "Widget %d not moved under widget %d: it is the widget itself or one of its descendants", m_id,
                 parent->m_id);
        return false;
    }
    if (m_parent)
        m_parent->RemoveChild(this);
    if (parent)
        parent->AddChild(this);
    return true;
}

void xguiWidget::SetZOrder(int32_t zOrder)
{
    if (zOrder == m_zOrder)
        return;
    m_zOrder = zOrder;
    // Removing and re-adding re-sorts the widget among its siblings, at the cost of two layouts of
    // the parent.
    if (xguiWidget* parent = m_parent)
    {
        parent->RemoveChild(this);
        parent->AddChild(this);
    }
}

void xguiWidget::InsertChild(xguiWidget* child)
{
    xguiWidget* before = nullptr;
    // The child goes before the first sibling with a greater z, so it follows siblings of equal z.
    // Example: siblings with z 0, 2 and 5 and a new z of 2 give the order 0, 2, new, 5. A negative
    // z always goes last, drawn on top and hit-tested first.
    if (child->m_zOrder >= 0)
        for (xguiWidget* sibling = m_firstChild; sibling; sibling = sibling->m_nextSibling)
            if (sibling->m_zOrder > child->m_zOrder)
            {
                before = sibling;
                break;
            }

    child->m_parent = this;
    child->m_nextSibling = before;
    child->m_prevSibling = before ? before->m_prevSibling : m_lastChild;
    if (child->m_prevSibling)
        child->m_prevSibling->m_nextSibling = child;
    else
        m_firstChild = child;
    if (before)
        before->m_prevSibling = child;
    else
        m_lastChild = child;
}

void xguiWidget::UnlinkChild(xguiWidget* child)
{
    // Assumes the child's parent is this widget; layout and the transform link are left alone.
    if (child->m_prevSibling)
        child->m_prevSibling->m_nextSibling = child->m_nextSibling;
    else
        m_firstChild = child->m_nextSibling;
    if (child->m_nextSibling)
        child->m_nextSibling->m_prevSibling = child->m_prevSibling;
    else
        m_lastChild = child->m_prevSibling;
    child->m_parent = nullptr;
    child->m_prevSibling = nullptr;
    child->m_nextSibling = nullptr;
}

size_t xguiWidget::GetChildCount() const
{
    size_t count = 0;
    for (const xguiWidget* child = m_firstChild; child; child = child->m_nextSibling)
        ++count;
    return count;
}

bool xguiWidget::IsSelfOrAncestorOf(const xguiWidget* widget) const
{
    for (; widget; widget = widget->m_parent)
        if (widget == this)
            return true;
    return false;
}

// Depth-first in sibling order, testing the widget itself before its children.
template <class Match> xguiWidget* xguiWidget::FindFirst(const Match& match)
{
    if (match(*this))
        return this;
    for (xguiWidget* child = m_firstChild; child; child = child->m_nextSibling)
        if (xguiWidget* found = child->FindFirst(match))
            return found;
    return nullptr;
}

xguiWidget* xguiWidget::FindById(int32_t id)
{
    return FindFirst([id](const xguiWidget& widget) { return widget.m_id == id; });
}

xguiWidget* xguiWidget::FindByName(Name name)
{
    return FindFirst([name](const xguiWidget& widget) { return widget.m_name == name; });
}

xguiWidget* xguiWidget::FindChildById(int32_t id)
{
    // Id 0 is never handed out, so it finds nothing; any other id is searched from this widget
    // itself down.
    return id == 0 ? nullptr : FindById(id);
}

xguiWidget* xguiWidget::FindChild(Name name)
{
    return name.Empty() ? nullptr : FindByName(name);
}

xguiWidget* xguiWidget::HitTest(const Vector2<float>& point)
{
    // The last child draws on top, so it is asked first; the widget itself only when no descendant is hit.
    for (xguiWidget* child = m_lastChild; child; child = child->m_prevSibling)
        if (xguiWidget* hit = child->HitTest(point))
            return hit;
    if (m_visible && m_enabled && m_hitBody && m_hitBody->TestPoint(point))
        return this;
    return nullptr;
}

xguiWidget* xguiWidget::FindLiveWidget(int32_t id)
{
    const auto& widgets = LiveWidgets();
    auto it = widgets.find(id);
    return it == widgets.end() ? nullptr : it->second;
}

template <class Fn> void xguiWidget::ForEachChild(Fn&& fn)
{
    // A child's work may destroy or move widgets: walk a snapshot and skip what left.
    std::vector<std::pair<int32_t, xguiWidget*>> children;
    // The id is kept beside the pointer because a new widget may reuse a freed address, but never
    // an id.
    for (xguiWidget* child = m_firstChild; child; child = child->m_nextSibling)
        children.emplace_back(child->m_id, child);
    for (const auto& [id, child] : children)
        if (FindLiveWidget(id) == child && child->m_parent == this)
            fn(child);
}

// --- Per tick and per frame ---

void xguiWidget::Update(float dt)
{
    // Update reaches hidden widgets too; only Render stops at a hidden widget, skipping its whole
    // subtree.
    OnUpdate(dt);
    UpdateChildren(dt);
}

void xguiWidget::Render()
{
    if (!m_visible)
        return;
    OnRender();
    RenderChildren();
}

void xguiWidget::OnUpdate(float)
{
}

void xguiWidget::UpdateChildren(float dt)
{
    ForEachChild([dt](xguiWidget* child) { child->Update(dt); });
}

void xguiWidget::OnRender()
{
}

void xguiWidget::RenderChildren()
{
    ForEachChild([](xguiWidget* child) { child->Render(); });
}

// --- Geometry ---

void xguiWidget::SetSize(float width, float height)
{
    Vector2<float> size(width, height);
    m_sizeLimits.ClampSize(size);
    // A size that the limits clamp back to the current one changes nothing and triggers no layout.
    if (GeometryDetail::NearlyEqual(size.x, m_width) && GeometryDetail::NearlyEqual(size.y, m_height))
        return;
    SetSizeRaw(size.x, size.y);
    RelayoutAfterResize();
}

void xguiWidget::SetSizeRaw(float width, float height)
{
    // The requested size is what LayoutChild starts from; ApplySize alone leaves it untouched.
    m_requestedSize.Set(width, height);
    ApplySize(width, height);
}

void xguiWidget::ApplySize(float width, float height)
{
    // Used by layout directly, so placing a child does not set off another relayout of its parent.
    m_width = width;
    m_height = height;
    PlaceHitBody();
    OnResize();
}

void xguiWidget::RelayoutAfterResize()
{
    // The parent's layout reaches LayoutChild, which lays out this widget's children too, so a
    // laid-out widget is not laid out twice.
    if (m_parent)
        m_parent->LayoutChildren();
    // A widget its parent's layout leaves alone must still lay out its own children at its new size.
    if (!m_parent || !IsLaidOutByParent(m_alignment))
        LayoutChildren();
}

void xguiWidget::RelayoutParent()
{
    if (m_parent)
        m_parent->LayoutChildren();
    else
        LayoutChildren();
}

void xguiWidget::OnSizeLimitsChanged()
{
    // Both the remembered request and the current size are re-clamped, and OnResize runs even when
    // the size did not change.
    m_sizeLimits.ClampSize(m_requestedSize);
    Vector2<float> size(m_width, m_height);
    m_sizeLimits.ClampSize(size);
    ApplySize(size.x, size.y);
    RelayoutAfterResize();
}

void xguiWidget::SetPosition(float x, float y)
{
    SyncTransform();
    EX::Transform transform = GetTransform();
    transform.SetPosition(x, y);
    SetTransform(transform);
}

const Vector2<float>& xguiWidget::GetPosition() const
{
    return GetTransform().GetPosition();
}

void xguiWidget::SetAlignment(int32_t alignment)
{
    if (alignment == m_alignment)
        return;
    m_alignment = alignment;
    RelayoutParent();
}

void xguiWidget::SetAnchor(int32_t anchor)
{
    if (anchor == m_anchor)
        return;
    m_anchor = anchor;
    if (m_alignment == AlignAnchored)
        RelayoutParent();
}

void xguiWidget::SetHitBody(std::unique_ptr<CHitBody> hitBody)
{
    // The same body passed again is released, not deleted, since m_hitBody already owns it.
    // Passing null when there is no body changes nothing.
    if (hitBody && hitBody.get() == m_hitBody.get())
    {
        (void)hitBody.release(); // the body already held: one owner is enough
        return;
    }
    if (!hitBody && !m_hitBody)
        return;
    m_hitBody = std::move(hitBody);
    if (m_hitBody)
    {
        m_hitBody->SetTransformParent(GetTransformNode());
        PlaceHitBody();
    }
}

void xguiWidget::PlaceHitBody()
{
    if (!m_hitBody)
        return;
    // Centred on the widget; the body keeps its own scale and rotation.
    EX::Transform transform = m_hitBody->GetTransform();
    // Example: a widget of 100 by 40 puts the body's position at 50, 20 in the widget's frame.
    transform.SetPosition(m_width * 0.5f, m_height * 0.5f);
    m_hitBody->SetTransform(transform);
}

void xguiWidget::GetClientRect(Box2<float>& out) const
{
    out.Set(0.0f, 0.0f, m_width, m_height);
    m_padding.Deflate(out);
}

void xguiWidget::GetScreenRect(Box2<float>& out)
{
    SyncTransform();
    GetClientRect(out);
    // The client rectangle is offset by the widget's world position, so the padding applies in
    // screen space too.
    out.Offset(GetWorldTransform().GetPosition());
}

// --- Layout ---

void xguiWidget::LayoutChildren()
{
    // Children with any other alignment are neither placed nor sized here.
    if (!m_firstChild)
        return;
    std::vector<std::pair<int32_t, xguiWidget*>> anchored;
    std::vector<std::pair<int32_t, xguiWidget*>> docked;
    std::vector<std::pair<int32_t, xguiWidget*>> client;
    for (xguiWidget* child = m_firstChild; child; child = child->m_nextSibling)
    {
        if (child->m_alignment >= AlignLeft && child->m_alignment <= AlignBottom)
            docked.emplace_back(child->m_id, child);
        else if (child->m_alignment == AlignClient)
            client.emplace_back(child->m_id, child);
        else if (child->m_alignment == AlignAnchored)
            anchored.emplace_back(child->m_id, child);
    }

    Box2<float> area;
    GetClientRect(area);
    // A child's OnResize may change the tree: place only children still here.
    for (const auto* list : {&anchored, &docked, &client})
        for (const auto& [id, child] : *list)
            if (FindLiveWidget(id) == child && child->m_parent == this)
                LayoutChild(child, area);
}

namespace
{

enum class Side
{
    Low,    // left or top
    Centre, // centre or middle
    High,   // right or bottom
    None
};

void AlignmentSides(int32_t alignment, int32_t anchor, Side& horizontal, Side& vertical)
{
    horizontal = Side::None;
    vertical = Side::None;
    switch (alignment)
    {
    case xguiWidget::AlignLeft:
        horizontal = Side::Low;
        vertical = Side::Centre;
        break;
    case xguiWidget::AlignRight:
        horizontal = Side::High;
        vertical = Side::Centre;
        break;
    case xguiWidget::AlignTop:
        horizontal = Side::Centre;
        vertical = Side::Low;
        break;
    case xguiWidget::AlignBottom:
        horizontal = Side::Centre;
        vertical = Side::High;
        break;
    case xguiWidget::AlignClient:
        horizontal = Side::Centre;
        vertical = Side::Centre;
        break;
    case xguiWidget::AlignAnchored:
        if (anchor >= xguiWidget::AnchorLeftTop && anchor <= xguiWidget::AnchorRightBottom)
        {
            static const Side kSides[3] = {Side::Low, Side::Centre, Side::High};
            // The anchor divided by 3 picks the horizontal side and the remainder picks the
            // vertical: 5 gives Centre and High.
            horizontal = kSides[anchor / 3];
            vertical = kSides[anchor % 3];
        }
        break;
    default:
        break;
    }
}

// The shift that puts [low, high] on the side of [areaLow, areaHigh].
float AlignShift(Side side, float low, float high, float areaLow, float areaHigh)
{
    // Example: an area of 0 to 100 and a box of 0 to 30 give a shift of 0 for Low, 70 for High and
    // 35 for Centre. Side::None leaves the box where it is.
    const float toLow = areaLow - low;
    const float toHigh = areaHigh - high;
    switch (side)
    {
    case Side::Low:
        return toLow;
    case Side::High:
        return toHigh;
    case Side::Centre:
        return (toLow + toHigh) * 0.5f;
    case Side::None:
        break;
    }
    return 0.0f;
}

} // namespace

void xguiWidget::LayoutChild(xguiWidget* child, Box2<float>& area)
{
    if (!child)
        return;
    const int32_t alignment = child->m_alignment;
    Side horizontal = Side::None;
    Side vertical = Side::None;
    AlignmentSides(alignment, child->m_anchor, horizontal, vertical);

    // Docked and client children stretch across the remaining area on the axis they do not dock
    // along, within their own limits.
    Vector2<float> size = child->m_requestedSize;
    if (alignment == AlignLeft || alignment == AlignRight || alignment == AlignClient)
        size.y = area.GetHeight();
    if (alignment == AlignTop || alignment == AlignBottom || alignment == AlignClient)
        size.x = area.GetWidth();
    child->m_sizeLimits.ClampSize(size);
    Box2<float> box(size.x, size.y);

    box.Offset(AlignShift(horizontal, box.min.x, box.max.x, area.min.x, area.max.x),
               AlignShift(vertical, box.min.y, box.max.y, area.min.y, area.max.y));

    Box2<float> outer = box;
    const xguiRectProperty& margins = child->m_margins;
    if (margins.IsEnabled())
    {
        // The margins may not push the child out of the area: on an edge of the area they shrink it instead.
        outer.min.x = std::max(box.min.x - margins.GetLeft(), area.min.x);
        outer.min.y = std::max(box.min.y - margins.GetTop(), area.min.y);
        outer.max.x = std::min(box.max.x + margins.GetRight(), area.max.x);
        outer.max.y = std::min(box.max.y + margins.GetBottom(), area.max.y);
        box.Set(outer.min.x + margins.GetLeft(), outer.min.y + margins.GetTop(), outer.max.x - margins.GetRight(),
                outer.max.y - margins.GetBottom());
    }

    switch (alignment)
    {
    case AlignLeft:
        area.min.x = outer.max.x;
        break;
    case AlignRight:
        area.max.x = outer.min.x;
        break;
    case AlignTop:
        area.min.y = outer.max.y;
        break;
    case AlignBottom:
        area.max.y = outer.min.y;
        break;
    default:
        break;
    }

    // ApplySize keeps the child's requested size, so the next layout starts from the same request.
    child->SetPosition(box.min.x, box.min.y);
    // Margins wider than the area would turn the box inside out: such a child gets no size rather than a negative one.
    child->ApplySize(std::max(box.GetWidth(), 0.0f), std::max(box.GetHeight(), 0.0f));
    child->LayoutChildren();
}

// --- Flags and hooks ---

void xguiWidget::SetVisible(bool visible)
{
    // The hooks run only on an actual change.
    if (visible == m_visible)
        return;
    m_visible = visible;
    if (visible)
        OnShow();
    else
        OnHide();
}

void xguiWidget::SetEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    if (enabled)
        OnEnable();
    else
        OnDisable();
}

void xguiWidget::OnTransformChanged()
{
    OnMove();
}

// The default hooks do nothing; subclasses override the ones they need.
void xguiWidget::OnResize()
{
}

void xguiWidget::OnMove()
{
}

void xguiWidget::OnShow()
{
}

void xguiWidget::OnHide()
{
}

void xguiWidget::OnEnable()
{
}

void xguiWidget::OnDisable()
{
}

void xguiWidget::OnMouseEnter()
{
}

void xguiWidget::OnMouseLeave()
{
}

void xguiWidget::OnFocusGained()
{
}

bool xguiWidget::TakesKey(const KeyInputEvent&) const
{
    // A plain widget takes no key presses.
    return false;
}

void xguiWidget::OnFocusLost()
{
}
