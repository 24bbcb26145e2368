/*
 * Turns a list of sizes into page numbers and corners. packRectangles adds the padding to each
 * size, sorts the cells tall first and then loops: PackWhole looks for one layout that takes all
 * remaining cells, and when it has none, FillSkyline takes what fits. Each round writes the
 * corners back through Cell::index, adds a page and drops the placed cells from the work list. The
 * helpers therefore see padded sizes, and they rely on the early check that no cell is longer than
 * the page side. packOnShelves is a separate path that walks the list once and clamps sizes
 * instead of rejecting them.
 */
#include "graphics/sprite/AtlasPacker.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace {

constexpr size_t kMaxPages = 16;
constexpr int kMinPageSide = 4;
constexpr size_t kHeavySetSize = 96;
constexpr size_t kFreeCap = 96;
constexpr size_t kHeavyFreeCap = 64;
constexpr double kWidthSlack = 1.05;
constexpr int64_t kNoLimit = std::numeric_limits<int64_t>::max();

struct Box {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;

    int Right() const { return x + w; }
    int Bottom() const { return y + h; }
    int64_t Area() const { return int64_t{w} * h; }
    bool Overlaps(const Box& o) const
    {
        // The comparisons are strict, so boxes that merely share an edge do not overlap. They have
        // no side effects, so & can join them without branches.
        return (x < o.Right()) & (Right() > o.x) & (y < o.Bottom()) & (Bottom() > o.y);
    }
    bool Contains(const Box& o) const
    {
        return (x <= o.x) & (y <= o.y) & (Right() >= o.Right()) & (Bottom() >= o.Bottom());
    }
};

/// A rectangle with its padding.
struct Cell : Box {
    size_t index = 0; ///< In the caller's list.
};

/// One candidate for a page.
struct Layout {
    std::vector<Cell> cells;
    Box extent;

    void Place(Cell cell, int x, int y)
    {
        cell.x = x;
        cell.y = y;
        cells.push_back(cell);
        extent.w = std::max(extent.w, cell.Right());
        extent.h = std::max(extent.h, cell.Bottom());
    }
};

// Lays equal slots as large as the widest and tallest cell, row by row. It declines when the
// largest size without padding is more than twice the smallest on either axis, since the slots
// would then be mostly empty. `cells` must not be empty, because minmax needs an element.
std::optional<Layout> tryGridPack(std::span<const Cell> cells, int side, int padding)
{
    const auto [narrowest, widest] = std::ranges::minmax(cells, {}, &Cell::w);
    const auto [shortest, tallest] = std::ranges::minmax(cells, {}, &Cell::h);
    if (widest.w - padding > 2 * (narrowest.w - padding) || tallest.h - padding > 2 * (shortest.h - padding))
        return std::nullopt;

    const int count = static_cast<int>(cells.size());
    int bestCols = 0;
    // One row more than a full page, so that a grid of exactly side by side still counts as
    // smaller.
    Box best{0, 0, side, side + 1};
    for (int cols = 1; cols <= count && cols * widest.w <= side; ++cols) {
        // The row count is rounded up: 5 cells in 2 columns give (5 + 1) / 2 = 3 rows.
        const Box grid{0, 0, cols * widest.w, (count + cols - 1) / cols * tallest.h};
        if (grid.h <= side && grid.Area() < best.Area()) {
            best = grid;
            bestCols = cols;
        }
    }
    if (bestCols == 0)
        return std::nullopt;

    Layout layout;
    layout.cells.reserve(cells.size());
    for (int k = 0; k < count; ++k)
        layout.Place(cells[k], k % bestCols * widest.w, k / bestCols * tallest.h);
    // Place has measured the cells themselves, which may be smaller than their slots. The extent
    // becomes that of the whole grid, the same area by which the column count was chosen.
    layout.extent = best;
    return layout;
}

/// The maximal free rectangles of one MaxRects trial.
class FreeList {
public:
    FreeList(const Box& page, size_t cap) : m_Free{FreeRect{page}}, m_nCap(cap) {}

    // Picks the free rectangle that leaves the least room on its tighter axis, or null when none
    // is large enough. The result points into m_Free, so its corner must be read before the next
    // Occupy.
    const Box* FindBestShortSideFit(const Box& cell) const
    {
        const Box* best = nullptr;
        int64_t bestFit = kNoLimit;
        for (const FreeRect& free : m_Free) {
            const int spareW = free.w - cell.w;
            const int spareH = free.h - cell.h;
            // The sign bit of the OR is set when either spare is negative, so one test covers both
            // axes.
            if ((spareW | spareH) < 0)
                continue;
            // The shorter spare sits in the high half and the longer one breaks ties: spares of 3
            // and 10 beat 4 and 4, but lose to 3 and 9.
            const int64_t fit = int64_t{std::min(spareW, spareH)} << 32 | std::max(spareW, spareH);
            if (fit < bestFit) {
                bestFit = fit;
                best = &free;
            }
        }
        return best;
    }

    // Cutting the list before the containment check bounds that check, which compares each fresh
    // part with the whole list.
    void Occupy(const Box& used)
    {
        SplitAround(used);
        if (m_Free.size() > m_nCap)
            KeepLargest();
        DropContained();
    }

private:
    struct FreeRect : Box {
        bool fresh = false; ///< Made by the last split.
    };

    // Replaces each free rectangle that `used` touches by up to four parts that reach as far as
    // the old one did, so the parts overlap. With a 100 x 100 page and 30 x 20 taken at its
    // corner, 70 x 100 remains to the right and 100 x 80 below.
    void SplitAround(const Box& used)
    {
        m_Next.clear();
        for (const FreeRect& free : m_Free) {
            if (!free.Overlaps(used)) {
                m_Next.push_back(free);
                continue;
            }
            if (used.x > free.x)
                m_Next.push_back({{free.x, free.y, used.x - free.x, free.h}, true});
            if (free.Right() > used.Right())
                m_Next.push_back({{used.Right(), free.y, free.Right() - used.Right(), free.h}, true});
            if (used.y > free.y)
                m_Next.push_back({{free.x, free.y, free.w, used.y - free.y}, true});
            if (free.Bottom() > used.Bottom())
                m_Next.push_back({{free.x, used.Bottom(), free.w, free.Bottom() - used.Bottom()}, true});
        }
        m_Free.swap(m_Next);
    }

    // An insertion sort: the list is still in order from the last cut, apart from the fresh parts.
    void KeepLargest()
    {
        for (size_t i = 1; i < m_Free.size(); ++i) {
            const FreeRect moved = m_Free[i];
            size_t to = i;
            for (; to > 0 && m_Free[to - 1].Area() < moved.Area(); --to)
                m_Free[to] = m_Free[to - 1];
            m_Free[to] = moved;
        }
        m_Free.resize(m_nCap);
    }

    // Only a fresh part can lie inside another: an older one inside a part would have been inside its parent too.
    void DropContained()
    {
        for (FreeRect& part : m_Free) {
            if (!part.fresh)
                continue;
            part.fresh = false;
            // A part found inside another gets zero width at once, so it can no longer contain
            // anything with a width. Of two equal fresh parts the first is dropped and the second
            // stays.
            if (std::ranges::any_of(m_Free, [&](const Box& other) { return other.Contains(part) && &other != &part; }))
                part.w = 0;
        }
        std::erase_if(m_Free, [](const Box& free) { return free.w == 0; });
    }

    std::vector<FreeRect> m_Free;
    std::vector<FreeRect> m_Next;
    size_t m_nCap;
};

/// One trial on `page`. Gives up as soon as the extent reaches `areaToBeat`.
std::optional<Layout> maxRectsPack(std::span<const Cell> cells, const Box& page, size_t freeCap, int64_t areaToBeat)
{
    FreeList free(page, freeCap);
    Layout layout;
    layout.cells.reserve(cells.size());
    for (const Cell& cell : cells) {
        const Box* place = free.FindBestShortSideFit(cell);
        if (!place)
            return std::nullopt;
        layout.Place(cell, place->x, place->y);
        // The extent can only grow, so a trial that has reached the area cannot win any more.
        // Stopping on equality is what leaves a tie to the earlier candidate.
        if (layout.extent.Area() >= areaToBeat)
            return std::nullopt;
        free.Occupy(layout.cells.back());
    }
    return layout;
}

/// The smallest layout that takes every cell; the earlier candidate wins a tie.
std::optional<Layout> PackWhole(std::span<const Cell> cells, int side, int padding)
{
    int64_t remArea = 0;
    int remMaxW = 0;
    for (const Cell& cell : cells) {
        remArea += cell.Area();
        remMaxW = std::max(remMaxW, cell.w);
    }
    // The summed area is a lower bound for any layout, so a set larger than the page is turned
    // down before any trial.
    if (remArea > int64_t{side} * side)
        return std::nullopt;

    // The side of a square with 5 percent to spare: an area of 10000 gives the root of 10500,
    // rounded up to 103. The clamp needs remMaxW <= side, which packRectangles has checked.
    const int squareW = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(remArea) * kWidthSlack)));
    const int estW = std::clamp(squareW, remMaxW, side);
    const bool heavySet = cells.size() >= kHeavySetSize;
    // A large set gets two trials and a shorter free list to limit the work. The widths of a small
    // set are in ascending order, so duplicates are neighbours and unique finds them all.
    std::vector<int> widths = heavySet ? std::vector{estW, remMaxW} : std::vector{remMaxW, estW, side};
    widths.erase(std::unique(widths.begin(), widths.end()), widths.end());

    std::optional<Layout> best = tryGridPack(cells, side, padding);
    for (const int width : widths) {
        const int64_t areaToBeat = best ? best->extent.Area() : kNoLimit;
        // Skips the trial when the best layout has no waste left to save, or when a page of this
        // width could not hold the summed area even at full height.
        if (areaToBeat <= remArea || int64_t{width} * side < remArea)
            continue;
        if (auto layout = maxRectsPack(cells, {0, 0, width, side}, heavySet ? kHeavyFreeCap : kFreeCap, areaToBeat))
            best = std::move(layout);
    }
    return best;
}

/// A stretch of the page's contour. The nodes touch, in order of x, and span the page.
struct SkyNode {
    int x;
    int y;
    int w;
};

/// The lowest place for a cell `rw` wide, then the one that buries the least.
std::optional<SkyNode> skyFindBest(std::span<const SkyNode> sky, int binW, int rw)
{
    std::optional<SkyNode> best;
    int64_t bestWaste = 0;
    for (size_t first = 0; first < sky.size() && sky[first].x + rw <= binW; ++first) {
        const int right = sky[first].x + rw;
        int y = 0;
        int64_t filled = 0;
        for (size_t i = first; i < sky.size() && sky[i].x < right; ++i) {
            y = std::max(y, sky[i].y);
            filled += int64_t{std::min(sky[i].w, right - sky[i].x)} * sky[i].y;
        }
        const int64_t waste = int64_t{rw} * y - filled;
        if (!best || y < best->y || (y == best->y && waste < bestWaste)) {
            best = SkyNode{sky[first].x, y, rw};
            bestWaste = waste;
        }
    }
    return best;
}

// Rebuilds the contour in three passes: what lies left of the cell, the cell's top, then what lies
// right of it. The order matters, because `append` can merge a stretch only with the one before
// it. Empty stretches are dropped, so the nodes go on spanning the page without gaps.
void skyPlace(std::vector<SkyNode>& sky, int x, int rw, int newTop)
{
    std::vector<SkyNode> raised;
    raised.reserve(sky.size() + 2);
    const auto append = [&](int from, int to, int y) {
        if (to <= from)
            return;
        if (!raised.empty() && raised.back().y == y)
            raised.back().w += to - from;
        else
            raised.push_back({from, y, to - from});
    };
    for (const SkyNode& node : sky)
        append(node.x, std::min(node.x + node.w, x), node.y);
    append(x, x + rw, newTop);
    for (const SkyNode& node : sky)
        append(std::max(node.x, x + rw), node.x + node.w, node.y);
    sky = std::move(raised);
}

// Cells that do not fit are passed over, since a later, lower or narrower one still may; they are
// missing from the layout. On an empty page the first cell fits, so each call takes at least one
// and the loop in packRectangles comes to an end.
Layout FillSkyline(std::span<const Cell> cells, int side)
{
    std::vector<SkyNode> sky{{0, 0, side}};
    Layout layout;
    for (const Cell& cell : cells) {
        const auto place = skyFindBest(sky, side, cell.w);
        if (!place || place->y + cell.h > side)
            continue;
        layout.Place(cell, place->x, place->y);
        skyPlace(sky, place->x, cell.w, place->y + cell.h);
    }
    return layout;
}

// Rounds up to a power of two and stops at the page side: 600 becomes 1024, and 0 becomes 1.
int ShelfPageSide(int used)
{
    return std::min(static_cast<int>(std::bit_ceil(static_cast<unsigned>(used))), kAtlasPageSide);
}

} // namespace

// On false, `bins` and the rectangles keep the pages finished so far, so the caller must not use
// them as a full result. An empty list succeeds with no pages.
bool packRectangles(std::span<Rectangle> rectangles, std::vector<Bin>& bins, int maxTextureSize, int padding)
{
    bins.clear();
    std::vector<Cell> work;
    work.reserve(rectangles.size());
    int longestSide = 0;
    for (size_t i = 0; i < rectangles.size(); ++i) {
        Rectangle& rectangle = rectangles[i];
        if (rectangle.id < 0)
            rectangle.id = static_cast<int>(i);
        // Must be reset before packing: an index of 0 or more marks a cell as placed, and a
        // leftover one would remove it from the work list unplaced.
        rectangle.binIndex = -1;
        work.push_back({{0, 0, rectangle.width + padding, rectangle.height + padding}, i});
        longestSide = std::max({longestSide, work.back().w, work.back().h});
    }
    // The longest side includes the padding. With a limit of 2048 and a longest side of 3000, two
    // rectangles move the limit to 4096, while a single one fails.
    const int side = longestSide > maxTextureSize && work.size() > 1 ? kMaxTextureSide : maxTextureSize;
    if (longestSide > side)
        return false;

    // A stable sort keeps equal sizes in list order, so the layout depends on nothing but the
    // input.
    std::ranges::stable_sort(work, [](const Cell& a, const Cell& b) { return a.h != b.h ? a.h > b.h : a.w > b.w; });
    while (!work.empty()) {
        if (bins.size() == kMaxPages)
            return false;
        std::optional<Layout> layout = PackWhole(work, side, padding);
        if (!layout)
            layout = FillSkyline(work, side);
        for (const Cell& cell : layout->cells) {
            Rectangle& rectangle = rectangles[cell.index];
            rectangle.x = cell.x;
            rectangle.y = cell.y;
            // The page is added after this loop, so the current count is its index.
            rectangle.binIndex = static_cast<int>(bins.size());
        }
        bins.push_back({std::max(layout->extent.w, kMinPageSide), std::max(layout->extent.h, kMinPageSide)});
        std::erase_if(work, [&](const Cell& cell) { return rectangles[cell.index].binIndex >= 0; });
    }
    return true;
}

// Shelves run left to right, and a gap of one pixel separates neighbours and shelves. An empty
// list still returns one page, of 1 x 1.
std::vector<Bin> packOnShelves(std::span<Rectangle> rectangles)
{
    constexpr int kGap = 1;
    std::vector<Bin> bins(1);
    int x = 0;
    int y = 0;
    int shelfHeight = 0;
    for (Rectangle& rectangle : rectangles) {
        const int width = std::min(rectangle.width, kAtlasPageSide);
        const int height = std::min(rectangle.height, kAtlasPageSide);
        // Testing x > 0 keeps a rectangle of full page width from leaving a shelf that is still
        // empty. After one 1500 wide and 100 high, x is 1501; another 600 wide passes 2048 and
        // starts at y = 101.
        if (x > 0 && x + width + kGap > kAtlasPageSide) {
            y += shelfHeight + kGap;
            x = shelfHeight = 0;
        }
        // The height is clamped to the page side, so whatever opens a new page fits on it.
        if (y + height > kAtlasPageSide) {
            bins.emplace_back();
            x = y = shelfHeight = 0;
        }
        rectangle.x = x;
        rectangle.y = y;
        rectangle.binIndex = static_cast<int>(bins.size()) - 1;
        // Until the last loop a bin holds the extent in use, which is then rounded to the final
        // page size.
        bins.back() = {std::max(bins.back().width, x + width), std::max(bins.back().height, y + height)};
        shelfHeight = std::max(shelfHeight, height);
        x += width + kGap;
    }
    for (Bin& bin : bins)
        bin = {ShelfPageSide(bin.width), ShelfPageSide(bin.height)};
    return bins;
}
