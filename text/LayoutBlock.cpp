/*
 * Builds, edits, measures and copies layout trees of blocks. AddChild links a child of the
 * directly held kind, or hands a lower kind down to the first or last child, making that holder
 * from its pool when missing. Attach and Detach wrap this and keep revisions current. Measuring is
 * lazy: MarkChanged bumps revisions up to the root, and MeasureIfDirty rebuilds a block's metrics
 * from its children, measuring them first.
 */
#include "text/LayoutBlock.h"

#include <algorithm>

namespace hgexFonts
{
namespace Layout
{

void Block::ClearChildren()
{
    // Release unlinks the child from this block, so FirstChild moves on with each pass and the
    // loop ends once none is left.
    while (Block* child = FirstChild())
        child->Release();
}

void Block::Recalculate()
{
    for (Block* child = FirstChild(); child; child = child->Next())
    {
        child->MeasureIfDirty();
        // Children are accumulated in order; for words of widths 10 and 20 and heights 12 and 15,
        // AddBeside gives width 30 and height 15.
        Accumulate(*child);
    }
}

int32_t Block::GetSymbolCount() const
{
    int32_t count = 0;
    for (const Block* child = FirstChild(); child; child = child->Next())
        count += child->GetSymbolCount();
    return count;
}

int32_t Block::GetLineCount() const
{
    int32_t count = 0;
    for (const Block* child = FirstChild(); child; child = child->Next())
        count += child->GetLineCount();
    return count;
}

bool Block::AppendChild(Block* child)
{
    return AddChild(child, false);
}

bool Block::PrependChild(Block* child)
{
    return AddChild(child, true);
}

bool Block::AddChild(Block* child, bool first)
{
    const int32_t accepted = AcceptedKind();
    // A child of a higher kind than the one held, such as a paragraph offered to a line, is
    // refused, and so is any child offered to a symbol.
    if (!child || accepted == 0 || child->GetKind() > accepted)
        return false;
    if (child->GetKind() == accepted)
    {
        first ? LinkFirst(child) : LinkLast(child);
        return true;
    }
    // Lower kinds go down the near edge: prepending goes into the first child and appending into
    // the last.
    Block* holder = first ? FirstChild() : LastChild();
    if (!holder)
    {
        holder = NewAcceptedChild();
        if (!holder)
            return false;
        first ? LinkFirst(holder) : LinkLast(holder);
    }
    if (first ? holder->PrependChild(child) : holder->AppendChild(child))
    {
        holder->Accumulate(*child);
        holder->MarkChanged();
    }
    // The result is also false when the child was handed down; Attach tells success by the child's
    // parent instead.
    return false;
}

bool Block::TakeLastChild(Block*& out)
{
    out = LastChild();
    // No revision changes here; the pools take free blocks this way, and Detach marks the parent
    // itself.
    if (out)
        out->Unlink();
    return out != nullptr;
}

bool Block::TakeFirstChild(Block*& out)
{
    out = FirstChild();
    if (out)
        out->Unlink();
    return out != nullptr;
}

void Block::MarkChanged()
{
    for (Block* block = this; block; block = block->Parent())
        ++block->m_revision;
}

void Block::MeasureIfDirty()
{
    if (!IsDirty())
        return;
    // Ancestors are marked too, so they remeasure with this block's new metrics.
    MarkChanged();
    m_width = m_height = m_top = 0.0f;
    Recalculate();
    // The revision is recorded after Recalculate because measuring the children bumps this block's
    // revision again through their MarkChanged; recording it earlier would leave the block dirty.
    m_measuredRevision = m_revision;
}

void Block::Reinitialize()
{
    ClearLinks();
    m_width = m_height = m_top = 0.0f;
    m_revision = m_measuredRevision = 0;
}

void Block::CopyMetrics(const Block& from)
{
    m_width = from.m_width;
    m_height = from.m_height;
    m_top = from.m_top;
    // Revision 1 against 0 leaves the copy dirty, so its next measure rebuilds the metrics from
    // its children or its glyph.
    m_revision = 1;
    m_measuredRevision = 0;
}

void Block::AddBeside(const Block& child)
{
    m_width += child.m_width;
    m_height = std::max(m_height, child.m_height);
    m_top = std::max(m_top, child.m_top);
}

void Block::AddBelow(const Block& child)
{
    m_width = std::max(m_width, child.m_width);
    m_height += child.m_height;
}

bool Attach(Block& parent, Block* child, bool first)
{
    if (!child)
        return false;
    if (first ? parent.PrependChild(child) : parent.AppendChild(child))
    {
        parent.Accumulate(*child);
        parent.MarkChanged();
    }
    // A child handed down to a deeper holder is not accumulated here, but it has a parent and so
    // counts as placed.
    if (child->Parent())
        return true;
    child->Release();
    return false;
}

Block* Detach(Block& parent, bool first)
{
    Block* child = nullptr;
    if (first ? !parent.TakeFirstChild(child) : !parent.TakeLastChild(child))
        return nullptr;
    // Nothing is deaccumulated; the parent is left dirty, and its next measure rebuilds its
    // metrics without the child.
    parent.MarkChanged();
    return child;
}

namespace
{
void CopyChildren(const Block& from, Block& to)
{
    for (const Block* child = from.FirstChild(); child; child = child->Next())
    {
        Block* copy = child->Clone();
        if (!copy)
            continue;
        // Grandchildren go in before the copy is measured and attached, so the parent accumulates
        // the copy's full metrics.
        CopyChildren(*child, *copy);
        copy->MeasureIfDirty();
        Attach(to, copy);
    }
}
} // namespace

Block* CloneTree(const Block& root)
{
    Block* copy = root.Clone();
    if (!copy)
        return nullptr;
    CopyChildren(root, *copy);
    copy->MeasureIfDirty();
    return copy;
}

} // namespace Layout
} // namespace hgexFonts
