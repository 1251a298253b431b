/*
 * Checks the spatial index of active objects. Objects go in with their bounds, and a point query
 * must return every object whose bounds hold the point. The candidates must be ordered by
 * descending priority and, within one priority, by descending address, with no object listed
 * twice. BoxObject gives a rectangle hit body without a component tree, and Ordered checks the
 * ordering rule. A random scene tests rebuilds and inclusive edges; bad and huge bounds test
 * refusal and clamping.
 */
#include "components/CActiveObjectQuery.h"
#include "components/IActiveObjectComponent.h"
#include "components/IEntityComponent.h"
#include "render/CHitBody.h"
#include "render/CHitBodyRectShape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <vector>

namespace
{

// An active object without a component tree: an entity whose hit body is a rectangle.
class BoxObject : public IActiveObjectComponent, public IEntityComponent
{
  public:
    // The shape has the box's width and height and is placed at the box's centre, so its bounds
    // give back the box: (0,0)-(10,10) becomes a 10 by 10 shape at (5,5).
    BoxObject(const Box2<float>& box, int32_t priority)
    {
        auto rect = std::make_unique<CHitBodyRectShape>();
        rect->SetSize(box.max.x - box.min.x, box.max.y - box.min.y);
        m_body.SetShape(std::move(rect));
        m_body.SetTransform(EX::Transform((box.min.x + box.max.x) / 2, (box.min.y + box.max.y) / 2));
        SetPriority(priority);
    }
    IEntityComponent* GetEntity() const override
    {
        // The object is its own entity; the const_cast is needed because the interface hands out a
        // non-const pointer from a const method.
        return const_cast<BoxObject*>(this);
    }
    ITransformComponent* GetTransform() const override
    {
        return nullptr;
    }
    IActiveObjectCallbackComponent* GetCallback() const override
    {
        return nullptr;
    }
    void OnMouseEnter(int32_t, int32_t) override
    {
    }
    void OnMouseLeave(int32_t, int32_t) override
    {
    }
    void OnFocusGain() override
    {
    }
    void OnFocusLost() override
    {
    }
    CHitBody* GetHitBody() const override
    {
        return &m_body;
    }
    bool IsDormant() const override
    {
        return false;
    }
    Box2<float> Bounds() const
    {
        return m_body.GetBounds();
    }

  private:
    // Mutable so that the const GetHitBody can return a non-const pointer to it.
    mutable CHitBody m_body;
};

// Fails at the first neighbouring pair that is out of order: a lower priority before a higher one,
// or equal priorities whose addresses do not strictly descend. The second check also catches one
// object listed twice in a row.
bool Ordered(const std::vector<ActiveObjectEntry>& candidates)
{
    for (size_t i = 1; i < candidates.size(); ++i)
    {
        const IActiveObjectComponent* a = candidates[i - 1].object;
        const IActiveObjectComponent* b = candidates[i].object;
        if (a->GetPriority() < b->GetPriority())
            return false;
        if (a->GetPriority() == b->GetPriority() && !std::greater<const IActiveObjectComponent*>()(a, b))
            return false; // equal priorities: descending address, and no duplicates
    }
    return true;
}

} // namespace

TEST(ActiveObjectQuery, APointFindsEveryObjectWhoseBoundsHoldItInCandidateOrder)
{
    // A fixed seed makes the scene and the query points repeat from run to run.
    std::mt19937 random(20240611u);
    std::uniform_real_distribution<float> place(-3000.0f, 3000.0f);
    std::uniform_real_distribution<float> size(0.5f, 40.0f);
    std::uniform_int_distribution<int> priority(0, 4);
    std::vector<std::unique_ptr<BoxObject>> objects;
    // Every 40th object is scaled by 100 and other multiples of 7 by 10, so with sizes of 0.5 to
    // 40 a few objects span up to 4000 units.
    for (int i = 0; i < 400; ++i)
    {
        // Mostly small objects, some spanning many cells, a few huge.
        const float scale = i % 40 == 0 ? 100.0f : (i % 7 == 0 ? 10.0f : 1.0f);
        const float x = place(random), y = place(random);
        objects.push_back(std::make_unique<BoxObject>(
            Box2<float>(x, y, x + size(random) * scale, y + size(random) * scale), priority(random)));
    }
    CActiveObjectQuery index;
    auto fill = [&] {
        index.Clear();
        for (const auto& object : objects)
            ASSERT_TRUE(index.Insert(object->Bounds(), ActiveObjectEntry{nullptr, object.get()}));
    };
    fill();
    // Clear then refill must end with the same node count as the first fill.
    const size_t nodes = index.GetNodeCount();
    fill();
    EXPECT_EQ(index.GetNodeCount(), nodes) << "nodes survive a rebuild";

    std::vector<Box2<float>> bounds;
    for (const auto& object : objects)
        bounds.push_back(object->Bounds());
    std::vector<Vector2<float>> points;
    for (int i = 0; i < 2000; ++i)
        points.emplace_back(place(random), place(random));
    // Corners and edges of objects, where inclusive tests matter.
    for (size_t i = 0; i < objects.size(); i += 5)
    {
        const Box2<float>& b = bounds[i];
        points.push_back(b.min);
        points.push_back(b.max);
        points.emplace_back(b.min.x, b.max.y);
    }
    size_t hits = 0;
    for (const Vector2<float>& point : points)
    {
        // Only presence is checked below, so the index may list extra objects near a point, but it
        // must miss none whose bounds hold it.
        const bool found = index.Query(point);
        const std::vector<ActiveObjectEntry>& candidates = index.GetCandidates();
        EXPECT_EQ(found, !candidates.empty());
        ASSERT_TRUE(Ordered(candidates));
        for (size_t i = 0; i < objects.size(); ++i)
        {
            if (!bounds[i].Contains(point))
                continue;
            ++hits;
            const bool listed = std::any_of(candidates.begin(), candidates.end(),
                                            [&](const ActiveObjectEntry& e) { return e.object == objects[i].get(); });
            ASSERT_TRUE(listed) << "object at " << bounds[i].min.x << "," << bounds[i].min.y << " missing at "
                                << point.x << "," << point.y;
        }
    }
    // Guards against a scene so sparse that the containment checks never run.
    EXPECT_GT(hits, 300u) << "the points do hit objects";
}

TEST(ActiveObjectQuery, OutlandishBoundsAreHeldOrRefused)
{
    BoxObject object(Box2<float>(0, 0, 10, 10), 0);
    CActiveObjectQuery index;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // NaN or infinite bounds are refused, and the index stays empty.
    EXPECT_FALSE(index.Insert(Box2<float>(nan, 0, 10, 10), ActiveObjectEntry{nullptr, &object}));
    EXPECT_FALSE(index.Insert(Box2<float>(0, 0, inf, 10), ActiveObjectEntry{nullptr, &object}));
    EXPECT_EQ(index.GetRoot(), nullptr);
    // Far beyond the index's range: held to its edge, still found there. An object filed twice is one candidate.
    BoxObject huge(Box2<float>(-1e30f, -1e30f, 1e30f, 1e30f), 1);
    ASSERT_TRUE(index.Insert(huge.Bounds(), ActiveObjectEntry{nullptr, &huge}));
    ASSERT_TRUE(index.Insert(object.Bounds(), ActiveObjectEntry{nullptr, &object}));
    // The same object filed twice must still come back as one candidate.
    ASSERT_TRUE(index.Insert(object.Bounds(), ActiveObjectEntry{nullptr, &object}));
    EXPECT_TRUE(index.Query({5, 5}));
    ASSERT_EQ(index.GetCandidates().size(), 2u);
    EXPECT_EQ(index.GetCandidates()[0].object, &huge) << "the higher priority first";
    EXPECT_EQ(index.GetCandidates()[1].object, &object);
    // A point far beyond the index's range still finds the huge object, whose bounds were held to
    // the index's edge.
    EXPECT_TRUE(index.Query({-1e30f, 4e9f}));
    EXPECT_EQ(index.GetCandidates().front().object, &huge);
    EXPECT_FALSE(index.Query({nan, 0}));
}
