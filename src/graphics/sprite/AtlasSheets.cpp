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
    std::vector<unsigned> endedOnSheets;
};

class AtlasSheets::Area {
public:
    Area(std::weak_ptr<Ledger> ledger, unsigned generation, unsigned sheetId)
        : m_Ledger(std::move(ledger)), m_uGeneration(generation), m_uSheetId(sheetId)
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
            ledger->endedOnSheets.push_back(m_uSheetId);
    }

private:
    std::weak_ptr<Ledger> m_Ledger;
    unsigned m_uGeneration;
    unsigned m_uSheetId;
};

/// Places are taken on a skyline and given back all at once, when the last page on the sheet has gone.
struct AtlasSheets::Sheet {
    unsigned id = 0;
    TextureRef texture;
    std::vector<Step> skyline{{0, 0, kSheetSide}};
    /// Areas that have not been reclaimed, ended or not: places are not free before the painters have let go.
    int liveAreas = 0;

    /// The corner of the lowest place, leftmost first, that takes the size; none when there is none.
    std::optional<host::Vec2> Take(int width, int height)
    {
        size_t best = skyline.size();
        int bestY = kSheetSide;
        for (size_t i = 0; i < skyline.size(); ++i) {
            int y = 0;
            int covered = 0;
            for (size_t j = i; j < skyline.size() && covered < width; ++j) {
                y = std::max(y, skyline[j].y);
                covered += skyline[j].width;
            }
            if (covered >= width && y + height <= kSheetSide && y < bestY) {
                best = i;
                bestY = y;
            }
        }
        if (best == skyline.size())
            return std::nullopt;
        const int x = skyline[best].x;
        // The new step covers [x, x + width); the steps under it shrink or go.
        std::vector<Step> next(skyline.begin(), skyline.begin() + static_cast<std::ptrdiff_t>(best));
        next.push_back({x, bestY + height, width});
        for (size_t j = best; j < skyline.size(); ++j) {
            const int end = skyline[j].x + skyline[j].width;
            if (end <= x + width)
                continue;
            const int start = std::max(skyline[j].x, x + width);
            next.push_back({start, skyline[j].y, end - start});
        }
        skyline = std::move(next);
        ++liveAreas;
        return host::Vec2(static_cast<float>(x), static_cast<float>(bestY));
    }

    void Reset() { skyline = {{0, 0, kSheetSide}}; }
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
        const auto corner = sheet.Take(width + kPadding, height + kPadding);
        if (!corner)
            return std::nullopt;
        if (!sheet.texture->Update(static_cast<int>(corner->x), static_cast<int>(corner->y), uploadWidth, uploadHeight,
                                   std::as_bytes(upload))) {
            --sheet.liveAreas;
            return std::nullopt;
        }
        const std::lock_guard lock(m_Ledger->mutex);
        return Placement{sheet.texture, *corner + inset,
                         std::make_shared<Area>(m_Ledger, m_Ledger->generation, sheet.id)};
    };
    for (const auto& sheet : m_Sheets) {
        if (auto placement = place(*sheet))
            return placement;
    }
    if (m_Sheets.size() >= kMaxSheets)
        return std::nullopt;
    auto sheet = std::make_unique<Sheet>();
    sheet->id = m_uNextSheetId++;
    sheet->texture = host::Texture::Create(host::PixelFormat::Rgba4444, kSheetSide, kSheetSide);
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
    std::vector<unsigned> ended;
    {
        const std::lock_guard lock(m_Ledger->mutex);
        ended.swap(m_Ledger->endedOnSheets);
    }
    if (ended.empty())
        return;
    std::vector<host::Texture*> toTell;
    for (const unsigned id : ended) {
        const auto sheet = std::ranges::find(m_Sheets, id, [](const auto& entry) { return entry->id; });
        if (sheet == m_Sheets.end())
            continue;
        --(*sheet)->liveAreas;
        host::Texture* texture = (*sheet)->texture.Get();
        if ((*sheet)->liveAreas == 0 && std::ranges::count(alreadyUnbound, texture) == 0 &&
            std::ranges::count(toTell, texture) == 0)
            toTell.push_back(texture);
    }
    if (!toTell.empty() && unbind)
        unbind(toTell);
    // A sheet whose pages have all gone starts again empty; the painters no longer hold any of its places.
    for (const auto& sheet : m_Sheets) {
        if (sheet->liveAreas == 0)
            sheet->Reset();
    }
}

void AtlasSheets::Clear()
{
    {
        const std::lock_guard lock(m_Ledger->mutex);
        ++m_Ledger->generation;
        m_Ledger->endedOnSheets.clear();
    }
    m_Sheets.clear();
}
