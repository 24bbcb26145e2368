/*
 * Turns an image name into a sprite frame by two routes: the game's data, where the suffix tells a
 * plain picture from a sprite file of many frames, and the engine's texture cache.
 */
#include "widgets/window/WndPicture.h"

#include "graphics/image/Kgetinidata.h"
#include "host/render/TextureCache.h"

namespace {

host::SpriteFrame WholeTexture(host::Texture* pTexture)
{
    return pTexture ? host::SpriteFrame(pTexture, {{}, pTexture->GetContentSize()}) : host::SpriteFrame();
}

} // namespace

KWndFrame Wnd_LoadFrame(std::string_view name, int nFrame)
{
    if (name.empty())
        return {};
    if (name.ends_with(".png") || name.ends_with(".jpg")) {
        // Frame 3 of a ".png" gives no texture and a count of 0, even when the file exists.
        host::Texture* pTexture = nFrame == 0 ? Kgetinidata::getpicPath(name) : nullptr;
        return {WholeTexture(pTexture), pTexture ? 1 : 0};
    }
    SPRFRAMSINFO info;
    host::Texture* pTexture = _getinidata.GetTexture(name, nFrame, &info);
    return {{pTexture, {info.nLeft, info.nTop, info.pFwidth, info.pFheight}}, info.mFrams};
}

host::SpriteFrame Wnd_LoadAsset(std::string_view name)
{
    host::TextureCache& cache = host::TextureCache::Get();
    const host::SpriteFrame* pFrame = cache.FindFrame(name);
    return pFrame ? *pFrame : WholeTexture(cache.Load(name));
}
