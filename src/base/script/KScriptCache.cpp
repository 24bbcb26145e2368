/*
 * Fills a cache node with a script that has been loaded and run, or with null on failure.
 */
#include "base/script/KScriptCache.h"

#include "base/script/KLuaScript.h"

bool KScriptCache::LoadNode(KCacheNode& node)
{
    auto script = std::make_shared<KLuaScript>();
    const bool loaded = script->Init() && script->Load(node.GetName());
    node.m_lpData = loaded ? std::move(script) : nullptr;
    return loaded;
}
