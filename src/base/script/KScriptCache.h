/// Loaded scripts by file name; a node's data is a KLuaScript. One thread at a time.
#pragma once

#include "base/container/KCache.h"

class KScriptCache : public KCache {
protected:
    bool LoadNode(KCacheNode& node) override;
};
