/*
 * Quadtree index of active objects. KeyOf turns bounds into a level and an aligned cell.
 * FindOrCreate grows the root upward until it holds that block, then walks down making missing
 * nodes, and Insert files the entry there. Query walks the point's path to the deepest existing
 * node. It gathers that node's subtree and the ancestor entries whose current bounds overlap the
 * node's block into one list, ordered by Before without duplicates.
 */
#include "components/CActiveObjectQuery.h"

#include "components/IActiveObjectComponent.h"
#include "components/IEntityComponent.h"
#include "render/CHitBody.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace
{

constexpr float kLimit = 33554432.0f; // 2^25 pixels: 2^20 cells of 32 on either side of the origin

float Held(float value)
{
    // Clamping keeps cell indices in range: 1e9 becomes 2^25, cell 2^20 + 2^20; -1e9 gives cell 0,
    // so the unsigned cast never sees a negative.
    return std::min(std::max(value, -kLimit), kLimit);
}

/// The cell index of a coordinate, rounded by `round` (floor or ceil), offset into the positive range.
uint32_t CellOf(float coordinate, float (*round)(float))
{
    // Floor for the low edge and ceil for the high edge: x = -40 gives -1.25, floored to -2,
    // stored as 2^20 - 2.
    const float cell = round(Held(coordinate) / CActiveObjectQuery::kCellSize);
    return static_cast<uint32_t>(static_cast<int64_t>(cell) + CActiveObjectQuery::kCellOffset);
}

bool IsNumber(const Box2<float>& box)
{
    return std::isfinite(box.min.x) && std::isfinite(box.min.y) && std::isfinite(box.max.x) && std::isfinite(box.max.y);
}

/// Candidate order: higher priority first, then the higher interface address.
bool Before(const ActiveObjectEntry& a, const ActiveObjectEntry& b)
{
    // Needs a non-null object on both sides; Insert refuses null objects, so stored entries
    // qualify.
    const int32_t pa = a.object->GetPriority(), pb = b.object->GetPriority();
    if (pa != pb)
        return pa > pb;
    return std::greater<const IActiveObjectComponent*>()(a.object, b.object);
}

/// The current bounds of the entry's hit body; false when it has none.
bool CurrentBounds(const ActiveObjectEntry& entry, Box2<float>& bounds)
{
    IEntityComponent* entity = entry.object ? entry.object->GetEntity() : nullptr;
    CHitBody* body = entity ? entity->GetHitBody() : nullptr;
    if (!body)
        return false;
    body->GetBounds(bounds);
    return true;
}

bool Overlap(const Box2<float>& a, const Box2<float>& b)
{
    // Edges are inclusive, so boxes that only touch count as overlapping.
    return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y;
}

} // namespace

CActiveObjectQuery::Key CActiveObjectQuery::KeyOf(const Box2<float>& bounds)
{
    // Ordering each axis lets inverted bounds still give a key.
    const float x0 = std::min(bounds.min.x, bounds.max.x), x1 = std::max(bounds.min.x, bounds.max.x);
    const float y0 = std::min(bounds.min.y, bounds.max.y), y1 = std::max(bounds.min.y, bounds.max.y);
    const uint32_t cx0 = CellOf(x0, std::floor), cy0 = CellOf(y0, std::floor);
    const uint32_t cx1 = CellOf(x1, std::ceil), cy1 = CellOf(y1, std::ceil);
    Key key{0, cx0, cy0};
    // The level grows until both spans fit one block, and each step clears the low bits. Masking
    // only lowers x and y, so cx1 - key.x cannot wrap. For bounds x 0..40, y 0..10: cx1 - cx0 = 2
    // > 1 raises the level to 1; then 2 > 2 and 1 > 2 fail, so the key is level 1.
    while (cx1 - key.x > (1u << key.level) || cy1 - key.y > (1u << key.level))
    {
        ++key.level;
        const uint32_t mask = ~((1u << key.level) - 1u);
        key.x &= mask;
        key.y &= mask;
    }
    return key;
}

bool CActiveObjectQuery::Contains(const Node& node, const Key& key)
{
    const uint32_t size = 1u << node.level;
    // Each subtraction follows its >= test, so the unsigned difference cannot wrap.
    return key.x >= node.cellX && key.x - node.cellX < size && key.y >= node.cellY && key.y - node.cellY < size;
}

size_t CActiveObjectQuery::ChildIndex(const Node& node, uint32_t x, uint32_t y)
{
    // Needs level >= 1; callers pass only nodes above the key's level or a freshly made parent.
    const uint32_t half = 1u << (node.level - 1);
    return 2 * ((x - node.cellX) >= half ? 1 : 0) + ((y - node.cellY) >= half ? 1 : 0);
}

CActiveObjectQuery::Node* CActiveObjectQuery::MakeNode(uint32_t level, uint32_t x, uint32_t y, Node* parent)
{
    auto* node = new Node();
    node->level = level;
    const uint32_t mask = ~((1u << level) - 1u);
    node->cellX = x & mask;
    node->cellY = y & mask;
    node->parent = parent;
    const float size = static_cast<float>(1u << level) * kCellSize;
    // Maps cells back to pixels: cell 2^20 at level 1 gives the box 0..64.
    const float x0 = (static_cast<float>(node->cellX) - static_cast<float>(kCellOffset)) * kCellSize;
    const float y0 = (static_cast<float>(node->cellY) - static_cast<float>(kCellOffset)) * kCellSize;
    node->box = Box2<float>(x0, y0, x0 + size, y0 + size);
    // m_nodes holds raw pointers so Clear reaches every node without a walk; ownership stays with
    // m_root and the children arrays.
    m_nodes.push_back(node);
    return node;
}

CActiveObjectQuery::Node* CActiveObjectQuery::FindOrCreate(const Key& key)
{
    if (!m_root)
        m_root.reset(MakeNode(key.level, key.x, key.y, nullptr));
    Node* node = m_root.get();
    // Up: a bigger root until its block holds the key's.
    while (node->level < key.level || !Contains(*node, key))
    {
        Node* parent = MakeNode(node->level + 1, node->cellX, node->cellY, nullptr);
        // Moving m_root into the child slot before reset keeps the old root from being deleted.
        parent->children[ChildIndex(*parent, node->cellX, node->cellY)] = std::move(m_root);
        node->parent = parent;
        m_root.reset(parent);
        node = parent;
    }
    // Down: toward the key, making the missing blocks on the way.
    while (node->level > key.level)
    {
        std::unique_ptr<Node>& child = node->children[ChildIndex(*node, key.x, key.y)];
        // MakeNode masks the key's cell to the child's level, so the child lands aligned.
        if (!child)
            child.reset(MakeNode(node->level - 1, key.x, key.y, node));
        node = child.get();
    }
    return node;
}

bool CActiveObjectQuery::Insert(const Box2<float>& bounds, const ActiveObjectEntry& entry)
{
    // Non-finite bounds or a null interface are refused.
    if (!IsNumber(bounds) || !entry.object)
        return false;
    FindOrCreate(KeyOf(bounds))->data.entries.push_back(entry);
    return true;
}

void CActiveObjectQuery::Clear()
{
    for (Node* node : m_nodes)
        node->data.entries.clear();
    m_candidates.clear();
    m_found = nullptr;
}

void CActiveObjectQuery::AddCandidate(const ActiveObjectEntry& entry)
{
    // Same object with the same priority sorts to the same place, so the check there drops a
    // duplicate.
    auto place = std::lower_bound(m_candidates.begin(), m_candidates.end(), entry, Before);
    if (place != m_candidates.end() && place->object == entry.object)
        return;
    m_candidates.insert(place, entry);
}

void CActiveObjectQuery::AddSubtree(const Node& node)
{
    for (const ActiveObjectEntry& entry : node.data.entries)
        AddCandidate(entry);
    for (const std::unique_ptr<Node>& child : node.children)
        if (child)
            AddSubtree(*child);
}

bool CActiveObjectQuery::Query(const Vector2<float>& point)
{
    m_candidates.clear();
    m_found = nullptr;
    const Node* node = m_root.get();
    if (!node || !std::isfinite(point.x) || !std::isfinite(point.y))
        return false;
    const Key key = KeyOf(Box2<float>(point, point));
    // A point's key is level 0; the walk stops early at a missing child, so the found node may be
    // coarser.
    while (node->level > key.level)
    {
        const Node* child = node->children[ChildIndex(*node, key.x, key.y)].get();
        if (!child)
            break;
        node = child;
    }
    m_found = node;
    AddSubtree(*node);
    for (const Node* above = node->parent; above; above = above->parent)
        for (const ActiveObjectEntry& entry : above->data.entries)
        {
            Box2<float> bounds;
            // Ancestor entries are tested by their hit body's bounds now, against the found block
            // rather than the point; entries without a hit body are skipped. Subtree entries are
            // added without a test.
            if (CurrentBounds(entry, bounds) && Overlap(bounds, node->box))
                AddCandidate(entry);
        }
    return !m_candidates.empty();
}
