// The sound effects of the world, shared by file name. Engine thread.
#pragma once

#include "base/container/KCache.h"
#include "base/sound/KWavSound.h"

class KSoundCache final : public KCache {
public:
    /// The sound of that name, valid until the cache is released; null for an empty name.
    KWavSound* GetSound(std::string_view name) { return GetNode(name)->GetData<KWavSound>(); }

protected:
    bool LoadNode(KCacheNode& node) override;
};

/// The core sizes it when it starts.
extern KSoundCache g_SoundCache;
