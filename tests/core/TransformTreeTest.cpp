/*
 * Tests a tree of reference-counted transform nodes and the objects that own one. A child's world
 * transform adds the parent's position to its own local offset without rotating or scaling it,
 * adds the angles and multiplies the scales; turning a parent instead rotates the children's
 * stored local offsets. Each change bumps a node's revision, and a transform object runs its
 * change hook when it sees a revision it has not seen before. Reparenting keeps the local
 * transform and is refused when it would make a cycle or a tree deeper than kMaxLevels. The
 * fixture records every node it makes and cuts their links at teardown.
 */
#include "core/CTransformNode.h"
#include "core/CTransformObject.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{

// Pi / 2 as a float, for quarter turns.
constexpr float kHalfPi = 1.5707964f;
// Slack for positions that went through sine and cosine.
constexpr float kTolerance = 1e-4f;

// Builds a transform at (x, y) with the given angle and scales; the defaults give no turn and unit
// scale.
EX::Transform Placed(float x, float y, float angle = 0.0f, float scaleX = 1.0f, float scaleY = 1.0f)
{
    EX::Transform transform(x, y);
    transform.SetRotation(angle);
    transform.SetScale(scaleX, scaleY);
    return transform;
}

void ExpectPosition(const EX::Transform& transform, float x, float y)
{
    EXPECT_NEAR(transform.GetX(), x, kTolerance);
    EXPECT_NEAR(transform.GetY(), y, kTolerance);
}

// Counts its hook runs.
class CountingObject : public CTransformObject
{
  public:
    int changes = 0;

  protected:
    // Counts each run of the hook, so tests can see exactly when a change was noticed.
    void OnTransformChanged() override
    {
        ++changes;
    }
};

// Parent and children keep each other alive: the fixture cuts every node it made loose at the end, as owners do.
class TreeFixture : public ::testing::Test
{
  protected:
    void TearDown() override
    {
        // Each node drops its parent and its own children, so every link is cut from both ends
        // whatever order the nodes were made in.
        for (const CTransformNodePtr& node : m_nodes)
        {
            node->SetParent(nullptr);
            node->DetachChildren();
        }
    }

    // Records the node for teardown; a null parent leaves it as a root.
    CTransformNodePtr MakeNode(const EX::Transform& local, const CTransformNodePtr& parent = nullptr)
    {
        CTransformNodePtr node(new CTransformNode);
        node->SetParent(parent);
        node->SetLocalTransform(local);
        m_nodes.push_back(node);
        return node;
    }

  private:
    std::vector<CTransformNodePtr> m_nodes;
};

using TransformNode = TreeFixture;
using TransformObject = TreeFixture;

} // namespace

TEST_F(TransformNode, ChildOffsetIsNeitherRotatedNorScaled)
{
    // The parent is already turned and scaled when the child arrives: only positions add.
    const CTransformNodePtr parent = MakeNode(Placed(100, 0, 0.75f, 2.0f, 2.0f));
    // World: position 100 + 10 = 110, scale 2 × 1.5 = 3 and 2 × 0.5 = 1, angle 0.75 + 0.25 = 1.
    const CTransformNodePtr child = MakeNode(Placed(10, 0, 0.25f, 1.5f, 0.5f), parent);

    const EX::Transform& world = child->GetWorldTransform();
    ExpectPosition(world, 110, 0);
    EXPECT_FLOAT_EQ(world.GetScaleX(), 3.0f);
    EXPECT_FLOAT_EQ(world.GetScaleY(), 1.0f);
    EXPECT_FLOAT_EQ(world.GetAngle(), 1.0f);
    EXPECT_FLOAT_EQ(world.GetDirection().x, std::cos(1.0f));
    EXPECT_FLOAT_EQ(world.GetDirection().y, std::sin(1.0f));
    ExpectPosition(child->GetLocalTransform(), 10, 0);
}

TEST_F(TransformNode, TurningAParentCarriesItsSubtreeRigidly)
{
    const CTransformNodePtr parent = MakeNode(Placed(100, 0));
    const CTransformNodePtr child = MakeNode(Placed(10, 0, 0.25f), parent);
    const CTransformNodePtr grandchild = MakeNode(Placed(5, 0), child);

    // A quarter turn rotates the child's offset (10, 0) to (0, 10) and the grandchild's (5, 0) to
    // (0, 5): world (100, 10) and (100, 15).
    parent->SetLocalTransform(Placed(100, 0, kHalfPi));

    ExpectPosition(child->GetLocalTransform(), 0, 10); // rotated for good
    ExpectPosition(child->GetWorldTransform(), 100, 10);
    EXPECT_FLOAT_EQ(child->GetWorldTransform().GetAngle(), kHalfPi + 0.25f);
    EXPECT_FLOAT_EQ(child->GetLocalTransform().GetAngle(), 0.25f);
    ExpectPosition(grandchild->GetLocalTransform(), 0, 5);
    ExpectPosition(grandchild->GetWorldTransform(), 100, 15);

    // Turning back undoes it; the world positions follow through the whole subtree.
    parent->SetWorldTransform(Placed(100, 0));
    ExpectPosition(child->GetWorldTransform(), 110, 0);
    ExpectPosition(grandchild->GetWorldTransform(), 115, 0);
}

TEST_F(TransformNode, ChildrenTurnOnlyForAnAngleChangeAboveTheTolerance)
{
    struct Case
    {
        float change;
        bool turns;
    };
    // Changes of plus or minus the float epsilon leave the child's offset as it was; 2e-7 rotates
    // (10, 0) to about (10, 2e-6).
    for (const Case& c : {Case{1.1920929e-7f, false}, Case{-1.1920929e-7f, false}, Case{2e-7f, true}})
    {
        SCOPED_TRACE(c.change);
        const CTransformNodePtr parent = MakeNode(Placed(0, 0));
        const CTransformNodePtr child = MakeNode(Placed(10, 0), parent);
        const uint32_t before = child->GetRevision();

        parent->SetLocalTransform(Placed(0, 0, c.change));

        // The child's revision goes up by exactly one whether or not its offset turned.
        EXPECT_EQ(child->GetRevision(), before + 1); // brought up to date either way
        if (c.turns)
            EXPECT_NEAR(child->GetLocalTransform().GetY(), 10.0f * c.change, 1e-7f);
        else
            EXPECT_EQ(child->GetLocalTransform().GetY(), 0.0f);
        // The world angle follows the parent in every case, even when the offset stays.
        EXPECT_FLOAT_EQ(child->GetWorldTransform().GetAngle(), c.change);
    }
}

TEST_F(TransformNode, WorldTransformUnderAScaledParent)
{
    const CTransformNodePtr parent = MakeNode(Placed(50, 50, 0.5f, 2.0f, 2.0f));
    const CTransformNodePtr child = MakeNode(Placed(0, 0), parent);

    const EX::Transform world = Placed(70, 80, 0.75f, 4.0f, 3.0f);
    // Local is derived from the parent: position (70 - 50, 80 - 50) = (20, 30), scale 4 / 2 = 2
    // and 3 / 2 = 1.5, angle 0.75 - 0.5 = 0.25.
    child->SetWorldTransform(world);

    const EX::Transform& local = child->GetLocalTransform();
    ExpectPosition(local, 20, 30);
    EXPECT_FLOAT_EQ(local.GetScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(local.GetScaleY(), 1.5f);
    EXPECT_FLOAT_EQ(local.GetAngle(), 0.25f);
    // The derived local composes back to exactly the world transform given.
    EXPECT_EQ(child->GetWorldTransform(), world);
}

TEST_F(TransformNode, NearlyZeroParentScaleKeepsTheChildsScale)
{
    // Parent X scales of 0, 1e-8 and minus the float epsilon all count as zero.
    for (const float zero : {0.0f, 1e-8f, -1.1920929e-7f})
    {
        SCOPED_TRACE(zero);
        const CTransformNodePtr parent = MakeNode(Placed(0, 0, 0.0f, zero, 2.0f));
        const CTransformNodePtr child = MakeNode(Placed(0, 0, 0.0f, 1.5f, 1.0f), parent);

        // X cannot be divided by the parent's scale, so the local X scale stays 1.5; Y still
        // divides, 4 / 2 = 2.
        child->SetWorldTransform(Placed(5, 5, 0.0f, 3.0f, 4.0f));
        EXPECT_FLOAT_EQ(child->GetLocalTransform().GetScaleX(), 1.5f); // kept, not 3 / 0
        EXPECT_FLOAT_EQ(child->GetLocalTransform().GetScaleY(), 2.0f); // the other axis still divides

        // The parent grows back: the child's scale is a number again, not stuck at infinity.
        parent->SetLocalTransform(Placed(0, 0, 0.0f, 1.0f, 1.0f));
        // With a parent scale of 1 the kept local X gives a world X of 1.5.
        EXPECT_FLOAT_EQ(child->GetWorldTransform().GetScaleX(), 1.5f);
        EXPECT_TRUE(std::isfinite(child->GetWorldTransform().GetScaleY()));
    }
}

TEST_F(TransformNode, ReparentingKeepsTheLocalTransform)
{
    const CTransformNodePtr first = MakeNode(Placed(100, 0));
    const CTransformNodePtr second = MakeNode(Placed(0, 200, kHalfPi));
    const CTransformNodePtr child = MakeNode(Placed(10, 0), first);

    const uint32_t revision = child->GetRevision();
    // Setting the same parent is a no-op: false, no revision bump, still one child.
    EXPECT_FALSE(child->SetParent(first));
    EXPECT_EQ(child->GetRevision(), revision);
    ASSERT_EQ(first->GetChildren().size(), 1u);

    EXPECT_TRUE(child->SetParent(second));
    EXPECT_GT(child->GetRevision(), revision);
    EXPECT_TRUE(first->GetChildren().empty());
    ASSERT_EQ(second->GetChildren().size(), 1u);
    EXPECT_EQ(second->GetChildren()[0], child);
    EXPECT_EQ(child->GetParent(), second);
    // The new parent's angle joins the child's without moving its local offset.
    ExpectPosition(child->GetLocalTransform(), 10, 0);
    // Offset (10, 0) is not turned by the new parent, so world is (0 + 10, 200 + 0).
    ExpectPosition(child->GetWorldTransform(), 10, 200);
    EXPECT_FLOAT_EQ(child->GetWorldTransform().GetAngle(), kHalfPi);

    // Detached, world equals local; detaching again returns false.
    EXPECT_TRUE(child->SetParent(nullptr));
    EXPECT_TRUE(second->GetChildren().empty());
    EXPECT_EQ(child->GetWorldTransform(), child->GetLocalTransform());
    EXPECT_FALSE(child->SetParent(nullptr));
}

TEST_F(TransformNode, ParentingIntoItsOwnSubtreeIsRefused)
{
    const CTransformNodePtr root = MakeNode(Placed(1, 2));
    const CTransformNodePtr middle = MakeNode(Placed(3, 4), root);
    const CTransformNodePtr leaf = MakeNode(Placed(5, 6), middle);

    for (const CTransformNodePtr& target : {root, middle, leaf})
    {
        // The root is offered itself, its child and its grandchild in turn.
        SCOPED_TRACE(target == root ? "itself" : target == middle ? "child" : "grandchild");
        TestSupport::LogCapture capture;
        const uint32_t revision = root->GetRevision();
        EXPECT_FALSE(root->SetParent(target));
        EXPECT_EQ(root->GetParent(), nullptr);
        EXPECT_EQ(root->GetRevision(), revision);
        // Each refusal leaves the root untouched and logs one line.
        EXPECT_EQ(capture.Texts("core.transform").size(), 1u);
    }
    EXPECT_EQ(root->GetChildren().size(), 1u);
    EXPECT_EQ(middle->GetChildren().size(), 1u);
    EXPECT_TRUE(leaf->GetChildren().empty());
    // The tree is intact: leaf world (1 + 3 + 5, 2 + 4 + 6) = (9, 12).
    ExpectPosition(leaf->GetWorldTransform(), 9, 12);

    // The same check guards transform objects.
    CountingObject object;
    object.SetTransformParent(root);
    const CTransformNodePtr below = MakeNode(Placed(0, 0), object.GetTransformNode());
    TestSupport::LogCapture capture;
    // Both the node-level call and the object-level call refuse to move the object's node under
    // its own child.
    EXPECT_FALSE(object.GetTransformNode()->SetParent(below));
    EXPECT_FALSE(object.SetTransformParent(below));
    EXPECT_EQ(object.GetTransformParent(), root);
    // A node that would have to go under its own descendant (the object's parent) is not taken.
    const CTransformNodePtr oldNode = object.GetTransformNode();
    EXPECT_FALSE(object.SetTransformNode(middle->GetParent()));
    EXPECT_EQ(object.GetTransformNode(), oldNode);
    // Three refusals since this capture began, one log line each.
    EXPECT_EQ(capture.Texts("core.transform").size(), 3u);
}

TEST_F(TransformNode, TreesDeeperThanTheLimitAreRefused)
{
    // A chain of the most levels allowed, and a second one of 300 levels.
    std::vector<CTransformNodePtr> chain{MakeNode(Placed(1, 0))};
    // chain[i] sits at level i + 1, so the last node is at the deepest allowed level.
    while (chain.size() < CTransformNode::kMaxLevels)
        chain.push_back(MakeNode(Placed(1, 0), chain.back()));
    std::vector<CTransformNodePtr> other{MakeNode(Placed(0, 1))};
    while (other.size() < 300)
        other.push_back(MakeNode(Placed(0, 1), other.back()));
    ASSERT_EQ(chain.back()->GetParent(), chain[chain.size() - 2]);

    TestSupport::LogCapture capture;
    // The parent set inside MakeNode is refused, so the extra node stays a root.
    const CTransformNodePtr extra = MakeNode(Placed(0, 0), chain.back());
    EXPECT_EQ(extra->GetParent(), nullptr);
    // chain[kMaxLevels - 300] is at level kMaxLevels - 299; 300 more levels would end at
    // kMaxLevels + 1.
    EXPECT_FALSE(other.front()->SetParent(chain[CTransformNode::kMaxLevels - 300]));
    EXPECT_EQ(other.front()->GetParent(), nullptr);
    EXPECT_EQ(capture.Texts("core.transform"),
              std::vector<std::string>(2, "Transform node not moved: the tree would have more than 1024 levels"));
    // Up to the limit exactly, the whole chain moves along.
    EXPECT_TRUE(other.front()->SetParent(chain[CTransformNode::kMaxLevels - 301]));
    chain.front()->SetLocalTransform(Placed(2, 0));
    // X sums the root's new 2 and kMaxLevels - 301 more ones from the chain, giving kMaxLevels -
    // 299; Y sums 300 ones.
    ExpectPosition(other.back()->GetWorldTransform(), CTransformNode::kMaxLevels - 300 + 1, 300);
}

TEST_F(TransformObject, HookRunsOnceAtTheNextLazyCheck)
{
    CountingObject object;
    // Returns true only when the node's revision differs from the one the object last saw.
    EXPECT_FALSE(object.SyncTransform()); // a fresh node has not changed
    object.SetTransform(Placed(1, 0));
    object.SetTransform(Placed(2, 0));
    // A change made straight on the node counts as well, yet nothing runs until the next check.
    object.GetTransformNode()->SetWorldTransform(Placed(3, 0));
    EXPECT_EQ(object.changes, 0);

    // Three changes are folded into one hook run; the second check finds nothing new.
    EXPECT_TRUE(object.SyncTransform());
    EXPECT_FALSE(object.SyncTransform());
    EXPECT_EQ(object.changes, 1);
    EXPECT_EQ(object.GetSeenRevision(), object.GetTransformNode()->GetRevision());

    // A parent's change reaches the object through its node as well.
    const CTransformNodePtr parent = MakeNode(Placed(0, 0));
    // Returns true and runs the hook; the same parent again returns false and runs nothing.
    EXPECT_TRUE(object.SetTransformParent(parent)); // re-parenting runs the check itself
    EXPECT_EQ(object.changes, 2);
    EXPECT_FALSE(object.SetTransformParent(parent));
    EXPECT_EQ(object.changes, 2);
    parent->SetLocalTransform(Placed(10, 0));
    // The parent's change bumped the node's revision, so the check fires: world (3 + 10, 0).
    EXPECT_TRUE(object.SyncTransform());
    EXPECT_EQ(object.changes, 3);
    ExpectPosition(object.GetWorldTransform(), 13, 0);
}

TEST_F(TransformObject, NewNodeTakesTheOldParentAndLocalTransform)
{
    const CTransformNodePtr parent = MakeNode(Placed(100, 100));
    CountingObject object;
    object.SetTransformParent(parent);
    object.SetTransform(Placed(7, 8, 0.5f));

    // A null node is refused and the object stays under its parent.
    EXPECT_FALSE(object.SetTransformNode(nullptr));
    EXPECT_EQ(parent->GetChildren().size(), 1u);

    const CTransformNodePtr shared(new CTransformNode);
    const int before = object.changes;
    // The new node takes the old parent and local transform: world (100 + 7, 100 + 8).
    EXPECT_TRUE(object.SetTransformNode(shared));
    EXPECT_EQ(object.GetTransformNode(), shared);
    EXPECT_EQ(shared->GetParent(), parent);
    ExpectPosition(shared->GetLocalTransform(), 7, 8);
    ExpectPosition(shared->GetWorldTransform(), 107, 108);
    EXPECT_FLOAT_EQ(shared->GetLocalTransform().GetAngle(), 0.5f);
    EXPECT_EQ(object.changes, before + 2); // the pending change on the old node, then the new node
    // The old node, held by nothing else, does not linger under the parent.
    ASSERT_EQ(parent->GetChildren().size(), 1u);
    EXPECT_EQ(parent->GetChildren()[0], shared);

    // A node someone else still holds stays where it is.
    CountingObject other;
    other.SetTransformParent(parent);
    const CTransformNodePtr held = other.GetTransformNode();
    // The old node is still referenced by `held`, so it stays under the parent beside shared and
    // the new node: 3 children.
    EXPECT_TRUE(other.SetTransformNode(MakeNode(Placed(0, 0))));
    EXPECT_EQ(held->GetParent(), parent);
    EXPECT_EQ(parent->GetChildren().size(), 3u);
    // `held` was not made through MakeNode, so its link is cut here.
    held->SetParent(nullptr);
}

TEST_F(TransformObject, DestructionDetachesTheNode)
{
    const CTransformNodePtr parent(new CTransformNode);
    CTransformNodePtr node;
    {
        CountingObject object;
        object.SetTransformParent(parent);
        node = object.GetTransformNode();
        ASSERT_EQ(parent->GetChildren().size(), 1u);
    }
    // Destroying the object removed its node from the parent and cleared the node's parent.
    EXPECT_TRUE(parent->GetChildren().empty());
    EXPECT_EQ(node->GetParent(), nullptr);
    // With the links gone, each node is referenced only by its local pointer.
    EXPECT_EQ(node->RefCount(), 1);
    EXPECT_EQ(parent->RefCount(), 1);

    // A parent lives while a child refers to it.
    CountingObject child;
    {
        // The only outside reference to holder ends with this block.
        const CTransformNodePtr holder(new CTransformNode);
        holder->SetLocalTransform(Placed(4, 0));
        child.SetTransformParent(holder);
    }
    ASSERT_NE(child.GetTransformParent(), nullptr);
    // The child's parent link alone keeps holder alive, and its (4, 0) still places the child.
    EXPECT_EQ(child.GetTransformParent()->RefCount(), 1);
    ExpectPosition(child.GetWorldTransform(), 4, 0);
}
