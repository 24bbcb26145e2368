/// Hands out the slots of Object, builds objects from their template table and searches them. Engine thread.
#pragma once

#include "base/container/ByteReader.h"
#include "base/container/KLinkArray.h"
#include "base/settings/KTabFile.h"
#include "core/object/KObj.h"

/// What an add message says of an item or of money.
struct KObjItemInfo {
    int m_nMoneyNum = 0;
    int m_nItemWidth = 0;
    int m_nItemHeight = 0;
    int m_nColorID = 0;
    int m_nMovieFlag = 0; ///< The item is seen falling.
    int m_nSoundFlag = 0;
    int16_t m_Count = 0;
    uint8_t m_Genre = OBJ_NO_GENRE;
    uint64_t m_dwItemID = 0;
    std::string m_szName{};
};

class KObjSet {
public:
    /// Frees every slot and reads the tables. False when one is missing.
    bool Init();

    /// Creates an object at a world point, in its region. A negative state or direction keeps the template's.
    /// Answers the slot, or -1.
    int ClientAdd(int nID, int nDataID, int nState, int nDir, int nCurFrame, int nXpos, int nYpos,
                  const KObjItemInfo& sInfo, bool bPickDel);
    /// Fills a slot from a template, without telling the region. Answers the slot, or -1.
    int AddData(int nDataID, int nSubWorld, int nRegion, int nMapX, int nMapY, int nOffX, int nOffY);
    /// Creates the client's own objects of a region, from its object file.
    bool ClientLoadRegionObj(std::string_view mapPath, int nRegionX, int nRegionY);
    /// The same from the object section of a region's combined file.
    bool ClientLoadRegionObj(ByteSpan section);
    /// Frees the slot at once. To remove an object from the world, call KObj::Remove.
    void Remove(int nIdx);
    void RemoveIfClientOnly(int nIdx);

    /// An OBJ_KIND, or -1.
    int GetDataIDKind(int nDataID) const;
    const KTabFile& GetDataTable() const { return m_cTabFile; }
    /// 1 for a kind that region files may create, 0 for another, -1 for no kind.
    static int CheckClientKind(int nKind);
    uint32_t GetNameColor(int nColorID) const;
    int GetID() { return m_nObjID++; }
    void SetShowNameFlag(bool bShow) { m_nShowNameFlag = bShow; }
    bool CheckShowName() const { return m_nShowNameFlag; }

    // ---- Searches. Each answers a slot, or 0.

    int FindFree() const { return m_FreeIdx.GetNext(0); }
    /// By the server's id.
    int FindID(int nID) const;
    int FindName(std::string_view name) const;
    /// The nearest object that can be picked, under a screen point.
    int SearchObjAt(int nX, int nY, int nRange) const;
    /// The used slot after `nIdx`; after 0, the first.
    int GetNextIdx(int nIdx) const { return m_UseIdx.GetNext(nIdx); }

    /// In pixels, from an object to an NPC; -1 when either is not placed.
    int GetDistance(int nObjIdx, int nNpcIdx) const;

private:
    static constexpr int kNameColors = 16;

    bool IsTemplate(int nDataID) const { return nDataID > 0 && nDataID < m_cTabFile.GetHeight(); }
    void LoadNameColors();
    void LoadTemplate(KObj& object, int nDataID) const;
    void FreeSlot(int nIdx);

    KTabFile m_cTabFile;
    KTabFile m_cMoneyFile;
    int m_nObjID = OBJ_WORLD_ID_START;
    std::array<uint32_t, kNameColors> m_dwNameColor{};
    bool m_nShowNameFlag = false;
    KLinkArray m_UseIdx;
    KLinkArray m_FreeIdx;
};

extern KObjSet ObjSet;
