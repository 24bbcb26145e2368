/// A test of sprites: the engine open off screen, game files, and ways to wait for the decoder and to see its pixels.
#pragma once

#include "graphics/sprite/SprManager.h"
#include "testbed/writer/SpriteWriter.h"
#include "tests/support/HostFixture.h"
#include "tests/support/ScratchStore.h"

/// Polls in real time, for work on other threads; false after ten seconds.
bool WaitFor(const std::function<bool()>& condition);

/// The frame as a painter would draw it, read back from the GPU and cut to RGBA4444 again.
std::vector<uint16_t> ReadBackFrame(host::Texture* texture, const SPRFRAMSINFO& info);

class SpriteFixture : public HostFixture {
protected:
    struct Found {
        host::Texture* texture = nullptr;
        SPRFRAMSINFO info;
        bool screen = false;
        std::string_view why;
    };

    static SprManager& Sprites() { return *SprManager::getInstance(); }
    /// One lookup of a painter.
    static Found FindFrame(std::string_view name, int frame = 0, bool bypassUploadCooldown = false);
    /// Looks until the frame has its texture.
    static Found AwaitFrame(std::string_view name, int frame = 0);
    /// Has the file decoded, without uploading a page.
    static bool AwaitDecoded(std::string_view name);

    ScratchStore m_store;
};
