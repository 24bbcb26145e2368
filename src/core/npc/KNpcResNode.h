/// The sprites of one character type: for each part a grid of files by action and equipment style, with the action
/// numbers, the draw order, the shadows and the sounds. Built once from \settings\npcres, then only read. Engine
/// thread.
#pragma once

#include "core/npc/CSortTable.h"
#include "core/npc/KSprControl.h"

#include <map>
#include <set>
#include <string>

enum NPC_RES_KIND : int {
    NPC_RES_SPECIAL, ///< a player's body, made of parts
    NPC_RES_NORMAL,
};

/// The slots of a figure. Helm, armor, weapon and horse have four each.
enum NPC_PART : int {
    PART_HELM = 0,
    PART_ARMOR = 4,
    PART_NORMAL_NPC = 5, ///< the only one of an ordinary NPC
    PART_WEAPON = 8,
    PART_LEFT_WEAPON = 8,
    PART_RIGHT_WEAPON = 9,
    PART_LEFT_WEAPON_EFFECT = 10,
    PART_RIGHT_WEAPON_EFFECT = 11,
    PART_HORSE = 12,
    PART_HORSE_BACK = 14,
    PART_GOWN = 16,
    PART_HORSE_EFFECT = 17,
    PART_HORSE_BACK_EFFECT = 18,
    PART_EXTRA = 19,
};

/// One cell of a grid. The node owns what it points to.
struct SPR_INFO {
    std::string_view szFileName;
    int nTotalFrames = 0;
    int nTotalDirs = 0;
    int nInterval = 0;
    uint32_t m_uColor = 0;
    const SprOffsets* pOffsets = nullptr;
};

class KNpcResNode {
public:
    KNpcResNode() = default;
    KNpcResNode(const KNpcResNode&) = delete;
    KNpcResNode& operator=(const KNpcResNode&) = delete;

    /// "a.spr" gives "ab.spr".
    static std::string GetShadowName(std::string_view sprName);
    static std::string ComposePathAndName(std::string_view path, std::string_view name);

    /// Once. False for an unknown type, or when its resource row or part file is missing.
    bool Init(std::string_view npcName, const CActionName& playerActions, const CActionName& npcActions);

    NPC_RES_KIND GetNpcKind() const { return m_nNpcKind; }
    /// The effect layers do not count.
    int GetPartNum() const { return m_nPartNum; }
    bool CheckPartExist(int nPartNo) const;
    /// Null outside the part's grid.
    const SPR_INFO* GetSprInfo(int nPartNo, int nActionNo, int nEquipNo) const;
    /// Empty outside the part's grid.
    std::string_view GetFileName(int nPartNo, int nActionNo, int nEquipNo) const;
    int GetTotalFrames(int nPartNo, int nActionNo, int nEquipNo, int nDefault) const;
    /// The action that shows a CLIENTACTION with that weapon style; -1 for none.
    int GetActNo(int nDoing, int nEquipNo, bool bRideHorse) const;
    /// See CSortTable::GetSort.
    bool GetSort(int nActNo, int nDir, int nFrameNo, std::span<int> table) const;
    /// Null for an unknown action.
    const SPR_INFO* GetShadow(int nActionNo) const { return m_cShadowInfo.Find(nActionNo, 0); }
    std::string_view GetActionSoundName(int nActionNo) const;

    int m_nSex = 0;

private:
    /// One row for each equipment style.
    template <class Cell>
    struct Grid {
        void Reset(int nColumnCount, int nRowCount)
        {
            nColumns = nColumnCount;
            nRows = nRowCount;
            cells.assign(static_cast<size_t>(nColumns) * static_cast<size_t>(nRows), Cell{});
        }
        Cell& At(int nColumn, int nRow) { return cells[Index(nColumn, nRow)]; }
        const Cell* Find(int nColumn, int nRow) const
        {
            const bool bInside = nColumn >= 0 && nColumn < nColumns && nRow >= 0 && nRow < nRows;
            return bInside ? &cells[Index(nColumn, nRow)] : nullptr;
        }
        size_t Index(int nColumn, int nRow) const { return size_t{1} * nRow * nColumns + nColumn; }

        int nColumns = 0;
        int nRows = 0;
        std::vector<Cell> cells;
    };
    class Loader;

    NPC_RES_KIND m_nNpcKind = NPC_RES_NORMAL;
    int m_nPartNum = 1;
    std::array<bool, MAX_PART> m_bPartExists{};
    std::array<Grid<SPR_INFO>, MAX_PART> m_cResInfo;
    Grid<int> m_NoHorseTable;
    Grid<int> m_OnHorseTable;
    Grid<SPR_INFO> m_cShadowInfo;
    Grid<std::string_view> m_szSoundName;
    CSortTable m_cSortTable;
    /// Each distinct file name once.
    std::set<std::string, std::less<>> m_NamePool;
    /// By the text of a resource cell.
    std::map<std::string, SprOffsets, std::less<>> m_OffPool;
};
