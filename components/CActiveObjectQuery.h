#pragma once

#include "components/CActiveObjectManager.h"
#include "core/Box2.h"
#include "core/Vector2.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

// The controller's spatial index of active objects: a quadtree of 32 x 32 pixel cells. Each object sits in the
// smallest aligned block of cells that holds its bounds; a point query collects the objects of the deepest node
// on the point's path, of all nodes below it, and of the nodes above it whose objects' bounds reach that node's
// block: at least every object whose bounds held the point at the last insertion. Candidates come sorted by
// descending priority, then descending address of the interface, without duplicates. Nodes survive Clear (only
// their object lists are emptied), so rebuilding every tick allocates nothing once the tree has grown.
//
// Cell indices are offset by 2^20 so that negative coordinates stay positive; coordinates beyond +-2^25 pixels
// are held to that range, and bounds that are not numbers are refused. Main thread only.
class CActiveObjectQuery
{
  public:
    static constexpr float kCellSize = 32.0f;
    static constexpr uint32_t kCellOffset = 1u << 20;

    struct NodeData
    {
        std::vector<ActiveObjectEntry> entries;
    };

    struct Node
    {
        uint32_t level = 0; ///< covers 2^level x 2^level cells
        uint32_t cellX = 0; ///< first cell, aligned to 2^level
        uint32_t cellY = 0;
        Node* parent = nullptr;                        // the owner, or null for the root
        std::array<std::unique_ptr<Node>, 4> children; ///< 2 * (high x half) + (high y half)
        Box2<float> box;                               ///< the block in pixels
        NodeData data;
    };

    CActiveObjectQuery() = default;
    CActiveObjectQuery(const CActiveObjectQuery&) = delete;
    CActiveObjectQuery& operator=(const CActiveObjectQuery&) = delete;

    /// Files the entry under the node of `bounds` (made when missing); false for bounds that are not numbers.
    bool Insert(const Box2<float>& bounds, const ActiveObjectEntry& entry);
    /// Empties every node's object list, the candidates and the found node; the nodes stay.
    void Clear();
    /// Collects the candidates at `point`; true when there is at least one.
    bool Query(const Vector2<float>& point);

    const std::vector<ActiveObjectEntry>& GetCandidates() const
    {
        return m_candidates;
    }
    /// The node the last query stopped at; null before a query or without a tree.
    const Node* GetFoundNode() const
    {
        return m_found;
    }
    const Node* GetRoot() const
    {
        return m_root.get();
    }
    size_t GetNodeCount() const
    {
        return m_nodes.size();
    }

  private:
    struct Key
    {
        uint32_t level = 0;
        uint32_t x = 0;
        uint32_t y = 0;
    };

    static Key KeyOf(const Box2<float>& bounds);
    static bool Contains(const Node& node, const Key& key);
    static size_t ChildIndex(const Node& node, uint32_t x, uint32_t y);

    Node* MakeNode(uint32_t level, uint32_t x, uint32_t y, Node* parent);
    Node* FindOrCreate(const Key& key);
    void AddCandidate(const ActiveObjectEntry& entry);
    void AddSubtree(const Node& node);

    std::unique_ptr<Node> m_root;
    std::vector<Node*> m_nodes; // every node of the tree, owned through m_root
    std::vector<ActiveObjectEntry> m_candidates;
    const Node* m_found = nullptr;
};
