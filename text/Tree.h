#pragma once

#include <cstddef>

// The node part of an intrusive tree: a parent, two siblings and the first and last child. The links
// own nothing; whoever removes a node from the tree decides what becomes of it.
template <class T> class Tree
{
  public:
    Tree() = default;
    Tree(const Tree&) = delete;
    Tree& operator=(const Tree&) = delete;

    T* Parent() const
    {
        return m_parent;
    }
    T* Prev() const
    {
        return m_prev;
    }
    T* Next() const
    {
        return m_next;
    }
    T* FirstChild() const
    {
        return m_first;
    }
    T* LastChild() const
    {
        return m_last;
    }
    /// More than one child, without counting them.
    bool HasSeveralChildren() const
    {
        return m_first != m_last;
    }
    size_t ChildCount() const
    {
        size_t count = 0;
        for (const T* child = m_first; child; child = child->m_next)
            ++count;
        return count;
    }

    /// `child` must not be in a tree.
    void LinkLast(T* child)
    {
        LinkBetween(child, m_last, nullptr);
    }
    void LinkFirst(T* child)
    {
        LinkBetween(child, nullptr, m_first);
    }
    /// Links `child` right after `sibling`, a child of this node.
    void LinkAfter(T* sibling, T* child)
    {
        LinkBetween(child, sibling, sibling->m_next);
    }
    /// Makes `child` the last child of this node, taking it out of its current parent's children first.
    void AppendChild(T* child)
    {
        static_cast<Tree&>(*child).Unlink();
        LinkLast(child);
    }
    /// Takes this node out of its parent's children; nothing when it has no parent.
    void Unlink()
    {
        if (!m_parent)
            return;
        Tree& parent = *m_parent;
        (m_prev ? m_prev->m_next : parent.m_first) = m_next;
        (m_next ? m_next->m_prev : parent.m_last) = m_prev;
        m_parent = m_prev = m_next = nullptr;
    }

  protected:
    /// Forgets every link without touching the nodes they name.
    void ClearLinks()
    {
        m_parent = m_prev = m_next = m_first = m_last = nullptr;
    }

  private:
    void LinkBetween(T* child, T* prev, T* next)
    {
        Tree& node = *child;
        node.m_parent = static_cast<T*>(this);
        node.m_prev = prev;
        node.m_next = next;
        (prev ? prev->m_next : m_first) = child;
        (next ? next->m_prev : m_last) = child;
    }

    T* m_parent = nullptr;
    T* m_prev = nullptr;
    T* m_next = nullptr;
    T* m_first = nullptr;
    T* m_last = nullptr;
};
