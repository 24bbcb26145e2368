/// Owns the slots of the array Npc, and what all NPCs share. A search answers a slot, or 0. Engine thread.
#pragma once

#include "base/container/KLinkArray.h"
#include "core/npc/KInstantSpecial.h"
#include "core/npc/KNpcRecord.h"
#include "core/npc/KNpcRes.h"

#include <array>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

struct KUiPlayerItem;

/// Lengths of actions in ticks and speeds in pixels per tick; the arrays are indexed by sex, male first.
struct PlayerBaseValue {
    int nStandFrame[2] = {15, 15};
    int nWalkFrame[2] = {15, 15};
    int nRunFrame[2] = {15, 15};
    int nWalkSpeed = 5;
    int nRunSpeed = 10;
    int nAttackFrame = 20;
    int nHurtFrame = 12;
    int nCastFrame = 20;
};

/// An animated mark of the overhead display. InitMore reads its measures.
struct OverheadSprite {
    KRUImage Image = BlankSpriteRecord();
    int nFrames = 0;
    int nWidth = 0;
    uint32_t dwInterval = 0; ///< milliseconds
};

class KNpcSet {
public:
    void Init();
    /// Once the image store is ready.
    void InitMore();
    void LoadPlayerBaseValue(std::string_view file);
    /// Drops the preview appearances.
    void ClientClose();

    /// `nNpcSettingIdxInfo` holds the setting index in its high 16 bits and the level in its low ones. The caller sets
    /// the server's id. 0 when the point is outside the loaded regions or no slot is free.
    int Add(int nNpcSettingIdxInfo, int nSubWorld, int nMpsX, int nMpsY);
    int Add(int nNpcSettingIdxInfo, int nSubWorld, int nRegion, int nMapX, int nMapY, int nOffX, int nOffY);
    /// An NPC of the scenery, number `nNo` of its region's file. It blocks no cell.
    int AddClientNpc(int nTemplateID, int nRegionX, int nRegionY, int nMpsX, int nMpsY, int nNo);
    /// Puts the client-only NPCs back into a region that was loaded again.
    void InsertNpcToRegion(int nRegionIdx);
    /// Frees the slot of an NPC that the server knows, taking it out of its region if it is still listed there.
    void Remove(int nIdx);
    void RemoveAll();
    /// Once a tick: drops the NPCs of which the server has been silent too long, and ages the requests.
    void CheckBalance();
    void ClearActivateFlagOfAllNpc();

    int SearchID(uint32_t dwID) const;
    int SearchClientID(const KClientNpcID& id) const;
    int SearchName(std::string_view name) const;
    /// The NPC under a point of the view, at most `nRange` view pixels to its side, whose relation to the local player
    /// is among the bits of `nRelation`.
    int SearchNpcAt(int nX, int nY, int nRelation, int nRange) const;
    /// Walks the used slots, newest first, from 0 to 0.
    int GetNextIdx(int nIdx) const { return m_UseIdx.GetNext(nIdx); }
    /// Pixels; -1 when either is not in the world.
    static int GetDistance(int nIdx1, int nIdx2);
    /// relation_none for a slot, a kind or a camp that is out of range.
    static NPC_RELATION GetRelation(int nId1, int nId2);
    /// The relation of two kinds and camps before guilds, duels and PK flags have their say.
    static NPC_RELATION GenOneRelation(int Kind1, int Kind2, int Camp1, int Camp2);

    /// Both answer how many they filled in or, for an empty list, how many there are.
    int GetAroundPlayer(std::span<KUiPlayerItem> list) const;
    int GetAroundPlayerForTeamInvite(std::span<KUiPlayerItem> list) const;
    /// Notifies the leaders of the open teams nearby, if there are any.
    void GetAroundOpenCaptain(int nCamp) const;

    void SetShowNameFlag(bool bShow) { m_bShowName = bShow; }
    void SetShowLifeFlag(bool bShow) { m_bShowLife = bShow; }
    void SetShowManaFlag(bool bShow) { m_bShowMana = bShow; }
    bool CheckShowName() const { return m_bShowName; }
    bool CheckShowLife() const { return m_bShowLife; }
    bool CheckShowMana() const { return m_bShowMana; }
    void LockDrawNpcFlag(bool bLock) { m_bDrawLocked = bLock; }
    /// True while only players are drawn.
    bool CheckDraw() const { return m_bDrawLocked; }

    /// The ids whose full description the server was asked for within the last four ticks.
    bool IsNpcRequestExist(uint32_t dwID) const;
    void InsertNpcRequest(uint32_t dwID);
    void RemoveNpcRequest(uint32_t dwID);

    PlayerBaseValue m_cPlayerBaseValue;
    KInstantSpecial m_cInstantSpecial;
    /// For looking up the files of a character type.
    KNpcRes m_TempRes;
    /// Previews, by NPC slot.
    std::array<std::unique_ptr<KNpcRes>, MAX_NPC> m_VidRes;
    bool m_bVidSound = false;
    bool m_bPZControl = false; ///< a game master's control switch

    KRUImage m_ImageSit{};
    KRUImage m_ImageHorse{};
    std::array<KRUImage, series_num> m_ImageSeries{};
    std::array<KRUImage, 3> m_SaleInfo{}; ///< the banner's left end, tile and right end
    std::array<KRUImage, 2> m_ChatPaint{};
    std::array<OverheadSprite, 10> m_TransStar;
    std::array<OverheadSprite, 12> m_GownRank;
    std::array<OverheadSprite, 10> m_VipRank;
    OverheadSprite m_ImageSelect;

private:
    struct RequestNpc {
        uint32_t dwRequestId;
        int nTicksLeft;
    };

    void PrepareSprites();
    void Free(int nIdx);
    template <class Predicate>
    int Search(Predicate matches) const;

    KLinkArray m_FreeIdx;
    KLinkArray m_UseIdx;
    std::vector<RequestNpc> m_RequestNpc;
    bool m_bShowName = true;
    bool m_bShowLife = false;
    bool m_bShowMana = true;
    bool m_bDrawLocked = false;
};

extern KNpcSet NpcSet;
