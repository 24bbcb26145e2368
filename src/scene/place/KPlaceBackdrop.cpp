/*
 * Draws a distant picture and drifting clouds around the view's focus on maps that have table
 * entries for them. Open stores the map id and prepares the cloud names and sizes, which the two
 * paint methods then read at each paint. PaintBackGr looks up a rule for the focus and remembers
 * the picture it last showed, so that the picture can be released once the rules have failed for
 * long enough. PaintCloud keeps two independent layers, whose clouds are scattered once and then
 * drawn, moved and placed anew one by one. Close drops the textures and resets the object to its
 * initial state, ready for another Open.
 */
#include "scene/place/KPlaceBackdrop.h"

#include "base/math/KRandom.h"
#include "base/text/FixedField.h"
#include "base/text/Literals.h"
#include "graphics/image/KImageStore2.h"
#include "scene/draw/W9Client.h"
#include "scene/place/PlacePictures.h"

#include <fmt/format.h>

#include <limits>

namespace {

constexpr int kLow = std::numeric_limits<int>::min();
constexpr int kHigh = std::numeric_limits<int>::max();

// Both map ids are inclusive, so 520 to 526 covers seven maps. `picture` is an index into
// BackgroundNames, and `place` turns the focus into the picture's position on the screen.
struct BackgroundRule {
    int firstMap;
    int lastMap;
    int left; ///< the rule applies while left <= x < right and y < bottom
    int right;
    int bottom;
    int picture;
    tagPOINT (*place)(int x, int y);
};

template <int X, int Y>
tagPOINT Fixed(int, int)
{
    return {X, Y};
}

/// The picture drifts past at a sixteenth of the view's speed,
template <int X, int Y>
tagPOINT Far(int x, int)
{
    // On map 21 a focus x of 62000 gives 3150 - 3875 = -725, while y stays at -1660.
    return {X - x / 16, Y};
}

/// or at an eighth, from where the view's x is `From`.
template <int X, int From, int Y>
tagPOINT Near(int x, int)
{
    // On map 587 x runs from -100 at the rule's left edge to -350 at a focus x of 51091, as 2000
    // >> 3 is 250.
    return {X - ((x - From) >> 3), Y};
}

tagPOINT Oasis(int x, int y)
{
    // Unlike Far, this follows the focus vertically too: (32000, 80000) gives (400, 175).
    return {2400 - x / 16, 5175 - y / 16};
}

tagPOINT CityWall(int x, int y)
{
    // The rule's bottom is 102044, so the second difference is positive wherever this is called.
    // At y = 101244 it gives 100 - 300 = -200: the picture sinks as the focus moves up.
    return {-50 - ((x - 48127) >> 3), ((102044 - y) >> 3) - 300};
}

/// The first rule that applies wins.
constexpr BackgroundRule kBackgrounds[] = {
    {2, 2, kLow, 75868, 114616, 0, Fixed<-700, -1630>},
    {2, 2, 81443, kHigh, 114616, 0, Fixed<0, -1100>},
    {21, 21, 61284, 61284 + 1692, 112640, 0, Far<3150, -1660>},
    {21, 21, 71144, 71144 + 2592, 109623, 0, Far<4040, -1630>},
    {21, 21, 79837, 79837 + 2559, 104835, 0, Far<4600, -1630>},
    {21, 21, 91137, 91137 + 2028, 117634, 0, Far<5530, -1660>},
    {167, 167, kLow, 38135, 84838, 3, Far<2150, -650>},
    {167, 167, 42411, 42411 + 2954, 84838, 3, Far<2630, -650>},
    {167, 167, 47064, 47064 + 3184, 84838, 3, Far<2930, -780>},
    {167, 167, 50777, 50777 + 3850, 84838, 3, Far<3220, -730>},
    {193, 193, 30105, 30105 + 1900, 87860, 0, Fixed<-400, -1630>},
    {333, 333, kLow, kHigh, kHigh, 3, Fixed<-155, -400>},
    {340, 340, kLow, 39717, 91455, 1, Oasis},
    {340, 340, 61038, kHigh, 91455, 2, Fixed<375, -800>},
    {917, 918, kLow, 39717, 91455, 1, Oasis},
    {917, 918, 61038, kHigh, 91455, 2, Fixed<375, -800>},
    {520, 526, kLow, kHigh, 101051, 0, Fixed<-75, -1250>},
    {586, 586, kLow, 50560, 101951, 3, Fixed<-20, -300>},
    {595, 597, kLow, 50560, 101951, 3, Fixed<-20, -300>},
    {587, 587, 49092, 49092 + 2757, 100807, 4, Near<-100, 49091, 0>},
    {588, 588, 47769, 47769 + 4415, 101973, 5, Fixed<0, -340>},
    {589, 589, 47616, 47616 + 3804, 102624, 6, Fixed<-1, 20>},
    {590, 590, 48292, 48292 + 3344, 102020, 4, Near<-50, 48291, -343>},
    {591, 591, 48128, 48128 + 3736, 102044, 7, CityWall},
};

/// A picture outlasts its rule by this many paints, so that it does not flicker at the rule's edge.
constexpr int kBackgroundLingerPaints = 45;

// A map without an entry has no clouds. `last` is inclusive: on map 193 they still show at x =
// 32599, but not at 32600.
struct CloudRule {
    int map;
    tagPOINT last;
};
constexpr CloudRule kClouds[] = {
    {2, {kHigh, 115188}}, {21, {kHigh, 115683}}, {167, {kHigh, 84929}}, {193, {32599, 89295}}, {333, {kHigh, kHigh}},
};

/// Clouds stay this near to the focus, and come in within kCloudEdge of that area's sides.
constexpr tagRECT kCloudArea{-600, -900, 800, 1100};
constexpr int kCloudEdge = 200;
constexpr int kCloudPadding = 10;

// The order is fixed by the `picture` numbers in kBackgrounds, which run from 0 to 7. A new name
// belongs at the end, with the array's size raised.
std::array<const char*, 8> BackgroundNames()
{
    return {R"(\游戏资源\background\背景图.jpg)"_gbk,  R"(\游戏资源\background\yueyaquan.jpg)"_gbk,
            R"(\游戏资源\background\mogaoku.jpg)"_gbk, R"(\游戏资源\background\背景图3.jpg)"_gbk,
            R"(\游戏资源\background\临安.jpg)"_gbk,    R"(\游戏资源\background\背景图7.jpg)"_gbk,
            R"(\游戏资源\background\背景图2.jpg)"_gbk, R"(\游戏资源\background\襄阳.jpg)"_gbk};
}

int Random(int range)
{
    return static_cast<int>(g_Random(static_cast<uint32_t>(range)));
}

int RandomCloudSpeed()
{
    return Random(3) + 2;
}

} // namespace

std::optional<KBackgroundPlacement> FindBackground(int nMapId, tagPOINT focus)
{
    for (const BackgroundRule& rule : kBackgrounds) {
        if (nMapId >= rule.firstMap && nMapId <= rule.lastMap && focus.x >= rule.left && focus.x < rule.right &&
            focus.y < rule.bottom)
            return KBackgroundPlacement{rule.picture, rule.place(focus.x, focus.y)};
    }
    // Ranges may leave gaps: map 2 has no picture for x from 75868 to 81442.
    return std::nullopt;
}

void KPlaceBackdrop::Open(int nMapId)
{
    m_nMapId = nMapId;
    const auto rule = std::ranges::find(kClouds, nMapId, &CloudRule::map);
    if (rule == std::end(kClouds))
        return;
    // Having this point is what switches the clouds on. Maps without a cloud rule have returned by
    // now, but with their id set, so they can still show a picture.
    m_LastCloudyFocus = rule->last;
    for (size_t i = 0; i < kCloudCount; ++i) {
        m_CloudNames[i] = fmt::format("{}{}.spr", R"(\游戏资源\background\cloud)"_gbk, i + 1);
        KImageParam image;
        m_ImageStore.GetImageParam(m_CloudNames[i], ISI_T_SPR, &image);
        // A negative size counts as zero, so a cloud is at least 10 wide and high. Both layers use
        // the same nine images.
        m_Cloud.clouds[i].w = m_UnderCloud.clouds[i].w = std::max<int>(image.nWidth, 0) + kCloudPadding;
        m_Cloud.clouds[i].h = m_UnderCloud.clouds[i].h = std::max<int>(image.nHeight, 0) + kCloudPadding;
    }
}

void KPlaceBackdrop::ReleaseBackground()
{
    if (!m_ShownPicture)
        return;
    DropPictureTexture(BackgroundNames()[*std::exchange(m_ShownPicture, std::nullopt)]);
    if (g_W9Client)
        g_W9Client->ClearBackground();
}

void KPlaceBackdrop::Close()
{
    ReleaseBackground();
    // PaintBackGr overwrites m_ShownPicture when the rule changes to another picture, so only the
    // latest is known here. Hence all eight names are dropped.
    for (const char* name : BackgroundNames())
        DropPictureTexture(name);
    if (m_LastCloudyFocus)
        DropPictureTexture(m_CloudNames[0]);
    *this = {};
}

bool KPlaceBackdrop::PaintBackGr(tagPOINT focus)
{
    if (!g_W9Client)
        return false;
    const auto background = FindBackground(m_nMapId, focus);
    if (!background) {
        // The 46th paint in a row without a rule releases the picture. A paint with a rule sets
        // the count back to 0.
        if (m_ShownPicture && ++m_nBgNotDrawnCount > kBackgroundLingerPaints)
            ReleaseBackground();
        return false;
    }
    m_ShownPicture = background->nPicture;
    m_nBgNotDrawnCount = 0;

    KRUImage picture{};
    picture.oPosition = {background->position.x, background->position.y, 0, 0, 0};
    picture.Color.Color_dw = 0xFF000000;
    picture.bRenderStyle = IMAGE_RENDER_STYLE_OPACITY;
    picture.nType = ISI_T_BITMAP16;
    SetField(picture.szImage, BackgroundNames()[background->nPicture]);
    picture.nISPosition = -1;
    g_W9Client->DrawPrimitives(picture);
    return true;
}

void KPlaceBackdrop::PaintCloud(bool bUnder, tagPOINT focus)
{
    if (!g_W9Client || !m_LastCloudyFocus || focus.x > m_LastCloudyFocus->x || focus.y > m_LastCloudyFocus->y)
        return;
    CloudLayer& layer = bUnder ? m_UnderCloud : m_Cloud;
    // The first paint of a layer only scatters its clouds. They are drawn from the next one on.
    const bool wasPlaced = std::exchange(layer.bPlaced, true);
    for (size_t i = 0; i < kCloudCount; ++i) {
        Mgr_Cloud& cloud = layer.clouds[i];
        if (!wasPlaced) {
            cloud.Scatter(focus);
        } else if (cloud.x < 1) {
            cloud.Respawn(focus);
        } else {
            // Drawn before it moves, since Drift may set x to 0, which is a mark and not a place.
            g_W9Client->getIniDataForGame(MakeSpotSprite(m_CloudNames[i], {cloud.x, cloud.y}));
            cloud.Drift(focus);
        }
    }
}

tagRECT KPlaceBackdrop::Mgr_Cloud::Area(tagPOINT focus) const
{
    // Widened on the left and top by the cloud's own size. For a focus of (50000, 100000) and a
    // cloud of 300 by 200, it spans 49100 to 50800 and 98900 to 101100.
    return {focus.x + kCloudArea.left - w, focus.y + kCloudArea.top - h, focus.x + kCloudArea.right,
            focus.y + kCloudArea.bottom};
}

void KPlaceBackdrop::Mgr_Cloud::Scatter(tagPOINT focus)
{
    const tagRECT area = Area(focus);
    x = area.left + Random(area.right - area.left);
    y = area.top + Random(area.bottom - area.top);
    Focus = focus;
    speed = RandomCloudSpeed();
}

void KPlaceBackdrop::Mgr_Cloud::Respawn(tagPOINT focus)
{
    const tagRECT area = Area(focus);
    // Three in ten come in from the left, two from the right, three from the top and two from the bottom.
    const int side = Random(100);
    if (side < 50) {
        x = side < 30 ? area.left + Random(kCloudEdge) : area.right - Random(kCloudEdge);
        y = area.top + Random(area.bottom - area.top);
    } else {
        x = area.left + Random(area.right - area.left);
        y = side < 80 ? area.top + Random(kCloudEdge) : area.bottom - Random(kCloudEdge);
    }
    Focus = focus;
    speed = RandomCloudSpeed();
}

void KPlaceBackdrop::Mgr_Cloud::Drift(tagPOINT focus)
{
    // Takes off the focus's own movement as well as the speed: if the focus goes 16 to the right
    // and the speed is 3, x falls by 19.
    x += Focus.x - focus.x - speed;
    y += Focus.y - focus.y;
    Focus = focus;
    const tagRECT area = Area(focus);
    // PaintCloud finds the 0 at its next call and respawns the cloud, which is drawn again one
    // paint later.
    if (x < area.left || x > area.right || y < area.top || y > area.bottom)
        x = 0;
}
