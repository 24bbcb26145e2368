/*
 * Builds the sprite tables of one character type from tab files and then answers lookups in them.
 * Init finds the type in the kind table and hands the node to a short-lived Loader, which runs
 * LoadSpecial for a CharacterType of SpecialNpc and LoadNormal for the others. Both paths turn
 * table cells into SPR_INFO entries through Intern and ReadTiming. The grids hold views into
 * m_NamePool and pointers into m_OffPool, so these containers must not lose entries while the node
 * lives. Grid lookups check their indices and answer null, empty, -1 or a default outside them.
 */
#include "core/npc/KNpcResNode.h"

#include "base/text/KColors.h"
#include "base/text/KStrBase.h"
#include "base/text/Literals.h"
#include "core/npc/NpcResTables.h"

#include <algorithm>
#include <charconv>

namespace {

constexpr int kPartsPerRow = 4;
constexpr size_t kSectionNameSize = 32;
/// The first character type of the table is the man.
constexpr int kMaleRow = 2;

struct Timing {
    int nFrames;
    int nDirs;
    int nInterval;
};

constexpr Timing kNormalTiming{16, 8, 0};
constexpr Timing kPartTiming{16, 16, 0};
constexpr Timing kWeaponEffectTiming{96, 8, 1};
constexpr Timing kHorseEffectTiming{16, 8, 1};
constexpr Timing kShadowTiming{16, 8, 1};

/// From "frames,directions,interval", which may stand in quotes.
void ReadTiming(std::string_view text, Timing timing, SPR_INFO& info)
{
    if (text.starts_with('"'))
        text = text.substr(1, text.size() - 2);
    // A field that is empty or not a number leaves its default, because from_chars writes nothing
    // on failure. With the default 16,16,0 the text "24,8" gives 24, 8 and 0.
    for (int* pValue : {&timing.nFrames, &timing.nDirs, &timing.nInterval}) {
        text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
        std::from_chars(text.data(), text.data() + text.size(), *pValue);
        // Without a comma the whole rest is dropped, as size() - 1 + 1 is its length. On empty
        // text the unsigned sum wraps from its maximum to 0, so nothing is removed.
        text.remove_prefix(std::min(text.find(','), text.size() - 1) + 1);
    }
    info.nTotalFrames = timing.nFrames;
    info.nTotalDirs = timing.nDirs;
    info.nInterval = timing.nInterval;
}

/// 0xAARRGGBB as RGB565 below its top byte.
uint32_t PackMixColor(uint32_t uColor)
{
    // 0x80FF0000 becomes 0x80F800: the alpha 0x80 moves to bits 16 to 23 and pure red fills the
    // top five of the 16 colour bits.
    return (uColor >> 24) << 16 | g_RGB565(uColor >> 16 & 0xFF, uColor >> 8 & 0xFF, uColor & 0xFF);
}

bool LoadTable(KTabFile& table, std::string_view name)
{
    return !name.empty() && table.Load(NpcResFile(name));
}

} // namespace

/// Fills a node from the row of its character type.
class KNpcResNode::Loader {
public:
    // m_resPath is read with m_nRow, so m_nRow must stay declared before it. The Loader only
    // refers to its arguments, which have to outlive it.
    Loader(KNpcResNode& node, std::string_view name, const KTabFile& kinds, const CActionName& actions)
        : m_node(node), m_name(name), m_kinds(kinds), m_nRow(kinds.FindRow(name)), m_actions(actions),
          m_nActions(actions.GetActionCount()), m_resPath(kinds.GetCell(m_nRow, "ResFilePath"))
    {
        m_node.m_cShadowInfo.Reset(m_nActions, 1);
        m_node.m_szSoundName.Reset(m_nActions, 1);
    }

    bool LoadNormal();
    bool LoadSpecial();

private:
    std::string_view Intern(std::string path);
    std::string_view InternBelow(std::string_view folder, std::string_view cell);
    std::string_view InternPartFile(std::string_view cell);
    std::string_view PartCell(const KTabFile& table, bool bByHeader, int nAction, int nStyle) const;
    std::string_view DefaultTimingText(int nPart, int nAction) const;
    void LoadOffsets();
    void LoadPart(int nPart, std::string_view tableName);
    void LoadEffect(int nPart, int nBasePart, const std::string& stem);
    void LoadActionTable(Grid<int>& grid, std::string_view column) const;
    void LoadShadows();
    void LoadSounds();

    KNpcResNode& m_node;
    const std::string_view m_name;
    const KTabFile& m_kinds;
    const int m_nRow;
    const CActionName& m_actions;
    const int m_nActions;
    const std::string_view m_resPath;
};

bool KNpcResNode::Loader::LoadNormal()
{
    KTabFile files;
    KTabFile timings;
    KTabFile sounds;
    LoadTable(files, "普通npc资源.txt"_gbk);
    LoadTable(timings, "普通npc资源信息.txt"_gbk);
    LoadTable(sounds, "npc动作声音表.txt"_gbk);
    // Only this table is searched by name. The same row number is then used in the timing and
    // sound tables, so all three must list the types in the same order.
    const int nRow = files.FindRow(m_name);
    if (nRow < 1)
        return false;

    m_node.m_bPartExists[PART_NORMAL_NPC] = true;
    Grid<SPR_INFO>& grid = m_node.m_cResInfo[PART_NORMAL_NPC];
    grid.Reset(m_nActions, 1);
    for (int nAction = 0; nAction < m_nActions; ++nAction) {
        const std::string_view action = m_actions.GetActionName(nAction);
        SPR_INFO& info = grid.At(nAction, 0);
        info.szFileName = InternBelow(m_resPath, files.GetCell(nRow, action));
        ReadTiming(timings.GetCell(nRow, action), kNormalTiming, info);

        SPR_INFO& shadow = m_node.m_cShadowInfo.At(nAction, 0) = info;
        shadow.szFileName = Intern(GetShadowName(info.szFileName));
        m_node.m_szSoundName.At(nAction, 0) = InternBelow("sound", sounds.GetCell(nRow, action));
    }
    return true;
}

bool KNpcResNode::Loader::LoadSpecial()
{
    m_node.m_nSex = m_name == "MainLady" ? 1 : 0;
    KTabFile parts;
    if (!LoadTable(parts, m_kinds.GetCell(m_nRow, "PartFileName")))
        return false;

    // LoadPart looks into m_OffPool, so the offsets must be there before the first part.
    LoadOffsets();
    m_node.m_nPartNum = 0;
    for (int nPart = 0; nPart < MAX_PART; ++nPart) {
        // Four parts share a row, from row 2 and column 3 on, so part 9 is read at row 4, column
        // 4. The text found there is the heading of the kind table's column that names the part's
        // file.
        const std::string section =
            parts.GetString(2 + nPart / kPartsPerRow, 3 + nPart % kPartsPerRow, "", kSectionNameSize);
        if (section.empty())
            continue;
        m_node.m_bPartExists[nPart] = true;
        ++m_node.m_nPartNum;
        LoadPart(nPart, m_kinds.GetCell(m_nRow, section));
    }

    const std::string hero = m_nRow == kMaleRow ? "男主角"_gbk : "女主角"_gbk;
    // Effects come after the parts because they start as copies of their base part's grid entries.
    LoadEffect(PART_LEFT_WEAPON_EFFECT, PART_LEFT_WEAPON, hero + "左手武器_effect"_gbk);
    LoadEffect(PART_RIGHT_WEAPON_EFFECT, PART_RIGHT_WEAPON, hero + "右手武器_effect"_gbk);
    LoadEffect(PART_HORSE_EFFECT, PART_HORSE, "HorseRes_effect");
    LoadEffect(PART_HORSE_BACK_EFFECT, PART_HORSE_BACK, "HorseRes_effectBack");

    LoadActionTable(m_node.m_NoHorseTable, "WeaponActionTab1");
    LoadActionTable(m_node.m_OnHorseTable, "WeaponActionTab2");
    // m_nPartNum is passed on here, so the sort table has to wait until the parts are counted.
    m_node.m_cSortTable.GetTable(m_kinds.GetCell(m_nRow, "ActionRenderOrderTab"), m_actions, m_node.m_nPartNum);
    LoadShadows();
    LoadSounds();
    return true;
}

/// A path that no sprite state can hold gives no file.
std::string_view KNpcResNode::Loader::Intern(std::string path)
{
    if (path.size() >= SPR_NAME_SIZE)
        return {};
    // std::set never moves its strings, so the view stays valid while more paths are added.
    return *m_node.m_NamePool.insert(std::move(path)).first;
}

std::string_view KNpcResNode::Loader::InternBelow(std::string_view folder, std::string_view cell)
{
    return Intern(ComposePathAndName(folder, cell));
}

std::string_view KNpcResNode::Loader::InternPartFile(std::string_view cell)
{
    constexpr std::string_view kUp = R"(..\)";
    // A leading dot is taken for the whole prefix and three characters are cut: ..\man\a.spr gives
    // \spr\npcres\man\a.spr. For a shorter cell min keeps substr in range, and the result is an
    // empty name.
    if (cell.starts_with('.'))
        return InternBelow(R"(\spr\npcres)", cell.substr(std::min(kUp.size(), cell.size())));
    return InternBelow(m_resPath, cell);
}

std::string_view KNpcResNode::Loader::PartCell(const KTabFile& table, bool bByHeader, int nAction, int nStyle) const
{
    // Without headings the position alone decides: action 3 of style 0 is at row 2, column 5.
    if (!bByHeader)
        return table.GetCell(nStyle + 2, nAction + 2);
    const std::string_view action = m_actions.GetActionName(nAction);
    const std::string_view cell = table.GetCell(nStyle + 2, action);
    return cell.empty() && g_ToLower(action) == "jumpfly" ? table.GetCell(nStyle + 2, "Jump") : cell;
}

std::string_view KNpcResNode::Loader::DefaultTimingText(int nPart, int nAction) const
{
    // Only the weapon slots 8 to 11 have such defaults. For other parts the empty text makes
    // ReadTiming keep kPartTiming.
    if (nPart < PART_WEAPON || nPart >= PART_HORSE)
        return {};
    const std::string action = g_ToLower(m_actions.GetActionName(nAction));
    if (action == "sitdown")
        return m_nRow == kMaleRow ? "72,8,1" : "96,8,1";
    if (action == "jumpfly")
        return m_nRow == kMaleRow ? "160,8,1" : "112,8,1";
    return {};
}

void KNpcResNode::Loader::LoadOffsets()
{
    KTabFile table;
    LoadTable(table, "playersproffset.txt");
    for (int nRow = 1; nRow <= table.GetHeight(); ++nRow) {
        SprOffsets offsets;
        offsets.nDirCount = std::clamp(table.GetInteger(nRow, 2), 0, static_cast<int>(offsets.entries.size()));
        for (int i = 0; i < offsets.nDirCount; ++i) {
            // Each direction takes three columns: i = 2 reads columns 9, 10 and 11.
            const auto cell = [&](int nColumn) {
                return static_cast<int16_t>(table.GetInteger(nRow, nColumn + 3 * i));
            };
            offsets.entries[i] = {cell(3), cell(4), cell(5)};
        }
        // The key is the raw cell text, which LoadPart looks up as it stands, without a folder. Of
        // two rows with the same text the first counts, as emplace does not overwrite.
        m_node.m_OffPool.emplace(table.GetCell(nRow, 1), offsets);
    }
}

void KNpcResNode::Loader::LoadPart(int nPart, std::string_view tableName)
{
    const size_t extension = tableName.find(".txt");
    KTabFile files;
    KTabFile timings;
    // When a table is missing, the grid stays empty although LoadSpecial has already marked the
    // part as existing. CheckPartExist alone therefore does not promise an SPR_INFO.
    if (extension == tableName.npos || !LoadTable(files, tableName) || files.GetHeight() < 2 ||
        !LoadTable(timings, std::string(tableName.substr(0, extension)) + "信息.txt"_gbk))
        return;

    // A first cell beginning with E means that columns are found by action name. The timing table
    // is then read the same way, so both need the same layout.
    const bool bByHeader = files.GetCell(1, 1).starts_with('E');
    Grid<SPR_INFO>& grid = m_node.m_cResInfo[nPart];
    grid.Reset(m_nActions, files.GetHeight() - 1);
    for (int nStyle = 0; nStyle < grid.nRows; ++nStyle) {
        for (int nAction = 0; nAction < m_nActions; ++nAction) {
            SPR_INFO& info = grid.At(nAction, nStyle);
            const std::string_view cell = PartCell(files, bByHeader, nAction, nStyle);
            info.szFileName = InternPartFile(cell);
            if (const auto offsets = m_node.m_OffPool.find(cell); offsets != m_node.m_OffPool.end())
                info.pOffsets = &offsets->second;
            const std::string_view timing = PartCell(timings, bByHeader, nAction, nStyle);
            ReadTiming(timing.empty() ? DefaultTimingText(nPart, nAction) : timing, kPartTiming, info);
        }
    }
}

void KNpcResNode::Loader::LoadEffect(int nPart, int nBasePart, const std::string& stem)
{
    KTabFile files;
    KTabFile timings;
    if (m_nActions == 0 || !LoadTable(files, stem + ".txt") || files.GetHeight() < 2 ||
        !LoadTable(timings, stem + "info.txt"))
        return;

    const bool bWeapon = nPart < PART_HORSE;
    m_node.m_bPartExists[nPart] = true;
    Grid<SPR_INFO>& grid = m_node.m_cResInfo[nPart];
    grid.Reset(m_nActions, files.GetHeight() - 1);
    const Grid<SPR_INFO>& base = m_node.m_cResInfo[nBasePart];
    // min keeps to the styles both grids have; further effect styles stay empty. A base grid with
    // rows has m_nActions columns, so Find cannot return null here.
    for (int nStyle = 0; nStyle < std::min(grid.nRows, base.nRows); ++nStyle) {
        // The colour stands in the column after the last action; with 20 actions that is column
        // 22. strtoull with base 0 takes both decimal and 0x notation.
        const std::string colorText = bWeapon ? files.GetString(nStyle + 2, m_nActions + 2) : "";
        const auto uColor = static_cast<uint32_t>(std::strtoull(colorText.c_str(), nullptr, 0));
        for (int nAction = 0; nAction < m_nActions; ++nAction) {
            SPR_INFO& info = grid.At(nAction, nStyle) = *base.Find(nAction, nStyle);
            const std::string_view cell = files.GetCell(nStyle + 2, nAction + 2);
            info.szFileName = bWeapon ? InternBelow(m_resPath, cell) : InternPartFile(cell);
            info.pOffsets = nullptr;
            info.m_uColor = info.szFileName.empty() ? uColor : PackMixColor(uColor);
            // An empty timing, or one starting with 0, keeps the frames, directions and interval
            // copied from the base part.
            if (const auto timing = timings.GetCell(nStyle + 2, nAction + 2); !timing.empty() && timing[0] != '0')
                ReadTiming(timing, bWeapon ? kWeaponEffectTiming : kHorseEffectTiming, info);
        }
    }
}

void KNpcResNode::Loader::LoadActionTable(Grid<int>& grid, std::string_view column) const
{
    KTabFile table;
    // A height of 0 would ask Reset for -1 rows, which the cast to size_t turns into a huge
    // number.
    if (!LoadTable(table, m_kinds.GetCell(m_nRow, column)) || table.GetHeight() < 1)
        return;
    grid.Reset(std::clamp(table.GetWidth() - 1, 0, CActionName::kMaxActions), table.GetHeight() - 1);
    for (int nStyle = 0; nStyle < grid.nRows; ++nStyle) {
        for (int nDoing = 0; nDoing < grid.nColumns; ++nDoing)
            grid.At(nDoing, nStyle) = m_actions.GetActionNo(table.GetCell(nStyle + 2, nDoing + 2));
    }
}

void KNpcResNode::Loader::LoadShadows()
{
    KTabFile table;
    LoadTable(table, "主角动作阴影对应表.txt"_gbk);
    const int nRow = table.FindRow(m_name);
    for (int nAction = 0; nRow > 0 && nAction < m_nActions; ++nAction) {
        SPR_INFO& shadow = m_node.m_cShadowInfo.At(nAction, 0);
        // Each action owns two columns, file then timing: action 3 uses columns 8 and 9.
        shadow.szFileName = InternBelow(m_resPath, table.GetCell(nRow, 2 + 2 * nAction));
        ReadTiming(table.GetCell(nRow, 3 + 2 * nAction), kShadowTiming, shadow);
    }
}

void KNpcResNode::Loader::LoadSounds()
{
    KTabFile table;
    LoadTable(table, "主角动作声音表.txt"_gbk);
    // Unlike the sound table of ordinary NPCs, this one has a row for each action and a column for
    // each character type. Action 0 is in row 2.
    for (int nAction = 0; nAction < m_nActions; ++nAction)
        m_node.m_szSoundName.At(nAction, 0) = InternBelow("sound", table.GetCell(nAction + 2, m_name));
}

std::string KNpcResNode::GetShadowName(std::string_view sprName)
{
    return sprName.empty() ? "" : std::string(sprName.substr(0, sprName.rfind('.'))) + "b.spr";
}

std::string KNpcResNode::ComposePathAndName(std::string_view path, std::string_view name)
{
    // An empty name stays empty instead of becoming a bare folder, so a blank cell still reads as
    // no file.
    if (name.empty() || path.empty())
        return std::string(name);
    std::string composed = path.starts_with('\\') ? "" : "\\";
    return composed.append(path).append(path.ends_with('\\') ? "" : "\\").append(name);
}

bool KNpcResNode::Init(std::string_view npcName, const CActionName& playerActions, const CActionName& npcActions)
{
    KTabFile kinds;
    if (npcName.empty() || !LoadTable(kinds, "人物类型.txt"_gbk) || kinds.FindRow(npcName) < 1)
        return false;
    // Ordinary types use the NPC action numbering and special ones the player numbering, so an
    // action number has a meaning only together with the node's kind.
    if (kinds.GetCell(npcName, "CharacterType") != "SpecialNpc")
        return Loader(*this, npcName, kinds, npcActions).LoadNormal();
    m_nNpcKind = NPC_RES_SPECIAL;
    return Loader(*this, npcName, kinds, playerActions).LoadSpecial();
}

bool KNpcResNode::CheckPartExist(int nPartNo) const
{
    return nPartNo >= 0 && nPartNo < MAX_PART && m_bPartExists[nPartNo];
}

const SPR_INFO* KNpcResNode::GetSprInfo(int nPartNo, int nActionNo, int nEquipNo) const
{
    return CheckPartExist(nPartNo) ? m_cResInfo[nPartNo].Find(nActionNo, nEquipNo) : nullptr;
}

std::string_view KNpcResNode::GetFileName(int nPartNo, int nActionNo, int nEquipNo) const
{
    const SPR_INFO* pInfo = GetSprInfo(nPartNo, nActionNo, nEquipNo);
    return pInfo ? pInfo->szFileName : std::string_view();
}

int KNpcResNode::GetTotalFrames(int nPartNo, int nActionNo, int nEquipNo, int nDefault) const
{
    const SPR_INFO* pInfo = GetSprInfo(nPartNo, nActionNo, nEquipNo);
    return pInfo ? pInfo->nTotalFrames : nDefault;
}

int KNpcResNode::GetActNo(int nDoing, int nEquipNo, bool bRideHorse) const
{
    // An ordinary NPC has no weapon tables, so the number is passed through without a range check.
    if (m_nNpcKind == NPC_RES_NORMAL)
        return nDoing;
    const int* pAction = (bRideHorse ? m_OnHorseTable : m_NoHorseTable).Find(nDoing, nEquipNo);
    return pAction ? *pAction : -1;
}

bool KNpcResNode::GetSort(int nActNo, int nDir, int nFrameNo, std::span<int> table) const
{
    if (m_nNpcKind == NPC_RES_SPECIAL)
        return m_cSortTable.GetSort(nActNo, nDir, nFrameNo, table);
    if (table.empty())
        return false;
    // The first entry gets the single part, number 5, and -1 marks the others as unused.
    std::ranges::fill(table, -1);
    table.front() = PART_NORMAL_NPC;
    return true;
}

std::string_view KNpcResNode::GetActionSoundName(int nActionNo) const
{
    const std::string_view* pName = m_szSoundName.Find(nActionNo, 0);
    return pName ? *pName : std::string_view();
}
