/*
 * Tests the widget tree on its own, without a toolkit. The tests cover ordering children by their
 * z key, reparenting together with the transform nodes, searches by id and name, id allocation,
 * destruction, hit testing, the rect property behind padding, margins and size limits, and the
 * layout of docked, anchored and client children. The helpers create children with new and hand
 * them to a parent through AddChild. The parent usually lives on the stack, and destroying it
 * destroys its subtree. The layout table builds each case under a fresh 200 x 100 parent and
 * checks every placement twice, once more after a second layout.
 */
#include "GuiFixture.h"

#include "core/CTransformNode.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace GuiTesting;

namespace
{

xguiWidget* AddKeyed(xguiWidget& parent, int32_t key, const char* name)
{
    auto* child = new xguiWidget;
    // The key is set before AddChild, so the child is inserted straight into its sorted place.
    child->SetZOrder(key);
    child->SetName(Name(name));
    parent.AddChild(child);
    return child;
}

std::string ChildNames(const xguiWidget& parent)
{
    std::string names;
    // Walks the sibling links, not a container, so the check also proves those links are
    // consistent.
    for (const xguiWidget* child = parent.GetFirstChild(); child; child = child->GetNextSibling())
        names += (names.empty() ? "" : " ") + child->GetName().str();
    return names;
}

// x, y, width, height of a widget as its parent placed it.
Box2<float> Placement(const xguiWidget& widget)
{
    const Vector2<float>& p = widget.GetPosition();
    // The box's second corner holds the width and height instead of a far corner, so the tables
    // below read as x, y, width, height.
    return Box2<float>(p.x, p.y, widget.GetWidth(), widget.GetHeight());
}

} // namespace

TEST(WidgetTree, ChildrenAreKeptInOrderOfTheirKeys)
{
    xguiWidget parent;
    AddKeyed(parent, 1, "k1");
    AddKeyed(parent, 5, "k5");
    AddKeyed(parent, 9, "k9");
    AddKeyed(parent, -1, "free");
    AddKeyed(parent, 5, "new5");
    // "new5" goes after the existing key 5, and keys of -1 go after every keyed child in the order
    // they were added.
    EXPECT_EQ(ChildNames(parent), "k1 k5 new5 k9 free");
    xguiWidget* last = AddKeyed(parent, -1, "last");
    EXPECT_EQ(ChildNames(parent), "k1 k5 new5 k9 free last");
    EXPECT_EQ(parent.GetLastChild(), last);

    // A new key re-sorts the widget; the same key changes nothing.
    last->SetZOrder(0);
    // Key 0 sorts before key 1, so "last" moves to the front.
    EXPECT_EQ(ChildNames(parent), "last k1 k5 new5 k9 free");
    // "k9" is given the key it already has, and its place stays the same.
    parent.FindChild(Name("k9"))->SetZOrder(9);
    EXPECT_EQ(ChildNames(parent), "last k1 k5 new5 k9 free");
    EXPECT_EQ(parent.GetChildCount(), 6u);
}

TEST(WidgetTree, AddingRemovingAndMovingKeepLinksAndNodes)
{
    // Captures log output, so the warnings for refused moves can be counted.
    TestSupport::LogCapture log;
    xguiWidget first;
    xguiWidget second;
    first.SetPosition(100, 0);
    second.SetPosition(0, 200);
    auto* child = new xguiWidget;
    auto* grandchild = new xguiWidget;
    child->AddChild(grandchild);
    child->SetPosition(5, 6);

    EXPECT_FALSE(first.AddChild(nullptr));
    // Removing a widget that is not a child fails and changes nothing.
    EXPECT_FALSE(first.RemoveChild(child));
    ASSERT_TRUE(first.AddChild(child));
    EXPECT_EQ(child->GetTransformParent(), first.GetTransformNode());
    // The world position combines the parent's (100, 0) with the child's local (5, 6).
    EXPECT_EQ(child->GetWorldTransform().GetPosition(), Vector2<float>(105, 6));

    // A widget cannot go below itself: nothing changes and one warning says why.
    EXPECT_FALSE(grandchild->AddChild(child));
    EXPECT_FALSE(child->SetParent(grandchild));
    EXPECT_FALSE(child->AddChild(child));
    // Each of the three refused calls writes exactly one warning.
    EXPECT_EQ(log.Texts("xgui.widget").size(), 3u);
    EXPECT_EQ(child->GetParent(), &first);
    EXPECT_EQ(grandchild->GetParent(), child);

    // Moving keeps the local position and hangs the node under the new parent, also through AddChild.
    ASSERT_TRUE(second.AddChild(child));
    EXPECT_EQ(first.GetFirstChild(), nullptr);
    EXPECT_TRUE(first.GetTransformNode()->GetChildren().empty());
    // The local (5, 6) is kept, and the world position now adds the second parent's (0, 200).
    EXPECT_EQ(child->GetWorldTransform().GetPosition(), Vector2<float>(5, 206));
    EXPECT_TRUE(child->SetParent(&first));
    EXPECT_EQ(child->GetWorldTransform().GetPosition(), Vector2<float>(105, 6));

    // Detached, the widget is the caller's again, its node a root.
    ASSERT_TRUE(first.RemoveChild(child));
    EXPECT_EQ(child->GetParent(), nullptr);
    EXPECT_EQ(child->GetTransformParent(), nullptr);
    // Only the detached widget's node becomes a root; its own children stay hung under it.
    EXPECT_EQ(grandchild->GetTransformParent(), child->GetTransformNode());
    // A removed widget belongs to the caller, so the test deletes it.
    delete child;
}

TEST(WidgetTree, SearchesIncludeTheWidgetAndSkipIdZeroAndTheEmptyName)
{
    xguiWidget parent;
    parent.SetName(Name("panel"));
    xguiWidget* a = AddKeyed(parent, -1, "a");
    xguiWidget* b = AddKeyed(*a, -1, "b");
    xguiWidget* twin = AddKeyed(parent, -1, "b");

    // The searches start with the widget itself, so a widget finds its own id.
    EXPECT_EQ(parent.FindById(parent.GetId()), &parent);
    EXPECT_EQ(parent.FindChildById(b->GetId()), b);
    // The name "PANEL" finds "panel", so names compare without regard to case.
    EXPECT_EQ(parent.FindChild(Name("PANEL")), &parent);
    // Pre-order means a's child b is met before the later sibling that is also named b.
    EXPECT_EQ(parent.FindChild(Name("b")), b) << "depth first, pre-order";
    EXPECT_EQ(twin->FindChild(Name("b")), twin);
    EXPECT_EQ(parent.FindChildById(0), nullptr);
    // Id 0 and the empty name never match anything, although unnamed widgets are in the tree.
    EXPECT_EQ(parent.FindChild(Name()), nullptr);
    // A search covers only the subtree of the widget it starts from.
    EXPECT_EQ(a->FindById(twin->GetId()), nullptr);
}

TEST(WidgetTree, IdsRiseAcrossDestructionAndAreNeverReused)
{
    auto* first = new xguiWidget;
    const int32_t firstId = first->GetId();
    EXPECT_GT(firstId, 0);
    EXPECT_EQ(xguiWidget::FindLiveWidget(firstId), first);
    delete first;
    // Destruction removes the widget from the live registry at once.
    EXPECT_EQ(xguiWidget::FindLiveWidget(firstId), nullptr);

    xguiWidget second;
    xguiWidget third;
    // A new widget never gets the destroyed widget's id, and consecutive widgets get consecutive
    // ids.
    EXPECT_GT(second.GetId(), firstId);
    EXPECT_EQ(third.GetId(), second.GetId() + 1);
}

TEST(WidgetTree, DestroyingAWidgetUnlinksItAndDestroysItsSubtree)
{
    xguiWidget parent;
    xguiWidget* keep = AddKeyed(parent, -1, "keep");
    xguiWidget* doomed = AddKeyed(parent, -1, "doomed");
    xguiWidget* inner = AddKeyed(*doomed, -1, "inner");
    doomed->SetHitBody(MakeRectBody(10, 10));
    const int32_t innerId = inner->GetId();

    delete doomed;
    EXPECT_EQ(ChildNames(parent), "keep");
    EXPECT_EQ(parent.GetLastChild(), keep);
    EXPECT_EQ(xguiWidget::FindLiveWidget(innerId), nullptr);
    // The destroyed widget's transform node leaves the parent's node as well, so only the kept
    // child's node remains.
    EXPECT_EQ(parent.GetTransformNode()->GetChildren().size(), 1u);
}

TEST(WidgetTree, HitTestsPreferTheLastDescendantAndNeverHitAHiddenWidget)
{
    // Hit testing starts at the root. A widget without a hit body, like the root and the 500 x 500
    // "bodiless" widget, is never hit itself.
    xguiWidget root; // no hit body: never hit itself
    Probe* back = new Probe;
    Probe* front = new Probe;
    for (Probe* probe : {back, front})
    {
        probe->SetSizeRaw(100, 100);
        probe->SetHitBody(MakeRectBody(100, 100));
        root.AddChild(probe);
    }
    Probe* inner = new Probe;
    inner->SetSizeRaw(20, 20);
    inner->SetHitBody(MakeRectBody(20, 20));
    front->AddChild(inner);
    inner->SetPosition(10, 10);
    auto* bodiless = new xguiWidget;
    bodiless->SetSizeRaw(500, 500);
    root.AddChild(bodiless);

    // Both probes cover (50, 50), and the later one, front, wins.
    EXPECT_EQ(root.HitTest({50, 50}), front);
    EXPECT_EQ(root.HitTest({15, 15}), inner);
    EXPECT_EQ(root.HitTest({150, 50}), nullptr);

    front->SetVisible(false);
    // A hidden widget is skipped itself, but its visible child inside it is still tested.
    EXPECT_EQ(root.HitTest({15, 15}), inner) << "a hidden widget's children are still hit";
    EXPECT_EQ(root.HitTest({50, 50}), back);
    front->SetVisible(true);
    front->SetEnabled(false);
    // A disabled widget is likewise skipped while its enabled child stays hittable.
    EXPECT_EQ(root.HitTest({50, 50}), back);
    EXPECT_EQ(root.HitTest({15, 15}), inner);

    // The hit body moves with the widget and stays centred on it when the size changes (its shape keeps its size).
    back->SetPosition(200, 0);
    back->SetSizeRaw(50, 30);
    // The widget's centre is (225, 15), and its 100 x 100 body spans 175 to 275 across and -35 to
    // 65 down. (176, 64) falls inside that body, and (176, 66) falls just below it.
    EXPECT_EQ(root.HitTest({176, 64}), back);
    EXPECT_EQ(root.HitTest({176, 66}), nullptr);
}

TEST(WidgetTree, RectPropertySetHoldsValuesAtZeroAndSignalsOncePerChange)
{
    xguiRectProperty property;
    int signals = 0;
    property.SetChangeCallback([&signals] { ++signals; });

    // The negative left is clamped to 0, and the first set counts as one change.
    property.Set(-3, 2, 4, 5, true);
    EXPECT_EQ(signals, 1);
    EXPECT_EQ(property.GetLeft(), 0.0f);
    EXPECT_EQ(property.GetTop(), 2.0f);
    property.Set(-3, 2, 4, 5, true);
    // 2.00000001f rounds to the same float as 2.0f, so it is no change.
    property.Set(0, 2.00000001f, 4, 5, true);
    EXPECT_EQ(signals, 1) << "the same values again are no change";
    // Changing only the enabled flag counts as a change.
    property.Set(0, 2, 4, 5, false);
    EXPECT_EQ(signals, 2);

    // Disabled, deflating and clamping do nothing.
    Box2<float> rect(0, 0, 100, 50);
    property.Deflate(rect);
    EXPECT_EQ(rect, Box2<float>(0, 0, 100, 50));
    property.SetEnabled(true);
    EXPECT_EQ(signals, 3);
    property.Deflate(rect);
    // Deflating by left 0, top 2, right 4 and bottom 5 turns (0, 0, 100, 50) into (0, 2, 96, 45).
    EXPECT_EQ(rect, Box2<float>(0, 2, 96, 45));

    // Ranges: a minimum above its maximum raises it, a maximum below its minimum lowers it; the last value given wins.
    xguiRectProperty limits;
    // The arguments are minimum width, maximum width, minimum height and maximum height. A maximum
    // of 0 means no maximum, so the minimum of 50 leaves it at 0.
    limits.SetRanges(50, 0, 0, 0, true);
    EXPECT_EQ(limits.GetMaxWidth(), 0.0f);
    // The maximum of 30 is below the minimum of 50 and lowers the minimum to 30.
    limits.SetRanges(50, 30, 20, 0, true);
    EXPECT_EQ(limits.GetMinWidth(), 30.0f);
    EXPECT_EQ(limits.GetMaxWidth(), 30.0f);
    limits.SetRanges(0, -1, 10, 15, true);
    Vector2<float> size(200, 5);
    // The width has no limits (0 and -1), so 200 stays. The height of 5 is raised to the minimum
    // of 10.
    limits.ClampSize(size);
    EXPECT_EQ(size, Vector2<float>(200, 10)) << "limits of 0 or below constrain nothing";
    size.Set(200, 40);
    limits.ClampSize(size);
    // The height of 40 is lowered to the maximum of 15.
    EXPECT_EQ(size, Vector2<float>(200, 15));
}

namespace
{

struct LayoutCase
{
    const char* name;
    // Builds the children of a 200 x 100 parent and answers those whose placement is checked.
    std::function<std::vector<xguiWidget*>(xguiWidget& parent)> build;
    std::vector<Box2<float>> expected; // x, y, width, height
};

xguiWidget* AddAligned(xguiWidget& parent, int32_t alignment, float width, float height)
{
    auto* child = new xguiWidget;
    // The size is set raw and before the alignment and the parent, so the layout that runs on
    // AddChild starts from this size.
    child->SetSizeRaw(width, height);
    child->SetAlignment(alignment);
    parent.AddChild(child);
    return child;
}

} // namespace

TEST(WidgetLayout, TableOfLayouts)
{
    const LayoutCase cases[] = {
        {"two left-docked children, then a client child",
         [](xguiWidget& parent) {
             // The client child is added first but placed last, in whatever area the docked
             // children leave.
             auto* client = AddAligned(parent, xguiWidget::AlignClient, 0, 0);
             return std::vector<xguiWidget*>{AddAligned(parent, xguiWidget::AlignLeft, 50, 10),
                                             AddAligned(parent, xguiWidget::AlignLeft, 30, 10), client};
         },
         {{0, 0, 50, 100}, {50, 0, 30, 100}, {80, 0, 120, 100}}},
        {"right, top and bottom docking",
         [](xguiWidget& parent) {
             return std::vector<xguiWidget*>{AddAligned(parent, xguiWidget::AlignRight, 40, 10),
                                             AddAligned(parent, xguiWidget::AlignTop, 10, 20),
                                             AddAligned(parent, xguiWidget::AlignBottom, 10, 30),
                                             AddAligned(parent, xguiWidget::AlignClient, 0, 0)};
         },
         {{160, 0, 40, 100}, {0, 0, 160, 20}, {0, 70, 160, 30}, {0, 20, 160, 50}}},
        {"anchor 8 in the padded area, placed before docking shrinks it",
         [](xguiWidget& parent) {
             auto* docked = AddAligned(parent, xguiWidget::AlignLeft, 30, 0);
             auto* corner = AddAligned(parent, xguiWidget::AlignAnchored, 40, 20);
             corner->SetAnchor(xguiWidget::AnchorRightBottom);
             parent.GetPadding().Set(10, 10, 10, 10, true); // the change lays the children out again
             return std::vector<xguiWidget*>{docked, corner};
         },
         {{10, 10, 30, 80}, {150, 70, 40, 20}}},
        {"anchors centre-middle and left-top, and an unknown code centred on the parent's origin",
         [](xguiWidget& parent) {
             auto* centre = AddAligned(parent, xguiWidget::AlignAnchored, 40, 20);
             centre->SetAnchor(xguiWidget::AnchorCentreMiddle);
             auto* topLeft = AddAligned(parent, xguiWidget::AlignAnchored, 40, 20);
             auto* lost = AddAligned(parent, xguiWidget::AlignAnchored, 40, 20);
             lost->SetAnchor(9);
             return std::vector<xguiWidget*>{centre, topLeft, lost};
         },
         {{80, 40, 40, 20}, {0, 0, 40, 20}, {-20, -10, 40, 20}}},
        {"a margin on the area's edge shrinks the child instead of moving it",
         [](xguiWidget& parent) {
             auto* first = AddAligned(parent, xguiWidget::AlignLeft, 50, 0);
             first->GetMargins().Set(10, 0, 0, 0, true);
             return std::vector<xguiWidget*>{first, AddAligned(parent, xguiWidget::AlignLeft, 30, 0)};
         },
         {{10, 0, 40, 100}, {50, 0, 30, 100}}},
        {"a client child keeps its margins inside the area",
         [](xguiWidget& parent) {
             auto* client = AddAligned(parent, xguiWidget::AlignClient, 0, 0);
             client->GetMargins().Set(5, 6, 7, 8, true);
             return std::vector<xguiWidget*>{client};
         },
         {{5, 6, 188, 86}}},
        {"alignment 0 is left alone, and its children with it",
         [](xguiWidget& parent) {
             auto* free = AddAligned(parent, xguiWidget::AlignNone, 15, 16);
             free->SetPosition(7, 8);
             auto* inner = AddAligned(*free, xguiWidget::AlignClient, 0, 0);
             inner->SetSizeRaw(1, 1);
             parent.LayoutChildren();
             // The child with alignment 0 keeps its position and size, and the layout does not
             // reach into it, so its client child stays 1 x 1.
             return std::vector<xguiWidget*>{free, inner};
         },
         {{7, 8, 15, 16}, {0, 0, 1, 1}}},
        {"limits of 0 or below constrain nothing; positive ones clamp a client child around its centre",
         [](xguiWidget& parent) {
             auto* unlimited = AddAligned(parent, xguiWidget::AlignClient, 0, 0);
             unlimited->GetSizeLimits().SetRanges(0, -5, 0, 0, true);
             auto* limited = AddAligned(parent, xguiWidget::AlignClient, 0, 0);
             limited->GetSizeLimits().SetRanges(0, 60, 0, 40, true);
             return std::vector<xguiWidget*>{unlimited, limited};
         },
         {{0, 0, 200, 100}, {70, 30, 60, 40}}},
    };

    for (const LayoutCase& layoutCase : cases)
    {
        SCOPED_TRACE(layoutCase.name);
        // Each case gets a fresh parent, so children from earlier cases cannot disturb its layout.
        xguiWidget parent;
        parent.SetSize(200, 100);
        const std::vector<xguiWidget*> children = layoutCase.build(parent);
        ASSERT_EQ(children.size(), layoutCase.expected.size());
        // Laying out again changes nothing: a margin on the area's edge shrinks the child once, not every time.
        for (int pass = 0; pass < 2; ++pass)
        {
            SCOPED_TRACE(pass);
            for (size_t i = 0; i < children.size(); ++i)
            {
                SCOPED_TRACE(i);
                EXPECT_EQ(Placement(*children[i]), layoutCase.expected[i]);
            }
            // The second pass checks the placements again after one more layout. A repeated layout
            // must not shrink a child by its margin a second time.
            parent.LayoutChildren();
        }
    }
}

TEST(WidgetLayout, SizeChangesLayOutAndTheSameClampedSizeDoesNothing)
{
    xguiWidget parent;
    parent.SetSize(200, 100);
    auto* child = new Probe;
    // The limits go on before AddChild, so the size requested below is already clamped.
    child->GetSizeLimits().SetRanges(0, 100, 0, 50, true);
    parent.AddChild(child);
    child->SetSize(100, 50);
    auto* inner = AddAligned(*child, xguiWidget::AlignClient, 0, 0);
    // Clears the hooks recorded while the child was being built, so only the calls below are
    // compared.
    child->hooks.clear();
    inner->SetSizeRaw(1, 1);

    // 300 x 80 is clamped to 100 x 50, the size the child already has. No resize hook fires and no
    // layout runs, which the 1 x 1 inner child shows.
    child->SetSize(300, 80); // clamped to the size it has
    EXPECT_TRUE(child->hooks.empty());
    EXPECT_EQ(Placement(*inner), Box2<float>(0, 0, 1, 1)) << "no layout ran";

    // A real change resizes once and lays out the widget's own children, although the parent's layout skips it.
    child->SetSize(60, 30);
    EXPECT_EQ(child->hooks, (Log{"resize"}));
    EXPECT_EQ(Placement(*inner), Box2<float>(0, 0, 60, 30));

    // Narrower limits clamp the current size at once; the parent lays out a docked child to the area's height.
    child->hooks.clear();
    child->GetSizeLimits().SetRanges(0, 40, 0, 50, true);
    // The narrower maximum width of 40 clamps the current 60 x 30 down to 40 x 30 as soon as it is
    // set.
    EXPECT_EQ(child->GetSize(), Vector2<float>(40, 30));
    child->SetAlignment(xguiWidget::AlignLeft);
    // Docking left gives the child the area's height of 100, which the maximum height lowers to
    // 50. The inner client child follows to 40 x 50.
    EXPECT_EQ(child->GetSize(), Vector2<float>(40, 50)) << "the area's height, held by the maximum height";
    EXPECT_EQ(Placement(*inner), Box2<float>(0, 0, 40, 50));
}

TEST(WidgetLayout, ClientAndScreenRectanglesFollowPaddingAndThePlaceInTheTree)
{
    xguiWidget parent;
    parent.SetPosition(100, 50);
    auto* child = new xguiWidget;
    parent.AddChild(child);
    child->SetSize(40, 30);
    child->SetPosition(10, 20);
    child->GetPadding().Set(1, 2, 3, 4, true);
    // With padding 1, 2, 3 and 4 on a 40 x 30 widget, the client rect runs from (1, 2) to (40 - 3,
    // 30 - 4), which is (37, 26).
    EXPECT_EQ(child->GetClientRect(), Box2<float>(1, 2, 37, 26));
    // The screen rect is the client rect moved by the parent's (100, 50) and the child's (10, 20):
    // from (111, 72) to (147, 96).
    EXPECT_EQ(child->GetScreenRect(), Box2<float>(111, 72, 147, 96));

    // Setting the position keeps the local scale and rotation.
    EX::Transform turned = child->GetTransform();
    turned.SetScale(2.0f);
    turned.SetRotation(0.5f);
    child->SetTransform(turned);
    // SetPosition replaces only the translation and leaves the scale and rotation set above
    // unchanged.
    child->SetPosition(3, 4);
    EXPECT_EQ(child->GetTransform().GetScale(), Vector2<float>(2, 2));
    EXPECT_FLOAT_EQ(child->GetTransform().GetAngle(), 0.5f);
    EXPECT_EQ(child->GetPosition(), Vector2<float>(3, 4));
}
