/*
 * Turns the core's item records into what the item windows draw, and grid objects back into
 * records. Grids and worn slots are refilled by emptying them first and then adding what the core
 * lists, so nothing stale survives a refill; single changes go through a separate path that
 * touches one object. The texts come from one settings file shared by all callers.
 */
#include "ui/item/ItemGrid.h"

#include "base/settings/KIniFile.h"
#include "base/text/Literals.h"
#include "core/player/KPlayer.h"
#include "core/shell/CoreParam.h"
#include "core/shell/CoreShell.h"
#include "ui/shell/UiSound.h"
#include "ui/trade/TradeSupport.h"
#include "widgets/object/KWndObjectBox.h"
#include "widgets/object/KWndObjectMatrix.h"

#include <fmt/format.h>

namespace item {

KUiObjAtContRegion RecordOf(const KUiDraggedObject& object, int nContainer)
{
    KUiObjAtContRegion record;
    record.Obj = {object.uGenre, object.uId, 0};
    record.Region = {object.DataX, object.DataY, object.DataW, object.DataH};
    record.nContainer = nContainer;
    return record;
}

void FillGrid(KWndObjectMatrix& grid, unsigned uDataId)
{
    grid.Clear();
    std::vector<KUiDraggedObject> objects;
    for (const KUiObjAtRegion& record : trade::ListRoom(uDataId))
        objects.push_back(trade::ObjectOf(record));
    // An empty room stops here, with the grid already cleared.
    if (!objects.empty())
        grid.AddObject(objects);
}

void ApplyChange(KWndObjectMatrix& grid, const KUiObjAtRegion& record, bool bAdd)
{
    const KUiDraggedObject object = trade::ObjectOf(record);
    if (bAdd)
        grid.AddObject(object);
    else
        grid.RemoveObject(object);
    UiSoundPlay(UI_SI_PICKPUT_ITEM);
}

std::string EncodeTextUi(std::string_view section, std::string_view key, size_t nSize)
{
    // A failed open is remembered too: no later call tries the file again.
    static const std::unique_ptr<KIniFile> s_pFile = g_OpenIniFile(R"(\Settings\EncodeTextUi.ini)");
    if (!s_pFile)
        return {};
    return s_pFile->GetString(section, key, {}, nSize);
}

void FillEquipBoxes(std::span<KWndObjectBox, kEquipSlots> boxes, unsigned uDataId)
{
    std::array<KUiObjAtRegion, itempart_num> equips{};
    const intptr_t nCount = g_pCoreShell ? g_pCoreShell->GetGameData(uDataId, ParamOf(equips.data()), 0) : 0;
    // Emptied before the list is read, so a slot whose item was taken off ends up empty, and so do
    // all of them when there is no core.
    for (KWndObjectBox& box : boxes)
        box.HoldObject(CGOG_NOTHING, 0);
    for (const KUiObjAtRegion& equip : std::span(equips).first(std::clamp<size_t>(nCount, 0, equips.size()))) {
        // Region.v is the position code and indexes the boxes directly, so it must be checked
        // first: 14 fills the last box, 15 is skipped.
        if (equip.Obj.uGenre != CGOG_NOTHING && equip.Region.v >= 0 && equip.Region.v < kEquipSlots)
            boxes[equip.Region.v].HoldObject(equip.Obj.uGenre, equip.Obj.uId, equip.Region.Width, equip.Region.Height);
    }
}

std::string PortraitImage(unsigned nNumber)
{
    if (nNumber == 0)
        return {};
    // The number is padded to three digits: 7 gives "007.spr".
    return fmt::format("{}{:03}.spr", R"(\spr\ui3\玩家肖像\肖像\)"_gbk, nNumber);
}

std::string RankText(int nRank)
{
    return nRank >= 1 && nRank <= 999 ? std::to_string(nRank) : std::string("?");
}

} // namespace item
