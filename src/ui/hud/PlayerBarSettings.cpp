// The role's settings that the player bar keeps: how other characters are shown, the stall's sign, and the four quick
// slots of the minimap, which keep a kind of item each.
//
// | section  | key                                            | value                               |
// |----------|------------------------------------------------|-------------------------------------|
// | Player   | ShowLife, ShowName, ShowIcon                   | 0 or 1                              |
// | Player   | AdvString                                      | the stall's sign, 17 bytes at most  |
// | ShortNum | %d_Index, %d_uGenre                            | the slot's copy and its genre, 5    |
// | ShortNum | %d_Genre, %d_Detail, %d_Parti, %d_Level        | the kind of item that the slot uses |
#include "core/shell/CoreParam.h"
#include "core/shell/CoreShell.h"
#include "scene/draw/SceneView.h"
#include "ui/hud/KUiPlayerBar.h"
#include "ui/map/KUiMiniMap.h"
#include "ui/shell/KUiBase.h"

#include <fmt/format.h>

namespace {

constexpr std::string_view kPlayer = "Player";
constexpr std::string_view kShortNum = "ShortNum";
constexpr uint32_t kItemGenre = 5;
constexpr size_t kAdvStringSize = 18;
constexpr float kSwitchFlagDelay = 0.01f;

struct ShowSetting {
    std::string_view key;
    unsigned uQuery;
    unsigned uOperation;
};
constexpr ShowSetting kShowSettings[] = {
    {"ShowLife", GDI_SHOW_PLAYERS_LIFE, GOI_SHOW_PLAYERS_LIFE},
    {"ShowName", GDI_SHOW_PLAYERS_NAME, GOI_SHOW_PLAYERS_NAME},
    {"ShowIcon", GDI_SHOW_PLAYERS_MANA, GOI_SHOW_PLAYERS_MANA},
};

std::string SlotKey(int nSlot, std::string_view name)
{
    return fmt::format("{}_{}", nSlot, name);
}

void WriteSlot(KIniFile& file, int nSlot, int nIndex, uint32_t uGenre, int nGenre, int nDetail, int nParti, int nLevel)
{
    file.WriteInteger(kShortNum, SlotKey(nSlot, "Index"), nIndex);
    file.WriteInteger(kShortNum, SlotKey(nSlot, "uGenre"), static_cast<int>(uGenre));
    file.WriteInteger(kShortNum, SlotKey(nSlot, "Genre"), nGenre);
    file.WriteInteger(kShortNum, SlotKey(nSlot, "Detail"), nDetail);
    file.WriteInteger(kShortNum, SlotKey(nSlot, "Parti"), nParti);
    file.WriteInteger(kShortNum, SlotKey(nSlot, "Level"), nLevel);
}

/// Every slot is written, used or empty, so that no save leaves an older save's slots in the file. While the minimap
/// is closed (the world map shown, the map put away) the kinds it keeps for its next opening are the slots the player
/// set, and are written in their place: writing them as empty would lose them at the next game. A kept kind has no
/// copy; its index is written as 1, which only marks the slot as used.
void SaveQuickSlots(KIniFile& file)
{
    const KUiMiniMap* pMap = KUiMiniMap::GetSelf();
    for (int i = 0; i < KUiMiniMap::kSlotCount; ++i) {
        if (pMap && pMap->m_ImmediaItem[i].m_nIndex > 0) {
            const KImmediaItem& slot = pMap->m_ImmediaItem[i];
            WriteSlot(file, i, slot.m_nIndex, slot.uGenre, slot.Genre, slot.Detail, slot.Parti, slot.Level);
        } else if (const auto kind = pMap ? std::nullopt : KUiMiniMap::KeptSlotKind(i)) {
            WriteSlot(file, i, 1, kItemGenre, kind->nItemGenre, kind->nDetailType, kind->nParticularType, kind->nLevel);
        } else {
            file.WriteInteger(kShortNum, SlotKey(i, "Index"), 0);
        }
    }
}

/// The stored index only tells a used slot from an empty one: the minimap makes a new copy of the kind, and gives the
/// slot's former copy back to the pool first; without the minimap it keeps the kind for its opening.
void LoadQuickSlots(const KIniFile& file)
{
    for (int i = 0; i < KUiMiniMap::kSlotCount; ++i) {
        if (file.GetInteger(kShortNum, SlotKey(i, "Index"), 0) < 1 ||
            file.GetInteger(kShortNum, SlotKey(i, "uGenre"), 0) != static_cast<int>(kItemGenre))
            continue;
        PostMsgItem record;
        record.nItemGenre = static_cast<int16_t>(file.GetInteger(kShortNum, SlotKey(i, "Genre"), 0));
        record.nDetailType = static_cast<int16_t>(file.GetInteger(kShortNum, SlotKey(i, "Detail"), 0));
        record.nParticularType = static_cast<int16_t>(file.GetInteger(kShortNum, SlotKey(i, "Parti"), 0));
        record.nLevel = static_cast<uint8_t>(file.GetInteger(kShortNum, SlotKey(i, "Level"), 0));
        record.nSeries = 5;
        record.nBagCount = -1;
        KUiMiniMap::RestoreSlot(i, record);
    }
}

} // namespace

int KUiPlayerBar::SavePrivateSetting(KIniFile* pFile)
{
    if (!pFile || !g_pCoreShell || !m_pSelf)
        return 1;
    for (const ShowSetting& setting : kShowSettings)
        pFile->WriteInteger(kPlayer, setting.key, static_cast<int>(g_pCoreShell->GetGameData(setting.uQuery, 0, 0)));
    std::string sign;
    g_pCoreShell->GetGameData(GDI_ADV_STRING, ParamOf(sign), 0);
    pFile->WriteString(kPlayer, "AdvString", sign);
    SaveQuickSlots(*pFile);
    return 1;
}

int KUiPlayerBar::LoadPrivateSetting(KIniFile* pFile)
{
    if (pFile && g_pCoreShell) {
        for (const ShowSetting& setting : kShowSettings) {
            if (int nValue = 0; pFile->GetInteger(kPlayer, setting.key, 0, nValue))
                g_pCoreShell->OperationRequest(setting.uOperation, 0, nValue);
        }
        const std::string sign = pFile->GetString(kPlayer, "AdvString", {}, kAdvStringSize);
        g_pCoreShell->OperationRequest(GOI_SET_ADV_STRING, TextParam(sign), 0);
        // The slots are the bar's to fill, as they are its to save.
        if (m_pSelf)
            LoadQuickSlots(*pFile);
    }
    if (KUiPlayerBar* pSelf = m_pSelf)
        pSelf->ScheduleOnce("ClearServerChange", kSwitchFlagDelay, [](float) { g_NewGSChange = false; });
    return 1;
}

void KUiPlayerBar::SetExchange()
{
    if (m_pSelf)
        m_pSelf->m_Exchange = true;
}

void KUiPlayerBar::LoadExchange()
{
    KUiPlayerBar* pSelf = m_pSelf;
    if (!pSelf || !pSelf->m_Exchange)
        return;
    KIniFile* pFile = g_UiBase.GetPrivateSettingFile();
    LoadPrivateSetting(pFile);
    if (pFile)
        g_UiBase.ClosePrivateSettingFile(false);
    pSelf->m_Exchange = false;
}
