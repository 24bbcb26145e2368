#include "graphics/sprite/AtlasSheets.h"

#include <algorithm>
#include <functional>

namespace {

/// A step of the skyline: the lowest free row of the columns from x on.
struct Step {
    int x = 0;
    int y = 0;
    int width = 0;
};

/// A place taken on a sheet, its padding included.
struct Taken {
    unsigned id = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

/// The page with a copy of its outermost pixels all round it: one more column at each side and one more row at the top
/// and the bottom.
std::vector<uint16_t> FrameWithEdges(std::span<const uint16_t> pixels, int width, int height)
{
    const int framedWidth = width + 2;
    std::vector<uint16_t> framed(static_cast<size_t>(framedWidth) * (height + 2));
    for (int y = 0; y < height + 2; ++y) {
        const uint16_t* source = &pixels[static_cast<size_t>(std::clamp(y - 1, 0, height - 1)) * width];
        uint16_t* row = &framed[static_cast<size_t>(y) * framedWidth];
        row[0] = source[0];
        std::copy_n(source, width, row + 1);
        row[width + 1] = source[width - 1];
    }
    return framed;
}

} // namespace

/// The ended areas, by sheet, until the engine thread reclaims them. Any thread.
struct AtlasSheets::Ledger {
    std::mutex mutex;
    /// Grows with every Clear, so that areas of sheets that are gone are ignored.
    unsigned generation = 0;
    struct Ended {
        unsigned sheetId;
        unsigned areaId;
    };
    std::vector<Ended> ended;
};

class AtlasSheets::Area {
public:
    Area(std::weak_ptr<Ledger> ledger, unsigned generation, unsigned sheetId, unsigned areaId)
        : m_Ledger(std::move(ledger)), m_uGeneration(generation), m_uSheetId(sheetId), m_uAreaId(areaId)
    {
    }
    Area(const Area&) = delete;
    Area& operator=(const Area&) = delete;

    ~Area()
    {
        const auto ledger = m_Ledger.lock();
        if (!ledger)
            return;
        const std::lock_guard lock(ledger->mutex);
        if (ledger->generation == m_uGeneration)
            ledger->ended.push_back({m_uSheetId, m_uAreaId});
    }

private:
    std::weak_ptr<Ledger> m_Ledger;
    unsigned m_uGeneration;
    unsigned m_uSheetId;
    unsigned m_uAreaId;
};

/// Places are taken on a skyline while it has room; then in the room that pages which have gone left below it, so that
/// pages that come and go do not leave a sheet full of dead places. All of it comes back when the last page has gone.
struct AtlasSheets::Sheet {
    unsigned id = 0;
    TextureRef texture;
    std::vector<Step> skyline{{0, 0, kSheetSide}};
    /// Places that have not been reclaimed, their pages ended or not: a place is not free before the painters have let
    /// go of the sheet.
    std::vector<Taken> taken;
    unsigned nextAreaId = 0;

    /// The corner of the lowest place that takes the size, or none. A short page goes leftmost, and into the strip at
    /// the right edge only when nothing else is left, on the skyline or below it; with `bTallStrip`, a page taller than
    /// half the sheet goes rightmost, so that such pages keep finding whole columns after the top row has filled.
    std::optional<host::Vec2> Take(int width, int height, bool bTallStrip)
    {
        // Each range in turn, on the skyline first and then between the pages below it.
        const int right = height > kSheetSide / 2 || !bTallStrip ? kSheetSide : kSheetSide - kTallStrip;
        const bool bRightmost = bTallStrip && height > kSheetSide / 2;
        std::optional<host::Vec2> corner;
        for (const int end : {right, kSheetSide}) {
            if ((corner = Lowest(width, height, end, bRightmost))) {
                Occupy(static_cast<int>(corner->x), width, static_cast<int>(corner->y) + height);
                break;
            }
            if ((corner = LowestFree(width, height, end, bRightmost))) {
                // The skyline rises only where the place reaches under it.
                Raise(static_cast<int>(corner->x), width, static_cast<int>(corner->y) + height);
                break;
            }
            if (end == kSheetSide)
                break;
        }
        if (!corner)
            return std::nullopt;
        taken.push_back({nextAreaId++, static_cast<int>(corner->x), static_cast<int>(corner->y), width, height});
        return corner;
    }

    /// Gives back the place of an area; the painters must have let go of the sheet before it is taken again.
    void Release(unsigned areaId)
    {
        std::erase_if(taken, [&](const Taken& place) { return place.id == areaId; });
        if (taken.empty())
            skyline = {{0, 0, kSheetSide}};
    }

    /// The place that an upload failed to fill.
    void Forget() { Release(taken.back().id); }

    /// Doubles the texture's height until it reaches `bottom`. A page goes where it would on a sheet of the whole
    /// height, so that the pages lie as they would without growing.
    bool Reach(int bottom) const
    {
        int height = texture->GetPixelHeight();
        while (height < bottom)
            height = std::min(height * 2, kSheetSide);
        return texture->Grow(height);
    }

private:
    static constexpr int kTallStrip = kMaxPageWidth / 2;

    /// The lowest place within [0, right) that takes the size, ties going to the leftmost or the rightmost.
    std::optional<host::Vec2> Lowest(int width, int height, int right, bool bRightmost) const
    {
        std::optional<host::Vec2> best;
        for (const Step& step : skyline) {
            const int x = bRightmost ? step.x + step.width - width : step.x;
            if (x < 0 || x + width > right)
                continue;
            int y = 0;
            for (const Step& under : skyline) {
                if (under.x < x + width && x < under.x + under.width)
                    y = std::max(y, under.y);
            }
            const bool bBetter = !best || y < best->y || (y == best->y && bRightmost && x > best->x);
            if (y + height <= kSheetSide && bBetter)
                best = host::Vec2(static_cast<float>(x), static_cast<float>(y));
        }
        return best;
    }

    /// The lowest place within [0, right) that no taken place overlaps, ties going to the leftmost or the rightmost:
    /// for each column where a place may start, the lowest gap between the places that cross it.
    std::optional<host::Vec2> LowestFree(int width, int height, int right, bool bRightmost) const
    {
        std::vector<int> starts{bRightmost ? right - width : 0};
        for (const Taken& place : taken)
            starts.push_back(bRightmost ? place.x - width : place.x + place.width);
        std::optional<host::Vec2> best;
        std::vector<std::pair<int, int>> crossing;
        for (const int x : starts) {
            if (x < 0 || x + width > right)
                continue;
            crossing.clear();
            for (const Taken& place : taken) {
                if (place.x < x + width && x < place.x + place.width)
                    crossing.emplace_back(place.y, place.y + place.height);
            }
            std::ranges::sort(crossing);
            int y = 0;
            for (const auto& [top, bottom] : crossing) {
                if (top >= y + height)
                    break;
                y = std::max(y, bottom);
            }
            const bool bBetter = !best || y < best->y || (y == best->y && (bRightmost ? x > best->x : x < best->x));
            if (y + height <= kSheetSide && bBetter)
                best = host::Vec2(static_cast<float>(x), static_cast<float>(y));
        }
        return best;
    }

    /// Raises the columns [x, x + width) that lie higher than `bottom` to it.
    void Raise(int x, int width, int bottom)
    {
        std::vector<Step> next;
        next.reserve(skyline.size() + 2);
        for (const Step& step : skyline) {
            const int end = step.x + step.width;
            const int from = std::max(step.x, x);
            const int to = std::min(end, x + width);
            if (from >= to || step.y >= bottom) {
                next.push_back(step);
                continue;
            }
            if (step.x < from)
                next.push_back({step.x, step.y, from - step.x});
            next.push_back({from, bottom, to - from});
            if (to < end)
                next.push_back({to, step.y, end - to});
        }
        skyline = std::move(next);
    }

    /// Raises the columns [x, x + width) to `bottom`; the steps under them shrink or go.
    void Occupy(int x, int width, int bottom)
    {
        std::vector<Step> next;
        next.reserve(skyline.size() + 2);
        for (const Step& step : skyline) {
            const int end = step.x + step.width;
            if (step.x < x)
                next.push_back({step.x, step.y, std::min(end, x) - step.x});
            if (end > x + width) {
                if (next.empty() || next.back().x + next.back().width <= x)
                    next.push_back({x, bottom, width});
                const int start = std::max(step.x, x + width);
                next.push_back({start, step.y, end - start});
            }
        }
        if (next.empty() || next.back().x + next.back().width <= x)
            next.push_back({x, bottom, width});
        skyline = std::move(next);
    }
};

AtlasSheets::AtlasSheets(SheetEdges edges) : m_Edges(edges), m_Ledger(std::make_shared<Ledger>()) {}

AtlasSheets::~AtlasSheets() = default;

bool AtlasSheets::Suits(int width, int height)
{
    return width > 0 && height > 0 && width <= kMaxPageWidth && height + kPadding <= kSheetSide;
}

std::optional<AtlasSheets::Placement> AtlasSheets::Place(std::span<const uint16_t> pixels, int width, int height)
{
    if (!Suits(width, height) || pixels.size() < static_cast<size_t>(width) * height)
        return std::nullopt;
    // The sheets of a GL context that has gone hold nothing; the pages on them are made again as textures are.
    std::erase_if(m_Sheets, [](const auto& sheet) { return !sheet->texture->HasStorage(); });
    // With clamped edges the page goes up in its frame, which is its own padding, and starts a pixel in.
    const bool bClamped = m_Edges == SheetEdges::Clamped;
    const std::vector<uint16_t> framed = bClamped ? FrameWithEdges(pixels, width, height) : std::vector<uint16_t>();
    const std::span<const uint16_t> upload = bClamped ? std::span(framed) : pixels;
    static_assert(kPadding == 2, "a clamped page's frame is a pixel wide at each side");
    const int uploadWidth = bClamped ? width + 2 : width;
    const int uploadHeight = bClamped ? height + 2 : height;
    const host::Vec2 inset = bClamped ? host::Vec2(1, 1) : host::Vec2(0, 0);
    const auto place = [&](Sheet& sheet) -> std::optional<Placement> {
        const auto corner = sheet.Take(width + kPadding, height + kPadding, !bClamped);
        if (!corner)
            return std::nullopt;
        if (!sheet.Reach(static_cast<int>(corner->y) + height + kPadding) ||
            !sheet.texture->Update(static_cast<int>(corner->x), static_cast<int>(corner->y), uploadWidth, uploadHeight,
                                   std::as_bytes(upload))) {
            sheet.Forget();
            return std::nullopt;
        }
        const std::lock_guard lock(m_Ledger->mutex);
        return Placement{sheet.texture, *corner + inset,
                         std::make_shared<Area>(m_Ledger, m_Ledger->generation, sheet.id, sheet.taken.back().id)};
    };
    for (const auto& sheet : m_Sheets) {
        if (auto placement = place(*sheet))
            return placement;
    }
    if (m_Sheets.size() >= kMaxSheets)
        return std::nullopt;
    auto sheet = std::make_unique<Sheet>();
    sheet->id = m_uNextSheetId++;
    sheet->texture = host::Texture::Create(host::PixelFormat::Rgba4444, kSheetSide, kFirstSheetHeight);
    if (!sheet->texture)
        return std::nullopt;
    sheet->texture->SetFilter(bClamped ? host::Filter::Linear : host::Filter::Nearest);
    m_Sheets.push_back(std::move(sheet));
    return place(*m_Sheets.back());
}

bool AtlasSheets::Holds(const host::Texture* texture) const
{
    return texture && std::ranges::any_of(m_Sheets, [&](const auto& sheet) { return sheet->texture.Get() == texture; });
}

void AtlasSheets::ReclaimEnded(const std::function<void(std::span<host::Texture* const>)>& unbind,
                               std::span<host::Texture* const> alreadyUnbound)
{
    std::vector<Ledger::Ended> ended;
    {
        const std::lock_guard lock(m_Ledger->mutex);
        ended.swap(m_Ledger->ended);
    }
    if (ended.empty())
        return;
    std::vector<host::Texture*> toTell;
    for (const Ledger::Ended& area : ended) {
        const auto sheet = std::ranges::find(m_Sheets, area.sheetId, [](const auto& entry) { return entry->id; });
        if (sheet == m_Sheets.end())
            continue;
        host::Texture* texture = (*sheet)->texture.Get();
        if (std::ranges::count(alreadyUnbound, texture) == 0 && std::ranges::count(toTell, texture) == 0)
            toTell.push_back(texture);
    }
    if (!toTell.empty() && unbind)
        unbind(toTell);
    // The painters no longer hold any place of these sheets: those of the pages that have gone are free.
    for (const Ledger::Ended& area : ended) {
        const auto sheet = std::ranges::find(m_Sheets, area.sheetId, [](const auto& entry) { return entry->id; });
        if (sheet != m_Sheets.end())
            (*sheet)->Release(area.areaId);
    }
}

void AtlasSheets::Clear()
{
    {
        const std::lock_guard lock(m_Ledger->mutex);
        ++m_Ledger->generation;
        m_Ledger->ended.clear();
    }
    m_Sheets.clear();
}
