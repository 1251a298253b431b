#pragma once

#include "core/Box2.h"
#include "core/StringEdict.h"
#include "core/Vector2.h"
#include "gui/xguiAbstractEventHandler.h"
#include "gui/xguiAbstractWidget.h"
#include "gui/xguiRectProperty.h"

#include <cstddef>
#include <cstdint>
#include <memory>

class CHitBody;
class xguiController;

// A node of the widget tree: every panel, text, image, button, text field and window is one. A widget owns its
// children (destroying it destroys its subtree); its position is its transform node's local position (the
// top-left corner, relative to the parent widget, y growing downwards), and it has a size, an optional hit body
// (without one it is never hit), margins, padding and size limits, an alignment that the parent's layout obeys,
// flags, a process-wide unique id (never reused; 0 names no widget in GUI messages) and a name.
//
// Creating and owning: `new` a widget and hand it to a parent with AddChild or SetParent; the tree owns it from
// then on. RemoveChild (and SetParent(nullptr)) hands ownership back to the caller, who deletes it or attaches it
// again. Deleting a widget that is still attached is fine: it unlinks itself and tells the GUI controller.
// Main thread only.
class xguiWidget : public xguiAbstractWidget, public xguiAbstractEventHandler
{
  public:
    /// How the parent's layout places the widget; other values are left alone like None.
    enum Alignment : int32_t
    {
        AlignNone = 0,
        AlignLeft = 1,    ///< docked to the left edge of the area left over, as tall as it
        AlignRight = 2,   ///< docked to the right edge, as tall as the area
        AlignTop = 3,     ///< docked to the top edge, as wide as the area
        AlignBottom = 4,  ///< docked to the bottom edge, as wide as the area
        AlignClient = 5,  ///< fills what the docked siblings left
        AlignAnchored = 6 ///< keeps its size, placed by the anchor code
    };
    /// Anchor codes read when the alignment is AlignAnchored: 3 x column (left, centre, right) + row (top, middle,
    /// bottom). Other values align in neither direction.
    enum Anchor : int32_t
    {
        AnchorLeftTop = 0,
        AnchorLeftMiddle = 1,
        AnchorLeftBottom = 2,
        AnchorCentreTop = 3,
        AnchorCentreMiddle = 4,
        AnchorCentreBottom = 5,
        AnchorRightTop = 6,
        AnchorRightMiddle = 7,
        AnchorRightBottom = 8
    };
    static constexpr int32_t kDefaultZOrder = -1;

    /// Detached, visible, enabled, size 0 x 0, with the next id.
    xguiWidget();
    /// Destroys the hit body, tells the GUI controller (focus and hover cleared with their messages, press slots
    /// forgotten), unlinks the widget from its parent, re-evaluates the hovered widget, destroys every child.
    ~xguiWidget() override;
    xguiWidget(const xguiWidget&) = delete;
    xguiWidget& operator=(const xguiWidget&) = delete;

    // --- Tree ---

    /// Takes ownership of `child` and inserts it by its ordering key: a negative key goes last; a key of 0 or more
    /// goes before the first sibling with a strictly greater key (equal keys keep insertion order). A child of
    /// another parent is removed from it first. Parents the child's transform node to this widget's node when the
    /// node has no parent, then lays out the children. False for null, and (with a warning) for this widget itself
    /// or one of its ancestors.
    bool AddChild(xguiWidget* child);
    /// Unlinks `child` and hands ownership back to the caller; detaches its transform node when it hangs under this
    /// widget's node; lays out the remaining children. False for null or a widget that is not a child.
    bool RemoveChild(xguiWidget* child);
    /// Moves the widget under `parent` (null detaches it, ownership going back to the caller). Nothing for the
    /// current parent. False, with nothing changed, for the widget itself or one of its descendants.
    bool SetParent(xguiWidget* parent);
    /// Stores the ordering key and, when attached, re-inserts the widget among its siblings.
    void SetZOrder(int32_t zOrder);
    int32_t GetZOrder() const
    {
        return m_zOrder;
    }

    xguiWidget* GetParent() const
    {
        return m_parent;
    }
    xguiWidget* GetFirstChild() const
    {
        return m_firstChild;
    }
    xguiWidget* GetLastChild() const
    {
        return m_lastChild;
    }
    xguiWidget* GetPrevSibling() const
    {
        return m_prevSibling;
    }
    xguiWidget* GetNextSibling() const
    {
        return m_nextSibling;
    }
    size_t GetChildCount() const;
    /// True for the widget itself and for every ancestor of `widget`.
    bool IsSelfOrAncestorOf(const xguiWidget* widget) const;

    /// Depth-first pre-order search of the subtree, the widget itself first; the first match or null.
    xguiWidget* FindById(int32_t id);
    xguiWidget* FindByName(Name name);
    /// FindById, null for id 0.
    xguiWidget* FindChildById(int32_t id);
    /// FindByName, null for the empty name.
    xguiWidget* FindChild(Name name);

    /// The topmost widget of the subtree hit at the world point: children from the last to the first (each
    /// searched the same way) before the widget itself, which counts only when visible, enabled and with a hit body
    /// that contains the point. A hidden or disabled widget's descendants are still tested.
    xguiWidget* HitTest(const Vector2<float>& point);

    /// The live widget of that id, wherever it is, or null (also for 0).
    static xguiWidget* FindLiveWidget(int32_t id);

    // --- Keys ---

    /// Whether the widget, focused, uses this key event itself, so that nothing behind the GUI should see it. A
    /// plain widget uses none: its key messages still come, but the key goes on to the game as well.
    virtual bool TakesKey(const KeyInputEvent& key) const;

    // --- Per tick and per frame ---

    /// OnUpdate(dt), then UpdateChildren(dt). dt in seconds.
    virtual void Update(float dt);
    /// When visible: OnRender, then RenderChildren.
    virtual void Render();

    // --- Geometry ---

    /// Clamps the size by the size limits; when it differs from the current size, SetSizeRaw and lays out again
    /// (the parent's children, and the widget's own children when the parent's layout does not place it).
    void SetSize(float width, float height);
    void SetSizeVec(const Vector2<float>& size)
    {
        SetSize(size.x, size.y);
    }
    void SetWidth(float width)
    {
        SetSize(width, m_height);
    }
    void SetHeight(float height)
    {
        SetSize(m_width, height);
    }
    /// Stores the size, centres the hit body on the widget and calls OnResize. No limits, no layout. The size given
    /// here (or through SetSize) is also the one the parent's layout starts from; the layout's own placements
    /// change only the current size.
    void SetSizeRaw(float width, float height);
    float GetWidth() const
    {
        return m_width;
    }
    float GetHeight() const
    {
        return m_height;
    }
    Vector2<float> GetSize() const
    {
        return Vector2<float>(m_width, m_height);
    }

    /// The top-left corner relative to the parent: the local transform's position (scale and rotation kept).
    void SetPosition(float x, float y);
    void SetPositionVec(const Vector2<float>& position)
    {
        SetPosition(position.x, position.y);
    }
    const Vector2<float>& GetPosition() const;

    /// Stores the alignment and lays out the parent's children (the widget's own without a parent).
    void SetAlignment(int32_t alignment);
    int32_t GetAlignment() const
    {
        return m_alignment;
    }
    /// Stores the anchor code; lays out like SetAlignment when the widget is anchored.
    void SetAnchor(int32_t anchor);
    int32_t GetAnchor() const
    {
        return m_anchor;
    }

    /// Takes ownership and destroys the previous body; null removes it, handing back the body already held changes
    /// nothing. A new body hangs under the widget's node at (width / 2, height / 2).
    void SetHitBody(std::unique_ptr<CHitBody> hitBody);
    /// Not owned by the caller; null when there is none.
    CHitBody* GetHitBody() const
    {
        return m_hitBody.get();
    }

    /// (0, 0) to (width, height), shrunk by the padding.
    void GetClientRect(Box2<float>& out) const;
    Box2<float> GetClientRect() const
    {
        Box2<float> rect;
        GetClientRect(rect);
        return rect;
    }
    /// The client rectangle moved by the world position (after the lazy transform check).
    void GetScreenRect(Box2<float>& out);
    Box2<float> GetScreenRect()
    {
        Box2<float> rect;
        GetScreenRect(rect);
        return rect;
    }

    /// Margins (left, top, right, bottom): change them through Set; a change lays out the parent's children.
    xguiRectProperty& GetMargins()
    {
        return m_margins;
    }
    const xguiRectProperty& GetMargins() const
    {
        return m_margins;
    }
    /// Padding: a change lays out the widget's children.
    xguiRectProperty& GetPadding()
    {
        return m_padding;
    }
    const xguiRectProperty& GetPadding() const
    {
        return m_padding;
    }
    /// Size limits (minimum width, maximum width, minimum height, maximum height): change them through SetRanges;
    /// a change clamps the current size and lays out again.
    xguiRectProperty& GetSizeLimits()
    {
        return m_sizeLimits;
    }
    const xguiRectProperty& GetSizeLimits() const
    {
        return m_sizeLimits;
    }

    /// Places the children with alignments 1 to 6 in the client rectangle: anchored ones, then docked ones (each
    /// using up its side of the area), then client ones in what is left. Others are not touched.
    void LayoutChildren();
    /// Places one child in `area` by its alignment and, for docked children, shrinks `area`; then lays out the
    /// child's own children.
    void LayoutChild(xguiWidget* child, Box2<float>& area);

    // --- Flags ---

    bool IsVisible() const
    {
        return m_visible;
    }
    /// Sets or clears the visible flag and, only when it changed, calls OnShow or OnHide.
    void SetVisible(bool visible);
    bool IsEnabled() const
    {
        return m_enabled;
    }
    /// Sets or clears the enabled flag and, only when it changed, calls OnEnable or OnDisable.
    void SetEnabled(bool enabled);
    /// Kept by the GUI controller.
    bool IsHovered() const
    {
        return m_hovered;
    }
    bool IsFocused() const
    {
        return m_focused;
    }
    /// A widget transparent to the pointer can be hit but never becomes the hovered or the focused widget.
    bool IsTransparent() const
    {
        return m_transparent;
    }
    void SetTransparent(bool transparent)
    {
        m_transparent = transparent;
    }

    int32_t GetId() const
    {
        return m_id;
    }
    Name GetName() const
    {
        return m_name;
    }
    void SetName(Name name)
    {
        m_name = name;
    }

  protected:
    /// Calls OnMove.
    void OnTransformChanged() override;
    /// The widget's own per-tick work.
    virtual void OnUpdate(float dt);
    /// Update of every child, first to last, visible or not.
    virtual void UpdateChildren(float dt);
    /// The widget's own drawing.
    virtual void OnRender();
    /// Render of every child, first to last, so later siblings draw over earlier ones.
    virtual void RenderChildren();
    /// After every size change (SetSizeRaw).
    virtual void OnResize();
    /// When the transform changed (found at a lazy transform check).
    virtual void OnMove();
    /// After the visible flag was set.
    virtual void OnShow();
    /// After the visible flag was cleared.
    virtual void OnHide();
    /// After the enabled flag was set.
    virtual void OnEnable();
    /// After the enabled flag was cleared.
    virtual void OnDisable();
    /// The pointer entered the widget (called by the GUI controller at once; its messages follow later).
    virtual void OnMouseEnter();
    virtual void OnMouseLeave();
    virtual void OnFocusGained();
    virtual void OnFocusLost();

    /// For constructors of derived classes that start hidden without calling OnHide.
    void SetVisibleFlag(bool visible)
    {
        m_visible = visible;
    }

  private:
    friend class xguiController;

    /// Links `child` (unlinked) in by its key.
    void InsertChild(xguiWidget* child);
    /// Unlinks `child` from this widget's list; nothing else.
    void UnlinkChild(xguiWidget* child);
    /// Lays out after the size or the size limits changed.
    void RelayoutAfterResize();
    /// The parent's layout when there is a parent, else the widget's own.
    void RelayoutParent();
    /// Depth-first pre-order search, the widget itself first.
    template <class Match> xguiWidget* FindFirst(const Match& match);
    /// Calls fn(child) for every child in order; children destroyed or moved away meanwhile are skipped.
    template <class Fn> void ForEachChild(Fn&& fn);
    void OnSizeLimitsChanged();
    void PlaceHitBody();
    /// The current size, the hit body, OnResize: SetSizeRaw without recording the size asked for.
    void ApplySize(float width, float height);

    // Tree links; the children are owned through them.
    xguiWidget* m_parent = nullptr;
    xguiWidget* m_prevSibling = nullptr;
    xguiWidget* m_nextSibling = nullptr;
    xguiWidget* m_firstChild = nullptr;
    xguiWidget* m_lastChild = nullptr;

    int32_t m_zOrder = kDefaultZOrder;
    std::unique_ptr<CHitBody> m_hitBody;
    int32_t m_alignment = AlignNone;
    int32_t m_anchor = AnchorLeftTop;
    xguiRectProperty m_margins;
    xguiRectProperty m_padding;
    xguiRectProperty m_sizeLimits;
    float m_width = 0.0f;
    float m_height = 0.0f;
    // The size last asked for from outside the parent's layout; the layout starts from it, so that repeated layouts
    // of a child whose margins meet the area's edge do not shrink it again each time.
    Vector2<float> m_requestedSize;
    bool m_transparent = false;
    bool m_enabled = true;
    bool m_visible = true;
    bool m_hovered = false;
    bool m_focused = false;
    int32_t m_id = 0;
    Name m_name;
};
