/*
 * Links nodes at the head and unlinks them anywhere in constant time; each node records its list,
 * so it can remove itself when destroyed.
 */
#include "net/transport/NodeList.h"

void CNodeList::Node::RemoveFromList()
{
    if (m_pList)
        m_pList->RemoveNode(*this);
}

void CNodeList::Node::Unlink()
{
    if (m_pPrev)
        m_pPrev->m_pNext = m_pNext;
    if (m_pNext)
        m_pNext->m_pPrev = m_pPrev;
    m_pNext = m_pPrev = nullptr;
    m_pList = nullptr;
}

void CNodeList::PushNode(Node* pNode)
{
    if (!pNode)
        return;
    // Leaving the old list first keeps a node in one list at most.
    pNode->RemoveFromList();
    pNode->AddToList(*this);
    pNode->m_pNext = m_pHead;
    if (m_pHead)
        m_pHead->m_pPrev = pNode;
    m_pHead = pNode;
    ++m_numNodes;
}

CNodeList::Node* CNodeList::PopNode()
{
    Node* pNode = m_pHead;
    if (pNode)
        RemoveNode(*pNode);
    return pNode;
}

void CNodeList::RemoveNode(Node& node)
{
    if (node.m_pList != this)
        return;
    // The head must move on before Unlink clears the node's m_pNext.
    if (m_pHead == &node)
        m_pHead = node.m_pNext;
    node.Unlink();
    --m_numNodes;
}
