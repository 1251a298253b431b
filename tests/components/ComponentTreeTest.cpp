/*
 * Tests the component tree: the names of type ids, path joining, paths that follow renames and
 * moves, the order of hooks, refused attaches, and which references keep components alive.
 * MakeProbe probes write each hook call to a shared Log as "Tag:Hook(Other)". Destroyed() is a
 * counter that rises as probes are freed. Each test zeroes that counter where it reads it, and
 * clears the log before the step it checks, so whole hook sequences and free counts can be
 * compared.
 */
#include "ComponentTestSupport.h"

#include <gtest/gtest.h>

using namespace ComponentTest;

namespace
{

// Turns a Name into a std::string, so EXPECT_EQ can compare it with literals and print both sides
// when a check fails.
std::string Text(Name name)
{
    return name.str();
}

} // namespace

TEST(ComponentTypeIds, NamesOfRootChildAndOddIds)
{
    struct Case
    {
        const ComponentTypeId& id;
        const char* base;
        const char* leaf;
        const char* full;
    };
    // The base is everything before the leaf, except where a dotted word stands as one name. A
    // root id such as effect has an empty leaf, proxy.sceneobject keeps its dot inside the base,
    // and hiddenobject has only a leaf.
    const Case cases[] = {
        {ComponentTypes::Effect(), "effect", "", "effect"},
        {ComponentTypes::EffectSprite(), "effect", "sprite", "effect.sprite"},
        {ComponentTypes::BehaviorClickable(), "behavior", "clickable", "behavior.clickable"},
        {ComponentTypes::GraphicsSpriteItem(), "graphics.sprite", "item", "graphics.sprite.item"},
        {ComponentTypes::DebugView(), "debug", "view", "debug.view"},
        {ComponentTypes::DebugViewEntity(), "debug.view", "entity", "debug.view.entity"},
        {ComponentTypes::ProxySceneObject(), "proxy.sceneobject", "", "proxy.sceneobject"},
        {ComponentTypes::HiddenObjectEffectPlayer(), "", "hiddenobject", "hiddenobject"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.full);
        EXPECT_EQ(Text(c.id.GetBase()), c.base);
        EXPECT_EQ(Text(c.id.GetLeaf()), c.leaf);
        EXPECT_EQ(Text(c.id.GetFull()), c.full);
    }
    EXPECT_EQ(ComponentTypes::ManagerOrder().size(), 25u);
    EXPECT_EQ(Text(ComponentTypes::ManagerOrder().front()), "hiddenobject");
    EXPECT_EQ(Text(ComponentTypes::ManagerOrder().back()), "proxy.sceneobject");
}

TEST(ComponentPaths, JoinKeepsWordsWhole)
{
    // out starts non-empty to show that a failed join clears it. With one side empty the join
    // gives the other side. Two dotted words are joined whole, with one dot between them.
    Name out("stale");
    EXPECT_FALSE(JoinComponentPath(Name(), Name(), out));
    EXPECT_TRUE(out.Empty());
    EXPECT_TRUE(JoinComponentPath(Name("a"), Name(), out));
    EXPECT_EQ(Text(out), "a");
    EXPECT_TRUE(JoinComponentPath(Name(), Name("b"), out));
    EXPECT_EQ(Text(out), "b");
    EXPECT_TRUE(JoinComponentPath(Name("proxy.sceneobject"), Name("item.hiddenobject"), out));
    EXPECT_EQ(Text(out), "proxy.sceneobject.item.hiddenobject");
}

TEST(ComponentPaths, FollowNamingRenamingAttachingAndDetaching)
{
    auto root = MakeProbe(ComponentTypes::Object(), "room");
    auto unnamed = MakeProbe(ComponentTypes::Object());
    auto leaf = MakeProbe(ComponentTypes::Object(), "lamp");
    auto proxy = MakeProbe(ComponentTypes::ProxySceneObject(), "proxy.sceneobject");

    ASSERT_TRUE(unnamed->Attach(root));
    ASSERT_TRUE(leaf->Attach(unnamed));
    ASSERT_TRUE(proxy->Attach(leaf));
    EXPECT_EQ(Text(unnamed->GetPath()), "room"); // an unnamed child has its parent's path
    EXPECT_EQ(Text(leaf->GetBasePath()), "room");
    EXPECT_EQ(Text(leaf->GetPath()), "room.lamp");
    EXPECT_EQ(Text(proxy->GetPath()), "room.lamp.proxy.sceneobject");
    EXPECT_EQ(Text(proxy->GetLeafPath()), "proxy.sceneobject"); // still one word

    // A rename of the root reaches every descendant at once. The unnamed middle component still
    // just mirrors the root.
    root->SetLeafPath(Name("hall"));
    EXPECT_EQ(Text(unnamed->GetPath()), "hall");
    EXPECT_EQ(Text(proxy->GetPath()), "hall.lamp.proxy.sceneobject");

    // Naming the middle component puts its word between hall and lamp in every path below it.
    unnamed->SetLeafPath(Name("shelf"));
    EXPECT_EQ(Text(leaf->GetPath()), "hall.shelf.lamp");
    EXPECT_EQ(Text(proxy->GetPath()), "hall.shelf.lamp.proxy.sceneobject");

    // Detaching leaves the component's own name as its path, and its subtree follows.
    ASSERT_TRUE(leaf->Detach());
    EXPECT_TRUE(leaf->GetBasePath().Empty());
    EXPECT_EQ(Text(leaf->GetPath()), "lamp");
    EXPECT_EQ(Text(proxy->GetPath()), "lamp.proxy.sceneobject");

    // An unnamed orphan has no path at all.
    ASSERT_TRUE(unnamed->Detach());
    // Clears the "shelf" given above, so the orphan has neither a parent path nor a word of its
    // own.
    unnamed->SetLeafPath(Name());
    EXPECT_TRUE(unnamed->GetPath().Empty());
}

TEST(ComponentTree, ReattachRunsEveryHookInOrder)
{
    Log log;
    auto parent = MakeProbe(ComponentTypes::Object(), "p", "P", &log);
    auto a = MakeProbe(ComponentTypes::Object(), "a", "A", &log);
    auto b = MakeProbe(ComponentTypes::Object(), "b", "B", &log);
    auto c = MakeProbe(ComponentTypes::Object(), "c", "C", &log);
    for (auto* child : {a.get(), b.get(), c.get()})
        ASSERT_TRUE(child->Attach(parent));
    log.clear();

    // The detach tells the siblings first, then the parent, then the component itself. The attach
    // tells the parent first, then the siblings, then the component. B ends up last among the
    // children.
    b->Reattach();
    const Log expected = {"A:OnSiblingDetached(B)", "C:OnSiblingDetached(B)", "P:OnChildDetached(B)",   "B:OnDetach",
                          "P:OnChildAttached(B)",   "A:OnSiblingAttached(B)", "C:OnSiblingAttached(B)", "B:OnAttach"};
    EXPECT_EQ(log, expected);
    ASSERT_EQ(parent->GetChildren().size(), 3u);
    EXPECT_EQ(parent->GetChildren()[2], b); // moved to the end

    // Attaching to the current parent does the same.
    log.clear();
    // Attaching to the current parent takes the same full detach-and-attach path and moves a to
    // the end.
    EXPECT_TRUE(a->Attach(parent));
    EXPECT_EQ(log.size(), expected.size());
    EXPECT_EQ(parent->GetChildren()[2], a);

    // ReattachChildren keeps the order (now C, B, A) and runs the hooks once per child, first to last.
    log.clear();
    // Each child in turn gets a full reattach and moves to the end, so three moves restore C, B,
    // A. Sibling order in the log follows the current list. After C moves the list is B, A, C, so
    // B's siblings are logged as A then C.
    parent->ReattachChildren();
    EXPECT_EQ(parent->GetChildren()[0], c);
    EXPECT_EQ(parent->GetChildren()[1], b);
    EXPECT_EQ(parent->GetChildren()[2], a);
    const Log reattached = {"B:OnSiblingDetached(C)", "A:OnSiblingDetached(C)", "P:OnChildDetached(C)",   "C:OnDetach",
                            "P:OnChildAttached(C)",   "B:OnSiblingAttached(C)", "A:OnSiblingAttached(C)", "C:OnAttach",
                            "A:OnSiblingDetached(B)", "C:OnSiblingDetached(B)", "P:OnChildDetached(B)",   "B:OnDetach",
                            "P:OnChildAttached(B)",   "A:OnSiblingAttached(B)", "C:OnSiblingAttached(B)", "B:OnAttach",
                            "C:OnSiblingDetached(A)", "B:OnSiblingDetached(A)", "P:OnChildDetached(A)",   "A:OnDetach",
                            "P:OnChildAttached(A)",   "C:OnSiblingAttached(A)", "B:OnSiblingAttached(A)", "A:OnAttach"};
    EXPECT_EQ(log, reattached);
}

TEST(ComponentTree, RefusalsChangeNothing)
{
    Log log;
    auto root = MakeProbe(ComponentTypes::Object(), "root", "R", &log);
    auto child = MakeProbe(ComponentTypes::Object(), "child", "C", &log);
    auto grandchild = MakeProbe(ComponentTypes::Object(), "grand", "G", &log);
    ASSERT_TRUE(child->Attach(root));
    ASSERT_TRUE(grandchild->Attach(child));
    log.clear();

    // A component under itself or under one of its descendants would make a cycle.
    EXPECT_FALSE(root->Attach(root));
    EXPECT_FALSE(root->Attach(child));
    EXPECT_FALSE(child->Attach(grandchild));
    // No hook ran, so a refused attach leaves the tree and its paths exactly as they were.
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(child->GetParent(), root);
    EXPECT_EQ(grandchild->GetParent(), child);
    EXPECT_TRUE(root->IsOrphan());
    EXPECT_EQ(Text(grandchild->GetPath()), "root.child.grand");

    // An orphan cannot detach; a null parent still detaches first.
    EXPECT_FALSE(root->Detach());
    EXPECT_FALSE(grandchild->Attach(nullptr));
    EXPECT_TRUE(grandchild->IsOrphan());
    EXPECT_TRUE(child->GetChildren().empty());
    // Once orphaned, the path falls back to the component's own word.
    EXPECT_EQ(Text(grandchild->GetPath()), "grand");
}

TEST(ComponentTree, ReleaseChildrenSkipsOnlyTheParentsHook)
{
    Log log;
    auto parent = MakeProbe(ComponentTypes::Object(), "p", "P", &log);
    auto a = MakeProbe(ComponentTypes::Object(), "a", "A", &log);
    auto b = MakeProbe(ComponentTypes::Object(), "b", "B", &log);
    ASSERT_TRUE(a->Attach(parent));
    ASSERT_TRUE(b->Attach(parent));
    log.clear();

    // Children leave last first. B's leaving is told to A, and then A leaves with no siblings
    // left. The parent's OnChildDetached is never logged.
    parent->ReleaseChildren();
    const Log expected = {"A:OnSiblingDetached(B)", "B:OnDetach", "A:OnDetach"};
    EXPECT_EQ(log, expected);
    EXPECT_TRUE(parent->GetChildren().empty());
    EXPECT_TRUE(a->IsOrphan() && b->IsOrphan());
    EXPECT_EQ(Text(a->GetPath()), "a");
}

TEST(ComponentTree, TreeLivesWhileItsRootIsHeld)
{
    Log log;
    // Destroyed is a shared counter, so it is zeroed before this test's counts are read.
    Destroyed() = 0;
    auto root = MakeProbe(ComponentTypes::Object(), "root");
    {
        // These handles end with the block, so only the parents' lists keep child and grandchild
        // alive.
        auto child = MakeProbe(ComponentTypes::Object(), "child");
        auto grandchild = MakeProbe(ComponentTypes::Object(), "grand", "G", &log);
        ASSERT_TRUE(child->Attach(root));
        ASSERT_TRUE(grandchild->Attach(child));
    }
    EXPECT_EQ(Destroyed(), 0); // the parents hold their children

    // A component whose parent holds the last reference to it completes its own Detach (hook included)
    // before it goes.
    CComponent* child = root->GetChildren().front().get();
    CComponent* grandchild = child->GetChildren().front().get();
    log.clear();
    // The grandchild's only owner is child's list, so this Detach drops the last reference. The
    // hook still runs before the free, and the count becomes 1.
    EXPECT_TRUE(grandchild->Detach());
    EXPECT_EQ(log, Log{"G:OnDetach"});
    EXPECT_EQ(Destroyed(), 1);

    // The rest goes with the root.
    root.reset();
    // root was the last holder of child, so root and child are freed, which brings the total to 3.
    EXPECT_EQ(Destroyed(), 3);
}

TEST(ComponentTree, ADroppedTreeIsFreedAndWhatOthersHoldOutlivesIt)
{
    Log log;
    Destroyed() = 0;
    auto root = MakeProbe(ComponentTypes::Object(), "root", "R", &log);
    auto a = MakeProbe(ComponentTypes::Object(), "a", "A", &log);
    auto b = MakeProbe(ComponentTypes::Object(), "b", "B", &log);
    auto leaf = MakeProbe(ComponentTypes::Object(), "leaf", "L", &log);
    ASSERT_TRUE(a->Attach(root));
    ASSERT_TRUE(b->Attach(root));
    ASSERT_TRUE(leaf->Attach(a));
    // From here a and b are held only by root's list, while leaf is held by the test and by a.
    a.reset();
    b.reset();
    log.clear();

    // A child does not keep its parent alive: dropping the root frees it and the children only it held. The
    // children leave last first, each told with its parent already gone; the one held elsewhere survives as an
    // orphan with its own subtree.
    auto held = boost::intrusive_ptr<Probe>(static_cast<Probe*>(root->GetChildren().front().get()));
    // held took an extra reference to a first, so dropping root frees only root and b.
    root.reset();
    EXPECT_EQ(Destroyed(), 2);
    const Log expected = {"A:OnSiblingDetached(B)", "B:OnDetach", "A:OnDetach"};
    EXPECT_EQ(log, expected);
    EXPECT_TRUE(held->IsOrphan());
    EXPECT_EQ(held->GetParent(), nullptr);
    // Without root, a's path is its own word, and leaf's path is rebuilt under it as a.leaf.
    EXPECT_EQ(Text(held->GetPath()), "a");
    EXPECT_EQ(Text(leaf->GetPath()), "a.leaf");
    EXPECT_EQ(leaf->GetParent(), held);

    leaf.reset();
    held.reset();
    EXPECT_EQ(Destroyed(), 4);
}

// A child's hook that reaches for the parent while the parent goes finds none, so it can neither revive the parent
// nor join it again.
TEST(ComponentTree, AChildLeavingAParentThatGoesFindsNoParent)
{
    // Tries to join its parent again from inside OnDetach, and records whether a parent was
    // visible at that point.
    class Returner : public Probe
    {
      public:
        using Probe::Probe;
        void OnDetach() override
        {
            const CComponentPtr parent = GetParent();
            sawParent = parent != nullptr;
            if (parent)
                Attach(parent);
        }
        // Starts true, so the expectation below fails if OnDetach never runs.
        bool sawParent = true;
    };
    Destroyed() = 0;
    auto root = MakeProbe(ComponentTypes::Object(), "root");
    boost::intrusive_ptr<Returner> child(new Returner(ComponentTypes::Object()));
    ASSERT_TRUE(child->Attach(root));
    // The child is detached while root is being destroyed. GetParent already gives null there, so
    // no reattach happens and only root is freed.
    root.reset();
    EXPECT_EQ(Destroyed(), 1);
    EXPECT_FALSE(child->sawParent);
    EXPECT_TRUE(child->IsOrphan());
    child.reset();
    EXPECT_EQ(Destroyed(), 2);
}
