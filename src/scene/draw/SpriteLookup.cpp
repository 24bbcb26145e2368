#include "scene/draw/SpriteLookup.h"

#include "base/text/FixedField.h"
#include "base/text/KStrBase.h"
#include "graphics/sprite/SprManager.h"
#include "scene/draw/Fnv1a.h"
#include "scene/draw/SceneView.h"

#include <algorithm>
#include <fmt/format.h>

using host::Vec2;

namespace {

constexpr float kKnownSizeSlack = 64;
constexpr float kLargeReach = 400;
constexpr float kUsualReach = 256;
/// A figure wider than 160 pixels that names no centre stands on this point.
constexpr Vec2 kDefaultCentre{160, 192};

// Reasons after which Resolve does not ask again for as long as the entry keeps its slot.
constexpr std::string_view kLastingMisses[] = {"max0", "badfr", "nospr"};
// Reasons that may be gone by the next paint, so the miss counts for the current one alone.
constexpr std::string_view kPassingMisses[] = {"nocache", "isGen", "retry", "cooldown", "notex"};

constexpr std::string_view kSeparators = "\\/";
constexpr std::string_view kPsdFolder = "psd(fz)";

template <class Range, class T>
bool Holds(const Range& range, const T& value)
{
    return std::ranges::find(range, value) != std::ranges::end(range);
}

/// Null while nothing may be looked up.
SprManager* ManagerFor(std::string_view path)
{
    return path.empty() || g_NewGSChange ? nullptr : SprManager::GetIfExists();
}

bool MayBeOnScreen(GAME_SPR_TYPE sprType, Vec2 screenPoint, KRPosition2 knownSize)
{
    if (sprType == SPR_TYPE_SKILL)
        return true;
    const bool bKnown = knownSize.nX > 0 && knownSize.nY > 0;
    const bool bLarge = sprType == SPR_TYPE_NPC || sprType == SPR_TYPE_OBJECT || sprType == SPR_TYPE_GAME;
    // A known size of 100 by 50 is tested as a box of 228 by 178. An NPC of unknown size is tested
    // as a square of 800 around its point, a player as one of 512.
    const float slack = bKnown ? kKnownSizeSlack : bLarge ? kLargeReach : kUsualReach;
    const host::Size size = bKnown ? host::Size(knownSize.nX, knownSize.nY) : host::Size();
    const Vec2 corner = ScreenToScene(screenPoint.x, screenPoint.y, size.height);
    return IsSceneSpriteOnScreen(corner.x - slack, corner.y - slack, size.width + 2 * slack, size.height + 2 * slack);
}

/// Figures and the map do not wait for a pause in uploading to end.
bool IsUrgent(GAME_SPR_TYPE sprType)
{
    return sprType == SPR_TYPE_PLAYER || sprType == SPR_TYPE_NPC || sprType == SPR_TYPE_SKILL ||
           sprType == SPR_TYPE_GAME;
}

/// From a unit's position to the top left of its frame.
Vec2 FrameOffset(const SPRFRAMSINFO& info, uint8_t bRenderFlag)
{
    Vec2 offset;
    if (bRenderFlag & RUIMAGE_RENDER_FLAG_REF_SPOT) {
        const Vec2 centre(info.pHCenterX, info.pHCenterY);
        // The centre is the spot within the figure that stands on the unit's position, hence the
        // subtraction. A figure 320 wide without a centre at (500, 400) starts at (340, 208)
        // before the frame's own offset is added; one of 160 or less is not shifted.
        offset -= centre == Vec2() && info.pHwidth > kDefaultCentre.x ? kDefaultCentre : centre;
    }
    if (!(bRenderFlag & RUIMAGE_RENDER_FLAG_FRAME_DRAW))
        offset += Vec2(info.pFoffsetX, info.pFoffsetY);
    return offset;
}

/// What stands in front of the path's "psd(fz)" folder; empty when it has none.
std::string_view PsdParentOf(std::string_view path)
{
    // Starting at 2 leaves room for a separator and at least one character of parent before the
    // folder. In "a/psd(fz)/b.spr" the match is at 2 and the answer is "a". A match that is part
    // of a longer folder name is passed over and the search goes on.
    for (size_t at = path.find(kPsdFolder, 2); at != path.npos; at = path.find(kPsdFolder, at + 1)) {
        const size_t end = at + kPsdFolder.size();
        if (end < path.size() && Holds(kSeparators, path[at - 1]) && Holds(kSeparators, path[end]))
            return path.substr(0, at - 1);
    }
    return {};
}

std::string_view FolderOf(std::string_view path)
{
    // A bare file name has no folder and gives an empty view, for which FindFrameData records no
    // alias.
    const size_t separator = path.find_last_of(kSeparators);
    return path.substr(0, separator == path.npos ? 0 : separator);
}

} // namespace

void SpriteLookup::BeginPaint()
{
    // When the counter wraps it skips 0, the value that uMissPaint has in an entry without a miss.
    if (++m_uPaint == 0)
        m_uPaint = 1;
    if (SprManager* pManager = SprManager::GetIfExists())
        pManager->BeginScenePaintLookup();
}

std::optional<PlacedFrame> SpriteLookup::FindTextureData(GAME_SPR_TYPE sprType, const KRUImage& unit,
                                                         bool bSinglePlaneCoord, KRPosition2 knownSize)
{
    KRPosition3 position = unit.oPosition;
    // With bSinglePlaneCoord the unit's position is already a screen point and is used as it
    // stands.
    if (!bSinglePlaneCoord)
        g_SceneView.GetLocalPositionByMps(position.nX, position.nY, position.nZ);
    const Vec2 point(position.nX, position.nY);
    // This test comes before the lookup, so a frame that is off screen does not make the manager
    // look for its file.
    if (!MayBeOnScreen(sprType, point, knownSize))
        return std::nullopt;

    const std::string_view path = FieldText(unit.szImage);
    SprManager* pManager = ManagerFor(path);
    const TexMemo* pMemo = pManager ? Resolve(*pManager, sprType, path, unit.nFrame) : nullptr;
    if (!pMemo)
        return std::nullopt;
    const SPRFRAMSINFO& info = pMemo->info;
    return PlacedFrame{pMemo->texture,
                       {info.nLeft, info.nTop, info.pFwidth, info.pFheight},
                       point + FrameOffset(info, unit.bRenderFlag),
                       pMemo->bScreenColors};
}

FrameData* SpriteLookup::FindFrameData(std::string_view path, int nFrame)
{
    SprManager* pManager = ManagerFor(path);
    if (!pManager)
        return nullptr;
    const auto find = [&](std::string_view name) {
        bool bScreenColors = false;
        return pManager->FindFrameData(name, nFrame, nullptr, bScreenColors);
    };
    const auto aliasKey = [&](std::string_view folder) -> const std::string& {
        m_aliasKey.clear();
        fmt::format_to(std::back_inserter(m_aliasKey), "{}#{}", folder, nFrame);
        return m_aliasKey;
    };

    // The derived strings are worked out again only when the path changes. An empty path would
    // match the initial m_lastPath, but ManagerFor has already turned it away.
    if (path != m_lastPath) {
        m_lastPath = path;
        g_StrLower(m_lowerPath = path);
        m_psdParent = PsdParentOf(m_lowerPath);
        m_folder = FolderOf(m_lowerPath);
    }
    FrameData* pFrame = find(m_lowerPath);
    if (m_psdParent.empty()) {
        if (pFrame && !m_folder.empty())
            m_frameAliases[aliasKey(m_folder)] = m_lowerPath;
    } else if (!pFrame) {
        if (const auto alias = m_frameAliases.find(aliasKey(m_psdParent)); alias != m_frameAliases.end())
            pFrame = find(alias->second);
    }
    return pFrame;
}

void SpriteLookup::Unbind(std::span<host::Texture* const> textures)
{
    for (TexMemo& memo : m_memo) {
        // The whole entry is reset, not just its texture, because Resolve uses the texture of a
        // Found entry without testing it for null.
        if (memo.texture && Holds(textures, memo.texture.Get()))
            memo = {};
    }
}

const SpriteLookup::TexMemo* SpriteLookup::Resolve(SprManager& manager, GAME_SPR_TYPE sprType, std::string_view path,
                                                   int nFrame)
{
    using enum TexMemo::Kind;
    // The table size is a power of two and the frame number is mixed into the low bits, so the
    // first 4096 frames of one path all fall into different slots. Different paths may share a
    // slot, and the later answer then replaces the earlier.
    const uint32_t uKey = Fnv1a(path) ^ static_cast<uint32_t>(nFrame);
    TexMemo& memo = m_memo[uKey % kTexMemoN];
    // An empty entry cannot match, since its path length is 0 and callers do not pass an empty
    // path.
    if (memo.Names(uKey, nFrame, path)) {
        if (memo.kind == MissingForGood || (memo.kind == MissingThisPaint && memo.uMissPaint == m_uPaint))
            return nullptr;
        if (memo.kind == Found && memo.texture->HasStorage()) {
            // A hit skips FindLargeTexture, so the manager has to be told here that the frame is
            // still in use.
            manager.TouchSprPaintHit(path, nFrame, memo.mapKey, memo.lastBump);
            return &memo;
        }
        // What gets here is a miss from an earlier paint or a texture that has lost its storage;
        // both are looked up afresh.
        memo = {};
    }

    SPRFRAMSINFO info;
    bool bScreenColors = false;
    if (host::Texture* pTexture = manager.FindLargeTexture(path, nFrame, &info, bScreenColors, IsUrgent(sprType))) {
        // Start resets the whole entry, so the fields below have to be filled after it.
        memo.Start(Found, uKey, nFrame, path);
        memo.texture = pTexture;
        memo.info = info;
        memo.bScreenColors = bScreenColors;
        manager.RememberSprFastMapKey(path, nFrame, memo.mapKey);
        return &memo;
    }

    // The reason belongs to the manager's last search, so it is read before anything else can
    // search.
    const std::string_view why = SprManager::LastFindLargeWhy();
    const bool bLasting = Holds(kLastingMisses, why);
    // Skill sprites and misses for other reasons are not recorded: they are asked for again at
    // each call, and the slot keeps what it held.
    if (sprType != SPR_TYPE_SKILL && (bLasting || Holds(kPassingMisses, why))) {
        memo.Start(bLasting ? MissingForGood : MissingThisPaint, uKey, nFrame, path);
        memo.uMissPaint = m_uPaint;
    }
    return nullptr;
}

bool SpriteLookup::TexMemo::Names(uint32_t uOtherKey, int nOtherFrame, std::string_view otherPath) const
{
    // The numbers and the length are compared first, so the bytes are read only when a match is
    // likely.
    return uKey == uOtherKey && nFrame == nOtherFrame && nPathLength == otherPath.size() &&
           std::string_view(path, nPathLength) == otherPath;
}

void SpriteLookup::TexMemo::Start(Kind newKind, uint32_t uNewKey, int nNewFrame, std::string_view newPath)
{
    *this = {.uKey = uNewKey, .nFrame = nNewFrame, .kind = newKind};
    nPathLength = static_cast<uint8_t>(SetField(path, newPath));
}
