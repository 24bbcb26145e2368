/*
 * Fills a cache node with a new KWavSound; a node without name fails.
 */
#include "base/sound/KSoundCache.h"

KSoundCache g_SoundCache;

bool KSoundCache::LoadNode(KCacheNode& node)
{
    FreeNode(node);
    if (node.GetName().empty())
        return false;
    node.m_lpData = std::make_shared<KWavSound>();
    return node.GetData<KWavSound>()->Load(node.GetName());
}
