/// The local player: all that the client knows of its character beyond the NPC that is its body. The server decides;
/// this class checks what it can, asks, and applies the answers. Engine thread.
///
/// An `nIdx` is a slot of Npc, Item or Object, and may be out of range; a `dwID` is the server's id.
#pragma once

#include "core/item/KItemList.h"
#include "core/player/KFaction.h"
#include "core/player/KPlayerMenuState.h"
#include "core/player/KPlayerPK.h"
#include "core/player/KPlayerSet.h"
#include "core/player/KPlayerTeam.h"
#include "core/player/KPlayerTong.h"
#include "core/player/KTrade.h"
#include "core/player/PlayerAuto.h"
#include "core/player/ScriptAction.h"
#include "core/shell/AutoPlayDef.h"
#include "net/protocol/ClientCommands.h"
#include "net/protocol/PlayerRecords.h"
#include "net/protocol/ScriptRecords.h"
#include "net/protocol/TeamRecords.h"
#include "net/protocol/TradeRecords.h"

class KNpc;

inline constexpr int CLIENT_PLAYER_INDEX = 1;
inline constexpr int MAX_PLAYER = 2;
inline constexpr int MAX_CUSTOM_SKILL = 7;

enum MOUSE_BUTTON { button_left, button_right, button_num };

/// Bonus levels of one skill.
struct FACTIONPOINT {
    int16_t nSkillIdx = 0; ///< The skill's id; 0 in a free entry.
    int16_t nPoint = 0;
};

/// The NPC shop in use.
struct BuySellInfo {
    void Clear() { *this = {}; }

    int m_nBuyIdx = -1;
    int m_SubWorldID = -1;
    uint8_t m_btPriceType = 0; ///< A PRICETYPE.
    std::string m_szPrice;     ///< The currency's name.
};

/// The part of the player that starts afresh with each character.
struct KPlayerState {
    int m_nIndex = 0;       ///< The body's slot of Npc; 0 until the server has named it.
    int m_nPlayerIndex = 0; ///< This record's own slot of Player.
    uint32_t m_dwID = 0;    ///< The id of the character's name.
    bool m_bExchangeServer = false;
    bool m_bGameMaster = false;
    uint8_t m_btRankId = 0;
    uint8_t m_usAvatar = 0;

    // Attributes: the base values are the server's, the current ones include all bonuses.
    int m_nStrength = 0;
    int m_nDexterity = 0;
    int m_nVitality = 0;
    int m_nEngergy = 0;
    int m_nCurStrength = 0;
    int m_nCurDexterity = 0;
    int m_nCurVitality = 0;
    int m_nCurEngergy = 0;
    int m_nAttributePoint = 0;
    int m_nSkillPoint = 0;
    uint8_t m_MerLevel[MAX_MERIDIAN]{};

    // Experience
    int64_t m_nExp = 0;
    int64_t m_nNextLevelExp = 48;
    int m_nExpDayLimit = 0;
    int16_t m_ExpEnhance = 0;
    uint32_t m_dwLeadExp = 0;
    uint32_t m_dwNextLevelLeadExp = 0;
    int m_dwLeadLevel = 1;
    int m_nOffer = 0; ///< Contribution points.

    // Skills
    int m_nLeftSkillID = 0;
    int m_nLeftSkillLevel = 0;
    int m_nRightSkillID = 0;
    int m_nRightSkillLevel = 0;
    int m_nCustomSkillID[MAX_CUSTOM_SKILL]{};
    int m_nCursorSkillId = 0;
    int16_t m_AllSkillPoint = 0; ///< Bonus levels of every skill.
    std::array<FACTIONPOINT, 16> m_FactionPoint{};
    /// The caps on the level of the skills that need one of two character levels.
    uint8_t m_SkillLimitLv1 = 0;
    uint8_t m_SkillLimitLv2 = 0;
    uint8_t m_SkillReqLevelLimit1 = 80;
    uint8_t m_SkillReqLevelLimit2 = 150;

    // Input
    bool m_MouseDown[button_num]{};
    int m_nPeapleIdx = 0; ///< The selected NPC.
    int m_nObjectIdx = 0; ///< The selected ground object.
    bool m_RunStatus = false;
    int m_nSendMoveFrames = 1; ///< Game ticks since the last move was sent.
    int m_TurnTime = 0;        ///< The game loop of the last turn.
    int m_nFollowNpcIdx = 0;
    uint32_t m_dwFollowNpcID = 0;
    bool m_bNeedActBtn[3]{}; ///< The action buttons that the HUD is yet to be told of.
    bool m_bUpdateBtn = false;

    // Belongings
    bool m_bIsLock = false;
    bool m_bHavePass = false;
    int m_bExpandBox = 0;       ///< How many expansion boxes are open.
    uint32_t m_EquipExTime = 0; ///< Not 0 while the extra room is open.
    uint16_t m_shEnchasing = 0; ///< An ENCHASE_STATUS.

    KPlayerMenuState m_cMenuState;
    KTrade m_cTrade;
    KPlayerTong m_cTong;

    // Automatic play
    TESK_PLAYER_AUTO m_sAutoPlayer;
    bool m_bSpaceDown = false;
    std::vector<TESK_AUTO_CANCEL_LIST> AutoCancelList;
    std::vector<TESK_AUTO_CANCEL_LIST> m_AutoCancelItem;
    int m_ObjAutoID = 0; ///< The id of the ground object that it walks to.
};

class KPlayer : public KPlayerState {
public:
    // ---- The record and its tick (KPlayer.cpp)

    void Release() { static_cast<KPlayerState&>(*this) = {}; }
    void SetPlayerIndex(int nIndex) { m_nPlayerIndex = std::max(nIndex, 0); }
    int GetPlayerIndex() const { return m_nPlayerIndex; }
    /// One game tick.
    void Active();

    bool HasBody() const { return IsNpcSlot(m_nIndex); }
    /// The unused slot 0 while there is none.
    KNpc& Body() const;
    /// The body's PLAYER_MENU_STATE.
    int GetMenuState() const;
    bool IsState(int nState) const { return nState < PLAYER_MENU_STATE_NUM && nState == GetMenuState(); }
    /// In a menu state that allows nothing in the world.
    bool IsBusy() const { return GetMenuState() >= PLAYER_MENU_STATE_TRADING; }
    /// Whether the slot is somebody else's.
    bool ConformIdx(int nIdx) const { return nIdx != 0 && nIdx != m_nIndex; }

    /// A route of the way guide, from its first point on, once the player is on its first map.
    void BeginMovePoint(const VSimpleTaskGuide& route);
    /// `btType` 1 goes on when the player has left the point's map, 2 asks to be taken to it and goes on there.
    void BeginMovePoint(int nCurPoint, const VSimpleTaskGuide& route, uint8_t btType);

    // ---- Input (KPlayerInput.cpp)

    bool IsTouching() const { return m_MouseDown[button_left] || m_MouseDown[button_right]; }
    /// Both select what lies under a point of the view, and answer its slot.
    int FindSelectNpc(int x, int y, int nRelation);
    int FindSelectObject(int x, int y, int nRange);
    /// FindSelectNpc with four times the tolerance.
    int FindSelectNpcEx(int x, int y, int nRelation);
    /// Tells the windows of the items and the money that lie near.
    void GetObjList() const;
    void DrawSelectInfo() const;
    /// Runs or walks to a world point, as the run switch says, and tells the server.
    void MoveTo(int nMpsX, int nMpsY);
    void RunTo(int nMpsX, int nMpsY);
    void Walk(int nDir, int nSpeed);
    void TurnLeft();
    void TurnRight();
    void TurnBack();
    /// Raw input from the facade's input hook. The player is driven through the calls above, so it takes none.
    void ProcessInputMsg(unsigned /*uMsg*/, uintptr_t /*uParam*/, intptr_t /*nParam*/) {}
    void DialogNpc(int nIdx, bool bGotoShop = false) const;
    /// Clicks or picks up a ground object that has been reached.
    void CheckObject(int nIdx);
    void ObjMouseClick(int nIdx) const;
    void PickUpObj(int nIdx);
    /// The item in the hand, or else the one in that cell of the bag.
    bool ThrowAwayItem(int x, int y);

    // ---- Attributes (KPlayerAttributes.cpp, KPlayerDamage.cpp)

    /// Rebuilds the body's current figures from its base values, its states, the equipment and the meridians.
    void UpdataCurData();
    void ReCalcEquip();
    void ReAddMeridian();
    void ChangeCurStrength(int nData);
    void ChangeCurDexterity(int nData);
    void ChangeCurVitality(int nData);
    void ChangeCurEngergy(int nData);
    void SetNpcPhysicsDamage();
    void SetBaseResistData();
    /// `nAttribute` is a UI_PLAYER_ATTRIBUTE.
    static void ApplyAddBaseAttribute(int nAttribute, int nNo);
    bool ApplyAddSkillLevel(int nSkillID, int nAddPoint) const;

    /// What the character window shows for the left and the right skill; `nType` is a MOUSE_BUTTON.
    int GetLAttack() const;
    int GetRAttack() const;
    void GetEchoDamage(int& nMin, int& nMax, int nType) const;

    // ---- Skill slots and bonus levels (KPlayerSkills.cpp)

    void SetLeftSkill(int nSkillID);
    void SetRightSkill(int nSkillID);
    void SetCustomSkill(int nSkillID, int nSlot, int nMode);
    void SetCursorSkill(int nSkillID);
    /// The plain attack of the weapon in use.
    int GetDefaultImmedSkill() const;
    void SetDefaultImmedSkill();
    /// A slot that holds a plain attack takes that of the weapon in use.
    void UpdateWeaponSkill();
    /// Answers the levels taken back.
    int ResetSkillPoint(int nRemainPoint);
    void AddAllSkill(int nPoint);
    /// The sign of the id does not count, so that a negated attribute takes its bonus off again.
    void AddFactionSkill(int nPoint, int nSkillID);
    int GetFactionPoint(int nSkillID) const;
    /// A learned level with both kinds of bonus.
    int GetBonusLevel(int nSkillID, int nLevel) const;
    /// 0 for a skill without a cap.
    int GetSkillLimitLevel(int nSkillExp, int nSkillId) const;

    // ---- The server's word (KPlayerSync.cpp, ScriptAction.cpp)

    void SyncCurPlayer(const CURPLAYER_SYNC& sync);
    /// The same, and the goods of other players that were being viewed are forgotten.
    void ExtractPlayerSync(const CURPLAYER_SYNC& sync);
    void SyncStartGame2(const CURPLAYER_SYNC2& sync);
    void s2cLevelUp(const PLAYER_LEVEL_UP_SYNC& sync);
    void s2cGetCurAttribute(const PLAYER_ATTRIBUTE_SYNC& sync);
    void s2cSyncMoney(const PLAYER_MONEY_SYNC& sync);
    void s2cSetExp(int64_t nExp);
    static void UpdateTax(const TAX_SYNC& sync);
    void UpdateItemLockTime(uint32_t dwID, uint32_t uRemainT);
    /// The item expires `uGap` after the date; never, when that is 0.
    void UpdateItemExpDate(uint32_t dwID, uint32_t uGap, int nYear, int nMon, int nDay, int nHour, int nMin);
    void UpdateEquipExTime(bool bActive) { m_EquipExTime = bActive; }
    /// Takes the whole message, a PLAYER_SCRIPTACTION_SYNC and its content.
    static void OnScriptAction(ByteReader message);

    // ---- Requests about items and services (KPlayerRequests.cpp)

    bool ApplyUseItem(int nIdx, ItemPos SrcPos);
    static void ThrowAwayMedicine(int x, int y);
    void MoveItem(ItemPos DownPos, ItemPos UpPos) const;
    void LockItem(int nIdx, bool bLock) const;
    static void ReturnItem(bool bHand);
    /// Asks the server to take back what is in the hand.
    void ReAddItem() const;
    static void EnchaseItem();
    static void SetSomeStatus(unsigned uStyle, unsigned uSet);
    void ActiveSale() const;

    bool HaveItemPriced() const;
    /// How many of that kind of item are in the hand and in the bag.
    int GetSameItemNum(int nIdx) const;
    /// How many locked, or free, coins are in the bag.
    int GetExtPointItem(bool bIsLock) const;

    static void LockStoreBox();
    static void CheckPass(uint32_t uPass);
    static void ChangePass(uint32_t uOld, uint32_t uNew, bool bCreate);

    static void SendOffLineCommand();
    static void RequestTax();
    static void SendMailBoxCommand();
    static void SendChoTroiCommand();
    static void MailReward(int nIdxMail);
    static void GetNextTut(int nIdx);
    /// A game master's command.
    static void AutoActiveEx(unsigned gmType, uint32_t uPass, unsigned nChildType, int nValue);
    static void GetInputToServer(uint8_t bOk, std::string_view text);
    static void OnSelectFromUI(int nSelectIndex, int bPutItem, UIInfo eUIInfo);

    // ---- Texts for the player (PlayerTexts.cpp). In a string resource, `replacement` stands for each "#s".

    static void MsgSystemBox(std::string_view text);
    static void MsgSystemBox(int nStringID, std::string_view replacement = {});
    /// As a line of the chat.
    static void Msg2Player(std::string_view text);
    static void Msg2Player(int nStringID, std::string_view replacement = {});

    // ---- Trade (KTrade.cpp)

    void TradeApplyOpen() const;
    static void TradeApplyClose();
    static void TradeApplyStart(int nIdx);
    /// TRADE_CANCEL or TRADE_CONFIRM.
    void TradeDecision(int nDecision) const;
    void TradeApplyLock(int nMoney) const;
    void s2cTradeChangeState(const TRADE_CHANGE_STATE_SYNC& sync);
    static void s2cTradeApplyStart(const TRADE_APPLY_START_SYNC& sync);
    void s2cTradeDecision(const TRADE_DECISION_SYNC& sync);

    // ---- Team (KPlayerTeam.cpp)

    static void ApplyTeamInfo(uint32_t dwNpcID);
    void ApplySelfTeamInfo() const;
    bool ApplyCreateTeam() const { return m_cTeam.ApplyCreate(); }
    bool ApplyTeamOpenClose(bool bOpen) const;
    void ApplyAddTeam(int nIdx);
    static void TeamInviteAdd(uint32_t dwNpcID) { KPlayerTeam::InviteAdd(dwNpcID); }
    void AcceptTeamMember(uint32_t dwNpcID);
    void TeamDropApplyOne(uint32_t dwNpcID) { m_cTeam.DeleteOneFromApplyList(dwNpcID); }
    static void LeaveTeam();
    void TeamKickMember(uint32_t dwNpcID) const;
    void ApplyTeamChangeCaptain(uint32_t dwNpcID) const;
    void s2cApplyAddTeam(const PLAYER_APPLY_ADD_TEAM_SYNC& sync);

    // ---- Automatic play (AutoFight.cpp, AutoPick.cpp, KPlayerAuto.cpp)

    void AutoFight(const TeskAutoStruct& settings);
    void AutoPick(const TeskPickStruct& settings);
    /// The nearest enemy to the point or, with `nX` 0, to the player. A list of series puts them in order of
    /// preference.
    int FindNearEnemy(int nVision, bool bKillNpc, int nX, int nY, bool bFollowP, bool bKillPlayer, bool bPassGoldB,
                      std::span<const uint8_t> seriesList = {}) const;
    int FindFarEnemy(int nVision, const LuredEnemies& except) const;
    /// `nFreeCell` keeps the count of the bag's free cells from call to call; start it negative.
    bool AutoCheckPick(int shType, int nIdx, std::span<const uint64_t> noPickNames, int& nFreeCell) const;
    void AddAutoCancelNpc(uint32_t dwID, int nTime);
    void AddAutoCancelItem(uint32_t dwID, int nTime, uint8_t btType);
    int GetAutoCancelItemTryTimes(uint32_t dwID, uint8_t btType) const;
    /// One game tick of both lists.
    void AgeAutoCancelLists();
    void DropAutoTarget();
    void ClearAutoFight();
    void ResetAutoHome();
    void BeginUserFlagGoto();
    void ResumeUserFlagPath() const;
    /// Fills the list with the nearest players, nearest first, and counts them.
    int FindAutoFollowNpc(std::span<TeskNearNpcData> list) const;
    /// Makes a team, or invites to it: those in the list, whose first Dist is their count, or with no list anybody.
    void AutoTeam(std::span<const TeskNearNpcData> names) const;
    bool AutoFindDialogNpc(std::string_view name);

    // ---- What outlasts Release

    KItemList m_ItemList;
    BuySellInfo m_BuyInfo;
    KPlayerTeam m_cTeam;
    KPlayerFaction m_cFaction;
    KPlayerPK m_cPK;

    int m_nExtPoint = 0; ///< The account's coins.
    int m_nExtPointLock = 0;
    int m_nRepute = 0;
    int m_nBless = 0;
    int m_nAccumulate = 0;
    int m_nHonor = 0;
    int m_nPlusPoint = 0;
    int m_nWorldStat = 0; ///< The place in the world's ranking.
    bool m_bEmperor = false;
    uint8_t m_TempMapRate = 0; ///< What the shops of this map add, in percent.
    std::string m_szAdvString; ///< The sign of the player's sale.

    int m_nPickObjectIdx = 0;
    int m_bAutoDelayTime = 0;  ///< Game ticks for which the automatic play holds off.
    uint8_t m_ObjAutoTime = 0; ///< Steps spent on walking to m_ObjAutoID.

    /// Unless it is kDrawAllPlayers, only the first so many slots of m_NearTenPlayer are drawn.
    static constexpr uint8_t kDrawAllPlayers = 255;
    uint8_t m_PlayerWillDraw = kDrawAllPlayers;
    std::array<int16_t, 20> m_NearTenPlayer{};
    uint8_t m_bSameNpcMode = 0; ///< Not 0: masks are shown. 2: missiles take their second style.

    VSimpleTaskGuide m_sMovePoint;
    int m_nCurMovePoint = 0;
    uint8_t m_nMovePointOnTime = 0; ///< The way guide's countdown or mode; 0 while it rests.

    /// The NPCs that a game master is sending to a world point, one every few ticks, the last first.
    std::vector<uint32_t> m_ControlNpcID;
    int m_nDesPosX = 0;
    int m_nDesPosY = 0;

private:
    // KPlayer.cpp
    void AnnounceActionButtons();
    void OrderControlledNpc();
    void ServeWayGuide();

    // KPlayerAttributes.cpp
    void RestoreAttributes();
    void SetFirstDamage();
    void SetBaseRatingAndDefence();

    // KPlayerSkills.cpp
    void UndoSkillBonuses();
    void ClearMasterPassives();
    void ApplySkillBonus(int nSkillID, bool bLowered, bool bNew);

    // KPlayerSync.cpp
    void SyncBody(const CURPLAYER_SYNC& sync);
    void SyncAttributes(const CURPLAYER_SYNC& sync);
    void SyncTradeMoney(const PLAYER_MONEY_SYNC& sync);

    // KPlayerRequests.cpp
    int AimScroll();

    // KTrade.cpp
    void BeginTrade(uint32_t dwPartnerID);
};

/// Only the entry CLIENT_PLAYER_INDEX is used.
extern KPlayer Player[MAX_PLAYER];

inline KPlayer& LocalPlayer()
{
    return Player[CLIENT_PLAYER_INDEX];
}
