// What the windows read of the tables and appearances, for icons and previews.
#include "base/math/KRandom.h"
#include "core/item/TeskMarket.h"
#include "core/npc/KNpcResNode.h"
#include "core/npc/KNpcSet.h"
#include "core/npc/KNpcTemplate.h"
#include "core/object/KObjSet.h"
#include "core/shell/KCore.h"
#include "core/shell/ShellItems.h"

namespace shell {

namespace {

constexpr int kPreviewParts = 16;
// This bound is inclusive: rows 0 to 2999 are accepted.
constexpr int kLastMaskRow = 2999;

// Rows of a character type's action table.
constexpr int kStandAction = 0;
constexpr int kWalkAction = 3;
// With three attack actions these are rows 9, 10 and 11 of the action table.
constexpr int kFirstAttackAction = 9;
constexpr int kAttackActions = 3;

/// The first sprite that the character type has for one of the actions.
void FindPreviewSprite(std::string_view resType, std::initializer_list<int> actions, intptr_t nText)
{
    // One scratch resource is shared by all lookups and initialised again on each call, so nothing
    // taken from it should be kept for later.
    KNpcRes& res = NpcSet.m_TempRes;
    if (!res.Init(0, resType, false) || !res.m_pcResNode)
        return;
    // The order of the list is the order of preference: all 16 parts are tried for one action
    // before the next action is considered. If none has a file, the caller's text is not written.
    for (const int nAction : actions) {
        for (int nPart = 0; nPart < kPreviewParts; ++nPart) {
            if (const std::string_view file = res.m_pcResNode->GetFileName(nPart, nAction, 0); !file.empty())
                return SetText(nText, file);
        }
    }
}

/// The NPC row whose look a mask gives; -1 for any other item.
int MaskRow(const KItem* pItem)
{
    const bool bMask =
        pItem && IsOfDetail(*pItem, item_equip, {equip_mask}) && pItem->m_aryBaseAttrib[0].nAttribType <= 0;
    return bMask ? pItem->m_aryBaseAttrib[0].nValue[0] : -1;
}

void FindMaskSprite(std::span<const int> source, intptr_t nText)
{
    if (source.empty())
        return;
    // The three numbers are an index, a container and a tab; the tab is used only for
    // UOC_SUPER_SHOP.
    const int nIndex = source[0], nContainer = source[1], nTab = source[2];
    // Container 0 means the index already is the NPC row. Otherwise it names an item, from the
    // shop or the item table, whose mask attribute supplies the row.
    const int nRow = nContainer == 0
                         ? nIndex
                         : MaskRow(nContainer == UOC_SUPER_SHOP ? SuperMarket.GetItem(nIndex, nTab) : ItemAt(nIndex));
    // This also catches the -1 that MaskRow returns for an item that is no mask.
    if (nRow < 0 || nRow > kLastMaskRow)
        return;
    // The attack is drawn at random, so repeated requests for one mask may return different
    // sprites. Walking and standing serve as fallbacks.
    const int nAttack = kFirstAttackAction + static_cast<int>(g_Random(kAttackActions));
    FindPreviewSprite(g_NpcSetting.GetCell(NpcSettingRow(nRow), "NpcResType"), {nAttack, kWalkAction, kStandAction},
                      nText);
}

std::string_view MissleSprite(uint32_t uRowAndStage)
{
    constexpr int kFirstColumn = 30, kColumnsPerStage = 3;
    // The low 16 bits hold the row and the high 16 the stage. For 0x00020004 that is row 5 and
    // column 30 + 3 * 2 = 36.
    return g_MisslesSetting.GetCell((uRowAndStage + 1) & 0xFFFF,
                                    kFirstColumn + kColumnsPerStage * (uRowAndStage >> 16));
}

std::string_view ObjectSprite(uint32_t uRowAndFlags)
{
    constexpr int kImageColumn = 5, kDropImageColumn = 44;
    constexpr uint32_t kDropping = 1 << 4;
    // The row is in the high half and bit 4 picks the column: 0x00070010 reads row 8, column 44,
    // while 0x00070000 reads row 8, column 5.
    return ObjSet.GetDataTable().GetCell((uRowAndFlags >> 16) + 1,
                                         uRowAndFlags & kDropping ? kDropImageColumn : kImageColumn);
}

std::string_view SkillCell(uint32_t uSkillID, std::string_view column)
{
    // Id 0 means no skill and must be caught here, since the shift by one would otherwise read row
    // 1.
    return uSkillID == 0 ? std::string_view() : g_OrdinSkillsSetting.GetCell(uSkillID + 1, column);
}

KNpcRes* Preview(uintptr_t uIndex)
{
    // The index is unsigned, so a negative number from a caller becomes huge and fails the bound.
    // A valid slot may still be empty and give null.
    return uIndex < NpcSet.m_VidRes.size() ? NpcSet.m_VidRes[uIndex].get() : nullptr;
}

void AddPreviewBlur(KNpcRes* pRes, const KRUImage* pImage)
{
    if (pRes && pImage && !pRes->m_bMesh)
        pRes->m_cNpcBlur.AddBlurVideo(*pImage);
}

bool ReadPreviewPosition(const KNpcRes* pRes, std::span<int> point)
{
    // On failure the caller's coordinates stay as they were, so the result has to be checked
    // first.
    if (!pRes || point.empty())
        return false;
    point[0] = pRes->m_nXpos;
    point[1] = pRes->m_nYpos;
    return true;
}

} // namespace

Answer ResourceQuery(unsigned uDataId, uintptr_t uParam, intptr_t nParam)
{
    // The narrowed copy is for ids and packed numbers only; cases that treat uParam as an address
    // must use the full value.
    const auto u = static_cast<uint32_t>(uParam);
    switch (uDataId) {
    // Cases that end in break return 0 as an answered query; their text goes out through nParam.
    case GDI_GETMASK_NPCRES: FindMaskSprite(ParamArray<const int>(uParam, 3), nParam); break;
    case GDI_GET_NPCRES: FindPreviewSprite(ParamText(uParam), {kWalkAction, kStandAction}, nParam); break;
    case GDI_GETMISSLE_RES_VIDEO: SetText(nParam, MissleSprite(u)); break;
    case GDI_GETOBJECT_RES_VIDEO: SetText(nParam, ObjectSprite(u)); break;
    case GDI_GET_SKILLICON: SetText(nParam, SkillCell(u, "SkillIcon")); break;
    case GDI_GET_SKILLNAME: SetText(nParam, SkillCell(u, "SkillName")); break;
    case GDI_VIDEO_ADDBLUR_SELF:
    case GDI_VIDEO_ADDBLUR: AddPreviewBlur(Preview(uParam), ParamAs<const KRUImage>(nParam)); break;
    case GDI_VIDEO_GETPOS: return ReadPreviewPosition(Preview(uParam), ParamArray<int>(nParam, 2));
    default: return std::nullopt;
    }
    return 0;
}

} // namespace shell
