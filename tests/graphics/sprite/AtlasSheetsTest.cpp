/*
 * These tests place pages of 16-bit pixels on shared textures and check where they land, what they
 * draw and when their room is used again. A Placement holds its area for as long as it lives. Once
 * it is dropped, ReclaimEnded first reports the affected sheets, so that painters can let go of
 * them, and only then may the area be given to another page. The tests therefore drop placements,
 * call Reclaim, and place again, reading pixels back from the texture to show that neighbours were
 * left alone.
 */
#include "graphics/sprite/AtlasSheets.h"

#include "graphics/sprite/TextureDump.h"
#include "host/render/RenderTexture.h"
#include "host/render/Renderer.h"
#include "tests/support/HostFixture.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

class AtlasSheetsTest : public HostFixture {
protected:
    // The pixel is four bits each of red, green, blue and alpha, so the default 0xF00F is opaque
    // red.
    std::optional<AtlasSheets::Placement> Place(int width, int height, uint16_t pixel = 0xF00F)
    {
        return m_sheets.Place(std::vector<uint16_t>(static_cast<size_t>(width) * height, pixel), width, height);
    }

    void Reclaim(std::span<host::Texture* const> alreadyUnbound = {})
    {
        m_sheets.ReclaimEnded(
            [this](std::span<host::Texture* const> sheets) {
                m_told.insert(m_told.end(), sheets.begin(), sheets.end());
            },
            alreadyUnbound);
    }

    // Coordinates count from the page's corner, so an x equal to the page's width reads its
    // padding.
    static host::Color PixelOn(const AtlasSheets::Placement& placement, int x, int y)
    {
        const host::Image image =
            ReadTexturePixels(placement.sheet.Get(), host::Rect(placement.corner.x + static_cast<float>(x),
                                                                placement.corner.y + static_cast<float>(y), 1, 1));
        return image.pixels.at(0);
    }

    AtlasSheets m_sheets;
    // Gathers the sheets reported by all calls of Reclaim in a test, and is not emptied between
    // them.
    std::vector<host::Texture*> m_told;
};

TEST_F(AtlasSheetsTest, PagesLieSideBySideOnOneSheetWithTheirPixelsAndPadding)
{
    const auto first = Place(100, 50, 0xF00F);
    const auto second = Place(30, 80, 0x0F0F);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->sheet, second->sheet);
    EXPECT_EQ(first->corner, host::Vec2(0, 0));
    EXPECT_EQ(second->corner, host::Vec2(100 + AtlasSheets::kPadding, 0));
    EXPECT_EQ(PixelOn(*first, 99, 49), host::Color(255, 0, 0, 255));
    EXPECT_EQ(PixelOn(*second, 0, 79), host::Color(0, 255, 0, 255));
    // One pixel past the first page's right edge lies the padding, which must stay clear.
    EXPECT_EQ(PixelOn(*first, 100, 0).a, 0);

    // Refused in turn are a page too wide, one that leaves no room for the padding below it, and
    // one with 10 pixels where 100 are needed.
    EXPECT_FALSE(Place(AtlasSheets::kMaxPageWidth + 1, 10));
    EXPECT_FALSE(Place(10, AtlasSheets::kSheetSide));
    EXPECT_FALSE(m_sheets.Place(std::vector<uint16_t>(10), 10, 10));
}

TEST_F(AtlasSheetsTest, FullSheetsMakeRoomOnANewOneUpToTheLimit)
{
    std::vector<AtlasSheets::Placement> placements;
    // Four pages of 510 x 1000 and their padding fill a sheet's width, two rows of them nearly all its height.
    for (int i = 0; i < AtlasSheets::kMaxSheets * 8; ++i) {
        auto placement = Place(AtlasSheets::kMaxPageWidth - AtlasSheets::kPadding, 1000);
        ASSERT_TRUE(placement) << i;
        placements.push_back(std::move(*placement));
    }
    EXPECT_EQ(m_sheets.GetSheetCount(), size_t{AtlasSheets::kMaxSheets});
    // Two rows of 1002 leave 44 of the sheet's 2048 rows: too few for another such page, but
    // enough for a small one.
    EXPECT_FALSE(Place(AtlasSheets::kMaxPageWidth - AtlasSheets::kPadding, 1000));
    EXPECT_TRUE(Place(8, 8));
}

TEST_F(AtlasSheetsTest, APageNearlyASheetTallStillFindsAColumnOnceTheTopRowIsFull)
{
    // A sprite's page is often a single column of its frames. Eight pages of 250 and their padding would fill the top
    // row but for 32 pixels; the short ones leave the strip at the right edge while they have room elsewhere.
    constexpr int kPadding = AtlasSheets::kPadding;
    std::vector<AtlasSheets::Placement> placements;
    for (int i = 0; i < 16; ++i)
        placements.push_back(*Place(250, 100));
    // Seven pages take 7 * 252 = 1764 columns. The eighth would fit in the remaining 284 but
    // starts the next row instead, which keeps the strip open for the tall pages.
    EXPECT_EQ(placements[7].corner, host::Vec2(0, 100 + kPadding));
    const auto tall = Place(40, AtlasSheets::kSheetSide - 10);
    // With its padding this page is exactly as tall as the sheet, so only a column that is free
    // from top to bottom can take it.
    const auto taller = Place(30, AtlasSheets::kSheetSide - kPadding);
    ASSERT_TRUE(tall && taller);
    EXPECT_EQ(tall->sheet, placements.front().sheet);
    EXPECT_EQ(taller->sheet, placements.front().sheet);
    EXPECT_EQ(tall->corner, host::Vec2(AtlasSheets::kSheetSide - 40 - kPadding, 0));
    EXPECT_EQ(taller->corner, host::Vec2(tall->corner.x - 30 - kPadding, 0));
    EXPECT_EQ(m_sheets.GetSheetCount(), 1u);
}

TEST_F(AtlasSheetsTest, PlacesComeBackOnceThePaintersAreToldAndTheSheetStartsAgainWhenItsLastPageHasGone)
{
    auto first = Place(64, 64);
    auto second = Place(64, 64);
    host::Texture* sheet = first->sheet.Get();
    // Nothing has ended yet, so there is nothing to report.
    Reclaim();
    EXPECT_THAT(m_told, ElementsAre());
    first.reset();
    Reclaim();
    EXPECT_THAT(m_told, ElementsAre(sheet));
    // The skyline has room still, and keeps its order.
    auto third = Place(64, 64);
    EXPECT_EQ(third->corner, host::Vec2(2 * (64 + AtlasSheets::kPadding), 0));

    // Two areas end on one sheet before the same call, yet the sheet is reported once.
    second.reset();
    third.reset();
    Reclaim();
    EXPECT_THAT(m_told, ElementsAre(sheet, sheet));
    // This placement dies at the end of the statement, which leaves an ended area for the next
    // Reclaim to find.
    EXPECT_EQ(Place(64, 64)->corner, host::Vec2(0, 0));

    // Told already by the caller, the painters are not told again.
    Reclaim(std::array{sheet});
    EXPECT_THAT(m_told, ElementsAre(sheet, sheet));
}

TEST_F(AtlasSheetsTest, PagesThatComeAndGoTakeThePlacesOfThoseThatHaveGoneWhileOneStillHoldsTheSheet)
{
    // Eight pages of 510 x 1000 fill a sheet; one of them stays while the others go.
    constexpr int kWidth = AtlasSheets::kMaxPageWidth - AtlasSheets::kPadding;
    std::vector<std::optional<AtlasSheets::Placement>> pages;
    for (int i = 0; i < 8; ++i)
        pages.push_back(Place(kWidth, 1000, 0x0F0F));
    host::Texture* sheet = pages.front()->sheet.Get();
    // Drops seven placements. The one that remains keeps the sheet from starting again, so their
    // places have to be found one by one.
    pages.resize(1);
    Reclaim();
    EXPECT_THAT(m_told, ElementsAre(sheet));

    // A page nearly a sheet tall finds the column at the right edge, the others the places between.
    const auto tall = Place(40, AtlasSheets::kSheetSide - 10);
    ASSERT_TRUE(tall);
    EXPECT_EQ(tall->sheet.Get(), sheet);
    EXPECT_EQ(tall->corner, host::Vec2(AtlasSheets::kSheetSide - 40 - AtlasSheets::kPadding, 0));
    // Five is all that fits: of eight places one is still held, and the tall page's column cuts
    // into the two at the right edge.
    for (int i = 0; i < 5; ++i) {
        const auto again = Place(kWidth, 1000, 0xF00F);
        ASSERT_TRUE(again) << i;
        EXPECT_EQ(again->sheet.Get(), sheet) << i;
        EXPECT_NE(again->corner, pages.front()->corner) << i;
        pages.push_back(again);
    }
    EXPECT_EQ(m_sheets.GetSheetCount(), 1u);
    // The page that stayed is green and the new ones are red, so any overlap at these two corners
    // would show.
    EXPECT_EQ(PixelOn(*pages.front(), 0, 0), host::Color(0, 255, 0, 255));
    EXPECT_EQ(PixelOn(*pages.front(), kWidth - 1, 999), host::Color(0, 255, 0, 255));
}

TEST_F(AtlasSheetsTest, AShortPageTakesThePlaceOfOneThatHasGoneBeforeTheStripKeptForTallPages)
{
    // Two rows of four pages fill the sheet but for the strip at its right edge, whose 256 columns are free.
    constexpr int kWidth = (AtlasSheets::kSheetSide - 256) / 4 - AtlasSheets::kPadding;
    std::vector<std::optional<AtlasSheets::Placement>> pages;
    for (int i = 0; i < 8; ++i)
        pages.push_back(Place(kWidth, 1000));
    ASSERT_EQ(pages.back()->corner, host::Vec2(3 * (kWidth + AtlasSheets::kPadding), 1000 + AtlasSheets::kPadding));
    const host::Vec2 gone = pages[5]->corner;
    pages[5].reset();
    Reclaim();

    // The freed place at (448, 1002) is preferred to the strip, although the page would fit in
    // either. The tall page after it still finds the right edge free.
    EXPECT_EQ(Place(200, 100)->corner, gone);
    EXPECT_EQ(Place(40, AtlasSheets::kSheetSide - 10)->corner,
              host::Vec2(AtlasSheets::kSheetSide - 40 - AtlasSheets::kPadding, 0));
    EXPECT_EQ(m_sheets.GetSheetCount(), 1u);
}

TEST_F(AtlasSheetsTest, ThePagesOfTwoMapsTakenInTurnBesideLastingOnesNeverOpenAnotherSheetNorOverlap)
{
    // As a player walks from map to map and back: a few pages stay, each map's come when it is entered and go after.
    struct Page {
        AtlasSheets::Placement placement;
        int width;
        int height;
        uint16_t pixel;
    };
    // A generator written out here gives the same sizes on every platform. The sum wraps at 32
    // bits, and the shift drops the low bits, which repeat soonest.
    uint32_t seed = 12345;
    const auto next = [&seed](int below) {
        seed = seed * 1664525 + 1013904223;
        return static_cast<int>((seed >> 8) % static_cast<uint32_t>(below));
    };
    // The sizes of each map's pages, a tall single column of frames among them, and those of the lasting pages.
    std::vector<std::pair<int, int>> sizes[3];
    for (auto& map : sizes) {
        map.emplace_back(30 + next(40), 1500 + next(500));
        for (int i = 0; i < 10; ++i)
            map.emplace_back(20 + next(300), 20 + next(300));
    }
    std::vector<Page> pages[3];
    // The assertion inside returns only from the lambda, not from the test.
    const auto load = [&](int map, uint16_t pixel) {
        for (const auto& [width, height] : sizes[map]) {
            auto placement = Place(width, height, pixel);
            ASSERT_TRUE(placement);
            pages[map].push_back({std::move(*placement), width, height, pixel});
        }
    };
    load(2, 0xF0FF);
    for (int round = 0; round < 60; ++round) {
        const int map = round % 2;
        // The shift binds before the or, so the round's number from 1 to 15 becomes the red digit:
        // round 0 paints 0x10FF.
        load(map, static_cast<uint16_t>(0x00FF | (round % 15 + 1) << 12));
        // The old map's pages go only after the new map's have been placed, so at each change the
        // one sheet has to hold both maps and the lasting pages.
        pages[1 - map].clear();
        Reclaim();
        ASSERT_EQ(m_sheets.GetSheetCount(), 1u) << round;
    }
    std::vector<const Page*> live;
    for (const auto& map : pages) {
        for (const Page& page : map)
            live.push_back(&page);
    }
    for (size_t a = 0; a < live.size(); ++a) {
        for (size_t b = a + 1; b < live.size(); ++b) {
            const host::Vec2 p = live[a]->placement.corner;
            const host::Vec2 q = live[b]->placement.corner;
            // Two pages are apart if, along either axis, one ends with its padding before the
            // other begins.
            const bool bApart = p.x + static_cast<float>(live[a]->width + AtlasSheets::kPadding) <= q.x ||
                                q.x + static_cast<float>(live[b]->width + AtlasSheets::kPadding) <= p.x ||
                                p.y + static_cast<float>(live[a]->height + AtlasSheets::kPadding) <= q.y ||
                                q.y + static_cast<float>(live[b]->height + AtlasSheets::kPadding) <= p.y;
            EXPECT_TRUE(bApart) << a << " and " << b;
        }
        const Page& page = *live[a];
        // Times 17 spreads a four-bit value over the full byte: 14 becomes 238 and 15 becomes 255.
        const host::Color colour(static_cast<uint8_t>((page.pixel >> 12) * 17), 0, 255, 255);
        EXPECT_EQ(PixelOn(page.placement, 0, 0), colour);
        EXPECT_EQ(PixelOn(page.placement, page.width - 1, page.height - 1), colour);
    }
}

TEST_F(AtlasSheetsTest, AnAreaThatEndsAfterAClearChangesNothing)
{
    auto placement = Place(16, 16);
    // A weak pointer shows when the texture dies without keeping it alive. After Clear the
    // placement is its last owner.
    const host::WeakPtr<host::Texture> sheet(placement->sheet);
    m_sheets.Clear();
    placement.reset();
    EXPECT_FALSE(sheet);
    // The area that ended belonged to a sheet already cleared, so it must not be reported or
    // counted against a new sheet.
    Reclaim();
    EXPECT_THAT(m_told, ElementsAre());
    EXPECT_EQ(Place(16, 16)->corner, host::Vec2(0, 0));
}

/// The rectangle of the texture drawn four times its size, so that smoothing reaches past its edges.
host::Image DrawEnlarged(host::Texture* texture, const host::Rect& rect)
{
    constexpr float kScale = 4;
    host::Sprite sprite(texture, rect);
    sprite.SetAnchor({0, 0});
    sprite.SetScale(kScale);
    // Copies colour and alpha as they are, so half-clear pixels are not mixed with the target.
    sprite.SetBlend(host::kBlendCopy);
    const auto target =
        host::RenderTexture::Create(static_cast<int>(rect.width * kScale), static_cast<int>(rect.height * kScale));
    target->Begin(host::kTransparent);
    sprite.Visit(host::Renderer::Get(), {});
    target->End();
    return target->ReadPixels();
}

int LargestDifference(const host::Image& a, const host::Image& b)
{
    // Images that are empty or differ in size start at the largest difference, so they can't pass
    // as equal.
    int largest = a.pixels.size() == b.pixels.size() && !a.pixels.empty() ? 0 : 255;
    for (size_t i = 0; i < std::min(a.pixels.size(), b.pixels.size()); ++i) {
        const host::Color p = a.pixels[i];
        const host::Color q = b.pixels[i];
        for (const auto& [x, y] : {std::pair(p.r, q.r), std::pair(p.g, q.g), std::pair(p.b, q.b), std::pair(p.a, q.a)})
            largest = std::max(largest, std::abs(int{x} - int{y}));
    }
    return largest;
}

TEST_F(AtlasSheetsTest, AClampedPageLooksSmoothedAsATextureOfItsOwnBesideBrightNeighbours)
{
    AtlasSheets sheets(SheetEdges::Clamped);
    // Dark and half-clear pixels against white opaque pages to the left and right, and the sheet's top above.
    const std::vector<uint16_t> page = {0x000F, 0x8008, 0x00F4, 0xF00F, 0x0F0F, 0x333F,
                                        0x0000, 0x1234, 0x888F, 0x00FF, 0xF0F0, 0x400F};
    const std::vector<uint16_t> white(page.size(), 0xFFFF);
    const auto left = sheets.Place(white, 4, 3);
    const auto placed = sheets.Place(page, 4, 3);
    const auto right = sheets.Place(white, 4, 3);
    ASSERT_TRUE(left && placed && right);
    EXPECT_EQ(placed->sheet, left->sheet);
    // A clamped sheet sets its pages one pixel in from the top left, so the second starts at 4 + 2
    // + 1 = 7 and not at 6.
    EXPECT_EQ(placed->corner, host::Vec2(4 + AtlasSheets::kPadding + 1, 1));
    EXPECT_EQ(placed->sheet->GetFilter(), host::Filter::Linear);

    const auto own = host::Texture::Create(host::PixelFormat::Rgba4444, 4, 3, std::as_bytes(std::span(page)));
    const host::Image alone = DrawEnlarged(own.Get(), {0, 0, 4, 3});
    const host::Image onSheet = DrawEnlarged(placed->sheet.Get(), {placed->corner.x, placed->corner.y, 4, 3});
    // Allows two steps of 255 for rounding, while white bleeding in from a neighbour would differ
    // by far more.
    EXPECT_LE(LargestDifference(alone, onSheet), 2);
}

} // namespace

TEST_F(AtlasSheetsTest, ASheetGrowsWhenAPageGoesBelowItAndWhatItsPagesDrawStaysTheSame)
{
    const std::vector<uint16_t> page = {0x000F, 0x8008, 0x00F4, 0xF00F, 0x0F0F, 0x333F,
                                        0x0000, 0x1234, 0x888F, 0x00FF, 0xF0F0, 0x400F};
    constexpr int kTall = AtlasSheets::kFirstSheetHeight;
    const std::vector<uint16_t> tall(size_t{8} * kTall, 0x0F0F);
    for (const SheetEdges edges : {SheetEdges::Clear, SheetEdges::Clamped}) {
        AtlasSheets sheets(edges);
        const auto small = sheets.Place(page, 4, 3);
        ASSERT_TRUE(small);
        // The placement keeps this texture alive. Growing has to keep the same object, since
        // earlier placements point to it.
        host::Texture* sheet = small->sheet.Get();
        EXPECT_EQ(sheet->GetPixelHeight(), AtlasSheets::kFirstSheetHeight);
        const host::Rect shown(small->corner.x, small->corner.y, 4, 3);
        const host::Image before = DrawEnlarged(sheet, shown);

        // Too tall for the sheet as it is, with its padding: the sheet doubles, and the page goes where it would
        // have on a sheet of the whole height.
        const auto grown = sheets.Place(tall, 8, kTall);
        ASSERT_TRUE(grown);
        EXPECT_EQ(grown->sheet.Get(), sheet);
        EXPECT_EQ(sheets.GetSheetCount(), 1u);
        EXPECT_EQ(sheet->GetPixelHeight(), AtlasSheets::kSheetSide);
        const bool bClamped = edges == SheetEdges::Clamped;
        // On a clear sheet the tall page goes to the column at the right edge, on a clamped one it
        // goes right beside the small page.
        EXPECT_EQ(grown->corner, bClamped ? host::Vec2(4 + AtlasSheets::kPadding + 1, 1)
                                          : host::Vec2(AtlasSheets::kSheetSide - 8 - AtlasSheets::kPadding, 0));
        EXPECT_EQ(PixelOn(*grown, 7, kTall - 1), host::Color(0, 255, 0, 255));
        // The rectangle is the same in pixels although the sheet's height has changed, and the
        // drawing must match exactly.
        EXPECT_EQ(LargestDifference(DrawEnlarged(sheet, shown), before), 0);
        EXPECT_EQ(sheet->GetFilter(), bClamped ? host::Filter::Linear : host::Filter::Nearest);
    }
}
