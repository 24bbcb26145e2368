/// An intrusive doubly linked list: nodes are embedded in the objects they link, and the list owns nothing. Not locked.
#pragma once

#include <cstddef>

class CNodeList {
public:
    class Node {
    public:
        Node() = default;
        Node(const Node&) = delete;
        Node& operator=(const Node&) = delete;
        ~Node() { RemoveFromList(); }

        void RemoveFromList();

    private:
        friend class CNodeList;

        void AddToList(CNodeList& list) { m_pList = &list; }
        /// Joins the neighbours; the list's head and count are the caller's business.
        void Unlink();

        Node* m_pNext = nullptr;
        Node* m_pPrev = nullptr;
        CNodeList* m_pList = nullptr;
    };

    CNodeList() = default;
    CNodeList(const CNodeList&) = delete;
    CNodeList& operator=(const CNodeList&) = delete;

    /// Inserts at the head; null is ignored.
    void PushNode(Node* pNode);
    /// Takes the head off; null when the list is empty.
    Node* PopNode();
    void RemoveNode(Node& node);
    size_t Count() const { return m_numNodes; }

private:
    Node* m_pHead = nullptr;
    size_t m_numNodes = 0;
};
