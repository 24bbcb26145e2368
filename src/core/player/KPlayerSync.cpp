/*
 * Takes over the figures the server sends for the player: the main record and its second part,
 * level, attributes, experience, money, tax and item times. SyncCurPlayer empties the old state
 * and finds the body by id, and the level and attribute handlers do little or nothing until there
 * is one. Gains are found by comparing the incoming value with the stored one, so a notice has to
 * be prepared before the value is replaced. Base figures are stored next, and the figures that
 * depend on them are worked out after that.
 */
#include "base/file/KFilePath.h"
#include "base/platform/AppsFlyerBridge.h"
#include "base/time/ImageClock.h"
#include "core/item/KViewItem.h"
#include "core/item/KViewShop.h"
#include "core/player/PlayerSupport.h"
#include "scene/draw/SceneView.h"
#include "scene/draw/W9Client.h"

namespace {

constexpr uint32_t kExperienceColor = 0xFF00FF00;
constexpr uint32_t kMoneyColor = 0xFFFFFF00;

void ShowFloatingText(std::string_view text, uint32_t uColor)
{
    constexpr int kFontSize = 35;
    constexpr int kAboveBottom = 100;
    constexpr int kRise = 200;
    // The text starts 100 above the bottom edge, so at 620 on a view 720 high. Without a client
    // nothing is shown.
    if (g_W9Client)
        g_W9Client->OutputNotifyAnimated(kFontSize, text, static_cast<int>(g_cVisibleSize.height) - kAboveBottom,
                                         uColor, kRise);
}

/// Two 64-bit amounts may lie further apart than a signed number can tell.
std::string Gap(int64_t nLow, int64_t nHigh)
{
    // The lower amount must come first. From -1 to the largest int64_t the gap is
    // 9223372036854775808, one more than a signed number holds but exact in unsigned arithmetic.
    return std::to_string(static_cast<uint64_t>(nHigh) - static_cast<uint64_t>(nLow));
}

void ShowExperienceChange(int64_t nOld, int64_t nNew)
{
    if (nNew > nOld) {
        ShowSystemNotice(FormatText("Bạn nhận được %s điểm kinh nghiệm"_tcvn, Gap(nOld, nNew)));
        ShowFloatingText(FormatText("Kinh nghiệm +%s"_tcvn, Gap(nOld, nNew)), kExperienceColor);
    } else if (nNew < nOld) {
        ShowSystemNotice(FormatText("Bạn bị mất %s điểm kinh nghiệm"_tcvn, Gap(nNew, nOld)));
        ShowFloatingText(FormatText("Kinh nghiệm -%s"_tcvn, Gap(nNew, nOld)), kExperienceColor);
    }
}

void SetPoints(int& nPoints, int nNew, std::string_view gainText, SYS_MESSAGE_CONFIRM_TYPE eWindow)
{
    constexpr uint8_t kPriority = 3;
    // Only a gain is announced; a drop is stored silently. The difference is taken in 64 bits so
    // that it cannot overflow.
    if (nNew > nPoints)
        ShowSystemNotice(FormatText(gainText, int64_t{nNew} - nPoints), SMT_PLAYER, eWindow, kPriority);
    nPoints = nNew;
}

/// Stores a new value and answers by how much it grew.
int Replace(int& nValue, int nNew)
{
    // The answer is negative when the value falls: 30 replaced by 25 gives -5.
    return static_cast<int>(int64_t{nNew} - std::exchange(nValue, nNew));
}

// The captain's level is at index 0 and a member's one past the member slot, so slot 2 writes
// index 3. A player without a team changes nothing.
void SetOwnTeamLevel(const KPlayerTeam& role, const KNpc& body)
{
    if (role.IsCaptain())
        g_Team.m_nMemLevel[0] = body.m_Level;
    else if (const int nSlot = g_Team.FindMemberID(body.m_dwID); role.m_nFlag && nSlot >= 0)
        g_Team.m_nMemLevel[nSlot + 1] = body.m_Level;
}

} // namespace

void KPlayer::SyncCurPlayer(const CURPLAYER_SYNC& sync)
{
    // The old state goes first, since everything below fills the player afresh.
    Release();
    m_ItemList.RemoveAll();
    m_ItemList.Init(CLIENT_PLAYER_INDEX);
    m_BuyInfo.Clear();
    m_RunStatus = true;
    PlayerSet.m_bUseD = sync.m_btBitParam & CURPLAYER_USE_D;
    PlayerSet.m_bInnerDmg = sync.m_btBitParam & CURPLAYER_INNER_DAMAGE;
    SyncAttributes(sync);

    // The attributes above belong to the player and are stored even if no body has this id.
    // SyncBody writes to the body, so it has to wait for the index.
    m_nIndex = NpcSet.SearchID(sync.m_dwID);
    if (HasBody())
        SyncBody(sync);
}

void KPlayer::ExtractPlayerSync(const CURPLAYER_SYNC& sync)
{
    SyncCurPlayer(sync);
    g_cViewItem.DeleteAll();
    g_cViewShop.DeleteAll();
}

void KPlayer::SyncAttributes(const CURPLAYER_SYNC& sync)
{
    m_nAttributePoint = sync.m_wAttributePoint;
    m_nSkillPoint = sync.m_wSkillPoint;
    m_nStrength = sync.m_wStrength;
    m_nDexterity = sync.m_wDexterity;
    m_nVitality = sync.m_wVitality;
    m_nEngergy = sync.m_wEngergy;
    RestoreAttributes();

    m_nExp = sync.m_nExp;
    m_nNextLevelExp = sync.m_nNextExp;
    m_dwLeadExp = sync.m_dwLeadExp;
    // The level is worked out from the experience alone, with no present level to hold on to. The
    // next line needs it, so the order matters.
    m_dwLeadLevel = PlayerSet.m_cLeadExp.GetLevel(m_dwLeadExp);
    m_dwNextLevelLeadExp = PlayerSet.m_cLeadExp.GetLevelExp(m_dwLeadLevel);
    m_cFaction.m_nCurFaction = sync.m_btCurFaction;
    m_nWorldStat = sync.m_wWorldStat;
}

void KPlayer::SyncBody(const CURPLAYER_SYNC& sync)
{
    constexpr int kVisionRadius = 120;
    constexpr int kWalkSpeed = 5;
    constexpr int kRunSpeed = 10;

    KNpc& body = Body();
    // The player's id is made from the body's name; it is not the sync.m_dwID by which the body
    // was found.
    m_dwID = g_FileName2Id(body.Name);
    body.m_Level = sync.m_btLevel;
    body.m_Kind = kind_player;
    body.m_nSex = sync.m_btBitParam & CURPLAYER_FEMALE;
    // A series out of range would index the series tables past their end; the body keeps the one it has.
    if (sync.m_btSeries < series_num)
        body.m_Series = sync.m_btSeries;
    body.SetPlayerIdx(CLIENT_PLAYER_INDEX);

    body.m_TransLife = sync.m_TransLife;
    body.m_dwTransStarCurTime = IR_GetCurrentTime();
    body.m_nTransStarCurFrame = 0;
    body.m_ActionScriptID = body.m_TrapScriptID = 0;

    SetFirstDamage();
    SetBaseRatingAndDefence();
    SetBaseResistData();
    body.m_VisionRadius = kVisionRadius;
    body.m_WalkSpeed = kWalkSpeed;
    body.m_RunSpeed = kRunSpeed;
    body.m_HitRecover = 0;
    body.RestoreNpcBaseInfo();

    body.ClearChatInfo();
    body.m_SyncSignal = 0;
}

void KPlayer::SyncStartGame2(const CURPLAYER_SYNC2& sync)
{
    constexpr int kLeaveCostUnit = 10000;

    m_ItemList.SetMoney(sync.m_nMoney1, sync.m_nMoney2, 0);
    m_bExpandBox = sync.m_bExpandBox;
    m_bHavePass = sync.m_btHavePass != 0;
    m_EquipExTime = sync.m_EquipExTime;
    m_bIsLock = sync.m_btIsLock != 0;
    m_nExtPoint = sync.m_nCoin;
    m_usAvatar = sync.m_Avatar;
    m_btRankId = sync.m_Rankid;
    Body().SetVipRank(sync.m_VipType);
    m_nRepute = sync.m_nRepute;
    m_nBless = sync.m_nBless;
    m_nAccumulate = sync.m_nAccumulate;
    m_nHonor = sync.m_nHonor;
    m_nPlusPoint = 0;
    m_nOffer = sync.m_nEffort;
    // The cost arrives in units of 10000, so 25 means 250000.
    PlayerSet.m_nTLeaveMoney = sync.m_wTLeaveCost * kLeaveCostUnit;

    // Bit 1 marks button 1 and bit 2 marks button 2, so a value of 3 marks both. A clear bit
    // leaves an earlier mark standing.
    m_bNeedActBtn[1] |= (sync.m_bMeridian & 1) != 0;
    m_bNeedActBtn[2] |= (sync.m_bMeridian & 2) != 0;
    m_bUpdateBtn = true;
    CoreDataChanged(GDCNI_SET_SELFNAME, TextParam(Body().Name));
}

void KPlayer::s2cLevelUp(const PLAYER_LEVEL_UP_SYNC& sync)
{
    // Before the player record has named the body there is nothing to raise, and that record brings every figure.
    if (!HasBody())
        return;
    KNpc& body = Body();
    const int nOld = body.m_Level;
    const int nNew = sync.m_btLevel;

    // Shows what was missing to the end of the old level: at 900 of 1000 the player reads a gain
    // of 100. It must run before m_nExp is set to 0 and the next limit is stored.
    if (nNew > nOld && m_nExp < m_nNextLevelExp)
        ShowExperienceChange(m_nExp, m_nNextLevelExp);
    m_nExp = 0;
    body.m_Level = nNew;
    AppsFlyerBridge::OnPlayerLevelChanged(nOld, nNew);
    // The level can also fall. Passive states of master skills that are already running have to be
    // ended here, with the new level in place.
    if (nOld >= player::kMasterLevel && nNew < player::kMasterLevel)
        ClearMasterPassives();
    m_nNextLevelExp = sync.m_nNextExp;
    SetPoints(m_nAttributePoint, sync.m_nAttributePoint, "Bạn nhận được %d điểm tiềm năng"_tcvn, SMCT_UI_ATTRIBUTE);
    SetPoints(m_nSkillPoint, sync.m_nSkillPoint, "Bạn nhận được %d điểm kỹ năng"_tcvn, SMCT_UI_SKILLS);

    SetBaseResistData();
    UpdataCurData();
    SetNpcPhysicsDamage();
    // Filled after UpdataCurData, so that a maximum changed there is the one reached.
    body.m_CurrentLife = body.m_CurrentLifeMax;
    body.m_CurrentMana = body.m_CurrentManaMax;
    body.m_CurrentStamina = body.m_CurrentStaminaMax;
    SetOwnTeamLevel(m_cTeam, body);

    ShowSystemNotice(FormatText("Đẳng cấp của bạn được thăng lên %d cấp"_tcvn, nNew), SMT_PLAYER, SMCT_CLICK, 1);
    body.SetInstantSpr(enumINSTANT_STATE_LEVELUP);
}

void KPlayer::s2cGetCurAttribute(const PLAYER_ATTRIBUTE_SYNC& sync)
{
    // The points left do not depend on a body, so they are stored before the checks.
    m_nAttributePoint = sync.m_nLeavePoint;
    // Without a body the figures have nothing to act on, and the player record that names it brings them all.
    if (!HasBody() || sync.m_btAttribute > UIPA_RESET)
        return;

    KNpc& body = Body();
    const int nSeries = body.m_Series;
    const KLevelAdd& gains = PlayerSet.m_cLevelAdd;
    const KNewPlayerAttribute& fresh = PlayerSet.m_cNewPlayerAttribute;
    switch (sync.m_btAttribute) {
    case UIPA_STRENGTH: m_nStrength = sync.m_nBasePoint; break;
    case UIPA_DEXTERITY:
        m_nDexterity = sync.m_nBasePoint;
        SetBaseRatingAndDefence();
        break;
    case UIPA_VITALITY: {
        // Life and stamina are raised by the growth, not set from the total: vitality from 20 to
        // 23 at 4 life per point adds 12. A fall gives a negative growth and takes life away.
        const int nGain = Replace(m_nVitality, sync.m_nBasePoint);
        body.AddBaseLifeMax(player::Times(nGain, gains.GetLifePerVitality(nSeries)));
        body.AddBaseStaminaMax(player::Times(nGain, gains.GetStaminaPerVitality(nSeries)));
        break;
    }
    case UIPA_ENERGY:
        // Works like vitality: Replace stores the new energy and passes on the growth, which is
        // turned into mana for the series.
        body.AddBaseManaMax(player::Times(Replace(m_nEngergy, sync.m_nBasePoint), gains.GetManaPerEnergy(nSeries)));
        break;
    // Reached by UIPA_RESET: the four attributes return to what a new character of the series
    // starts with.
    default:
        m_nStrength = fresh.m_nStrength.Of(nSeries);
        m_nDexterity = fresh.m_nDexterity.Of(nSeries);
        m_nVitality = fresh.m_nVitality.Of(nSeries);
        m_nEngergy = fresh.m_nEngergy.Of(nSeries);
        SetBaseRatingAndDefence();
    }

    UpdataCurData();
    if (sync.m_btAttribute != UIPA_VITALITY && sync.m_btAttribute != UIPA_ENERGY)
        SetNpcPhysicsDamage();
}

void KPlayer::s2cSetExp(int64_t nExp)
{
    // Has to run before the next line, which overwrites the amount it compares with.
    ShowExperienceChange(m_nExp, nExp);
    m_nExp = nExp;
}

void KPlayer::s2cSyncMoney(const PLAYER_MONEY_SYNC& sync)
{
    // During a trade the record also carries the player's offer, so it is split up separately and
    // no gain is announced.
    if (IsState(PLAYER_MENU_STATE_TRADING)) {
        SyncTradeMoney(sync);
        return;
    }
    // Compared before SetMoney replaces the old amount. A loss is not announced.
    if (const int64_t nGain = int64_t{sync.m_nMoney1} - m_ItemList.GetEquipmentMoney(); nGain > 0) {
        ShowSystemNotice(FormatText("Bạn nhận được %d lượng bạc"_tcvn, nGain));
        ShowFloatingText(FormatText("+%d lượng"_tcvn, nGain), kMoneyColor);
    }
    m_ItemList.SetMoney(sync.m_nMoney1, sync.m_nMoney2, sync.m_nMoney3);
    m_nExtPoint = sync.m_nCoin;
    m_nExtPointLock = sync.m_nCoinLock;
}

void KPlayer::SyncTradeMoney(const PLAYER_MONEY_SYNC& sync)
{
    // The offer comes out of the bag, and what the bag lacks out of the store box.
    const int64_t nLeft = int64_t{sync.m_nMoney1} - sync.m_nMoney3;
    // With 100 in the bag, 500 in the box and an offer of 300, nLeft is -200: the bag shows 0 and
    // the box 300. With an offer of 40 the bag shows 60 and the box keeps 500.
    m_ItemList.SetMoney(static_cast<int>(std::max<int64_t>(nLeft, 0)),
                        static_cast<int>(sync.m_nMoney2 + std::min<int64_t>(nLeft, 0)), sync.m_nMoney3);
    m_cTrade.m_nTradeState = m_cTrade.m_nTradeDestState = false;
    // These keep the amounts from before the offer was taken out.
    m_cTrade.m_nBackEquipMoney = sync.m_nMoney1;
    m_cTrade.m_nBackRepositoryMoney = sync.m_nMoney2;
}

void KPlayer::UpdateTax(const TAX_SYNC& sync)
{
    TaxStruct tax{.nNRate = sync.NpcRate, .nPRate = sync.PlayerRate};
    SetField(tax.szTong, FieldText(sync.TongName));
    SetField(tax.szLead, FieldText(sync.MasterName));
    CoreDataChanged(GDCNI_MINIMAP_TAX, ParamOf(tax), sync.CityNo);
}

void KPlayer::UpdateItemLockTime(uint32_t dwID, uint32_t uRemainT)
{
    // SearchID answers 0 for an item the player does not have, and the time is then ignored.
    if (const int nIdx = m_ItemList.SearchID(dwID))
        Item[nIdx].m_RemainUnlockTime = uRemainT;
}

void KPlayer::UpdateItemExpDate(uint32_t dwID, uint32_t uGap, int nYear, int nMon, int nDay, int nHour, int nMin)
{
    const int nIdx = m_ItemList.SearchID(dwID);
    if (nIdx == 0)
        return;
    // A gap of 0 removes the expiry date, and the date passed along is not used.
    if (uGap == 0)
        Item[nIdx].m_shExpDate = {};
    else
        Item[nIdx].SetExpiry({nYear, nMon, nDay, nHour, nMin}, uGap);
}
