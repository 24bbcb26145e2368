/*
 * Remembers the packed activation value of up to 32 item slots and turns it into lines of an
 * item's description. CpnSetItemActive fills and frees the entries, and the other functions look
 * them up. The hint also searches the same table for the neighbouring parts, so a part counts as
 * worn only while it has an entry of its own.
 */
#include "core/shell/CompanionItems.h"

#include "base/text/Format.h"
#include "base/text/Literals.h"
#include "core/npc/Direction.h"
#include "core/shell/ShellItems.h"

namespace {

constexpr int kParts = 10;
constexpr size_t kMaxDescriptionLength = 1100;

/// The two parts whose series activate each part.
constexpr int s_nCpnActived[kParts][2] = {{1, 6}, {8, 2}, {9, 5}, {6, 1}, {3, 0},
                                          {4, 7}, {2, 8}, {3, 0}, {5, 9}, {4, 7}};

// For example, 0x030103 means 3 active lines, part 1 and companion series 2. A series byte of 0
// reads as -1, no series.
struct Activation {
    int Lines() const { return nValue & 0xFF; }
    int Part() const { return nValue >> 8 & 0xFF; }
    int CompanionSeries() const { return (nValue >> 16 & 0xFF) - 1; }

    int nItem = 0; ///< 0 in a free entry.
    int nValue = 0;
};

std::array<Activation, 32> s_Activations;

// Searching for 0 finds the first free entry.
Activation* FindEntry(int nItem)
{
    const auto entry = std::ranges::find(s_Activations, nItem, &Activation::nItem);
    return entry == s_Activations.end() ? nullptr : &*entry;
}

std::string_view PartName(int nPart)
{
    const std::string_view names[kParts] = {"Nón"_tcvn,       "áo"_tcvn,      "Đai"_tcvn,       "Vũ khí"_tcvn,
                                            "Giày"_tcvn,      "Bao tay"_tcvn, "Hạng liên"_tcvn, "Nhẫn trên"_tcvn,
                                            "Nhẫn dưới"_tcvn, "Ngọc bội"_tcvn};
    return names[nPart];
}

std::string_view SeriesName(unsigned uSeries)
{
    const std::string_view names[series_num] = {"Kim", "Mộc"_tcvn, "Thủy"_tcvn, "Hỏa"_tcvn, "Thổ"_tcvn};
    // The unsigned remainder keeps the index inside the table even for a negative series.
    return names[uSeries % series_num];
}

/// An entry of value 0 names no part.
const KItem* WornAt(int nPart)
{
    const KItem* pLast = nullptr;
    for (const Activation& entry : s_Activations) {
        if (entry.nItem != 0 && entry.nValue >= 1 && entry.Part() == nPart)
            pLast = shell::ItemAt(entry.nItem);
    }
    // When several entries claim the part, the last one in table order decides.
    return pLast;
}

/// Both append one line, and answer whether its condition is met.
bool AppendCompanionLine(std::string& text, int nSeries, int nNeeded)
{
    text += FormatText("<color=White>- Bạn đồng hành hệ %s: "_tcvn, SeriesName(nSeries));
    if (nSeries == nNeeded)
        text += "<color=HBlue>đạt\n"_tcvn;
    else
        text += FormatText("<color=Fire>không đạt (cần hệ %s)\n"_tcvn, SeriesName(nNeeded));
    return nSeries == nNeeded;
}

bool AppendNeighbourLine(std::string& text, int nPart, int nNeeded)
{
    const KItem* pWorn = WornAt(nPart);
    const bool bMet = pWorn && pWorn->GetSeries() == nNeeded;

    text += FormatText("<color=White>- %s (cần hệ %s): "_tcvn, PartName(nPart), SeriesName(nNeeded));
    if (!pWorn)
        text += "<color=Fire>trống\n"_tcvn;
    else if (bMet)
        text += "<color=HBlue>đã có\n"_tcvn;
    else
        text += FormatText("<color=Fire>đang là hệ %s\n"_tcvn, SeriesName(pWorn->GetSeries()));
    return bMet;
}

} // namespace

void CpnSetItemActive(int nItem, int nActive)
{
    // 0 marks a free entry, so it cannot be remembered as an item.
    if (nItem < 1)
        return;
    Activation* pEntry = FindEntry(nItem);
    // The item's own entry is tried first, so that no item takes up two. When the table is full, a
    // new item is dropped silently.
    if (!pEntry)
        pEntry = FindEntry(0);
    if (pEntry)
        *pEntry = nActive < 0 ? Activation{} : Activation{nItem, nActive};
}

int CpnItemActive(int nItem)
{
    const Activation* pEntry = nItem < 1 ? nullptr : FindEntry(nItem);
    return pEntry ? pEntry->Lines() : -1;
}

void CpnAppendActiveHint(int nItem, std::string& description)
{
    const KItem* pItem = shell::ItemAt(nItem);
    const Activation* pEntry = pItem ? FindEntry(nItem) : nullptr;
    // Part and series come unchecked from the packed value and are used below as an index and a
    // name, so both ranges are tested first. The length is tested only before appending, so the
    // result may exceed the limit.
    if (!pEntry || description.size() > kMaxDescriptionLength || pEntry->Part() >= kParts ||
        pEntry->CompanionSeries() < 0 || pEntry->CompanionSeries() >= series_num)
        return;
    // The needed series is the index whose entry equals the item's own series: if entry 2 holds 1,
    // an item of series 1 needs series 2. The companion and both neighbours are measured against
    // it.
    const auto generator = std::ranges::find(g_nAccrueSeries, pItem->GetSeries());
    if (generator == g_nAccrueSeries.end())
        return;
    const auto nNeeded = static_cast<int>(generator - g_nAccrueSeries.begin());

    description += FormatText("\n<color=Yellow>Kích hoạt dòng ẩn: %d/3\n"_tcvn, pEntry->Lines());
    // Each met condition adds 1, so nMet ends between 0 and 3.
    int nMet = AppendCompanionLine(description, pEntry->CompanionSeries(), nNeeded);
    for (const int nNeighbour : s_nCpnActived[pEntry->Part()])
        nMet += AppendNeighbourLine(description, nNeighbour, nNeeded);
    // The remembered count can exceed what the conditions explain, say 3 lines with 1 met; the
    // extra line then accounts for the difference.
    if (pEntry->Lines() > nMet)
        description += "<color=Yellow>(Đủ bộ: kích hoạt toàn bộ)\n"_tcvn;
}
