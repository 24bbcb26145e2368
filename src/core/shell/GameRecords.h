/// The records that pass between the game core and the windows by address. Each is all zeros when it is made. Texts are
/// game text; read a field with FieldText and fill it with SetField. A text that comes with a length is already encoded
/// for drawing, and may hold zero bytes.
#pragma once

#include "core/shell/GameEnums.h"

#include <cstddef>
#include <string>
#include <vector>

inline constexpr int IMMEDIA_SKILL_NUM = 7; ///< Left, right and five custom slots.
inline constexpr int MAX_UI_SKILLS = 80;    ///< Room for any list of the player's skills.
inline constexpr int MAX_STATE_SKILLS = 20;
inline constexpr int MAX_TEAM_MATES = 7;
inline constexpr int MAX_GUIDE_POINTS = 5;
inline constexpr int RANK_PAGE_LINES = 10;

// ---- Objects in boxes

struct KUiGameObject {
    uint32_t uGenre = 0; ///< A CORE_GAME_OBJ_GENRE.
    uint32_t uId = 0;
    uint32_t uMode = 0;
};

/// Cells of a grid. In the equipment, v is a position code (see PartConvert).
struct KUiRegion {
    int32_t h = 0;
    int32_t v = 0;
    int32_t Width = 0;
    int32_t Height = 0;
};

struct KUiObjAtRegion {
    KUiGameObject Obj;
    KUiRegion Region;
};

struct KUiObjAtContRegion : KUiObjAtRegion {
    union {
        UIOBJECT_CONTAINER eContainer;
        int32_t nContainer = 0; ///< Some ids put a page, a rate or a price here.
    };
};

struct KUiItemBuySelInfo {
    char szItemName[64]{};
    int32_t nPrice = 0;
};

struct KUiItemSplitInfo {
    int32_t nNum = 0;
    int32_t bAuto = 0; ///< Sent as a byte; the auto-play sends 2.
};

/// An item that stands on its own: a link in a chat line, an attachment, a listing. It travels inside messages, so its
/// layout is fixed.
struct PostMsgItem {
    /// The bytes of szName behind the chat name carry what the record has no fields for.
    enum NameByte {
        kChatNameLength = 24,
        kExpandEncoded = 25, ///< pnMagicEx holds type * 150 + value.
        kMaskMark = 26,      ///< kMaskMarkValue when the five bytes below are valid.
        kMaskLevel = 27,
        kMaskRemainDays = 28,
        kMaskTypeLow = 29,
        kMaskTypeFLow = 30,
        kMaskBits = 31, ///< Bits 0-1 and 2-3: bits 8-9 of the two types. Bit 4: the mask is permanent.
    };
    static constexpr uint8_t kMaskMarkValue = 249;

    int16_t nItemGenre = 0;  ///< item_number stands for no item.
    int16_t nDetailType = 0; ///< From ITEM_GOLD up, the generator's row.
    int16_t nParticularType = 0;
    uint8_t nSeries = 0;
    uint8_t nLevel = 0;
    uint8_t nLuck = 0;
    uint8_t nKind = 0;
    uint8_t padding1[2]{};
    int32_t nRich = 0;
    int16_t m_shExpDate[5]{};   ///< Year, month, day, hour, minute.
    int16_t pnMagicParam[12]{}; ///< Six attribute types, then their first values.
    int16_t pnMagicEx[2]{};
    int16_t pnMagicSmelt[4]{}; ///< Two types, then their values.
    uint8_t nTransLife = 0;
    uint8_t padding2 = 0;
    int16_t nBagCount = 0;
    uint8_t nExDescID = 0;
    char szName[32]{};
    uint8_t m_bLock = 0;
    int32_t m_EquipSkill[6]{};
    int16_t nCount = 0;
    int16_t nDurability = 0;
    uint32_t nExpireMn = 0; ///< The expiry in minutes since 2000.
    int32_t nRemainUnlock = 0;
};
static_assert(sizeof(PostMsgItem) == 136 && offsetof(PostMsgItem, szName) == 67);

struct VSampleItem {
    uint8_t genre = 0;
    int16_t detail = 0;
    int16_t part = 0;
};

/// A ground object near the player.
struct LISTPICKOBJECT {
    int32_t nObjIndex = 0;
    int32_t nObjX = 0;
    int32_t nObjY = 0;
    char szObjName[64]{};
    char szImage[64]{};
    uint32_t szColor = 0;
};

struct KUiNpcShopInfo {
    int32_t nRate = 0;    ///< The surcharge in percent.
    int32_t bNewShop = 0; ///< The wide layout.
};

struct KPShopOwnerInfo {
    int32_t nShopId = 0;
    int32_t nStyle = 0;
    int32_t nSlots = 0;
    int32_t nCash = 0;
    int32_t nMinsLeft = 0;
    int32_t nTaxPct = 0;
    int32_t nItemCount = 0;
    int32_t nCashXu = 0;
    char szTitle[65]{};
};

// ---- Skills

struct KUiSkillData : KUiGameObject {
    union {
        int32_t nLevel = 0;
        int32_t nData;
    };
};

struct TeskUiSkillData {
    int16_t SkillId = 0;
    char SkillName[32]{};
};

struct TeskGetStateSkill {
    int32_t nSkillId = 0;
    int32_t nTime = 0; ///< Game ticks left.
};

struct KUiPlayerImmedItemSkill {
    KUiGameObject IMmediaSkill[IMMEDIA_SKILL_NUM];
};

// ---- Players and teams

struct KUiPlayerItem {
    char Name[32]{};
    uint32_t uId = 0;   ///< The server's id.
    int32_t nIndex = 0; ///< The slot of Npc; in an invitation, the server's index of the inviter.
    int32_t nData = 0;  ///< In lists and picks, the menu state.
    int16_t m_PKValue = 0;
    int16_t m_RankInWorld = 0;
    int32_t m_nRepute = 0;
    uint8_t m_sAvaNum = 0;
    uint8_t TransLife = 0;
    uint8_t Title = 0;
};
static_assert(sizeof(KUiPlayerItem) == 56);

struct KUiPlayerBaseInfo {
    char Agname[32]{}; ///< The guild's name.
    char Name[32]{};
    char Title[32]{};
    int32_t nCurFaction = 0;
    int32_t nRankInWorld = 0;
    uint32_t nCurTong = 0;
};

struct KUiPlayerRuntimeInfo {
    int32_t nLifeFull = 0;
    int32_t nLife = 0;
    int32_t nManaFull = 0;
    int32_t nMana = 0;
    int32_t nStaminaFull = 0;
    int32_t nStamina = 0;
    int32_t nAngryFull = 0;
    int32_t nAngry = 0;
    int64_t nExperienceFull = 0;
    int64_t nExperience = 0;
    int64_t nCurLevelExperience = 0;
    int32_t nRepute = 0;
    int32_t nBlessedFate = 0;
    int32_t nPKValue = 0;
    uint8_t byActionDisable = 0;
    uint8_t byAction = 0;   ///< PLAYER_ACTION_LIST bits.
    uint16_t wReserved = 0; ///< Not 0 while the worn mask is shown.
    int32_t nExpDayLimit = 0;
};

struct KUiPlayerAttribute {
    int32_t nMoney = 0;
    int32_t nLevel = 0;
    char StatusDesc[16]{}; ///< The name of the player's series.
    int32_t nBARemainPoint = 0;
    int32_t nStrength = 0;
    int32_t nDexterity = 0;
    int32_t nVitality = 0;
    int32_t nEnergy = 0;
    int32_t nKillMAX = 0;
    int32_t nKillMIN = 0;
    int32_t nRightKillMax = 0;
    int32_t nRightKillMin = 0;
    int32_t nAttack1 = 0;
    int32_t nAttack2 = 0;
    int32_t nDefence = 0;
    int32_t nMoveSpeed = 0;
    int32_t nAttackSpeed = 0;
    int32_t nCastSpeed = 0;
    int32_t nPhyDef = 0;
    int32_t nCoolDef = 0;
    int32_t nLightDef = 0;
    int32_t nFireDef = 0;
    int32_t nPoisonDef = 0;
    uint8_t btTrans = 0;
};

struct KUiPlayerLeaderShip {
    int32_t nLeaderShipLevel = 0;
    int32_t nLeaderShipExperience = 0;
    int32_t nLeaderShipExperienceFull = 0;
};

struct KUiPlayerLifeMana {
    int32_t nLifeFull = 0;
    int32_t nLife = 0;
    int32_t nManaFull = 0;
    int32_t nMana = 0;
};

struct KUiPlayerTeam {
    bool bTeamLeader = false;
    int8_t cNumMember = 0;
    int8_t cNumTojoin = 0;
    bool bOpened = false;
    int32_t nTeamServerID = 0;
    int32_t nCaptainPower = 0;
};

struct KUiTeamItem {
    KUiPlayerItem Leader;
};

/// A team mate's bars.
struct VTeamInfo {
    int32_t nMaxLife = 0;
    int32_t nMaxMana = 0;
    int32_t nLife = 0;
    int32_t nMana = 0;
    uint8_t bCaptain = 0;
    uint8_t nLevel = 0;
    uint8_t nFaction = 0;
    char szName[32]{};
};

// ---- The companion

struct KCpnSkillDescReq {
    int32_t nSkillId = 0;
    int32_t nLevel = 0;
    int32_t nExp = 0;
    std::string* pszOut = nullptr;
};

struct KCpnPotionInfo {
    int32_t nItemIdx = 0;
    int32_t nDetail = 0;
    int32_t nParticular = 0;
    int32_t nLevel = 0;
    int32_t nCount = 0;
    char szName[64]{};
};

struct KCpnEquipCand {
    int32_t nItemIdx = 0;
    char szName[64]{};
};

// ---- Notices and dialogues

struct KSystemMessage {
    char szMessage[255]{};
    uint32_t uReservedForUi = 0;
    uint8_t eType = SMT_NORMAL;
    uint8_t byConfirmType = SMCT_NONE;
    uint8_t byPriority = 0;
    uint8_t byParamSize = 0; ///< The size of the record that the notification's N points to.
};

struct KUiAnswer {
    char AnswerText[256]{};
    int32_t AnswerLen = 0; ///< -1 for a terminated text.
};

struct KUiQuestionAndAnswer {
    int AnswerCount() const { return static_cast<int>(Answer.size()); }

    char Question[2400]{};
    int32_t QuestionLen = 0;
    std::vector<KUiAnswer> Answer;
};

struct KUiInformationParam {
    char sInformation[512]{};
    char sConfirmText[64]{};
    int16_t nInforLen = 0;
    bool bNeedConfirmNotify = false;
    bool bReserved = false;
};

/// The speaker's portrait.
struct KUiNpcSpr {
    char ImageFile[128]{};
    uint16_t MaxFrame = 0;
    uint8_t bType = 0;
    uint16_t nImgNumber = 0;
};

struct KMissionRecord {
    char sContent[256]{};
    int32_t nContentLen = 0;
    uint32_t uValue = 0;
};

struct KNewsMessage {
    int32_t nType = NEWSMESSAGE_NORMAL;
    char sMsg[512]{};
    int32_t nMsgLen = 0;
};

/// When a NEWSMESSAGE_TIMEEND ends, as the server sends it.
struct SYSTEMTIME {
    uint16_t wYear = 0;
    uint16_t wMonth = 0;
    uint16_t wDayOfWeek = 0;
    uint16_t wDay = 0;
    uint16_t wHour = 0;
    uint16_t wMinute = 0;
    uint16_t wSecond = 0;
    uint16_t wMilliseconds = 0;
};
static_assert(sizeof(SYSTEMTIME) == 16);

/// What a NEWSMESSAGE_COUNTING brings in place of a time.
struct KNewsCount {
    uint8_t unused[12]{};
    int32_t nCount = 0;
};
static_assert(sizeof(KNewsCount) == sizeof(SYSTEMTIME));

struct KUiTutorialInfo {
    int32_t m_Param1 = 0;
    int32_t m_Param2 = 0;
    int32_t m_Param3 = 0;
};

struct KUiMailActionReq {
    int32_t nOp = 0; ///< An enumMailUiAction.
    int64_t nMailId = 0;
};

// ---- Maps and guides

struct KUiSceneTimeInfo {
    char szSceneName[32]{};
    int32_t nSceneId = 0;
    int32_t nScenePos0 = 0;
    int32_t nScenePos1 = 0;
    int32_t nGameSpaceTime = 0; ///< The minute of the game's day.
    char nMapType[32]{};
};

struct KUiSceneDragPosInfo {
    int32_t nX = 0;
    int32_t nY = 0;
};

/// A position link. It travels inside chat lines, so its layout is fixed.
struct GetMovePos {
    int32_t nMapIndex = 0;
    int32_t nMapX = 0;
    int32_t nMapY = 0;
    char szName[64]{};
};
static_assert(sizeof(GetMovePos) == 76);

struct VSimpleTaskGuide {
    int32_t nPosNum = 0;
    int32_t nMoveType = 0; ///< A WAYGUIDE_MOVE_TYPE.
    int32_t nMap[MAX_GUIDE_POINTS]{};
    int32_t nMapX[MAX_GUIDE_POINTS]{};
    int32_t nMapY[MAX_GUIDE_POINTS]{};
};

struct VTaskGuide {
    uint8_t nTabNum = 0;
    uint8_t nTaskCell = 0;
    uint16_t nTaskID = 0;
    uint8_t bDone = 0;
    int32_t nContentLen = 0;
    int32_t nMoveType = 0;
    int32_t nMap[MAX_GUIDE_POINTS]{};
    int32_t nMapX[MAX_GUIDE_POINTS]{};
    int32_t nMapY[MAX_GUIDE_POINTS]{};
    char szContent[800]{};
};

/// A city's tax rates and rulers.
struct TaxStruct {
    uint8_t nNRate = 0;
    uint8_t nPRate = 0;
    char szTong[32]{};
    char szLead[32]{};
};

// ---- Guilds. The lists that the server sends are wire records, and lie with the protocol.

struct VTongParam {
    uint32_t dwID = 0;
    uint8_t btParam = 0;
    uint32_t dwParam = 0;
    uint8_t btValue = 0;
    char szName[32]{};
};

/// What each director, manager and member is paid.
struct VTongDistribute {
    int32_t nDirectCost = 0;
    int32_t nManagerCost = 0;
    int32_t nMemberCost = 0;
};

struct VTRecruitContent {
    int32_t nCost = 0;
    uint8_t btAcceptLevel = 0;
    uint8_t btRefuseLevel = 0;
    uint8_t TrendSel = 0;
    uint8_t ActSel[4]{};
    char szContent[64]{};
};

/// Which page of a guild list is asked for.
struct VTongPageRequest {
    uint8_t btPage = 0;
    uint8_t btFeedback = 0;
};

/// The result of a guild action.
struct KUiGameObjectWithName {
    int32_t nData = 0; ///< A TONG_ACTION_TYPE.
    int32_t nValue = 0;
    uint32_t dwParam = 0;
    uint8_t btParam = 0;
    char szName[32]{};
};

// ---- Rankings, battles and games

/// One line of a ranking. The rankings' cache file stores it as it is.
struct KRankMessage {
    char szMsg[128]{};
    uint16_t usMsgLen = 0;
    uint8_t padding1[2]{};
    uint32_t nValueAppend = 0;
    uint8_t cSortFlag = 0;
    uint8_t padding2[3]{};
};
static_assert(sizeof(KRankMessage) == 140);

struct VBattleSelfInfo {
    int32_t nParam[13]{};
};

struct VBRankInfo {
    uint8_t nIndex = 0;
    int32_t nParam[8]{};
    char szName[32]{};
};

struct VUiMeridianStr {
    uint8_t nMer[12]{}; ///< The levels.
    int32_t nMerPoint = 0;
    int32_t nBlackPoint = 0;
    uint8_t bDayBreath = 0;
};

struct sTeskDataItem {
    uint8_t genre = 0;
    int16_t detail = 0;
    int16_t part = 0;
    uint8_t level = 0;
    uint8_t series = 0;
};

/// The prizes of a game, and the item that a try costs.
struct VDataItem {
    uint8_t sam_g = 0;
    int16_t sam_d = 0;
    int16_t sam_p = 0;
    sTeskDataItem item[60];
};

struct VDataItemRs {
    uint8_t ret = 0;
    int32_t times = 0;
};

struct V3BoxDataItem {
    uint8_t nType = 0;
    uint8_t nCell = 0;
    int32_t nItemID = 0;
    sTeskDataItem item[3];
};

struct V1Value1Name {
    int32_t nValue = 0;
    char szName[32]{};
};

struct V2ValueInfo {
    int32_t nValue1 = 0;
    int32_t nValue2 = 0;
};
