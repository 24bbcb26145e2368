#include "ui/trade/TradeSupport.h"

#include "base/text/Format.h"
#include "base/text/Literals.h"
#include "core/item/KBuySell.h"
#include "core/item/KItem.h"
#include "core/shell/CoreShell.h"
#include "ui/item/ItemGrid.h"
#include "ui/item/KUiItem.h"
#include "ui/shell/UiSound.h"
#include "widgets/control/KWndEdit.h"
#include "widgets/object/KWndObjectMatrix.h"

#include <algorithm>
#include <limits>

namespace trade {

namespace {

const KItem* FindItem(const KUiGameObject& object)
{
    if (object.uGenre == CGOG_NPCSELLITEM)
        return BuySell.GetItem(static_cast<int>(object.uId));
    if (object.uGenre == CGOG_ITEM && object.uId > 0 && object.uId < MAX_ITEM)
        return &Item[object.uId];
    return nullptr;
}

} // namespace

int64_t ReadNumber(std::string_view text, bool bSigned)
{
    const size_t first = text.find_first_not_of(" 	");
    if (bSigned && first != std::string_view::npos && text[first] == '-')
        return -item::LeadingNumber(text.substr(first + 1));
    return item::LeadingNumber(text);
}

int ShownAmount(int64_t nAmount)
{
    return static_cast<int>(
        std::clamp<int64_t>(nAmount, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

int ReadAmount(const KWndEdit& edit, bool bSigned)
{
    return ShownAmount(ReadNumber(edit.GetText(), bSigned));
}

void WriteAmount(KWndEdit& edit, int64_t nAmount)
{
    const std::string plain = fmt::format("{}", ShownAmount(nAmount));
    if (edit.GetTrimmedText() != plain)
        edit.SetText(plain);
}

std::string SilverText(int64_t nAmount)
{
    return item::SilverText(ShownAmount(nAmount));
}

std::string CoinText(int64_t nAmount)
{
    return FormatText("%d Xu"_tcvn, ShownAmount(nAmount));
}

int FillGrid(KWndObjectMatrix& grid, unsigned uQuery, bool bSound)
{
    grid.Clear();
    const std::vector<KUiObjAtRegion> records = item::QueryList(uQuery);
    for (const KUiObjAtRegion& record : records) {
        if (bSound)
            UiSoundPlay(UI_SI_PICKPUT_ITEM);
        grid.AddObject(item::ObjectOf(record));
    }
    return static_cast<int>(records.size());
}

void Request(unsigned uOper, uintptr_t uParam, intptr_t nParam)
{
    if (g_pCoreShell)
        g_pCoreShell->OperationRequest(uOper, uParam, nParam);
}

bool IsPotion(const KUiGameObject& object)
{
    const KItem* pItem = FindItem(object);
    return pItem && KUiItem::IsMedicine(*pItem);
}

int CountPotions()
{
    return KUiItem::CountMedicine();
}

} // namespace trade
