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

/// Only the minimap holds the slots: without it nothing is written, and what the file holds stays.
void SaveQuickSlots(KIniFile& file)
{
    const KUiMiniMap* pMap = KUiMiniMap::GetSelf();
    for (int i = 0; pMap && i < KUiMiniMap::kSlotCount; ++i) {
        const KImmediaItem& slot = pMap->m_ImmediaItem[i];
        file.WriteInteger(kShortNum, SlotKey(i, "Index"), std::max(slot.m_nIndex, 0));
        if (slot.m_nIndex <= 0)
            continue;
        file.WriteInteger(kShortNum, SlotKey(i, "uGenre"), static_cast<int>(slot.uGenre));
        file.WriteInteger(kShortNum, SlotKey(i, "Genre"), slot.Genre);
        file.WriteInteger(kShortNum, SlotKey(i, "Detail"), slot.Detail);
        file.WriteInteger(kShortNum, SlotKey(i, "Parti"), slot.Parti);
        file.WriteInteger(kShortNum, SlotKey(i, "Level"), slot.Level);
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
