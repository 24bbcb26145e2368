// The look of the open market, read from its scheme file "ChoTroi.ini": design size, frame pictures and the geometry
// of its list, in design units. Shared by the market window and its dialogs. Engine thread only.
//
// | section | keys |
// |---------|------|
// | `Main`  | `Width` `Height` (below 1: 1), `ArtWidth` `ArtHeight`, `MarginTop` `MarginBot`, `Image` `HistoryImage`
// `RowImage` | | `List`  | `RowPitch` (below 1, or 50, 65, 70: 56), `SlotLeft` `SlotTop` `SlotSize`, `NameLeft`,
// `RowFont` (11; at least 6), `MarketRowTop` `HistoryRowTop`, `MarketHeaderTop` (140: 132) `HistoryHeaderTop`,
// `MarketCols` `HistoryCols` (six column edges each) | | `Text`, `AttrList` | see MarketTexts.h |
//
// The odd pitches and the header top of 140 are corrected because scheme files were made for the corrected values.
#pragma once

#include <array>
#include <memory>
#include <string>

class KIniFile;

inline constexpr char kChoTroiScheme[] = "ChoTroi.ini";

struct CtMetrics {
    int nDesignW = 1;
    int nDesignH = 1;
    int nArtW = 0;
    int nArtH = 0;
    int nMarginTop = 0;
    int nMarginBot = 0;
    int nRowPitch = 0;
    int nSlotLeft = 0;
    int nSlotTop = 0;
    int nSlotSize = 0;
    int nNameLeft = 0;
    int nRowFont = 11;
    int nMarketRowTop = 0;
    int nHistoryRowTop = 0;
    int nMarketHeaderTop = 0;
    int nHistoryHeaderTop = 0;
    /// Column i runs from edge i to edge i + 1. All 0 until a file gives six numbers: no cell shows then.
    std::array<int, 6> marketCols{};
    std::array<int, 6> historyCols{};
    std::string mainSpr;
    std::string historySpr;
    std::string rowSpr;
};

const CtMetrics& CtScheme();
/// Fills the metrics, the texts and the attribute list from the file; null gives the defaults.
void CtLoadMetrics(const KIniFile* pIni);
/// "ChoTroi.ini" of the current scheme folder; null when it does not open.
std::unique_ptr<KIniFile> CtOpenScheme();
