#pragma once

#include "text/Tree.h"

#include <cstdint>
#include <memory>

namespace hgexFonts
{
namespace Layout
{

// A node of a text's layout tree: a text holds paragraphs, paragraphs hold lines, lines hold words (runs
// of symbols) and words hold one symbol per glyph. Metrics are raw (unscaled pixels of the face) and
// measured lazily: a block is dirty while its revision is ahead of the one it was last measured at.
// Blocks come from and go back to one pool per type (see LayoutBlocks.h); they are never deleted
// while the program runs.
class Block : public Tree<Block>
{
  public:
    enum Kind : int32_t
    {
        kSymbol = 1,
        kSymbols = 2,
        kLine = 3,
        kParagraph = 4,
        kText = 5
    };

    /// Only the pools delete blocks, at exit; everyone else releases them.
    virtual ~Block() = default;

    /// Takes the block out of its parent, releases its children and hands it back to its pool.
    virtual void Release() = 0;
    /// A new block of the same type with the same metrics (and glyphs), no links, dirty.
    virtual Block* Clone() const = 0;
    /// Releases every child.
    virtual void ClearChildren();
    /// Measures dirty children and accumulates every child.
    virtual void Recalculate();
    virtual int32_t GetSymbolCount() const;
    virtual int32_t GetLineCount() const;
    /// Adds a child's metrics to this block's.
    virtual void Accumulate(const Block& child) = 0;
    /// Metrics are rebuilt by the next recalculation instead.
    virtual void Deaccumulate(const Block&)
    {
    }
    /// Links `child` as the last child when this type holds its kind directly (true); otherwise hands it
    /// down to the last child, made when missing (false, with that child accumulating it).
    virtual bool AppendChild(Block* child);
    virtual bool PrependChild(Block* child);
    /// Unlinks the last (first) child into `out`; false when there is none.
    bool TakeLastChild(Block*& out);
    bool TakeFirstChild(Block*& out);

    int32_t GetKind() const
    {
        return m_kind;
    }
    float Width() const
    {
        return m_width;
    }
    float Height() const
    {
        return m_height;
    }
    float Top() const
    {
        return m_top;
    }
    bool IsDirty() const
    {
        return m_revision != m_measuredRevision;
    }

    /// Advances the revision of this block and every ancestor.
    void MarkChanged();
    /// Recalculates the metrics when dirty.
    void MeasureIfDirty();

  protected:
    explicit Block(int32_t kind) : m_kind(kind)
    {
    }
    /// The kind this type holds directly; 0 for none.
    virtual int32_t AcceptedKind() const = 0;
    /// A new child of the accepted kind from its pool.
    virtual Block* NewAcceptedChild() const = 0;
    /// Back to a fresh block of its kind (links included); for the pools.
    virtual void Reinitialize();
    void CopyMetrics(const Block& from);
    /// Words and lines: widths add up, the tallest child sets height and top.
    void AddBeside(const Block& child);
    /// Paragraphs and texts: the widest child sets the width, heights add up.
    void AddBelow(const Block& child);

    float m_width = 0.0f, m_height = 0.0f, m_top = 0.0f;
    uint32_t m_revision = 0, m_measuredRevision = 0;
    int32_t m_kind;

  private:
    bool AddChild(Block* child, bool first);
};

// Releases a block instead of deleting it.
struct BlockRelease
{
    void operator()(Block* block) const
    {
        if (block)
            block->Release();
    }
};

/// The owner of a layout tree's root.
using BlockPtr = std::unique_ptr<Block, BlockRelease>;

/// Links `child` into `parent` (first or last) and, when `parent` holds it directly, accumulates it and
/// marks `parent` changed. A child that finds no place is released; false then.
bool Attach(Block& parent, Block* child, bool first = false);
/// Unlinks `parent`'s last (first) child, marking `parent` changed; null when it has none.
Block* Detach(Block& parent, bool first = false);
/// A deep copy of `root`, measured.
Block* CloneTree(const Block& root);
inline void MeasureIfDirty(Block& block)
{
    block.MeasureIfDirty();
}

} // namespace Layout
} // namespace hgexFonts
