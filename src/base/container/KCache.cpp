/*
 * Keeps named resources in nodes that m_Nodes owns and m_HashList orders. Loaded nodes and
 * matching hints go to the front, so candidates for reuse gather at the tail. The m_Ref marks
 * shield nodes from reuse until Prepare clears them.
 */
#include "base/container/KCache.h"

namespace {

KCacheNode* AsCacheNode(KNode* node)
{
    return static_cast<KCacheNode*>(node);
}

/// Nodes cut their names, so a longer one must be cut too or it would be loaded anew on every request.
std::string_view NodeName(std::string_view name)
{
    return name.substr(0, KStrNode::kMaxNameLength);
}

} // namespace

KStrNode* KStrList::Find(std::string_view name) const
{
    for (KNode* node = GetHead(); node; node = node->GetNext()) {
        if (auto* named = static_cast<KStrNode*>(node); named->GetName() == name)
            return named;
    }
    return nullptr;
}

void KCache::Init(int nMaxNode)
{
    m_nMaxNode = m_nLimitNode = nMaxNode;
}

KCacheNode* KCache::GetNode(std::string_view name, KCacheNode* hint)
{
    if (!hint || hint->GetName() != NodeName(name))
        return NewNode(name);
    // AddHead first takes the node out of its present place, so this moves it to the front.
    m_HashList.AddHead(hint);
    hint->m_Ref = true;
    return hint;
}

KCacheNode* KCache::NewNode(std::string_view name)
{
    if (KStrNode* known = m_HashList.Find(NodeName(name)))
        return AsCacheNode(known);

    // With room for 2 nodes and both in use, a third name takes over the tail node if that is
    // unmarked. If it is marked, a third node is added and m_nMaxNode becomes 3.
    KCacheNode* node = AsCacheNode(m_HashList.GetTail());
    if (std::ssize(m_Nodes) < m_nMaxNode) {
        node = &AddNode();
    } else if (!node || node->m_Ref) {
        node = &AddNode();
        ++m_nMaxNode;
    } else {
        FreeNode(*node);
    }
    node->SetName(name);
    m_HashList.AddHead(node);
    LoadNode(*node);
    node->m_Ref = true;
    return node;
}

KCacheNode& KCache::AddNode()
{
    return *m_Nodes.emplace_back(std::make_unique<KCacheNode>());
}

void KCache::ClearNode(std::string_view name)
{
    KCacheNode* node = name.empty() ? nullptr : AsCacheNode(m_HashList.Find(NodeName(name)));
    if (!node)
        return;
    FreeNode(*node);
    // Destroying the node also unlinks it from m_HashList, so FreeNode must come before this.
    std::erase_if(m_Nodes, [node](const auto& owned) { return owned.get() == node; });
}

void KCache::Prepare()
{
    KCacheNode* node = AsCacheNode(m_HashList.GetTail());
    // With a limit of 100 and a maximum of 103, at most three nodes are freed from the tail, and
    // the walk ends early at a marked one.
    for (int count = m_nMaxNode; count > m_nLimitNode && node && !node->m_Ref; --count) {
        FreeNode(*node);
        node = AsCacheNode(node->GetPrev());
    }
    for (const auto& owned : m_Nodes)
        owned->m_Ref = false;
}

void KCache::Release()
{
    while (KNode* node = m_HashList.RemoveHead())
        FreeNode(*AsCacheNode(node));
    m_Nodes.clear();
}
