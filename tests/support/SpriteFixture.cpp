/*
 * Drives the sprite manager from a test by repeating lookups until work on other threads shows up.
 * AwaitFrame repeats whole painter lookups until a texture appears, while AwaitDecoded makes one
 * request and then watches for the decoded data.
 */
#include "tests/support/SpriteFixture.h"
#include "tests/support/Patience.h"

#include "graphics/sprite/SprPixels.h"
#include "graphics/sprite/TextureDump.h"

bool WaitFor(const std::function<bool()>& condition)
{
    return AwaitCondition(condition, [] { std::this_thread::sleep_for(std::chrono::milliseconds(1)); });
}

std::vector<uint16_t> ReadBackFrame(host::Texture* texture, const SPRFRAMSINFO& info)
{
    const host::Rect rect(info.nLeft, info.nTop, info.pFwidth, info.pFheight);
    std::vector<uint16_t> pixels;
    for (const host::Color color : ReadTexturePixels(texture, rect).pixels)
        pixels.push_back(pack4444(color.r, color.g, color.b, color.a));
    return pixels;
}

SpriteFixture::Found SpriteFixture::FindFrame(std::string_view name, int frame, bool bypassUploadCooldown)
{
    Found found;
    found.texture = Sprites().FindLargeTexture(name, frame, &found.info, found.screen, bypassUploadCooldown);
    // Read straight after the lookup, before another one can replace the reason.
    found.why = SprManager::LastFindLargeWhy();
    return found;
}

SpriteFixture::Found SpriteFixture::AwaitFrame(std::string_view name, int frame)
{
    Found found;
    // The result of the wait is dropped: after a timeout the caller gets the last failed lookup,
    // with a null texture and its reason.
    WaitFor([&] {
        Sprites().BeginScenePaintLookup();
        found = FindFrame(name, frame, true);
        return found.texture != nullptr;
    });
    return found;
}

bool SpriteFixture::AwaitDecoded(std::string_view name)
{
    Sprites().RequestLargeSprOnly(name);
    return WaitFor([&] { return Sprites().GetInfoSprData(name) != nullptr; });
}
