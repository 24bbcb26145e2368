#include "ui/item/ItemGrid.h"

#include "base/settings/KIniFile.h"
#include "base/text/Literals.h"
#include "core/player/KPlayer.h"
#include "core/shell/CoreParam.h"
#include "core/shell/CoreShell.h"
#include "widgets/object/KWndObjectBox.h"
#include "widgets/object/KWndObjectMatrix.h"

#include <fmt/format.h>

namespace item {

KUiDraggedObject ObjectOf(const KUiObjAtRegion& record)
{
    return {.uGenre = record.Obj.uGenre,
            .uId = record.Obj.uId,
            .DataX = record.Region.h,
            .DataY = record.Region.v,
            .DataW = record.Region.Width,
            .DataH = record.Region.Height};
}

KUiObjAtContRegion RecordOf(const KUiDraggedObject& object, int nContainer)
{
    KUiObjAtContRegion record;
    record.Obj = {object.uGenre, object.uId, 0};
    record.Region = {object.DataX, object.DataY, object.DataW, object.DataH};
    record.nContainer = nContainer;
    return record;
}

std::vector<KUiObjAtRegion> QueryList(unsigned uDataId)
{
    if (!g_pCoreShell)
        return {};
    const intptr_t nCount = g_pCoreShell->GetGameData(uDataId, 0, 0);
    if (nCount <= 0)
        return {};
    std::vector<KUiObjAtRegion> records(static_cast<size_t>(nCount));
    const intptr_t nFilled = g_pCoreShell->GetGameData(uDataId, ParamOf(records.data()), nCount);
    records.resize(static_cast<size_t>(std::clamp<intptr_t>(nFilled, 0, nCount)));
    return records;
}

void FillGrid(KWndObjectMatrix& grid, unsigned uDataId)
{
    grid.Clear();
    std::vector<KUiDraggedObject> objects;
    for (const KUiObjAtRegion& record : QueryList(uDataId))
        objects.push_back(ObjectOf(record));
    if (!objects.empty())
        grid.AddObject(objects);
}

void MoveInRoom(int nRoom, int nInventory, const ITEM_PICKDROP_PLACE& pick, const ITEM_PICKDROP_PLACE& drop)
{
    if (!g_pCoreShell || nInventory < 0 || nInventory >= room_num)
        return;
    const KInventory& room = Player[CLIENT_PLAYER_INDEX].m_ItemList.m_Room[nInventory];
    const int nKind = room.FindItem(drop.h, drop.v) != 0 ? 4 : 3;
    g_pCoreShell->Send4Dword2Server(nKind, nRoom, pick.h, pick.v, drop.h, drop.v);
}

void SendItemTo(uint32_t uItem, int nBox)
{
    if (!g_pCoreShell)
        return;
    const std::array<uint32_t, 2> request{uItem, static_cast<uint32_t>(nBox)};
    g_pCoreShell->OperationRequest(GOI_SOME_COMMAND, 8, ParamOf(request.data()));
}

int64_t LeadingNumber(std::string_view text)
{
    constexpr int64_t kMost = int64_t{1} << 40;
    const size_t start = text.find_first_not_of(" \t");
    int64_t nValue = 0;
    for (size_t i = start; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        nValue = std::min(nValue * 10 + (text[i] - '0'), kMost);
    return nValue;
}

std::string SilverText(int nAmount)
{
    constexpr int kTenThousand = 10000;
    if (nAmount <= 9999)
        return fmt::format("{} {}", nAmount, "lượng"_tcvn);
    if (nAmount % kTenThousand != 0)
        return fmt::format("{} {} {} {}", nAmount / kTenThousand, "vạn"_tcvn, nAmount % kTenThousand, "lượng"_tcvn);
    return fmt::format("{} {}", nAmount / kTenThousand, "vạn lượng"_tcvn);
}

std::string EncodeTextUi(std::string_view section, std::string_view key, size_t nSize)
{
    static const std::unique_ptr<KIniFile> s_pFile = g_OpenIniFile(R"(\Settings\EncodeTextUi.ini)");
    if (!s_pFile)
        return {};
    return s_pFile->GetString(section, key, {}, nSize);
}

void FillEquipBoxes(std::span<KWndObjectBox, kEquipSlots> boxes, unsigned uDataId)
{
    std::array<KUiObjAtRegion, itempart_num> equips{};
    const intptr_t nCount = g_pCoreShell ? g_pCoreShell->GetGameData(uDataId, ParamOf(equips.data()), 0) : 0;
    for (KWndObjectBox& box : boxes)
        box.HoldObject(CGOG_NOTHING, 0);
    for (const KUiObjAtRegion& equip : std::span(equips).first(std::clamp<size_t>(nCount, 0, equips.size()))) {
        if (equip.Obj.uGenre != CGOG_NOTHING && equip.Region.v >= 0 && equip.Region.v < kEquipSlots)
            boxes[equip.Region.v].HoldObject(equip.Obj.uGenre, equip.Obj.uId, equip.Region.Width, equip.Region.Height);
    }
}

std::string PortraitImage(unsigned nNumber)
{
    if (nNumber == 0)
        return {};
    return fmt::format("{}{:03}.spr", R"(\spr\ui3\玩家肖像\肖像\)"_gbk, nNumber);
}

std::string RankText(int nRank)
{
    return nRank >= 1 && nRank <= 999 ? std::to_string(nRank) : std::string("?");
}

} // namespace item
