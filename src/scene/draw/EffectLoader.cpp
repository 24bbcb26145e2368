/*
 * Gets the sprites and textures of an effect's elements ready; it draws nothing itself.
 * RenderSFXEffect turns the request into one time within the cycle, shared by the elements, and
 * works out an alpha for each element that names a sprite. LoadElement then finds the sprite,
 * picks the frame, gives it a texture, and asks for the frame's extra data where that is still
 * lacking. The sprite requests are made without the record lock, which covers the work on the
 * frame itself.
 */
#include "scene/draw/EffectLoader.h"

#include "base/text/FixedField.h"
#include "base/text/KStrBase.h"
#include "base/time/KTimer.h"
#include "graphics/mesh/TeskImageMgr.h"
#include "graphics/mesh/VSFXFile.h"
#include "graphics/sprite/SprManager.h"
#include "scene/draw/SpriteLookup.h"

#include <algorithm>
#include <limits>

namespace {

/// Milliseconds into an effect's cycle; nothing for an effect without one.
using EffectTime = std::optional<uint32_t>;

/// Also sound for what is negative, huge or not a number.
uint32_t ToUnsigned(double value)
{
    return value > 0 ? static_cast<uint32_t>(std::min<double>(value, std::numeric_limits<uint32_t>::max())) : 0;
}

EffectTime TimeOf(const VSFXFile& effect, float fPercent)
{
    if (effect.m_dwTotalTime == 0)
        return std::nullopt;
    // Above 1, fPercent is a start time on the g_timeGetTime clock; up to 1 it is a share of the
    // cycle, so 0.25 of 2000 ms is 500. The remainder makes 1 the same as 0.
    const uint32_t elapsed = fPercent > 1 ? g_timeGetTime() - ToUnsigned(fPercent)
                                          : ToUnsigned(static_cast<double>(fPercent) * effect.m_dwTotalTime);
    return elapsed % effect.m_dwTotalTime;
}

int AlphaAt(const VEffectInfo& element, EffectTime time, uint8_t requestedAlpha)
{
    if (element.pColor.empty())
        return requestedAlpha == 0 ? 255 : requestedAlpha;
    const auto alphaOf = [&](size_t key) { return static_cast<int>(element.pColor[key] >> 24); };
    const std::vector<uint32_t>& starts = element.pColorStartTime;
    size_t next = time ? starts.size() : 0;
    // Walks back over the keys that have not started yet, so the start times must ascend, and each
    // needs a color of its own.
    while (next > 0 && starts[next - 1] > *time)
        --next;
    if (next == 0)
        return alphaOf(0);
    const size_t key = next - 1;
    if (next == starts.size())
        return alphaOf(key);
    // The time lies between two keys here, so the divisor is above 0. With alphas 255 and 55 at 0
    // and 100 ms, time 50 gives 255 - 200 * 50 / 100 = 155.
    const int64_t change = int64_t{alphaOf(next) - alphaOf(key)} * (*time - starts[key]) / (starts[next] - starts[key]);
    return alphaOf(key) + static_cast<int>(change);
}

int FrameAt(const VEffectInfo& element, EffectTime time, const InfoSprData* pSprite)
{
    if (!time || !pSprite || pSprite->frames.empty())
        return 0;
    const double interval = std::max<int>(pSprite->frames.front().info.nInterval, 1);
    // At least 1 ms, so that the division below is never by zero. An interval of 100 with
    // fSprParam2 at 0.5 gives 50 ms a frame: at 220 ms, with dwSprParam3 at 3 and five frames, (3
    // + 4) % 5 picks frame 2.
    const uint32_t frameDuration = std::max(ToUnsigned(interval * element.fSprParam2), 1u);
    return static_cast<int>((uint64_t{element.dwSprParam3} + *time / frameDuration) % pSprite->frames.size());
}

/// The spelling under which the element's sprite is found; empty when it is not there yet.
std::string FindSpriteName(SprManager& manager, SpriteLookup& lookup, const std::string& stored)
{
    std::string lower = g_ToLower(stored);
    std::ranges::replace(lower, '/', '\\');
    for (const std::string& name : {lower, "\\" + lower, stored}) {
        manager.RequestLargeSprOnly(name);
        if (lookup.FindFrameData(name, 0))
            return name;
    }
    return {};
}

bool ProvideTexture(SprManager& manager, std::string_view name, int nFrame, FrameData& frame)
{
    if (!frame.texture && !frame.decdata.empty()) {
        frame.texture = host::Texture::Create(host::PixelFormat::Rgba8888, frame.W, frame.H,
                                              std::as_bytes(std::span(frame.decdata)));
    }
    if (frame.texture)
        return true;

    SPRFRAMSINFO info;
    frame.texture = manager.FindTexture(name, nFrame, info);
    if (frame.texture && info.pFwidth != 0 && info.pFheight != 0) {
        frame.W = info.pFwidth;
        frame.H = info.pFheight;
    }
    return frame.texture != nullptr;
}

void LoadElement(SprManager& manager, SpriteLookup& lookup, const VEffectInfo& element, EffectTime time, int nAlpha)
{
    const std::string name = FindSpriteName(manager, lookup, element.szSpr);
    if (name.empty())
        return;

    auto lock = manager.LockRecords();
    const int nFrame = FrameAt(element, time, manager.GetInfoSprData(name));
    FrameData* pFrame = lookup.FindFrameData(name, nFrame);
    // An element with alpha 0 still gets its texture but not the extra request, and neither does a
    // frame that already has decoded pixels.
    if (!pFrame || !ProvideTexture(manager, name, nFrame, *pFrame) || nAlpha == 0 || !pFrame->decdata.empty())
        return;
    // The worker needs the records while this waits for it.
    lock.unlock();
    manager.RequestLargeSprOnly(name);
    manager.FindFrameDataExtra(name, nFrame);
}

} // namespace

void RenderSFXEffect(const TESKMeshInfo& request, SpriteLookup& lookup)
{
    uint32_t uNameId = 0;
    int16_t nPosition = -1;
    const VSFXFile* pEffect = g_TeskImageMgr.LoadSFXFromFile(FieldText(request.szMesh), uNameId, nPosition);
    SprManager* pManager = SprManager::GetIfExists();
    if (!pEffect || !pManager)
        return;

    const EffectTime time = TimeOf(*pEffect, request.fPercent);
    for (const VEffectInfo& element : pEffect->m_sEffectInfo) {
        if (!element.szSpr.empty())
            LoadElement(*pManager, lookup, element, time, AlphaAt(element, time, request.Color.Color_b.a));
    }
}
