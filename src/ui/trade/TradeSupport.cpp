/*
 * Holds the helpers that the trade windows build on: number parsing and formatting, room listings,
 * and requests to the core. Typed text passes through ReadNumber in 64 bits and is narrowed by
 * ShownAmount, which the text builders use too, so amounts read and amounts shown have the same
 * limits. Room contents come from the core as records, which ObjectOf turns into grid objects. The
 * helpers that need the core do nothing, or answer empty, while there is none.
 */
#include "ui/trade/TradeSupport.h"

#include "base/text/Format.h"
#include "base/text/Literals.h"
#include "core/item/ItemText.h"
#include "core/item/KBuySell.h"
#include "core/item/KItem.h"
#include "core/player/KPlayer.h"
#include "core/shell/CoreShell.h"
#include "ui/shell/UiSound.h"
#include "widgets/control/KWndEdit.h"
#include "widgets/object/KWndObjectMatrix.h"

#include <algorithm>
#include <limits>

namespace trade {

namespace {

// The codes that the server gives a drop within a room.
constexpr int kMoveToFreeCell = 3;
constexpr int kSwapCells = 4;

} // namespace

// The pointer leads into the shop's or the pool's own storage, so the caller must not free it.
// Pool index 0 counts as no item.
const KItem* FindItem(const KUiGameObject& object)
{
    if (object.uGenre == CGOG_NPCSELLITEM)
        return BuySell.GetItem(static_cast<int>(object.uId));
    if (object.uGenre == CGOG_ITEM && object.uId > 0 && object.uId < MAX_ITEM)
        return &Item[object.uId];
    return nullptr;
}

int64_t ReadNumber(std::string_view text, bool bSigned)
{
    constexpr int64_t kMost = std::numeric_limits<int64_t>::max();
    size_t i = text.find_first_not_of(" \t");
    if (i == std::string_view::npos)
        return 0;
    // Without bSigned a '-' is not a digit, so the loop stops at once and "-5" reads as 0.
    const bool bNegative = bSigned && text[i] == '-';
    if (bNegative)
        ++i;
    int64_t nValue = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        const int nDigit = text[i] - '0';
        // The test comes before the multiplication, so the sum cannot overflow. With
        // 922337203685477580 read so far, a 7 still fits exactly, while an 8 gives kMost. Once
        // there, further digits leave it at kMost.
        nValue = nValue > (kMost - nDigit) / 10 ? kMost : nValue * 10 + nDigit;
    }
    // Negation cannot overflow either, because nValue is at most kMost.
    return bNegative ? -nValue : nValue;
}

int ShownAmount(int64_t nAmount)
{
    // Clamping before the cast keeps the sign: 3000000000 becomes 2147483647 rather than a
    // negative number.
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
    return MoneyText(ShownAmount(nAmount));
}

std::string CoinText(int64_t nAmount)
{
    return FormatText("%d Xu"_tcvn, ShownAmount(nAmount));
}

KUiDraggedObject ObjectOf(const KUiObjAtRegion& record)
{
    return {record.Obj.uGenre, record.Obj.uId,      record.Region.h,
            record.Region.v,   record.Region.Width, record.Region.Height};
}

std::vector<KUiObjAtRegion> ListRoom(unsigned uQuery)
{
    if (!g_pCoreShell)
        return {};
    const auto nCount = static_cast<int>(g_pCoreShell->GetGameData(uQuery, 0, 0));
    if (nCount <= 0)
        return {};
    std::vector<KUiObjAtRegion> records(static_cast<size_t>(nCount));
    const auto nFilled = static_cast<int>(g_pCoreShell->GetGameData(uQuery, ParamOf(records.data()), nCount));
    // The second call reports how many records it wrote. Clamping cuts the unused tail and keeps a
    // negative or larger answer from resizing the list wrongly.
    records.resize(static_cast<size_t>(std::clamp(nFilled, 0, nCount)));
    return records;
}

int FillGrid(KWndObjectMatrix& grid, unsigned uQuery, bool bSound)
{
    grid.Clear();
    const std::vector<KUiObjAtRegion> records = ListRoom(uQuery);
    for (const KUiObjAtRegion& record : records) {
        if (bSound)
            UiSoundPlay(UI_SI_PICKPUT_ITEM);
        grid.AddObject(ObjectOf(record));
    }
    // Counts the room's records; what AddObject makes of each is not looked at.
    return static_cast<int>(records.size());
}

void Request(unsigned uOper, uintptr_t uParam, intptr_t nParam)
{
    if (g_pCoreShell)
        g_pCoreShell->OperationRequest(uOper, uParam, nParam);
}

void MoveItemTo(uint32_t uItem, int nWhere)
{
    if (g_pCoreShell) {
        const V2ValueInfo move{static_cast<int32_t>(uItem), nWhere};
        g_pCoreShell->OperationRequest(GOI_SOME_COMMAND, SOME_COMMAND_MOVE_ITEM, ParamOf(move));
    }
}

void MoveInRoom(int nRoom, const ITEM_PICKDROP_PLACE& pick, const ITEM_PICKDROP_PLACE& drop)
{
    // nRoom indexes m_Room below, so it must be in range before the cell is looked up.
    if (!g_pCoreShell || nRoom < 0 || nRoom >= room_num)
        return;
    // A covered cell (-1) is taken as well as an item's corner.
    const bool bOccupied = LocalPlayer().m_ItemList.m_Room[nRoom].FindItem(drop.h, drop.v) != 0;
    g_pCoreShell->Send4Dword2Server(bOccupied ? kSwapCells : kMoveToFreeCell, nRoom, pick.h, pick.v, drop.h, drop.v);
}

} // namespace trade
