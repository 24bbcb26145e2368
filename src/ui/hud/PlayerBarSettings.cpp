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

constexpr std::string_view kShortNum = "ShortNum";

std::string SlotKey(int nSlot, std::string_view field)
{
    return fmt::format("{}_{}", nSlot, field);
}

void SaveQuickSlots(KIniFile& file)
{
    const KUiMiniMap* pMap = KUiMiniMap::GetSelf();
    for (int n = 0; pMap && n < KUiMiniMap::kSlotCount; ++n) {
        const KImmediaItem& slot = pMap->m_ImmediaItem[n];
        file.WriteInteger(kShortNum, SlotKey(n, "Index"), slot.m_nIndex);
        file.WriteInteger(kShortNum, SlotKey(n, "uGenre"), static_cast<int>(slot.uGenre));
        file.WriteInteger(kShortNum, SlotKey(n, "Genre"), slot.Genre);
        file.WriteInteger(kShortNum, SlotKey(n, "Detail"), slot.Detail);
        file.WriteInteger(kShortNum, SlotKey(n, "Parti"), slot.Parti);
        file.WriteInteger(kShortNum, SlotKey(n, "Level"), slot.Level);
    }
}

void LoadQuickSlots(const KIniFile& file)
{
    constexpr int kItemGenre = CGOG_ITEM;
    for (int n = 0; n < KUiMiniMap::kSlotCount; ++n) {
        if (file.GetInteger(kShortNum, SlotKey(n, "Index"), 0) < 1 ||
            file.GetInteger(kShortNum, SlotKey(n, "uGenre"), 0) != kItemGenre)
            continue;
        PostMsgItem record;
        record.nItemGenre = static_cast<int16_t>(file.GetInteger(kShortNum, SlotKey(n, "Genre"), 0));
        record.nDetailType = static_cast<int16_t>(file.GetInteger(kShortNum, SlotKey(n, "Detail"), 0));
        record.nParticularType = static_cast<int16_t>(file.GetInteger(kShortNum, SlotKey(n, "Parti"), 0));
        record.nLevel = static_cast<uint8_t>(file.GetInteger(kShortNum, SlotKey(n, "Level"), 0));
        KUiMiniMap::RestoreSlot(n, record);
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
