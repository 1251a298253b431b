#include "text/CTextLayoutWrapper.h"

#include "text/LayoutBlocks.h"
#include "text/LayoutMeasure.h"

namespace hgexFonts
{

using namespace Layout;

namespace
{
/// Moves the last word of `line` to the front of `next`; its raw width. The line is left to be measured
/// by the caller, so that a run of moves costs one measurement.
float MoveLastWord(Block& line, Block& next)
{
    Block* word = Detach(line);
    if (!word)
        return 0.0f;
    const float width = word->Width();
    Attach(next, word, true);
    return width;
}
} // namespace

void CTextLayoutWrapper::Fit(float wrapWidth, float clipHeight)
{
    if (!m_holder || !*m_holder || !m_map)
        return;
    Block& root = **m_holder;
    root.MeasureIfDirty();
    if (wrapWidth > 0.0f)
        WrapAll(root, wrapWidth);
    root.MeasureIfDirty();
    ClipHeight(root, clipHeight);
    root.MeasureIfDirty();
}

void CTextLayoutWrapper::WrapAll(Block& root, float width)
{
    if (!root.FirstChild())
        if (BlockParagraph* paragraph = BlockParagraph::Take())
            Attach(root, paragraph);
    for (Block* paragraph = root.FirstChild(); paragraph; paragraph = paragraph->Next())
    {
        paragraph->MeasureIfDirty();
        if (!IsBlockEmpty(*paragraph))
            WrapParagraph(*paragraph, width);
    }
}

void CTextLayoutWrapper::WrapParagraph(Block& paragraph, float width)
{
    paragraph.MeasureIfDirty();
    if (!paragraph.FirstChild())
        if (BlockLine* line = BlockLine::Take())
            Attach(paragraph, line);
    // Lines inserted while walking are walked too.
    for (Block* line = paragraph.FirstChild(); line; line = line->Next())
    {
        line->MeasureIfDirty();
        if (IsBlockEmpty(*line))
            continue;
        const float measured = GetBlockWidth(*line, GetParams());
        if (measured >= width)
            SplitLine(*line, width, measured);
    }
    paragraph.MeasureIfDirty();
}

void CTextLayoutWrapper::SplitLine(Block& line, float width, float measured)
{
    // A line of one symbol cannot be split by characters: it stays as it is.
    if (m_mode == Mode::Characters && line.GetSymbolCount() < 2)
        return;
    const float limit = line.Width() * width / measured;
    Block* next = line.Next();
    if (!next || IsBlockEmpty(*next))
    {
        next = BlockLine::Take();
        if (!next)
            return;
        line.Parent()->LinkAfter(&line, next);
        line.Parent()->MarkChanged();
    }
    line.MeasureIfDirty();
    if (m_mode == Mode::Words)
    {
        if (line.HasSeveralChildren())
            MoveTrailingWords(line, limit);
    }
    else
        SplitTrailingWord(line, limit);
    line.MeasureIfDirty();
}

void CTextLayoutWrapper::MoveTrailingWords(Block& line, float limit)
{
    Block& next = *line.Next();
    next.MeasureIfDirty();
    // The line's width falls by each word moved; it is measured again once the moving is done.
    float width = line.Width();
    int moved = 0;
    do
    {
        width -= MoveLastWord(line, next);
        ++moved;
    } while (width >= limit && line.HasSeveralChildren());
    line.MeasureIfDirty();
    // The blanks that broke the line do not start the next one.
    if (moved > 0)
        while (Block* first = next.FirstChild())
        {
            first->MeasureIfDirty();
            if (!IsBlockEmpty(*first))
                break;
            first->Release();
        }
    next.MeasureIfDirty();
}

void CTextLayoutWrapper::SplitTrailingWord(Block& line, float limit)
{
    Block& next = *line.Next();
    next.MeasureIfDirty();
    // Words lying wholly beyond the limit move whole; the line's only word stays.
    float width = line.Width();
    while (line.HasSeveralChildren() && limit <= width - line.LastChild()->Width())
        width -= MoveLastWord(line, next);
    line.MeasureIfDirty();
    Block* last = line.LastChild();
    if (!last || IsBlockEmpty(*last))
    {
        next.MeasureIfDirty();
        return;
    }
    const bool onlyWord = !line.HasSeveralChildren();
    if (!last->HasSeveralChildren())
    {
        // The line's last remaining symbol never moves.
        if (!onlyWord)
        {
            MoveLastWord(line, next);
            line.MeasureIfDirty();
        }
        next.MeasureIfDirty();
        return;
    }
    // Symbols move from the end of the word until the line ends before the limit; with negative
    // tracking the word may run out first. The line's only word keeps its first symbol.
    BlockSymbols* tail = BlockSymbols::Take();
    if (!tail)
        return;
    float overflow = line.Width() - limit;
    while (overflow > 0.0f && last->FirstChild() && (!onlyWord || last->HasSeveralChildren()))
    {
        Block* symbol = Detach(*last);
        overflow -= symbol->Width() + GetParams().tracking;
        Attach(*tail, symbol, true);
    }
    if (!last->FirstChild())
        last->Release();
    line.MeasureIfDirty();
    if (tail->FirstChild())
        Attach(next, tail, true);
    else
        tail->Release();
    next.MeasureIfDirty();
}

void CTextLayoutWrapper::ClipHeight(Block& root, float height)
{
    if (height <= 0.0f)
        return;
    const float measured = GetBlockHeight(root, GetParams());
    if (!(measured > height))
        return;
    const float target = root.Height() * height / measured;
    // The last paragraph that starts within the target.
    float before = root.Height();
    Block* paragraph = root.LastChild();
    for (; paragraph; paragraph = paragraph->Prev())
    {
        before -= paragraph->Height();
        if (before <= target)
            break;
    }
    if (!paragraph)
        return;
    while (Block* after = paragraph->Next())
        after->Release();
    // Inside it, the line that crosses the limit goes with every line after it.
    float above = paragraph->Height();
    for (Block* line = paragraph->LastChild(); line; line = line->Prev())
    {
        above -= line->Height();
        if (above <= target - before)
        {
            while (Block* after = line->Next())
                after->Release();
            line->Release();
            break;
        }
    }
}

} // namespace hgexFonts
