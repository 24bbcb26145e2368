// An intrusive doubly linked list. It does not own its nodes; a node or a list that is destroyed unlinks itself, so
// either may go first. One thread at a time.
//
//     for (KNode* node = list.GetHead(); node; node = node->GetNext())
#pragma once

class KNode {
public:
    constexpr KNode() = default;
    /// Links belong to the object and not to its value: a copy is in no list, and an assignment keeps the links.
    KNode(const KNode&) {}
    KNode& operator=(const KNode&) { return *this; }
    virtual ~KNode() { Remove(); }

    /// Null at the ends of the list, and in none.
    KNode* GetNext() const { return m_pNext && m_pNext->m_pNext ? m_pNext : nullptr; }
    KNode* GetPrev() const { return m_pPrev && m_pPrev->m_pPrev ? m_pPrev : nullptr; }
    bool IsLinked() const { return m_pNext != nullptr; }

    /// Put `node` next to this one, taking it out of its own list. They do nothing when this one is in no list.
    void InsertAfter(KNode* node)
    {
        if (!m_pNext || node == this)
            return;
        node->Remove();
        node->LinkBetween(this, m_pNext);
    }

    void InsertBefore(KNode* node)
    {
        if (!m_pPrev || node == this)
            return;
        node->Remove();
        node->LinkBetween(m_pPrev, this);
    }

    void Remove()
    {
        if (m_pPrev)
            m_pPrev->m_pNext = m_pNext;
        if (m_pNext)
            m_pNext->m_pPrev = m_pPrev;
        m_pNext = m_pPrev = nullptr;
    }

private:
    friend class KList;

    void LinkBetween(KNode* prev, KNode* next)
    {
        m_pPrev = prev;
        m_pNext = next;
        prev->m_pNext = next->m_pPrev = this;
    }

    KNode* m_pNext = nullptr;
    KNode* m_pPrev = nullptr;
};

/// Links a slot of an object table into a list.
class KIndexNode : public KNode {
public:
    int m_nIndex = 0;
    int m_Ref = 0;
};

class KList {
public:
    constexpr KList()
    {
        m_ListHead.m_pNext = &m_ListTail;
        m_ListTail.m_pPrev = &m_ListHead;
    }
    KList(const KList&) = delete;
    KList& operator=(const KList&) = delete;
    ~KList()
    {
        while (RemoveHead()) {
        }
    }

    KNode* GetHead() const { return m_ListHead.GetNext(); }
    KNode* GetTail() const { return m_ListTail.GetPrev(); }
    bool IsEmpty() const { return GetHead() == nullptr; }
    void AddHead(KNode* node) { m_ListHead.InsertAfter(node); }
    void AddTail(KNode* node) { m_ListTail.InsertBefore(node); }
    /// Answer the node that they unlinked, or null.
    KNode* RemoveHead() { return Unlink(GetHead()); }
    KNode* RemoveTail() { return Unlink(GetTail()); }

    /// Walks the list.
    int GetNodeCount() const
    {
        int count = 0;
        for (const KNode* node = GetHead(); node; node = node->GetNext())
            ++count;
        return count;
    }

private:
    static KNode* Unlink(KNode* node)
    {
        if (node)
            node->Remove();
        return node;
    }

    KNode m_ListHead;
    KNode m_ListTail;
};
