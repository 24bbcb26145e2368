/*
 * Reads the market's scheme file into one set of metrics that the window and its dialogs share.
 * CtOpenScheme finds the file and CtLoadMetrics fills the metrics from it, passing the texts and
 * attributes on to their own loaders. CtScheme hands out a reference to the same object, so a
 * later load shows through references already held. Values that the drawing code could not use are
 * corrected while loading, not where they are used.
 */
#include "ui/market/ChoTroiScheme.h"

#include "base/settings/KIniFile.h"
#include "ui/market/MarketTexts.h"
#include "widgets/window/KWndForm.h"
#include "widgets/window/WndShell.h"

#include <span>

namespace {

constexpr int kDefaultPitch = 56;
constexpr int kMinRowFont = 6;
constexpr int kDefaultRowFont = 11;
constexpr int kOldHeaderTop = 140;
constexpr int kHeaderTop = 132;
constexpr size_t kSpriteNameBytes = 127;

CtMetrics& Metrics()
{
    static CtMetrics metrics;
    return metrics;
}

int RowPitch(int nPitch)
{
    return nPitch < 1 || nPitch == 50 || nPitch == 65 || nPitch == 70 ? kDefaultPitch : nPitch;
}

void ReadColumns(const KIniFile& ini, std::string_view key, std::array<int, 6>& cols)
{
    // There is room for a seventh number so that a list which is too long can be told from one of
    // six. With another count than six, cols keeps what it had.
    std::array<int, 7> read{};
    if (ini.GetMultiInteger("List", key, read) == 6)
        std::copy_n(read.begin(), 6, cols.begin());
}

} // namespace

const CtMetrics& CtScheme()
{
    return Metrics();
}

void CtLoadMetrics(const KIniFile* pIni)
{
    CtMetrics& m = Metrics();
    // Texts and attributes are handled before the early return below, so they are also renewed
    // when there is no file.
    CtLoadTexts(pIni);
    CtResetAttrList();
    const KIniFile none;
    const KIniFile& ini = pIni ? *pIni : none;
    const auto get = [&](std::string_view section, std::string_view key, int nDefault = 0) {
        return ini.IsLoaded() ? ini.GetInteger(section, key, nDefault) : nDefault;
    };
    // Never below 1, because Sx divides by the design width.
    m.nDesignW = std::max(get("Main", "Width"), 1);
    m.nDesignH = std::max(get("Main", "Height"), 1);
    m.nArtW = get("Main", "ArtWidth");
    m.nArtH = get("Main", "ArtHeight");
    m.nMarginTop = get("Main", "MarginTop");
    m.nMarginBot = get("Main", "MarginBot");
    m.nRowPitch = RowPitch(get("List", "RowPitch"));
    m.nSlotLeft = get("List", "SlotLeft");
    m.nSlotTop = get("List", "SlotTop");
    m.nSlotSize = get("List", "SlotSize");
    // A slot that would reach into the next row is centred in its own: with pitch 56, size 48 and
    // top 12 the sum is 60, so the top becomes 4.
    if (m.nSlotSize >= 1 && m.nSlotTop + m.nSlotSize > m.nRowPitch)
        m.nSlotTop = (m.nRowPitch - m.nSlotSize) / 2;
    m.nNameLeft = get("List", "NameLeft");
    m.nRowFont = std::max(get("List", "RowFont", kDefaultRowFont), kMinRowFont);
    m.nMarketRowTop = get("List", "MarketRowTop");
    m.nHistoryRowTop = get("List", "HistoryRowTop");
    m.nMarketHeaderTop = get("List", "MarketHeaderTop");
    if (m.nMarketHeaderTop == kOldHeaderTop)
        m.nMarketHeaderTop = kHeaderTop;
    m.nHistoryHeaderTop = get("List", "HistoryHeaderTop");
    // Cleared before the return, so a missing file does not leave the pictures of the scheme
    // before it.
    m.mainSpr = m.historySpr = m.rowSpr = {};
    if (!ini.IsLoaded())
        return;
    ReadColumns(ini, "MarketCols", m.marketCols);
    ReadColumns(ini, "HistoryCols", m.historyCols);
    m.mainSpr = ini.GetString("Main", "Image", "", kSpriteNameBytes + 1);
    m.historySpr = ini.GetString("Main", "HistoryImage", "", kSpriteNameBytes + 1);
    m.rowSpr = ini.GetString("Main", "RowImage", "", kSpriteNameBytes + 1);
    CtLoadAttrList(ini);
}

std::unique_ptr<KIniFile> CtOpenScheme()
{
    return Wnd_OpenScheme(Wnd_Shell().GetSchemeFolder(), kChoTroiScheme);
}
