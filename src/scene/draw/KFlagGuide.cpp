/*
 * Each update decides whether there is a destination to show, hides the overlay, and then shows
 * one part of it again: the flag if its foot is on or near the screen, otherwise the edge marker.
 * Painting runs apart from that, through the static PaintGroundLayer, which finds the guide in
 * ms_pSelf and relies on the m_bActive that the last update left. The overlay's points go through
 * Zoomed, while the ground marks are queued in unzoomed scene coordinates. Both halves are
 * animated by the one clock m_fTime.
 */
#include "scene/draw/KFlagGuide.h"

#include "host/render/TextureCache.h"
#include "scene/draw/SceneListeners.h"
#include "scene/draw/W9Client.h"

#include <algorithm>
#include <fmt/format.h>
#include <numbers>

using host::Affine;
using host::Vec2;

namespace {

constexpr std::string_view kArrowPicture = "PWRM_Ui/guide/arrow.png";
constexpr std::string_view kRingPicture = "PWRM_Ui/guide/ring.png";
constexpr std::string_view kFlagPicture = "PWRM_Ui/guide/flag.png";
constexpr std::string_view kEdgePicture = "PWRM_Ui/guide/edge_bg.png";

constexpr double kArrivalDistance = 96;
constexpr float kRoutePatience = 1.5f; // seconds
constexpr float kClockPeriod = 1000;   // keeps the clock small enough for a float
/// World pixels in one unit of the coordinates that players read.
constexpr tagSIZE kCoordUnit{256, 512};

constexpr float kFlagMargin = 40;
constexpr float kFlagTopMargin = 160;
constexpr float kEdgeInset = 72;
constexpr float kEdgeArrowDistance = 44;

constexpr size_t kMaxWayPoints = 64;
constexpr float kFirstArrowAt = 80;
constexpr float kArrowSpacing = 86;
constexpr float kArrowFreeEnd = 56;
constexpr float kShortestStretch = 0.001f;
/// How much the ground marks are squashed, to look as if they lay flat.
constexpr float kGroundSquash = 0.72f;

host::Texture* Picture(std::string_view path)
{
    return host::TextureCache::Get().Load(path);
}

host::Sprite* AddSprite(host::Node& parent, std::string_view path, int zOrder, float scale = 1)
{
    auto* pSprite = parent.CreateChild<host::Sprite>(Picture(path));
    pSprite->SetZOrder(zOrder);
    pSprite->SetScale(scale);
    return pSprite;
}

host::Label* AddCoordLabel(host::Node& parent, int zOrder)
{
    auto* pLabel = parent.CreateChild<host::Label>("", 20.0f);
    pLabel->SetZOrder(zOrder);
    pLabel->SetTextColor({255, 236, 170});
    pLabel->SetOutline(host::kBlack, 2);
    pLabel->SetAnchor({0.5f, 1});
    return pLabel;
}

Vec2 GroundPoint(KRPosition2 world)
{
    return WorldToScene(world.nX, world.nY, 0);
}

/// Where a point of the scene texture is seen.
Vec2 Zoomed(Vec2 point, float zoom)
{
    // The centre stays put: in a view 1000 wide at zoom 2, x = 600 becomes 500 + 100 * 2 = 700.
    const host::Size view = SceneDesignSize();
    const Vec2 centre = Vec2(view.width, view.height) / 2;
    return centre + (point - centre) * zoom;
}

bool HasArrived(const GuideTarget& target)
{
    // Widened to double before the subtraction, so that coordinates far apart cannot overflow 32
    // bits.
    return std::hypot(static_cast<double>(target.oDestination.nX) - target.oPlayer.nX,
                      static_cast<double>(target.oDestination.nY) - target.oPlayer.nY) < kArrivalDistance;
}

bool IsFlagOnScreen(Vec2 foot, float zoom)
{
    const Vec2 point = foot - g_cOrigin;
    const float margin = kFlagMargin * zoom;
    return point.x > -margin && point.x < g_cVisibleSize.width + margin && point.y > -margin &&
           point.y < g_cVisibleSize.height + kFlagTopMargin * zoom;
}

/// How many steps lead from a coordinate to the bound that they head for.
float StepsToBound(float from, float step, float low, float high)
{
    constexpr float kNever = 1e9f;
    // Counted in lengths of step: from 500, a step of -1000 and a low bound of 72 give 0.428. The
    // answer is negative if the start already lies past that bound. The huge number for a step of
    // 0 loses in the caller's std::min.
    return step == 0 ? kNever : ((step > 0 ? high : low) - from) / step;
}

/// Anticlockwise.
Affine Rotation(float radians)
{
    return {std::cos(radians), std::sin(radians), -std::sin(radians), std::cos(radians), 0, 0};
}

void QueueCentred(host::Sprite& sprite, const Affine& centreToScene)
{
    const host::Size size = sprite.GetContentSize();
    // The rightmost factor acts first: it moves the sprite's middle to the origin, so that
    // centreToScene turns and scales the mark about its middle.
    g_W9Client->QueueGroundOverlay(sprite, centreToScene * Affine::Translation(Vec2(size.width, size.height) / -2));
}

struct ArrowPlace {
    Vec2 point;
    float angle;
};

/// Spaces arrows evenly along the route, leaving both of its ends free. Answers how many it placed.
size_t PlaceArrows(std::span<const Vec2> route, std::span<ArrowPlace> places)
{
    float length = 0;
    for (size_t i = 1; i < route.size(); ++i)
        length += route[i].DistanceTo(route[i - 1]);

    size_t count = 0;
    float next = kFirstArrowAt;
    float walked = 0;
    for (size_t i = 1; i < route.size(); ++i) {
        const float stretch = route[i].DistanceTo(route[i - 1]);
        // Two way points on one spot give no direction, and hold no arrow.
        const Vec2 direction = stretch < kShortestStretch ? Vec2() : (route[i] - route[i - 1]) / stretch;
        // Both next and walked are distances from the start of the route, so the spacing carries
        // on around corners. A straight route of 400 takes arrows at 80, 166, 252 and 338, as the
        // limit is 400 - 56 = 344; a route of 136 or less takes none. The chain also ends when
        // places is full, so a long route is marked only near its start.
        for (;
             direction != Vec2() && count < places.size() && next <= walked + stretch && next < length - kArrowFreeEnd;
             next += kArrowSpacing) {
            // PaintArrows squashes the arrow vertically after turning it. Dividing y by the same
            // factor cancels that, so the arrow points along the route as it is seen.
            places[count++] = {route[i - 1] + direction * (next - walked),
                               std::atan2(direction.y / kGroundSquash, direction.x)};
        }
        walked += stretch;
    }
    return count;
}

} // namespace

// m_pEdge must stay declared ahead of m_pEdgeArrow and m_pEdgeText: members are initialised in the
// order of their declaration, and these two are created inside it.
KFlagGuide::KFlagGuide()
    : m_pFlag(AddSprite(*this, kFlagPicture, 2)), m_pFlagText(AddCoordLabel(*this, 3)),
      m_pEdge(CreateChild<host::Node>()), m_pEdgeArrow(AddSprite(*m_pEdge, kArrowPicture, 2, 0.32f)),
      m_pEdgeText(AddCoordLabel(*m_pEdge, 3))
{
    for (host::Sprite& arrow : m_pArrow)
        arrow.SetTexture(m_pEdgeArrow->GetTexture());
    for (host::Sprite& ring : m_pRing)
        ring.SetTexture(Picture(kRingPicture));

    m_pFlag->SetAnchor({0.18f, 0.04f}); // the foot of the pole
    m_pEdge->SetZOrder(4);
    AddSprite(*m_pEdge, kEdgePicture, 0, 0.5f);
    AddSprite(*m_pEdge, kFlagPicture, 1, 0.17f)->SetPosition(4, 0);
    m_pEdgeText->SetPosition(0, -36);

    HideOverlay();
    ms_pSelf = this;
    ScheduleUpdate();
}

KFlagGuide::~KFlagGuide()
{
    // A newer guide may have registered itself in the meantime, and its entry must survive the end
    // of this one.
    if (ms_pSelf == this)
        ms_pSelf = nullptr;
}

void KFlagGuide::PaintGroundLayer()
{
    // QueueCentred uses g_W9Client without a check, so it is tested here.
    if (ms_pSelf && ms_pSelf->m_bActive && g_W9Client)
        ms_pSelf->PaintGround();
}

void KFlagGuide::OnUpdate(float seconds)
{
    const auto target = m_bIsPlayerInGame ? ScenePlayer().GetGuideTarget() : std::nullopt;
    // Grows only while there is a target without a route, and returns to 0 once a route is there
    // or the target is gone. A gap of up to 1.5 seconds in the route therefore does not make the
    // guide vanish.
    m_fNoPathTime = target && !target->bHasRoute ? m_fNoPathTime + seconds : 0;
    m_bActive = target && !HasArrived(*target) && m_fNoPathTime <= kRoutePatience;
    HideOverlay();
    if (!m_bActive)
        return;

    m_fTime = std::fmod(m_fTime + seconds, kClockPeriod);
    UpdateCoordText(target->oDestination);
    const float zoom = SceneZoom();
    const Vec2 destination = Zoomed(GroundPoint(target->oDestination), zoom);
    if (IsFlagOnScreen(destination, zoom))
        UpdateFlag(destination, zoom);
    else
        UpdateEdge(Zoomed(GroundPoint(target->oPlayer), zoom), destination);
}

void KFlagGuide::UpdateCoordText(KRPosition2 destination)
{
    // The division drops the remainder: a destination of 51455, 102911 reads 200/200.
    const tagPOINT coords{destination.nX / kCoordUnit.cx, destination.nY / kCoordUnit.cy};
    // The empty optional differs from any coordinates, so the first call sets the labels; later
    // calls format the text only after a change.
    if (std::exchange(m_shownCoords, coords) == coords)
        return;
    const std::string text = fmt::format("{}/{}", coords.x, coords.y);
    m_pFlagText->SetText(text);
    m_pEdgeText->SetText(text);
}

void KFlagGuide::UpdateFlag(Vec2 foot, float zoom)
{
    m_pFlag->SetPosition(foot);
    m_pFlag->SetScale(zoom * 0.5f);
    m_pFlag->SetRotation(1.5f * std::sin(2.2f * m_fTime));
    m_pFlag->SetVisible(true);
    // The label's anchor is the middle of its top edge, so the text hangs below the foot of the
    // pole.
    m_pFlagText->SetPosition(foot.x, foot.y - 12 * zoom);
    m_pFlagText->SetVisible(true);
}

void KFlagGuide::UpdateEdge(Vec2 from, Vec2 to)
{
    const Vec2 way = to - from;
    // So short a way gives no usable direction. OnUpdate has already hidden the marker, and it
    // stays hidden.
    if (way.Length() < 1)
        return;

    const Vec2 inset(kEdgeInset, kEdgeInset);
    const Vec2 low = g_cOrigin + inset;
    const Vec2 high = g_cOrigin + Vec2(g_cVisibleSize.width, g_cVisibleSize.height) - inset;
    const float steps =
        std::min(StepsToBound(from.x, way.x, low.x, high.x), StepsToBound(from.y, way.y, low.y, high.y));
    // The smaller count belongs to the side that is met first. In a window of 1000 by 600 with its
    // origin at 0, the way from (500, 300) to (2500, 300) gives 428 / 2000 = 0.214 and the point
    // (928, 300). A start outside the bounds can give a negative count, which becomes 0.
    const Vec2 point = from + way * std::max(steps, 0.0f);
    // Not std::clamp: a very flat window has its bounds crossed.
    m_pEdge->SetPosition(std::max(low.x, std::min(point.x, high.x)), std::max(low.y, std::min(point.y, high.y)));
    m_pEdge->SetScale(1 + 0.06f * std::sin(6 * m_fTime));
    m_pEdge->SetVisible(true);

    m_pEdgeArrow->SetPosition(way.Normalized() * kEdgeArrowDistance);
    m_pEdgeArrow->SetRotation(-std::atan2(way.y, way.x) * 180 / std::numbers::pi_v<float>);
}

void KFlagGuide::HideOverlay()
{
    m_pFlag->SetVisible(false);
    m_pFlagText->SetVisible(false);
    m_pEdge->SetVisible(false);
}

void KFlagGuide::PaintGround()
{
    // The update stores no target, so it is asked for again here and may be gone by now.
    const auto target = ScenePlayer().GetGuideTarget();
    if (!target)
        return;

    std::array<KRPosition2, kMaxWayPoints> wayPoints;
    const size_t wayCount = target->bHasRoute ? ScenePlayer().GetGuideRoute(wayPoints) : 0;
    std::array<Vec2, kMaxWayPoints + 2> points;
    // The player and the destination enclose the way points: 3 of them make 5 points. Without a
    // route only the two ends remain, which is a straight line. Entries of wayPoints from wayCount
    // on are uninitialised and must not be read.
    const std::span route = std::span(points).first(wayCount + 2);
    route.front() = GroundPoint(target->oPlayer);
    std::ranges::transform(std::span(wayPoints).first(wayCount), route.begin() + 1, GroundPoint);
    route.back() = GroundPoint(target->oDestination);

    PaintRings(route.back());
    PaintArrows(route);
}

void KFlagGuide::PaintRings(Vec2 centre)
{
    for (size_t i = 0; i < kRings; ++i) {
        // The rings run half a cycle apart, and a cycle lasts 1 / 0.7, about 1.4 seconds. At phase
        // 0 a ring is opaque with a scale of 0.175; at phase 0.5 it has a scale of 0.3625 and an
        // opacity of 127.
        const float phase = std::fmod(m_fTime * 0.7f + static_cast<float>(i) / kRings, 1.0f);
        const float scale = (phase * 0.75f + 0.35f) * 0.5f;
        m_pRing[i].SetOpacity(static_cast<uint8_t>((1 - phase) * 255));
        QueueCentred(m_pRing[i], Affine::Translation(centre) * Affine::Scaling(scale, scale));
    }
}

void KFlagGuide::PaintArrows(std::span<const Vec2> route)
{
    std::array<ArrowPlace, kArrows> places;
    const size_t count = PlaceArrows(route, places);
    // A bell of light runs along the chain and some way off its end before it starts again.
    const float crest = std::fmod(m_fTime * 5.5f, static_cast<float>(count + 4)) - 1;
    for (size_t i = 0; i < count; ++i) {
        const float offCrest = static_cast<float>(i) - crest;
        // This is 1 on the crest and about 0.66 one arrow away, where grey has fallen from 255 to
        // 238. It cannot exceed 1, which keeps the grey and the opacity within a byte.
        const float light = std::exp(-offCrest * offCrest / 2.42f);
        const auto grey = static_cast<uint8_t>(205 + 50 * light);
        const float scale = 0.625f * (1 + 0.1f * light);
        m_pArrow[i].SetColor({grey, grey, grey});
        m_pArrow[i].SetOpacity(static_cast<uint8_t>(175 + 80 * light));
        // Read from the right: scale, turn, squash, move. The squash has to follow the turn,
        // because the angle was worked out for that order.
        QueueCentred(m_pArrow[i], Affine::Translation(places[i].point) * Affine::Scaling(1, kGroundSquash) *
                                      Rotation(places[i].angle) * Affine::Scaling(scale, scale));
    }
}
