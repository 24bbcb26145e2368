// The minimap's picture: what the scene's map painter feeds during one paint, and the touches on it.
//
//     map units (X, Y)       ->  picture pixels, y down   ((X - left * 512) / 16, (Y - top * 1024) / 32)
//     picture pixels, y down ->  the sprite's own space   (x, H - y), H the picture's height
//     the sprite's own space ->  the clipping node's      position + point * 2
#include "base/text/FixedField.h"
#include "base/text/KStrBase.h"
#include "base/text/Literals.h"
#include "core/player/KPlayer.h"
#include "core/player/MapPin.h"
#include "core/shell/CoreShell.h"
#include "core/world/KSubWorld.h"
#include "graphics/font/AsfGlyphBatchNode.h"
#include "graphics/font/TextRawFont.h"
#include "graphics/image/Kgetinidata.h"
#include "host/render/TextureCache.h"
#include "scene/draw/MinimapPicture.h"
#include "scene/place/KScenePlaceC.h"
#include "scene/place/KScenePlaceMapC.h"
#include "ui/dialog/KUiOptions.h"
#include "ui/map/KUiMiniMap.h"
#include "ui/map/MapModes.h"
#include "ui/shell/UiShell.h"
#include "ui/trade/KUiStoreBox.h"
#include "widgets/window/WndPicture.h"

namespace {

constexpr float kPictureScale = 2.0f;
// Size in the picture's own pixels. The picture sprite is drawn at kPictureScale, so a dot covers
// 10 units of the clipping node.
constexpr float kDotSize = 5;
constexpr float kTapRadius = 10;
constexpr int kTouchHold = 30;
constexpr int kLabelFont = 12;
// Labels are children of the picture, which is itself drawn at 2, so 0.5 * 2 brings the text back
// to its natural size.
constexpr float kLabelScale = 0.5f;
constexpr size_t kLabelBytes = 32;
constexpr int kPinFrameMs = 120;
// With the divisors 16 and 32, one region of 512 by 1024 map units covers 32 by 32 picture pixels.
constexpr int kRegionWidth = 512;
constexpr int kRegionHeight = 1024;
/// Map units of a map coordinate.
constexpr int kCoordShiftX = 8;
constexpr int kCoordShiftY = 9;
// A map coordinate spans this many units in the walk's destination. OnTap aims at the middle:
// coordinate 10 becomes 10 * 16 + 8 = 168.
constexpr int kRouteCell = 16;

// Drops fractions of a pixel before the y axis is turned over. With left 2, top 1 and height 100,
// the map point (1100, 1200) gives x = 76 / 16 = 4 and y = 176 / 32 = 5, so the result is (4, 95).
host::Vec2 DotPoint(int nX, int nY, float fHeight)
{
    const int x = (nX - maxMapRc.left * kRegionWidth) / MAP_SCALE_H;
    const int y = (nY - maxMapRc.top * kRegionHeight) / MAP_SCALE_V;
    return {static_cast<float>(x), fHeight - static_cast<float>(y)};
}

// The same mapping as DotPoint with the fractions kept, for the route line and the pin. The point
// of DotPoint's example comes out as (4.75, 94.5).
host::Vec2 FloatPoint(float fX, float fY, float fHeight)
{
    return {(fX - static_cast<float>(maxMapRc.left * kRegionWidth)) / MAP_SCALE_H,
            fHeight - (fY - static_cast<float>(maxMapRc.top * kRegionHeight)) / MAP_SCALE_V};
}

// Reads red from bits 16-23, green from 8-15 and blue from 0-7. The top byte is ignored and the
// result is opaque: 0xFF8000 gives (255, 128, 0, 255).
host::Color ColorOf(uint32_t rgb)
{
    return host::Color(static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb), 255);
}

/// Keeps a position within [low, high] on each axis of a picture larger than its frame; else at the frame's anchor.
float ClampAxis(float value, float frame, float picture, float anchor, float frameAnchor)
{
    // The test also keeps std::clamp's bounds in order, since low would exceed high for a picture
    // smaller than the frame. With frame 180, picture 800 and anchor 0 the position may run from
    // -620 to 0.
    if (picture > frame)
        return std::clamp(value, frame - picture * (1 - anchor), picture * anchor);
    return frame * frameAnchor;
}

const std::string& FlagSprite()
{
    // Converted once, on the first call. The returned reference stays valid because the string is
    // static.
    static const std::string name = g_ToLower(R"(\Spr\Ui3\小地图\地图小旗帜.spr)"_gbk);
    return name;
}

const std::string& PinSprite()
{
    static const std::string name = g_ToLower(R"(\spr\Ui3\MapPin\mini.spr)");
    return name;
}

std::vector<KSubWorld::Waypoint> WayPath()
{
    return SubWorld.GetVectorFindWay();
}

bool RouteIsDone(const std::vector<KSubWorld::Waypoint>& path)
{
    // A path of 5 points counts as done from step 4 on, and a path of one point from the start.
    // Where this returns false the path has at least two points, so DrawGreenLine may read
    // path.back().
    return path.empty() || SubWorld.m_WayStep + 1 >= path.size();
}

tagPOINT PlayerFocus()
{
    int nId = 0;
    tagPOINT focus{};
    g_ScenePlace.GetSceneFocus(nId, focus.x, focus.y);
    return focus;
}

} // namespace

// Makes the parts without attaching them to anything. PictureUpdate hangs the dot batch, the line
// and the flag on the picture once a texture is found, and the signs are attached paint by paint.
void KUiMiniMap::CreatePictureParts()
{
    m_DotBatch = host::MakeRef<host::DrawNode>();
    m_DotBatch->SetLineWidth(2);
    m_GreenLineDrawNode = host::MakeRef<host::DrawNode>();
    m_GreenLineDrawNode->SetLineWidth(2);
    const host::SpriteFrame dot = Wnd_LoadAsset("Dot_Yellow.png");
    m_MapYellowPoint.resize(kMaxMarks);
    for (auto& sign : m_MapYellowPoint) {
        // An absent image still yields a sprite, because SetYellowPoint and OnPaintYellowPoint
        // dereference the pool's entries without a null check.
        sign = dot.texture ? host::MakeRef<host::Sprite>(dot) : host::MakeRef<host::Sprite>();
        sign->SetAnchor({0, 0});
        sign->SetContentSize({kDotSize, kDotSize});
    }
    m_MapPointText.resize(kMaxMarks);
    const KWndFrame flag = Wnd_LoadFrame(FlagSprite(), 0);
    m_FlagEnd = flag ? host::MakeRef<host::Sprite>(flag) : host::MakeRef<host::Sprite>();
    m_FlagEnd->SetAnchor({0, 0});
}

void KUiMiniMap::ReleasePictureParts()
{
    // Must come before the pool is cleared: it looks up the active signs by their slot in
    // m_MapYellowPoint.
    ClearYellowMapOverlays();
    m_MapYellowPoint.clear();
    m_MapPointText.clear();
    m_BigMapSprite = nullptr;
}

// Unscaled height, as the conversions into the sprite's own space need it. The scale is applied
// later by the node itself.
float KUiMiniMap::PictureHeight() const
{
    return m_BigMapSprite ? m_BigMapSprite->GetContentSize().height : 0;
}

// ---- One paint

void KUiMiniMap::DataMapUpdate(int /*nRoleMpsX*/, int /*nRoleMpsY*/, int nMapidx, uint32_t picId)
{
    if (m_pSelf)
        m_pSelf->PictureUpdate(nMapidx, picId);
}

void KUiMiniMap::PictureUpdate(int nMapIdx, uint32_t picId)
{
    m_nMapFileID = picId;
    // The paint calls this again and again with the same picture. Past this point the picture has
    // changed, or its first texture has not been found yet.
    if (nmapInDex == picId)
        return;
    // The cache key is the picture number followed by "-0", so picture 37 is looked up as "37-0".
    m_MapFullTexture = host::TextureCache::Get().Find(fmt::format("{}-0", picId));
    // The sprite is made once, at the first texture found. Later pictures reuse it and swap the
    // texture, which keeps the dots, signs and labels attached.
    if (m_MapFullTexture && !m_BigMapSprite && m_clipper) {
        m_BigMapSprite = host::MakeRef<host::Sprite>(m_MapFullTexture.Get());
        m_BigMapSprite->SetAnchor({0, 0});
        m_BigMapSprite->SetPosition(0, 0);
        m_BigMapSprite->SetScale(kPictureScale);
        m_clipper->AttachChild(m_BigMapSprite, -1);
        // As children of the picture these parts move and scale with it, so their positions stay
        // in its own space while it is panned. The flag's order of 2 puts it above the line and
        // the dots.
        m_BigMapSprite->AttachChild(m_DotBatch, 1);
        m_BigMapSprite->AttachChild(m_FlagEnd, 2);
        m_FlagEnd->SetVisible(false);
        m_BigMapSprite->AttachChild(m_GreenLineDrawNode, 1);
        m_nActiveYellowDots = 0;
    }
    // Returns before nmapInDex is set, so the next paint looks for the texture again.
    if (!m_BigMapSprite)
        return;
    m_BigMapSprite->SetTexture(m_MapFullTexture.Get());
    nmapInDex = picId;
    // A position no target comes near, so that the next UpdateMapSpriteByRoleFocus exceeds its
    // half-unit threshold and places the new picture.
    m_LastDescPoint = {-1e9f, -1e9f};
    LoadMapInfo(nMapIdx);
}

// nCode is either a message or a number of dots, and it decides what the payload points to. A
// paint is bracketed by MINIMAP_POINTS_BEGIN, which clears the old marks, and MINIMAP_POINTS_END,
// which shows the gathered ones. All of it is dropped while the window is not visible.
void KUiMiniMap::OnSyncMinimap(uintptr_t uPayload, intptr_t nCode)
{
    KUiMiniMap* pSelf = GetIfVisible();
    if (!pSelf)
        return;
    const void* pContent = FromParam<const void>(uPayload);
    switch (nCode) {
    case MINIMAP_OWN_DOT: pSelf->SetPoint(static_cast<const KRUShadow*>(pContent), 1); break;
    case MINIMAP_POINTS_BEGIN: pSelf->ClearYellowMapOverlays(); break;
    case MINIMAP_POINTS_END: pSelf->OnPaintYellowPoint(); break;
    case MINIMAP_TEXT_POINT: pSelf->SetTextPoint(static_cast<const KOutputTextParam*>(pContent)); break;
    case 9997:
    case MINIMAP_PICTURE_POINT: pSelf->SetYellowPoint(static_cast<const KRUImage*>(pContent)); break;
    case MINIMAP_PATH_SET: pSelf->DrawGreenLine(); break;
    default:
        // Here the code itself is the length of the KRUShadow array: code 12 means 12 dots. The
        // upper limit keeps other codes from being read as a length.
        if (nCode > 0 && nCode <= MINIMAP_MAX_DOTS)
            pSelf->SetPoint(static_cast<const KRUShadow*>(pContent), static_cast<int>(nCode));
        break;
    }
}

// Gathers the dots in m_LiveDots; OnPaintYellowPoint draws them. pList must hold nCount entries,
// and dots beyond kMaxMarks in one paint are dropped.
void KUiMiniMap::SetPoint(const KRUShadow* pList, int nCount)
{
    if (!m_BigMapSprite || !pList)
        return;
    const float fHeight = PictureHeight();
    for (const KRUShadow& dot : std::span(pList, static_cast<size_t>(nCount))) {
        if (m_LiveDots.size() >= kMaxMarks)
            return;
        const host::Vec2 at = DotPoint(dot.oPosition.nX, dot.oPosition.nY, fHeight);
        m_LiveDots.push_back({at.x, at.y, dot.Color.Color_dw & 0xFFFFFF});
    }
}

// Prepares the next sign of the pool and queues its slot. The sign is attached and made visible
// later, by OnPaintYellowPoint. An image that does not load uses up no slot.
void KUiMiniMap::SetYellowPoint(const KRUImage* pImage)
{
    if (!m_BigMapSprite || !pImage)
        return;
    const KWndFrame frame = Wnd_LoadFrame(FieldText(pImage->szImage), 0);
    if (!frame)
        return;
    host::Sprite& sign = *m_MapYellowPoint[static_cast<size_t>(nPointCount)];
    sign.SetTexture(frame.texture, frame.rect);
    sign.SetPosition(DotPoint(pImage->oPosition.nX, pImage->oPosition.nY, PictureHeight()));
    m_YellowDotVector.push_back(nPointCount);
    // The slots form a ring: after kMaxMarks signs without a clear, the oldest sign is overwritten
    // and its slot stands in the queue twice.
    nPointCount = (nPointCount + 1) % kMaxMarks;
}

// Unlike a sign, a label is made anew and attached at once, without waiting for the end of the
// points.
void KUiMiniMap::SetTextPoint(const KOutputTextParam* pParam)
{
    if (!m_BigMapSprite || !pParam || !g_pRawFont)
        return;
    auto& slot = m_MapPointText[static_cast<size_t>(nTextCount)];
    // After the ring has wrapped, the slot may still hold an older label, which has to leave the
    // picture before its reference is dropped.
    if (slot)
        slot->RemoveFromParent();
    slot = nullptr;
    const std::string_view text = FieldText(std::span(pParam->szTextOut).first(kLabelBytes));
    host::RefPtr<host::Sprite> label = CreateAsfTextSprite(text, kLabelFont, ColorOf(pParam->Color));
    // The slot is left null and nTextCount stays put, so the next label takes the same slot.
    if (!label)
        return;
    label->SetAnchor({0, 0});
    label->SetScale(kLabelScale);
    label->SetOpacity(255);
    const host::Vec2 at = DotPoint(pParam->nX, pParam->nY, PictureHeight());
    // Centres the label over its point. The anchor is the left edge, so half the drawn width is
    // taken off: a width of 80 is drawn at 40, and x = 100 becomes 80.
    label->SetPosition(at.x - label->GetContentSize().width * kLabelScale * 0.5f, at.y);
    m_BigMapSprite->AttachChild(label, 2);
    slot = label;
    m_YellowTextVector.push_back(nTextCount);
    nTextCount = (nTextCount + 1) % kMaxMarks;
}

// Labels are dropped, while signs are only hidden and detached, since the pool reuses them. Both
// rings start again at slot 0. The gathered dots in m_LiveDots are not touched here.
void KUiMiniMap::ClearYellowMapOverlays()
{
    for (auto& label : m_MapPointText) {
        if (label)
            label->RemoveFromParent();
        label = nullptr;
    }
    for (int i = 0; i < m_nActiveYellowDots; ++i) {
        host::Sprite& sign = *m_MapYellowPoint[static_cast<size_t>(m_ActiveYellowDots[static_cast<size_t>(i)])];
        sign.SetVisible(false);
        sign.RemoveFromParent();
    }
    m_nActiveYellowDots = 0;
    m_YellowDotVector.clear();
    m_YellowTextVector.clear();
    nPointCount = 0;
    nTextCount = 0;
}

void KUiMiniMap::OnPaintYellowPoint()
{
    if (!m_BigMapSprite)
        return;
    m_DotBatch->Clear();
    // y grows upwards in this space, so a dot extends to the right of and above its point.
    for (const LiveMapDot& dot : m_LiveDots)
        m_DotBatch->FillRect({dot.x, dot.y}, {dot.x + kDotSize, dot.y + kDotSize}, ColorOf(dot.color));
    m_LiveDots.clear();

    // The exchange leaves the queue empty, so a second end message without new points attaches
    // nothing.
    for (const int nSlot : std::exchange(m_YellowDotVector, {})) {
        if (nSlot < 0 || nSlot >= kMaxMarks)
            continue;
        host::Sprite& sign = *m_MapYellowPoint[static_cast<size_t>(nSlot)];
        // A slot queued twice after a wrap already has a parent the second time and must not be
        // attached again.
        if (!sign.GetParent())
            m_BigMapSprite->AttachChild(&sign, 1);
        sign.SetVisible(true);
        // Records what ClearYellowMapOverlays has to detach. The bound protects the fixed-size
        // array when the queue is longer than the pool.
        if (m_nActiveYellowDots < kMaxMarks)
            m_ActiveYellowDots[static_cast<size_t>(m_nActiveYellowDots++)] = nSlot;
    }
    m_YellowTextVector.clear();
    // Checked at every end of points, so the line and the flag vanish once the walk reaches its
    // last step, without a path message.
    if (RouteIsDone(WayPath()))
        EndRoute();
}

void KUiMiniMap::EndRoute()
{
    m_GreenLineDrawNode->Clear();
    m_FlagEnd->SetVisible(false);
    // The tapped point belongs to its walk only. A tap's path is planned a heartbeat later, so an empty path alone
    // does not end it.
    if (!LocalPlayer().m_sAutoPlayer.bUserFlagGoto)
        m_HasLastTouchFlagPosLocal = false;
}

// Draws one straight line from the player to the end of the route, not along its waypoints. The
// old line and flag go first, so a finished route leaves nothing behind.
void KUiMiniMap::DrawGreenLine()
{
    if (!m_BigMapSprite)
        return;
    const auto path = WayPath();
    m_GreenLineDrawNode->Clear();
    m_FlagEnd->SetVisible(false);
    if (RouteIsDone(path))
        return;
    const float fHeight = PictureHeight();
    const tagPOINT focus = PlayerFocus();
    const host::Vec2 from = FloatPoint(static_cast<float>(focus.x), static_cast<float>(focus.y), fHeight);
    host::Vec2 to = FloatPoint(static_cast<float>(path.back().x), static_cast<float>(path.back().y), fHeight);
    // A route that another part of the game has set since the tap does not end at the tapped point.
    const auto& flag = LocalPlayer().m_sAutoPlayer;
    if (m_HasLastTouchFlagPosLocal && (flag.nUserFlagDesX != m_TapTarget.x || flag.nUserFlagDesY != m_TapTarget.y))
        m_HasLastTouchFlagPosLocal = false;
    // The large layout marks the very point that was tapped. The path's last point may lie
    // elsewhere, since OnTap sends the walk to the middle of a cell.
    if (MapGetMode() == MINIMAP_M_XXL_PIC && m_HasLastTouchFlagPosLocal)
        to = m_LastTouchFlagPosLocal;
    m_GreenLineDrawNode->DrawSegment(from, to, 1.0f, host::Color(0, 255, 0, 217));
    m_FlagEnd->SetPosition(to);
    m_FlagEnd->SetVisible(true);
}

void KUiMiniMap::ForgetTappedPoint()
{
    m_HasLastTouchFlagPosLocal = false;
}

// ---- Each heartbeat

void KUiMiniMap::UpdateMapSpriteByRoleFocus()
{
    if (!g_pCoreShell || !m_MapFullTexture || !m_clipper || !m_BigMapSprite)
        return;
    const tagPOINT focus = PlayerFocus();
    const host::Size frame = m_clipper->GetContentSize();
    const host::Size picture = m_MapFullTexture->GetContentSize();
    const host::Vec2 scale(m_BigMapSprite->GetScaleX(), m_BigMapSprite->GetScaleY());
    // Puts the player at the middle of m_MapSize: a player at pixel 200, a scale of 2 and a width
    // of 180 give -400 + 90 = -310. For y the pixel row is first turned over, because the sprite's
    // origin is at its bottom.
    host::Vec2 target(-(static_cast<float>(focus.x - maxMapRc.left * kRegionWidth) / MAP_SCALE_H) * scale.x +
                          static_cast<float>(m_MapSize.cx / 2),
                      -(picture.height - static_cast<float>(focus.y - maxMapRc.top * kRegionHeight) / MAP_SCALE_V) *
                              scale.y +
                          static_cast<float>(m_MapSize.cy / 2));
    target.x = ClampAxis(target.x, frame.width, picture.width * scale.x, 0, 0);
    target.y = ClampAxis(target.y, frame.height, picture.height * scale.y, 0, 0);
    if (_nbPicMapType != 0)
        target = {-1, -1};
    // Compares with the last target set here, not with where the sprite is now. A pan by
    // MovePictureBy therefore stands until the player's target itself moves by half a unit or
    // more.
    if (std::abs(target.x - m_LastDescPoint.x) >= 0.5f || std::abs(target.y - m_LastDescPoint.y) >= 0.5f) {
        m_BigMapSprite->SetPosition(target);
        m_LastDescPoint = target;
    }
}

// The pin is a child of the clipping node, not of the picture. That lets it stay at the frame's
// edge when its place is scrolled out of view.
void KUiMiniMap::UpdateMapPin()
{
    if (!m_clipper)
        return;
    int nX = 0;
    int nY = 0;
    SPRFRAMSINFO info;
    host::Texture* pTexture = nullptr;
    if (m_BigMapSprite && MapPinGetMini(nX, nY)) {
        // Frame 0 is fetched first to learn the number of frames. With 3 frames and 1000 ms
        // elapsed, 1000 / 120 = 8 and 8 % 3 selects frame 2.
        pTexture = _getinidata.GetTexture(PinSprite(), 0, &info);
        if (pTexture && info.mFrams >= 2) {
            const int nFrame = static_cast<int>(GetTimeElapse() / kPinFrameMs % info.mFrams);
            pTexture = _getinidata.GetTexture(PinSprite(), nFrame, &info);
        }
    }
    // A texture is set only when m_BigMapSprite exists, so the code after this block may use the
    // picture without another check.
    if (!pTexture || info.pFwidth == 0 || info.pFheight == 0) {
        if (m_MapPin)
            m_MapPin->SetVisible(false);
        return;
    }
    const host::Rect rect(static_cast<float>(info.nLeft), static_cast<float>(info.nTop), info.pFwidth, info.pFheight);
    if (!m_MapPin) {
        m_MapPin = host::MakeRef<host::Sprite>(pTexture, rect);
        m_MapPin->SetAnchor({0, 0});
        m_clipper->AttachChild(m_MapPin, 5);
    } else {
        m_MapPin->SetTexture(pTexture, rect);
    }
    const float s = m_BigMapSprite->GetScaleX();
    const host::Vec2 local = FloatPoint(static_cast<float>(nX), static_cast<float>(nY), PictureHeight());
    // Takes the point from the picture's space to the clipping node's, with the current pan and
    // scale included.
    host::Vec2 point = m_BigMapSprite->GetNodeToParent().Apply(local);
    const host::Size frame = m_clipper->GetContentSize();
    // Skipped when the frame is not larger than the whole pin, as the pin could not fit inside it.
    if (frame.width > s * info.pHwidth && frame.height > s * info.pHheight) {
        const auto keep = [](float value, float low, float high) {
            return std::clamp(value, std::min(low, high), std::max(low, high));
        };
        // Leaves room for the pin on both sides of its centre. With frame 180, scale 2, width 20
        // and centre 10, x is held between 20 and 160.
        point.x = keep(point.x, s * info.pHCenterX, frame.width - s * (info.pHwidth - info.pHCenterX));
        point.y = keep(point.y, s * info.pHCenterY, frame.height - s * (info.pHheight - info.pHCenterY));
    }
    m_MapPin->SetScale(s);
    // Aligns the pin's centre with the point. The frame's offset counts from the top, but the
    // sprite is placed by its bottom left: y = 100, scale 2, centre 10, height 12 and offset 4
    // give 100 + 20 - 32 = 88.
    m_MapPin->SetPosition(point.x - s * info.pHCenterX + s * info.pFoffsetX,
                          point.y + s * info.pHCenterY - s * (info.pFheight + info.pFoffsetY));
    m_MapPin->SetVisible(true);
}

// ---- Touches

bool KUiMiniMap::onTouchBegan(const host::Touch& touch)
{
    if (KUiOptions::GetIfVisible() || !CanBeSeen() || !m_clipper || IsDestroying())
        return false;
    // The test uses the clipping node's frame, so parts of the picture beyond it take no touches.
    const host::Vec2 point = m_clipper->ToNodeSpace(touch.location);
    const host::Size frame = m_clipper->GetContentSize();
    if (point.x < 0 || point.y < 0 || point.x > frame.width || point.y > frame.height)
        return false;
    UiHidePlayerSelectTarget();
    m_TouchLast = m_TouchStart = touch.location;
    m_bTouching = true;
    return true;
}

void KUiMiniMap::onTouchMoved(const host::Touch& touch)
{
    if (!m_bTouching || !m_clipper || !m_BigMapSprite)
        return;
    // Both points are converted before subtracting, so the movement is in the units of the
    // sprite's position even if the window is scaled.
    MovePictureBy(m_clipper->ToNodeSpace(touch.location) - m_clipper->ToNodeSpace(m_TouchLast));
    m_TouchLast = touch.location;
    isTouchMove = kTouchHold;
}

// Moves the picture within the limits of ClampAxis. A picture that fits its frame on an axis does
// not pan there but goes to the frame's anchor. The caller makes sure that both nodes exist.
void KUiMiniMap::MovePictureBy(host::Vec2 delta)
{
    const host::Size frame = m_clipper->GetContentSize();
    const host::Size size = m_BigMapSprite->GetContentSize();
    const host::Vec2 scale(m_BigMapSprite->GetScaleX(), m_BigMapSprite->GetScaleY());
    const host::Vec2 anchor = m_BigMapSprite->GetAnchor();
    const host::Vec2 frameAnchor = m_clipper->GetAnchor();
    host::Vec2 position = m_BigMapSprite->GetPosition() + delta;
    position.x = ClampAxis(position.x, frame.width, size.width * scale.x, anchor.x, frameAnchor.x);
    position.y = ClampAxis(position.y, frame.height, size.height * scale.y, anchor.y, frameAnchor.y);
    m_BigMapSprite->SetPosition(position);
    m_DescPoint = position;
}

void KUiMiniMap::onTouchEnded(const host::Touch& touch)
{
    // Clears the flag on every path, and ignores an end whose beginning was not accepted.
    if (!std::exchange(m_bTouching, false) || !m_clipper)
        return;
    isTouchMove = kTouchHold;
    // Measures from start to end, not the way between: a drag that returns to within 10 units
    // still counts as a tap. An offset of (6, 8) has length 10 and passes.
    if ((touch.location - m_TouchStart).Length() > kTapRadius)
        return;
    // In the small layout a tap opens the large map instead of starting a walk. The call closes
    // this window, so nothing of it is used afterwards.
    if (MapGetMode() == MINIMAP_M_BRIEF_PIC) {
        MapOpenLargeFromSmall();
        return;
    }
    OnTap(m_clipper->ToNodeSpace(touch.location));
}

void KUiMiniMap::OnTap(host::Vec2 clipPoint)
{
    if (!m_BigMapSprite || !m_MapFullTexture)
        return;
    const host::Vec2 scale(m_BigMapSprite->GetScaleX(), m_BigMapSprite->GetScaleY());
    // The picture's anchor is (0, 0), so its position is its lower left corner, and dividing the
    // offset by the scale gives the picture's own pixels.
    const host::Vec2 offset = clipPoint - m_BigMapSprite->GetPosition();
    // Kept inside the picture, not inside the frame that shows it: a panned picture larger than its frame has points
    // beyond the frame's size, and cutting them at that size would send the player somewhere he did not tap.
    const host::Size picture = m_MapFullTexture->GetContentSize();
    const host::Vec2 local(std::clamp(offset.x / scale.x, 0.0f, picture.width),
                           std::clamp(offset.y / scale.y, 0.0f, picture.height));
    m_LastTouchFlagPosLocal = local;
    m_HasLastTouchFlagPosLocal = true;
    if (KUiStoreBox::GetIfVisible())
        return;
    const int nX = static_cast<int>(local.x * MAP_SCALE_H) + maxMapRc.left * kRegionWidth;
    const int nY = static_cast<int>((picture.height - local.y) * MAP_SCALE_V) + maxMapRc.top * kRegionHeight;
    // Leaves out coordinate 0 on either axis: nX must be at least 256 and nY at least 512.
    if (nX < 1 << kCoordShiftX || nY < 1 << kCoordShiftY || !g_pCoreShell)
        return;
    // With local.x = 100 and left 2, nX is 1600 + 1024 = 2624 and gx is 2624 >> 8 = 10.
    const int gx = nX >> kCoordShiftX;
    const int gy = nY >> kCoordShiftY;
    // Stored before the request goes out. DrawGreenLine compares it with the player's destination
    // to tell this walk from a route set elsewhere.
    m_TapTarget = {gx * kRouteCell + kRouteCell / 2, gy * kRouteCell + kRouteCell / 2};
    g_pCoreShell->SceneMapOperation(GSMOI_SEARCH_COORDINATES_MINIMAP, static_cast<uintptr_t>(gx), gy);
}
