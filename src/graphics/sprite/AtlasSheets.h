// Shared sheets: large textures that hold the small atlas pages of many sprites side by side, so that a crowd drawn
// from many sprites, or a window drawn from many pictures, samples few textures. A page on a sheet keeps an area,
// whose end returns its place once the painters have let go of the sheet. Engine thread only, but an area may end on
// any thread.
#pragma once

#include "host/render/Texture.h"
#include "host/scene/Geometry.h"

#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

using TextureRef = host::RefPtr<host::Texture>;

/// How the sheets are sampled, and what lies around each page so that no page reads its neighbour's pixels.
enum class SheetEdges {
    /// Sampled nearest; `kPadding` transparent pixels to the right of and below each page.
    Clear,
    /// Smoothed; each page framed by a copy of its own outermost pixels, so that its edges look as those of a texture
    /// of its own, which is clamped there. The frame is `kPadding` wide between two pages.
    Clamped,
};

class AtlasSheets {
public:
    /// A sheet is this wide, and at most this tall.
    static constexpr int kSheetSide = 2048;
    /// A sheet's first height, doubled whenever a page goes below it: a sheet takes the storage that its pages use,
    /// and the pages of the first windows fit on half of one.
    static constexpr int kFirstSheetHeight = kSheetSide / 2;
    static constexpr int kMaxSheets = 4;
    /// Pages up to this wide go on sheets, the others keep textures of their own.
    static constexpr int kMaxPageWidth = 512;
    /// Kept free to the right of and below each page.
    static constexpr int kPadding = 2;

    /// A page's place on a sheet, held while the page shows it.
    class Area;
    struct Placement {
        TextureRef sheet;
        host::Vec2 corner; ///< The page's top-left pixel on the sheet.
        std::shared_ptr<const Area> area;
    };

    explicit AtlasSheets(SheetEdges edges = SheetEdges::Clear);
    ~AtlasSheets();

    static bool Suits(int width, int height);
    /// Uploads RGBA4444 pixels, top row first, to a free place on a sheet; none when no sheet has room.
    std::optional<Placement> Place(std::span<const uint16_t> pixels, int width, int height);
    bool Holds(const host::Texture* texture) const;
    /// The sheets on which areas have ended since the last call; their places are free once `unbind` has told the
    /// painters, unless `alreadyUnbound` has that sheet.
    void ReclaimEnded(const std::function<void(std::span<host::Texture* const>)>& unbind,
                      std::span<host::Texture* const> alreadyUnbound = {});
    /// Forgets every sheet; areas that end later change nothing.
    void Clear();
    size_t GetSheetCount() const { return m_Sheets.size(); }

private:
    struct Sheet;
    struct Ledger;

    SheetEdges m_Edges;
    std::vector<std::unique_ptr<Sheet>> m_Sheets;
    unsigned m_uNextSheetId = 0;
    std::shared_ptr<Ledger> m_Ledger;
};
