#pragma once

#include "core/Singleton.h"
#include "text/LayoutBlock.h"

#include <new>
#include <vector>

namespace hgexFonts
{
struct GlyphInfo;

namespace Layout
{
namespace Detail
{

// The free blocks of one type, kept as the children of a container block, the most recently released
// first. Blocks taken from an empty pool are allocated; none goes back to the heap before exit.
template <class T> class BlockPool : public Singleton<BlockPool<T>>
{
  public:
    ~BlockPool() override
    {
        Block* free = nullptr;
        while (m_container.TakeFirstChild(free))
            delete static_cast<T*>(free);
    }

    /// A fresh block of the type; null when none can be allocated.
    T* Take()
    {
        Block* free = nullptr;
        if (m_container.TakeFirstChild(free))
        {
            auto* block = static_cast<T*>(free);
            block->Reinitialize();
            return block;
        }
        return new (std::nothrow) T();
    }

    void Put(T* block)
    {
        m_container.LinkFirst(block);
    }

  private:
    friend class Singleton<BlockPool<T>>;
    BlockPool() = default;

    T m_container;
};

} // namespace Detail

// Gives a block type its pool: Take from it, Release back to it.
template <class T, class Pool> class BlockPoolManaged
{
  public:
    static T* Take()
    {
        return Pool::Instance()->Take();
    }

  protected:
    static void Put(T* block)
    {
        Pool::Instance()->Put(block);
    }
};

// What every block type shares: its kind, the kind it holds directly, cloning and release through its pool.
template <class T, int32_t KindValue, int32_t AcceptedValue, class Child>
class BlockImpl : public Block, public BlockPoolManaged<T, Detail::BlockPool<T>>
{
  public:
    static constexpr int32_t kKind = KindValue;

    void Release() override
    {
        if (Block* parent = Parent())
        {
            Unlink();
            parent->MarkChanged();
        }
        ClearChildren();
        BlockPoolManaged<T, Detail::BlockPool<T>>::Put(static_cast<T*>(this));
    }

    Block* Clone() const override
    {
        T* copy = T::Take();
        if (copy)
            copy->CopyFrom(static_cast<const T&>(*this));
        return copy;
    }

  protected:
    BlockImpl() : Block(KindValue)
    {
    }
    int32_t AcceptedKind() const override
    {
        return AcceptedValue;
    }
    Block* NewAcceptedChild() const override
    {
        if constexpr (AcceptedValue == 0)
            return nullptr;
        else
            return Child::Take();
    }
    void CopyFrom(const T& from)
    {
        CopyMetrics(from);
    }

    friend class Detail::BlockPool<T>;
};

class BlockSymbol;
class BlockSymbols;
class BlockLine;
class BlockParagraph;

// One glyph.
class BlockSymbol : public BlockImpl<BlockSymbol, Block::kSymbol, 0, BlockSymbol>
{
  public:
    /// Not owned: the font's symbol map owns its glyph records.
    const GlyphInfo* GetGlyph() const
    {
        return m_glyph;
    }
    void SetGlyph(const GlyphInfo* glyph)
    {
        m_glyph = glyph;
        MarkChanged();
    }

    void Recalculate() override;
    int32_t GetSymbolCount() const override
    {
        return 1;
    }
    int32_t GetLineCount() const override
    {
        return 1;
    }
    void Accumulate(const Block&) override
    {
    }

  private:
    friend class BlockImpl<BlockSymbol, Block::kSymbol, 0, BlockSymbol>;
    friend class Detail::BlockPool<BlockSymbol>;
    BlockSymbol() = default;
    void Reinitialize() override;
    void CopyFrom(const BlockSymbol& from);

    const GlyphInfo* m_glyph = nullptr;
};

// A word: a run of symbols, blanks or not, with the list of its glyphs in order.
class BlockSymbols : public BlockImpl<BlockSymbols, Block::kSymbols, Block::kSymbol, BlockSymbol>
{
  public:
    const std::vector<const GlyphInfo*>& GetGlyphs() const
    {
        return m_glyphs;
    }

    void ClearChildren() override;
    void Recalculate() override;
    int32_t GetSymbolCount() const override;
    int32_t GetLineCount() const override
    {
        return 1;
    }
    void Accumulate(const Block& child) override;

  private:
    friend class BlockImpl<BlockSymbols, Block::kSymbols, Block::kSymbol, BlockSymbol>;
    friend class Detail::BlockPool<BlockSymbols>;
    BlockSymbols() = default;
    void Reinitialize() override;
    void CopyFrom(const BlockSymbols& from);

    std::vector<const GlyphInfo*> m_glyphs;
};

// A line of words.
class BlockLine : public BlockImpl<BlockLine, Block::kLine, Block::kSymbols, BlockSymbols>
{
  public:
    int32_t GetLineCount() const override
    {
        return 1;
    }
    void Accumulate(const Block& child) override;

  private:
    friend class BlockImpl<BlockLine, Block::kLine, Block::kSymbols, BlockSymbols>;
    friend class Detail::BlockPool<BlockLine>;
    BlockLine() = default;
};

// A paragraph: the lines between two line breaks of the source.
class BlockParagraph : public BlockImpl<BlockParagraph, Block::kParagraph, Block::kLine, BlockLine>
{
  public:
    int32_t GetLineCount() const override;
    void Accumulate(const Block& child) override;

  private:
    friend class BlockImpl<BlockParagraph, Block::kParagraph, Block::kLine, BlockLine>;
    friend class Detail::BlockPool<BlockParagraph>;
    BlockParagraph() = default;
};

// The root: the whole text.
class BlockText : public BlockImpl<BlockText, Block::kText, Block::kParagraph, BlockParagraph>
{
  public:
    void Accumulate(const Block& child) override;

  private:
    friend class BlockImpl<BlockText, Block::kText, Block::kParagraph, BlockParagraph>;
    friend class Detail::BlockPool<BlockText>;
    BlockText() = default;
};

} // namespace Layout
} // namespace hgexFonts
