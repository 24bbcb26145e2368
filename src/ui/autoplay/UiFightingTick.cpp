// The fight page's work in each auto-play tick: auras, the support-buff cycle, the horse and the fight request.
#include "base/text/FixedField.h"
#include "core/npc/KNpc.h"
#include "core/player/KPlayer.h"
#include "ui/autoplay/AutoPlaySupport.h"
#include "ui/autoplay/KUiAutoPlay.h"
#include "ui/autoplay/UiAutoSeries.h"
#include "ui/autoplay/UiFighting.h"
#include "ui/hud/KUiSkillControl.h"

using namespace autoplay;

namespace {

/// A buff the server keeps on without a state the client sees: always counted as present, always cast again.
constexpr int kAlwaysCastSkill = 715;
// Ticks are counted in m_uLoop, which SBreathe raises by one in each call.
constexpr uint32_t kBuffCycleTicks = 270;
constexpr uint32_t kCastSettleTicks = 18;
constexpr uint32_t kHoldAfterBuffs = 9;
constexpr uint32_t kRetryTicks = 3;
constexpr uint32_t kPostSyncDelay = 36;

bool& PendingBuff()
{
    return LocalPlayer().m_sAutoPlayer.bPendingSupportBuff;
}

constexpr std::array<int, 3> kSupports = {UiFighting::kSupport1, UiFighting::kSupport2, UiFighting::kSupport3};

} // namespace

bool UiFighting::IsSupportPresent(int nSkillId) const
{
    return nSkillId == kAlwaysCastSkill || Step(AUTO_HAS_STATE, nSkillId) != 0;
}

// Slots with an id below 1 are empty and passed over. As 715 counts as present, it never opens a
// cycle alone: slots of 715, 0, 0 give false.
bool UiFighting::IsSupportBuffStillNeeded() const
{
    for (const int c : kSupports) {
        const int nId = m_Choices[c].nSkillId;
        if (nId >= 1 && !IsSupportPresent(nId))
            return true;
    }
    return false;
}

void UiFighting::EnableAuraState()
{
    m_dwAuraNextTime = 0;
    BeginPendingSupportBuff();
}

// Opens a cycle only during a fight, with none open and a buff missing. Opened at tick 1000, the
// cycle may run through tick 1270 and is dropped at 1271.
void UiFighting::BeginPendingSupportBuff()
{
    if (!g_pCoreShell)
        return;
    if (std::ranges::all_of(kSupports, [&](int c) { return m_Choices[c].nSkillId < 1; }))
        return;
    if (!IsFighting() || PendingBuff() || !IsSupportBuffStillNeeded())
        return;
    m_dwAuraNextTime = 0;
    m_dwSupportBuffDeadline = m_uLoop + kBuffCycleTicks;
    PendingBuff() = true;
}

// One call per tick moves the cycle on by at most one cast. The deadline is tested first, so a
// buff that never shows up on the player cannot hold the fight for good.
int UiFighting::RunPendingSupportBuff()
{
    if (!PendingBuff())
        return 0;
    if (m_uLoop > m_dwSupportBuffDeadline) {
        PendingBuff() = false;
        return 0;
    }
    // With the buffs on, the fight request stays back 9 more ticks, and a walk to the user's flag
    // is taken up again if one was under way.
    if (!g_pCoreShell || !IsSupportBuffStillNeeded()) {
        PendingBuff() = false;
        m_dwAuraCastHoldUntil = m_uLoop + kHoldAfterBuffs;
        if (LocalPlayer().m_sAutoPlayer.bUserFlagGoto)
            LocalPlayer().ResumeUserFlagPath();
        return 0;
    }
    // Equality waits too: a cast at tick 100 sets 118, so ticks 101 to 118 return 1 and tick 119
    // looks at the buffs again.
    if (m_dwAuraNextTime >= m_uLoop)
        return 1;
    for (const int c : kSupports) {
        const int nId = m_Choices[c].nSkillId;
        if (nId < 1 || (nId != kAlwaysCastSkill && IsSupportPresent(nId)))
            continue;
        // A result of 0 falls through to the next slot. The first cast that succeeds ends the
        // tick, and both times then leave it 18 ticks to take effect.
        if (Step(AUTO_SELF_BUFF, nId)) {
            m_bAuraAct = true;
            m_dwAuraNextTime = m_dwAuraCastHoldUntil = m_uLoop + kCastSettleTicks;
            return 1;
        }
    }
    // No slot could be cast, so the fight goes on without the buffs. Failing at tick 100 sets 103,
    // and SBreathe may open a new cycle from tick 104.
    PendingBuff() = false;
    m_dwAuraNextTime = m_uLoop + kRetryTicks;
    return 0;
}

void UiFighting::SchedulePostSyncBuffCheck()
{
    m_dwPostSyncBuffDue = m_uLoop + kPostSyncDelay;
}

void UiFighting::TryPostSyncSupportBuff()
{
    if (m_dwPostSyncBuffDue == 0 || m_uLoop < m_dwPostSyncBuffDue)
        return;
    // Cleared before the tests, so the check happens once: if the player is walking to a flag at
    // that moment, it is dropped and not put off.
    m_dwPostSyncBuffDue = 0;
    if (KUiAutoPlay::IsRunning() && !LocalPlayer().m_sAutoPlayer.bUserFlagGoto && !PendingBuff())
        BeginPendingSupportBuff();
}

void UiFighting::RotateAura()
{
    const int nId = m_Choices[m_bAuraChange ? kAura2 : kAura1].nSkillId;
    // The turn passes on before the id is tested, so an empty slot uses up its turn and the aura
    // set before is not replaced.
    m_bAuraChange = m_bAuraChange ? 0 : 1;
    const int nNpc = LocalPlayer().m_nIndex;
    if (nId < 1 || nNpc < 1)
        return;
    KUiSkillControl::ShowAutoAura(nId);
    if (Npc[nNpc].m_ActiveAuraID != nId)
        Npc[nNpc].SetAuraSkill(nId);
}

TeskAutoStruct UiFighting::BuildFightRequest(int nTGX, int nTGY, int bDTProc) const
{
    using T = TeskAutoStruct;
    constexpr int kMaxVision = 1200;
    constexpr int kNearMin = 75;
    constexpr int kNearMax = 400;
    constexpr int kFollowMin = 100;
    constexpr int kFollowMax = 500;
    constexpr int kChangeMax = 30;

    TeskAutoStruct fight;
    int64_t* p = fight.nAutoParam;
    const KUiAutoPlay* pWnd = KUiAutoPlay::GetSelf();
    p[T::bUseSpace] = CheckState(m_FightUseSBChecker);
    p[T::nVision] = std::min(m_RadiusEdit.GetIntNumber(), kMaxVision);
    p[T::bFollow] = CheckState(m_FightFollowChecker);
    const int nNear = m_FightNearEdit.GetIntNumber();
    // Switched off gives 0, and a number below 1 goes through as it is. Otherwise 30 becomes 75
    // and 900 becomes 400.
    p[T::nNearDistance] = !m_FightNearChecker.IsButtonChecked() ? 0
                          : nNear < 1                           ? nNear
                                                                : std::clamp(nNear, kNearMin, kNearMax);
    p[T::bKillNpc] = CheckState(m_KillNpcChecker);
    const int nPlayerSkill = m_Choices[kSupportP].nSkillId;
    // The portal entry has id 1 and is no skill: it sets bTP and leaves nPlayerSkill at 0. Ids
    // from 2 up do the reverse.
    p[T::bTP] = nPlayerSkill == kPortalId ? 1 : 0;
    p[T::nPlayerSkill] = nPlayerSkill >= 2 ? nPlayerSkill : 0;
    p[T::nBossSkill] = std::max(m_Choices[kSupportB].nSkillId, 0);
    p[T::nCX] = nTGX ? nTGX : KUiAutoPlay::GetCurCoordX();
    p[T::nCY] = nTGX ? nTGY : KUiAutoPlay::GetCurCoordY();
    p[T::nManaSkill] = std::max(m_Choices[k30Mana].nSkillId, 0);
    p[T::bKillPlayer] = CheckState(m_KillPlayerChecker);
    p[T::nCast1] = std::max(m_Choices[kCast1].nSkillId, 0);
    p[T::nCast2] = std::max(m_Choices[kCast2].nSkillId, 0);
    p[T::nCast3] = std::max(m_Choices[kCast3].nSkillId, 0);
    p[T::bHorseMove] = pWnd && pWnd->m_MovePad.IsHorseMove() ? 1 : 0;
    p[T::bSurround] = pWnd && pWnd->m_MovePad.IsSurroundNpc() ? 1 : 0;
    p[T::bPassGoldB] = CheckState(m_PassBossChecker);
    p[T::nChangeSkillTime] = std::clamp(m_ChangeSkillEdit.GetIntNumber(), 1, kChangeMax);
    p[T::bDTProc] = bDTProc;

    std::fill(std::begin(fight.nSeries), std::end(fight.nSeries), 0);
    // 5 lies outside the 0 to 4 of a chosen order and stands first while the series box is off.
    fight.nSeries[0] = 5;
    if (m_SeriesChecker.IsButtonChecked()) {
        uint8_t order[5] = {0, 1, 2, 3, 4};
        UiAutoSeries::GetSeriesList(order);
        std::copy(std::begin(order), std::end(order), fight.nSeries);
    }
    if (pWnd && pWnd->m_MovePad.IsFollow() && !PlayersHidden()) {
        p[T::nFollowP] = std::clamp(pWnd->m_MovePad.GetFollowRange(), kFollowMin, kFollowMax);
        SetField(fight.szName, pWnd->m_MovePad.GetFollowName());
    }
    return fight;
}

void UiFighting::SBreathe(bool bStopFight, int nTGX, int nTGY, int bDTProc)
{
    if (!g_pCoreShell)
        return;
    ++m_uLoop;
    // Stands before the fight test, so the auras take turns every 10 ticks outside a fight too.
    if (m_uLoop % 10 == 0)
        RotateAura();
    if (!IsFighting()) {
        m_dwAuraNextTime = 0;
        m_bWasFighting = false;
        PendingBuff() = false;
        return;
    }
    if (!m_bWasFighting) {
        m_bWasFighting = true;
        BeginPendingSupportBuff();
    }
    if (bStopFight)
        return;
    m_bAuraAct = false;
    if (m_uLoop > m_dwAuraNextTime && IsSupportBuffStillNeeded() && !PendingBuff())
        BeginPendingSupportBuff();
    if (RunPendingSupportBuff() == 1)
        return;
    if (m_uLoop % 18 == 0 && m_DownUpHorseSel != 0)
        Step(AUTO_HORSE_FOR_FIGHT, m_DownUpHorseSel == 1 ? 1 : 0);
    const KUiAutoPlay* pWnd = KUiAutoPlay::GetSelf();
    // Nothing is sent while the recover page is acting or a buff settles. A hold set to 109 lets
    // the request through at tick 109.
    if ((pWnd && pWnd->m_RecoverPad.m_bAuraAct) || m_uLoop < m_dwAuraCastHoldUntil)
        return;
    const TeskAutoStruct fight = BuildFightRequest(nTGX, nTGY, bDTProc);
    StepWith(AUTO_FIGHT, &fight);
}
