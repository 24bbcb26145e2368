// The drawing calls: each turns the caller's records into entries of the queue, of the labels or of the meshes.
#include "base/file/KFilePath.h"
#include "base/text/FixedField.h"
#include "base/text/KStrBase.h"
#include "graphics/image/Kgetinidata.h"
#include "host/render/Renderer.h"
#include "scene/draw/EffectLoader.h"
#include "scene/draw/MinimapPicture.h"
#include "scene/draw/SceneListeners.h"
#include "scene/draw/W9ClientParts.h"
#include "scene/place/KScenePlaceC.h"

using host::Vec2;

// These three hold the arguments of the last DrawPrimitives_minmap call made in the game. The path
// also tells that function whether the picture's id must be worked out again.
tagRECT maxMapRc{};
int _nbPicMapType = 0;
std::string maxMapPicPath;

namespace {

constexpr std::string_view kAttackRadiusSprite = R"(\spr\attack_radius.spr)";

// The two opaque styles ignore the colour's alpha; all others take it as it is, so an alpha of 128
// shows the picture half transparent.
uint8_t ChatOpacity(const KRUImage& unit)
{
    const bool bOpaque =
        unit.bRenderStyle == IMAGE_RENDER_STYLE_OPACITY || unit.bRenderStyle == IMAGE_RENDER_STYLE_3LEVEL;
    return bOpaque ? 255 : unit.Color.Color_b.a;
}

/// The map, objects and skills have no way of drawing the three colouring styles.
uint8_t GameOpacity(const KRUImage& unit)
{
    const bool bSkipped =
        unit.bRenderStyle == IMAGE_RENDER_STYLE_BORDER || unit.bRenderStyle > IMAGE_RENDER_STYLE_ALPHA_COLOR_ADJUST;
    // A skipped style gives opacity 0, not a missing item: the sprite is still queued and counted,
    // but with an alpha of 0.
    return bSkipped ? 0 : ChatOpacity(unit);
}

SceneDrawItem MakeItem(const KRUImage& unit, const PlacedFrame& frame, GAME_SPR_TYPE sprType, host::Color color,
                       Vec2 scale = {1, 1})
{
    // The height passed on is the scaled one, so a frame 40 high at scale 1.5 is placed as 60
    // high. The source must therefore be final, with any crop applied, before an item is made.
    return {.pTexture = frame.pTexture,
            .source = frame.source,
            .position = ScreenToScene(frame.screenPoint.x, frame.screenPoint.y, scale.y * frame.source.height),
            .scale = scale,
            .color = color,
            .sprType = sprType,
            .bScreenBlend = frame.bScreenColors || unit.bRenderStyle == IMAGE_RENDER_STYLE_BORDER};
}

SceneDrawItem MakeGameItem(const KRUImage& unit, const PlacedFrame& frame, GAME_SPR_TYPE sprType)
{
    return MakeItem(unit, frame, sprType, host::kWhite.WithAlpha(GameOpacity(unit)));
}

/// The part of a frame that a four-point unit shows: a tree object cut in two shows one stretch of its picture in
/// each part, side by side. Drawn whole, like a plain unit, each part would show the whole tree and it would stand
/// twice, once shifted; the corners are read for that reason only. A unit that gives no corners shows all of it.
host::Rect CropOf(const host::Rect& frame, const KRUImage4& unit)
{
    // Only the right bottom corner is tested: at (0, 0) it stands for no corners given, whatever
    // the left top one holds.
    if (unit.oImgRBPos.nX == 0 && unit.oImgRBPos.nY == 0)
        return frame;
    const Vec2 leftTop(unit.oImgLTPos.nX, unit.oImgLTPos.nY);
    const Vec2 extent = Vec2(unit.oImgRBPos.nX, unit.oImgRBPos.nY) - leftTop;
    // The corners count from the frame's own origin, not the texture's. For a frame at (100, 50)
    // of 80 by 120, corners (40, 0) and (80, 120) give (140, 50) of 40 by 120. The intersection
    // keeps corners that reach too far from showing what lies beside the frame in the texture.
    return frame.Intersection({frame.GetOrigin() + leftTop, {extent.x, extent.y}});
}

} // namespace

void W9Client::getIniDataForGame(std::span<const KRUImage> units, bool bSinglePlaneCoord)
{
    for (const KRUImage& unit : units)
        getIniDataForGame(unit, bSinglePlaneCoord);
}

void W9Client::getIniDataForGame(const KRUImage& unit, bool bSinglePlaneCoord)
{
    if (unit.nType == ISI_T_SPR) {
        // The look-up and the queue get different types: the frame is found as a game sprite but
        // queued as a map sprite. No frame means nothing is queued.
        if (const auto frame = m_pParts->lookup.FindTextureData(SPR_TYPE_GAME, unit, bSinglePlaneCoord))
            m_pParts->queue.SetDataTexure(MakeGameItem(unit, *frame, SPR_TYPE_MAP));
    } else if (unit.nType == ISI_T_BITMAP16) {
        if (const std::string_view path = FieldText(unit.szImage);
            NameContains(path, ".jpg") || NameContains(path, ".png"))
            Kgetinidata::getpicPath(path);
    }
}

void W9Client::getIniDataForGame(const KRUImagePart& unit, bool bSinglePlaneCoord)
{
    if (unit.nType != ISI_T_SPR)
        return;
    if (auto frame = m_pParts->lookup.FindTextureData(SPR_TYPE_GAME, unit, bSinglePlaneCoord)) {
        // The frame is not cropped, only moved: a left top corner of (10, 5) takes a frame at
        // (200, 100) to (190, 95). This must precede MakeGameItem, which works out the scene
        // position from the screen point.
        frame->screenPoint -= Vec2(unit.oImgLTPos.nX, unit.oImgLTPos.nY);
        m_pParts->queue.SetDataTexure(MakeGameItem(unit, *frame, SPR_TYPE_MAP));
    }
}

void W9Client::getIniDataForGame(const KRUImage4& unit, bool bSinglePlaneCoord)
{
    auto frame = m_pParts->lookup.FindTextureData(SPR_TYPE_GAME, unit, bSinglePlaneCoord, unit.oImgRBPos);
    if (!frame)
        return;
    // Replaced before the item is made, because the item's position depends on the height of the
    // source. Corners that lie wholly outside the frame leave an empty rectangle, and then nothing
    // is queued.
    frame->source = CropOf(frame->source, unit);
    if (!frame->source.GetSize().IsEmpty())
        m_pParts->queue.SetDataTexure(MakeGameItem(unit, *frame, SPR_TYPE_OTHER));
}

void W9Client::getIniDataForMissle(const KRUImage& unit, bool bSinglePlaneCoord)
{
    if (const auto frame = m_pParts->lookup.FindTextureData(SPR_TYPE_SKILL, unit, bSinglePlaneCoord))
        m_pParts->queue.SetDataTexure(MakeGameItem(unit, *frame, SPR_TYPE_SKILL));
}

void W9Client::getIniDataForChat(const KRUImage& unit, bool bSinglePlaneCoord, Vec2 scale)
{
    // Looked up like a skill sprite, which spares it the culling, but queued as SPR_TYPE_OTHER.
    // ChatOpacity is used instead of GameOpacity, so the colouring styles stay visible here.
    if (const auto frame = m_pParts->lookup.FindTextureData(SPR_TYPE_SKILL, unit, bSinglePlaneCoord)) {
        m_pParts->queue.SetDataTexure(
            MakeItem(unit, *frame, SPR_TYPE_OTHER, host::kWhite.WithAlpha(ChatOpacity(unit)), scale));
    }
}

void W9Client::getIniDataForNPC(std::span<const KRUImage> units, bool bSinglePlaneCoord, GAME_SPR_TYPE sprType,
                                host::Color tint, Vec2 scale)
{
    // For the ring the units count only by being there: their contents are not read, and an empty
    // span shows no ring.
    if (sprType == SPR_TYPE_RADIUS && !units.empty()) {
        ShowAttackRadius(scale);
        return;
    }
    for (const KRUImage& unit : units) {
        if (unit.nType != ISI_T_SPR)
            continue;
        // The unit's alpha replaces that of the tint, so a caller can fade a part only through its
        // unit. The render style has no say in the opacity here, unlike in the game and chat
        // calls.
        if (const auto frame = m_pParts->lookup.FindTextureData(SPR_TYPE_NPC, unit, bSinglePlaneCoord))
            m_pParts->queue.SetDataTexure(MakeItem(unit, *frame, sprType, tint.WithAlpha(unit.Color.Color_b.a), scale));
    }
}

void W9Client::ShowAttackRadius(Vec2 scale)
{
    SPRFRAMSINFO info;
    host::Texture* pTexture = _getinidata.GetTexture(kAttackRadiusSprite, 0, &info);
    if (!pTexture || info.pFwidth == 0 || info.pFheight == 0)
        return;
    // The ring is a child node, not an entry of the queue, so the scene zoom has to be applied by
    // hand: zoom 1.5 and scale 2 give 3. It stays in the middle of the visible area until
    // DrawScene hides it.
    host::Sprite& ring = m_pParts->attackRing;
    ring.SetTexture(pTexture, {info.nLeft, info.nTop, info.pFwidth, info.pFheight});
    ring.SetScale(SceneZoom() * scale.x, SceneZoom() * scale.y);
    ring.SetPosition(host::Rect(g_cOrigin, g_cVisibleSize).GetCenter());
    ring.SetVisible(true);
}

bool W9Client::DrawPrimitives(const KRUImage& picture)
{
    // Another type sets no background, but that does not count as a failure.
    if (picture.nType != ISI_T_BITMAP16)
        return true;
    const std::string_view path = FieldText(picture.szImage);
    host::Texture* pTexture = path.empty() ? nullptr : Kgetinidata::getpicPath(path);
    // A picture whose path has no backslash is loaded and answered with true, yet the background
    // stays as it was.
    if (pTexture && NameContains(path, "\\"))
        m_pParts->queue.SetBackground(pTexture, {picture.oPosition.nX, picture.oPosition.nY});
    return pTexture != nullptr;
}

void W9Client::ClearBackground()
{
    m_pParts->queue.SetBackground(nullptr);
}

void W9Client::DrawPrimitives(std::span<const KRUShadow> bars)
{
    for (const KRUShadow& bar : bars)
        m_pParts->queue.AddBar(bar);
}

void W9Client::DrawGroundCompositeTexture(host::Texture* pTexture, int nMpsX, int nMpsY, int nWidth, int nHeight)
{
    if (!pTexture || nWidth < 1 || nHeight < 1)
        return;
    // The queue places a sprite by its bottom left corner while the caller gives the top left, and
    // y grows upwards in the scene. A point at scene height 600 with a ground 512 high gives 88.
    const Vec2 position = WorldToScene(nMpsX, nMpsY, 0) - Vec2(0, nHeight);
    // Texel for texel into an unreduced scene texture, both filters give the same pixels, and nearest costs a
    // software rasteriser far less. A reduced texture or a place between pixels needs the blend of neighbours.
    const bool bTexelForTexel = m_pParts->target.GetScale() == 1 && position.x == std::floor(position.x) &&
                                position.y == std::floor(position.y);
    // The filter belongs to the texture and not to the queued item, so it is chosen again in each
    // call: a position between pixels in this paint may be a whole one in the next.
    pTexture->SetFilter(bTexelForTexel ? host::Filter::Nearest : host::Filter::Linear);
    m_pParts->queue.SetDataTexure(
        {.pTexture = pTexture, .source = {0, 0, nWidth, nHeight}, .position = position, .sprType = SPR_TYPE_MAP});
}

void W9Client::QueueGroundOverlay(host::Sprite& sprite, const host::Affine& spriteToScene)
{
    m_pParts->queue.AddGroundOverlay(sprite, spriteToScene);
}

void W9Client::DrawPrimitives_minmap(const tagRECT& regions, std::string_view picturePath, int nPicMapType)
{
    if (!m_bIsPlayerInGame)
        return;
    maxMapRc = regions;
    _nbPicMapType = nPicMapType;
    // The path is a global that outlives the client, while the id lives in Parts. A new client can
    // thus find the same path with an id of 0, and the second test makes it work the id out again.
    if (picturePath != maxMapPicPath || m_pParts->uMinimapPictureId == 0) {
        maxMapPicPath = picturePath;
        // Lowered first, so that spellings differing only in case give one id.
        m_pParts->uMinimapPictureId = g_FileName2Id(g_ToLower(picturePath));
    }
    // The cache may have dropped the picture since the last paint.
    Kgetinidata::getpicPath(picturePath);

    int nSceneId = 0;
    int nX = 0;
    int nY = 0;
    g_ScenePlace.GetSceneFocus(nSceneId, nX, nY);
    SceneWindows().OnMinimapPicture(nX, nY, nSceneId, m_pParts->uMinimapPictureId);
}

int W9Client::GetQueuedSpriteCount() const
{
    return static_cast<int>(m_pParts->queue.GetSpriteCount());
}

std::span<host::Sprite* const> W9Client::GetQueuedSprites() const
{
    return m_pParts->queue.GetQueuedSprites();
}

bool W9Client::GetQueuedSpritesBounds(int nStartIdx, host::Rect& bounds) const
{
    // A negative index is raised to 0 before the cast, which would otherwise turn it into a huge
    // count.
    const auto found = m_pParts->queue.GetBounds(static_cast<size_t>(std::max(nStartIdx, 0)));
    // When nothing is found, the caller's rectangle keeps its old value.
    bounds = found.value_or(bounds);
    return found.has_value();
}

int W9Client::FlushQueuedSpritesToRT(int nStartIdx, host::RenderTexture* pTarget, float fOffsetX, float fOffsetY)
{
    nStartIdx = std::max(nStartIdx, 0);
    // Tested before Begin, so a call with nothing to draw leaves the target's old picture
    // uncleared. With 10 sprites queued, an index of 7 draws the last three and 10 draws none.
    if (!pTarget || nStartIdx >= GetQueuedSpriteCount())
        return 0;
    pTarget->Begin(host::kTransparent);
    const int nDrawn =
        m_pParts->queue.DrawTail(host::Renderer::Get(), static_cast<size_t>(nStartIdx), {fOffsetX, fOffsetY});
    pTarget->End();
    return nDrawn;
}

void W9Client::UnbindDyingSprTextures(std::span<host::Texture* const> textures)
{
    m_pParts->UnbindDyingSprTextures(textures);
}

void W9Client::UnbindGroundTextureFromSprites(host::Texture* pTexture)
{
    // The span points at the parameter itself and is valid only during this call.
    UnbindDyingSprTextures({&pTexture, 1});
}

void W9Client::ResetSpriteTextureRefsOnMapChange()
{
    m_pParts->queue.Reset();
}

void W9Client::OutputText(int nFontSize, std::string_view text, int nX, int nY, uint32_t uColor, int nOwner,
                          bool bScreenCoord, bool bCentred, float fSizeZoom)
{
    // The world point is turned into a screen point in nX and nY themselves, so the record below
    // holds a screen point in both cases.
    if (!bScreenCoord)
        g_SceneView.GetLocalPositionByMps(nX, nY, 0);
    // m_bRenderingChat is read at this moment, so it has to be set around the call and not around
    // the composing.
    m_pParts->worldText.Output({.text = text,
                                .nFontSize = nFontSize,
                                .color = host::Color::FromArgb(uColor),
                                .screenPoint = {nX, nY},
                                .nOwner = nOwner,
                                .bCentred = bCentred,
                                .fSizeZoom = fSizeZoom,
                                .bInSceneTexture = m_bRenderingChat});
}

void W9Client::OutputNotifyAnimated(int nFontSize, std::string_view text, int nYStart, uint32_t uColor, int nRise)
{
    m_pParts->notices.Add(nFontSize, text, nYStart, host::Color::FromArgb(uColor), nRise);
}

void W9Client::ReleaseWorldTextNodeCache()
{
    m_pParts->worldText.Release();
}

const WorldText& W9Client::GetWorldText() const
{
    return m_pParts->worldText;
}

TextBitmapCache& W9Client::GetTextBitmaps()
{
    return m_pParts->textBitmaps;
}

void W9Client::BeginMeshBatch()
{
    m_pParts->meshes.BeginMeshBatch();
}

void W9Client::DrawMesh(TESKMeshInfo& mesh)
{
    const std::string_view name = FieldText(mesh.szMesh);
    // Effect files go to the effect loader, which gets the sprite look-up and not the mesh
    // painter. A mesh without a name is passed over.
    if (NameContains(name, ".3e"))
        RenderSFXEffect(mesh, m_pParts->lookup);
    else if (!name.empty())
        m_pParts->meshes.DrawMesh(mesh);
}

void W9Client::EndMeshBatch()
{
    m_pParts->meshes.EndMeshBatch();
}

bool W9Client::BindMesh(std::string_view meshDes, uint32_t& uIdDes, std::string_view meshSrc, uint32_t& uIdSrc,
                        std::string_view socketName)
{
    return m_pParts->meshes.BindMesh(meshDes, uIdDes, meshSrc, uIdSrc, socketName);
}

void W9Client::setUiplayerPos(int nIndex, int nPosX, int nPosY, int nPosZ)
{
    if (!ScenePlayer().IsLocalPlayer(nIndex))
        return;
    // Taking the origin off gives the windows a point counted from the corner of the visible area.
    const Vec2 point = WorldToScene(nPosX, nPosY, nPosZ) - g_cOrigin;
    SceneWindows().OnPlayerScreenPoint(point.x, point.y);
}
