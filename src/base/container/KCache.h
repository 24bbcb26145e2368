// Named list nodes, and a cache of loaded resources by name, in most-recently-used order. One thread at a time.
#pragma once

#include "base/container/KList.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class KStrNode : public KNode {
public:
    static constexpr size_t kMaxNameLength = 79;

    const std::string& GetName() const { return m_Name; }
    void SetName(std::string_view name) { m_Name = name.substr(0, kMaxNameLength); }

private:
    std::string m_Name;
};

/// A list of KStrNode.
class KStrList : public KList {
public:
    /// The first node with exactly that name, or null.
    KStrNode* Find(std::string_view name) const;
};

class KCacheNode : public KStrNode {
public:
    /// The resource as the type that the cache loaded; null when it could not.
    template <class T>
    T* GetData() const
    {
        return static_cast<T*>(m_lpData.get());
    }

    std::shared_ptr<void> m_lpData;
    /// Set when the node is handed out and cleared by Prepare. A marked node is never reused for another name.
    bool m_Ref = false;
};

/// A derived cache loads a node's resource in LoadNode. Nodes live until ClearNode or Release.
class KCache {
public:
    virtual ~KCache() = default;

    void Init(int nMaxNode);
    /// The node of a name, loaded on first use; never null. `hint` is the node of the caller's last request, which
    /// spares the search while it still has that name. A hint is void after ClearNode or Release.
    KCacheNode* GetNode(std::string_view name, KCacheNode* hint = nullptr);
    /// Finds or loads the node. A full cache reuses its oldest node, or grows when that is marked.
    KCacheNode* NewNode(std::string_view name);
    void ClearNode(std::string_view name);
    /// Frees the resources of the oldest unmarked nodes beyond the initial size, and clears all marks.
    void Prepare();
    /// Removes all nodes.
    void Release();

protected:
    virtual bool LoadNode(KCacheNode& /*node*/) { return false; }
    virtual void FreeNode(KCacheNode& node) { node.m_lpData.reset(); }

private:
    static constexpr int kDefaultSize = 1024;

    KCacheNode& AddNode();

    int m_nMaxNode = kDefaultSize;
    int m_nLimitNode = kDefaultSize;
    std::vector<std::unique_ptr<KCacheNode>> m_Nodes;
    /// The same nodes, the newest first.
    KStrList m_HashList;
};
