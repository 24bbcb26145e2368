/*
 * Builds display text for items and money: line breaking that leaves colour tags intact, amounts
 * in words, element names and the asking price of a stall. The functions keep no state; the price
 * line relies on the item's place in the global pool to learn its currency.
 */
#include "core/item/ItemText.h"

#include "base/text/Format.h"
#include "base/text/Literals.h"
#include "core/item/KItem.h"
#include "core/player/PlayerShop.h"

#include <functional>

namespace {

constexpr std::string_view kLineBreak = "<enter>";

/// The length of the colour tag with which the text begins, or 0.
size_t ColorTagLength(std::string_view text)
{
    // An opening without a closing ">" counts as no tag, so its characters are treated as visible
    // text.
    for (const std::string_view opening : {"<color>", "<color=", "<bclr>", "<bclr="}) {
        if (text.starts_with(opening)) {
            const size_t end = text.find('>');
            return end == std::string_view::npos ? 0 : end + 1;
        }
    }
    return 0;
}

/// 0 for an item that is not in the pool.
int PoolIndexOf(const KItem& item)
{
    // The item may lie outside the pool, and only std::less is guaranteed to order unrelated
    // pointers.
    const std::less<const KItem*> before;
    return before(&item, std::begin(Item)) || !before(&item, std::end(Item)) ? 0
                                                                             : static_cast<int>(&item - Item.data());
}

} // namespace

std::string BreakItemText(std::string_view text, int nLineLength)
{
    std::string result;
    int nVisible = 0;
    while (!text.empty()) {
        size_t length = ColorTagLength(text);
        if (text.starts_with(kLineBreak)) {
            length = kLineBreak.size();
            nVisible = 0;
        } else if (length == 0) {
            // The break waits for the next visible character, so a text that just fills the line
            // gets none at its end. "abcdef" at 3 becomes "abc<enter>def".
            if (nVisible == nLineLength) {
                result += kLineBreak;
                nVisible = 0;
            }
            length = 1;
            ++nVisible;
        }
        result += text.substr(0, length);
        text.remove_prefix(length);
    }
    return result;
}

std::string MoneyText(int64_t nAmount)
{
    constexpr int kMyriad = 10000;
    if (nAmount < kMyriad)
        return FormatText("%d lượng"_tcvn, nAmount);
    // 20,000 reads as 2 vạn without a rest, 25,000 as 2 vạn 5000.
    if (nAmount % kMyriad == 0)
        return FormatText("%d vạn lượng"_tcvn, nAmount / kMyriad);
    return FormatText("%d vạn %d lượng"_tcvn, nAmount / kMyriad, nAmount % kMyriad);
}

std::string_view ReturnSupportSeries(int nSeries)
{
    static const char* const kSupporters[series_num] = {
        "<color=Earth>Thổ <color=Yellow>"_tcvn, "<color=Water>Thủy<color=Yellow>"_tcvn,
        "<color=Metal>Kim<color=Yellow>",       "<color=Wood>Mộc<color=Yellow>"_tcvn,
        "<color=Fire>Hỏa<color=Yellow>"_tcvn,
    };
    return nSeries >= 0 && nSeries < series_num ? kSupporters[nSeries] : "";
}

void KItemAppendPriced(const KItem& item, std::string& text)
{
    if (item.m_Priced == 0)
        return;
    text += "\n<color=White>Giá niêm yết: <color=Yellow>"_tcvn;
    text += PShopIsItemXu(PoolIndexOf(item)) ? fmt::format("{} Xu", item.m_Priced) : MoneyText(item.m_Priced);
}
