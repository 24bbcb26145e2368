/*
 * Starts and stops the game core. The start runs one fixed sequence: connection and random seeds,
 * then sound, items and the sets of characters, objects and missiles, then the setting tables and
 * what is built from them, and last the scene with its world and player. Setting files live in
 * globals and are opened by path; a failure is shown in a box or passed over, and the sequence
 * goes on. Weapon skills and tints come from tables that are dropped once their values are copied
 * out. The core's own texts stand apart from this order, because their file is loaded at the first
 * request.
 */
#include "core/shell/KCore.h"

#include "base/math/KRandom.h"
#include "base/sound/KSoundCache.h"
#include "base/text/Format.h"
#include "base/text/KColors.h"
#include "base/text/Literals.h"
#include "core/item/KBuySell.h"
#include "core/item/KItemChangeRes.h"
#include "core/item/KItemGenerator.h"
#include "core/item/KItemSet.h"
#include "core/item/TeskMarket.h"
#include "core/missile/KMissleSet.h"
#include "core/npc/CoreDrawGameObj.h"
#include "core/npc/KNpcResList.h"
#include "core/npc/KNpcSet.h"
#include "core/npc/KNpcTemplate.h"
#include "core/object/KObjSet.h"
#include "core/player/KFaction.h"
#include "core/player/KPlayerSet.h"
#include "core/script/ScriptRegistry.h"
#include "core/shell/KCoreShell.h"
#include "core/skill/KMagicDesc.h"
#include "core/skill/KSkillManager.h"
#include "core/world/CoreScenePlayer.h"
#include "core/world/KSubWorldSet.h"
#include "core/world/MinimapWorld.h"
#include "host/app/Clock.h"
#include "host/device/Log.h"
#include "net/login/KLoginLogic.h"
#include "net/protocol/ProtocolSize.h"
#include "scene/place/KScenePlaceC.h"

KIniFile g_OtherSetting;
KIniFile g_MovePointFile;

KTabFile g_OrdinSkillsSetting;
KTabFile g_MisslesSetting;
KTabFile g_NpcSetting;
KTabFile g_GoldMagicFile;
KTabFile g_ExpandRankFile;
KTabFile g_AtlasFile;
KTabFile g_ItemExDescFile;
KTabFile g_UniformMaskFile;
KTabFile g_GoldEquipFile;
KTabFile g_NpcKindFile;
KTabFile g_NpcKindFileORVO2;
KTabFile g_WeaponResFileORVO2;
KTabFile g_RankTabSetting;
KTabFile g_StringResourseTabFile;
KTabFile g_StringTaskTabFile;

// Both arrays are indexed by particular type. A cell of 0 means that no row gave that weapon a
// usable skill.
std::array<int, MAX_WEAPON_PARTICULAR> g_nMeleeWeaponSkill{};
std::array<int, MAX_WEAPON_PARTICULAR> g_nRangeWeaponSkill{};
int g_nHandSkill = 0;

std::vector<uint32_t> g_pAdjustColorTab;

namespace {

constexpr int kSoundCacheNodes = 256;
// Rows count from 1 and the first holds the column names, so the loops run from 2 up to and
// including GetHeight(). A table with only its heading has height 1 and gives no pass.
constexpr int kFirstDataRow = 2;
// Exclusive, as is the lower bound of 0: skills 1 to 2499 are accepted.
constexpr int kWeaponSkillLimit = 2500;

enum WeaponDetail { kBareHand = -1, kMelee, kRanged };

// A template because it serves both KIniFile and KTabFile. Clearing first keeps the content of an
// earlier start from outliving a load that fails.
template <typename File>
bool Reopen(File& file, std::string_view path)
{
    file.Clear();
    return file.Load(path);
}

void ReopenOrReport(KTabFile& table, std::string_view path, std::string_view subject)
{
    if (!Reopen(table, path))
        host::ShowMessageBox(fmt::format("[{}]CAN NOT LOAD {} \n", subject, path), path);
}

// The two generators are seeded apart, the host's from wall-clock seconds and the game's from the
// steady clock, whose count is cut to its low 32 bits.
void SeedGenerators()
{
    host::SeedRandom(static_cast<uint32_t>(host::UnixTime()));
    g_RandomSeed(static_cast<uint32_t>(host::SteadyTime().count()));
}

// A failure of the first five files is shown to the player, while the six after them fail
// silently. This has to run before InitMissleTemplates, which reads g_MisslesSetting.
void OpenSettingTables()
{
    ReopenOrReport(g_OrdinSkillsSetting, R"(\settings\Skills.txt)", "SKILL");
    ReopenOrReport(g_MisslesSetting, R"(\settings\Missles.txt)", "MISSLE");
    ReopenOrReport(g_NpcSetting, R"(\settings\NpcS.txt)", "NPC");
    ReopenOrReport(g_GoldMagicFile, R"(\settings\item\magicattrib_ge.txt)", "GOLDMAGIC");
    ReopenOrReport(g_ExpandRankFile, R"(\settings\ExpandRank.txt)", "EXPANDRANK");
    Reopen(g_AtlasFile, R"(\Settings\item\goldatlas.txt)");
    Reopen(g_MovePointFile, R"(\Settings\MovePoint.ini)");
    Reopen(g_ItemExDescFile, R"(\Settings\item\exdescript.txt)");
    Reopen(g_UniformMaskFile, R"(\Settings\npcres\uniformmask.txt)");
    Reopen(g_GoldEquipFile, R"(\Settings\item\goldequip.txt)");
    Reopen(g_MapListFile, R"(\Settings\MapList.ini)");
}

void InitMissleTemplates()
{
    const int nTemplates = static_cast<int>(std::size(g_MisslesLib));
    // Caps the read at as many data rows as there are slots. With 100 slots the last row is at
    // most 101, which makes rows 2 to 101.
    const int nLastRow = std::min(g_MisslesSetting.GetHeight(), nTemplates + 1);
    for (int nRow = kFirstDataRow; nRow <= nLastRow; ++nRow) {
        const int nId = g_MisslesSetting.GetInteger(nRow, "MissleId", -1);
        // Slot 0 is never filled, and a row without an id reads as -1 and is skipped. The id picks
        // the slot, not the row's position, so of two rows with one id the later is read last.
        if (nId < 1 || nId >= nTemplates)
            continue;
        g_MisslesLib[nId].GetInfoFromTabFile(g_MisslesSetting, nRow);
        // Set after the row is read, so that the slot's index and its id agree whatever the read
        // stored.
        g_MisslesLib[nId].m_nMissleId = nId;
    }
}

void FreeNpcTemplates()
{
    for (auto& pTemplate : g_pNpcTemplate)
        pTemplate.reset();
}

void InitNpcSetting()
{
    // Templates left from an earlier start must not live on beside the tables that are opened
    // again below.
    FreeNpcTemplates();

    if (!Reopen(g_NpcKindFile, R"(\settings\npcres\人物类型.txt)"_gbk)) {
        // The box shows UTF-8.
        constexpr std::string_view kPath = R"(\settings\npcres\人物类型.txt)";
        host::ShowMessageBox(fmt::format("Load {} Fail", kPath), kPath);
    }
    Reopen(g_NpcKindFileORVO2, R"(\settings\npcres\人物类型ORVO2.txt)"_gbk);
    Reopen(g_WeaponResFileORVO2, R"(\Settings\npcres\武器图形类型表.txt)"_gbk);

    if (!g_NpcResList.Init())
        host::ShowMessageBox("[NpcResList]CAN NOT LOAD.", "NpcResList");
}

void InitTaskSetting()
{
    ReopenOrReport(g_StringResourseTabFile, R"(\settings\StringResource.txt)", "TASK");
    ReopenOrReport(g_RankTabSetting, R"(\settings\RankSetting.txt)", "TASK");
    ReopenOrReport(g_StringTaskTabFile, R"(\settings\TaskString.txt)", "TASK");
}

// Finds the cell for a weapon, so that the loader and g_GetWeaponSkill share the same range
// checks. Bare hand is tested first because it ignores the particular type: (-1, 99) gives the
// hand skill, (0, 19) the last melee cell, and (0, 20) null.
int* WeaponSkillEntry(int nDetailType, int nParticularType)
{
    if (nDetailType == kBareHand)
        return &g_nHandSkill;
    if (nParticularType < 0 || nParticularType >= MAX_WEAPON_PARTICULAR)
        return nullptr;
    if (nDetailType == kMelee)
        return &g_nMeleeWeaponSkill[nParticularType];
    return nDetailType == kRanged ? &g_nRangeWeaponSkill[nParticularType] : nullptr;
}

void InitWeaponSkills()
{
    g_nMeleeWeaponSkill.fill(0);
    g_nRangeWeaponSkill.fill(0);

    KTabFile table;
    table.Load(R"(\settings\武器物理攻击对照表.txt)"_gbk);
    for (int nRow = kFirstDataRow; nRow <= table.GetHeight(); ++nRow) {
        const int nSkill = table.GetInteger(nRow, "PhysicsSkillID", -1);
        int* pEntry =
            WeaponSkillEntry(table.GetInteger(nRow, "DetailType", -1), table.GetInteger(nRow, "ParticularType", -1));
        // A row with no cell or with a skill out of range changes nothing. When two rows name the
        // same weapon, the later one wins.
        if (pEntry && nSkill > 0 && nSkill < kWeaponSkillLimit)
            *pEntry = nSkill;
    }
}

void CloseWorld()
{
    g_SubWorldSet.Close();
    g_ScenePlace.ClosePlace();
}

} // namespace

void g_InitCore()
{
    g_InitProtocol();
    timerStart.Start();
    CreateIdleGatewayConnection();
    // The sink is a global object, so the address stays valid for as long as the login logic can
    // use it.
    g_LoginLogic.SetMessageSink(&g_CoreShell);
    SeedGenerators();

    g_SoundCache.Init(kSoundCacheNodes);
    g_SubWorldSet.m_cMusic.Init();

    ItemSet.Init();
    ItemGen.Init();
    InitAdjustColorTab();
    g_MagicDesc.Init();
    g_ItemChangeRes.Init();
    Reopen(g_OtherSetting, R"(\Settings\gamesetting.ini)");

    NpcSet.Init();
    ObjSet.Init();
    MissleSet.Init();
    g_InitClientScript(R"(\script\loadscript.txt)");

    // The tables must be open before the missile templates are built, since those copy their
    // values out of the rows.
    OpenSettingTables();
    g_SkillManager.Init();
    InitMissleTemplates();
    InitNpcSetting();
    InitTaskSetting();

    PlayerSet.Init();
    // The scene is given its world, the minimap's world and the player before Initialize runs on
    // it.
    g_ScenePlace.SetWorld(&CorePlaceWorld());
    g_ScenePlace.m_Map.SetWorld(&CoreMinimapWorld());
    ConnectScenePlayer(&CoreScenePlayer());
    g_ScenePlace.Initialize();
    g_Faction.Init();
    InitWeaponSkills();
    BuySell.Init();
    SuperMarket.Init();
}

void g_ReleaseCore()
{
    CloseWorld();
    FreeNpcTemplates();
    NpcSet.ClientClose();
    CloseWorld();
    g_pAdjustColorTab.clear();
}

int g_GetWeaponSkill(int nDetailType, int nParticularType)
{
    const int* pEntry = WeaponSkillEntry(nDetailType, nParticularType);
    // A caller cannot tell a weapon out of range from one without a skill, as both answer 0.
    return pEntry ? *pEntry : 0;
}

size_t InitAdjustColorTab()
{
    g_pAdjustColorTab.clear();

    KTabFile table;
    // Leaves before the named colours are registered, so a missing or empty file gives the parser
    // no table from here.
    if (!table.Load(R"(\settings\AdjustColor.txt)") || table.GetHeight() < kFirstDataRow)
        return 0;

    for (int nRow = kFirstDataRow; nRow <= table.GetHeight(); ++nRow) {
        const auto channel = [&](std::string_view column, int nDefault) -> uint32_t {
            // Keeps the low 8 bits, so 300 becomes 44 and -1 becomes 255. The result is widened to
            // 32 unsigned bits, which lets alpha be shifted by 24 without touching a sign bit.
            return static_cast<uint8_t>(table.GetInteger(nRow, column, nDefault));
        };
        // A row with no ALPHA, RED 255, GREEN 128 and BLUE 0 becomes 0xFFFF8000. Row 2 lands at
        // index 0, row 3 at index 1, and so on.
        g_pAdjustColorTab.push_back(channel("ALPHA", 255) << 24 | channel("RED", 0) << 16 | channel("GREEN", 0) << 8 |
                                    channel("BLUE", 0));
    }

    // Until it has a table, the colour parser answers every text with its default.
    static constexpr KCOLORTABLE kNamedColors[] = {{"_adjust", {0xFFFFFFFF}}};
    g_SetColorTable(kNamedColors);
    return g_pAdjustColorTab.size();
}

std::string CoreText(std::string_view key)
{
    constexpr size_t kBufferSize = 1024;
    // Loaded once, at the first call, and kept until the program ends, so a later change to the
    // file is not seen.
    static const KIniFile texts = [] {
        KIniFile file;
        file.Load(R"(\Settings\EncodeTextUi.ini)");
        return file;
    }();
    return texts.GetString("CoreShell", key, "", kBufferSize);
}

std::string CoreText(std::string_view key, std::string_view argument)
{
    return FormatText(CoreText(key), argument);
}
