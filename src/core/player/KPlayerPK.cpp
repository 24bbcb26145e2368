/*
 * Keeps the player's fight mode, duels and PK points as they are announced, and sends the player's
 * own wishes to the server. The Apply methods only send and change nothing here; the Set methods
 * store the new state and tell the player about it. An enmity duel goes from closed through a
 * countdown to running, and an exercise duel closes it.
 */
#include "core/player/KPlayerPK.h"

#include "core/player/PlayerSupport.h"

void KPlayerPK::Init()
{
    // Clearing first means that the EndEnmity inside SetExercisePKState finds the duel closed and
    // shows no notice.
    ClearEnmity();
    SetExercisePKState(0);
}

void KPlayerPK::Active()
{
    // At 0 the count stops but the state stays: only SetEnmityPKState moves the duel on to
    // running.
    if (m_nEnmityPKState == enumPK_ENMITY_STATE_TIME && m_nEnmityPKTime > 0)
        --m_nEnmityPKTime;
}

void KPlayerPK::ApplySetNormalPKState(int nFlag)
{
    SendToServer(PK_APPLY_NORMAL_FLAG_COMMAND{.m_btFlag = static_cast<uint8_t>(nFlag)});
}

void KPlayerPK::ApplyEnmityPK(uint32_t dwNpcID) const
{
    // Each test gives its own notice and ends the request. A target that is not found or is no
    // player is dropped without one.
    if (m_nEnmityPKState != enumPK_ENMITY_STATE_CLOSE)
        ShowSystemNotice("Bạn hiện đang cùng với người khác giết thù."_tcvn);
    else if (!LocalPlayer().Body().m_FightMode)
        ShowSystemNotice("Bạn hiện giờ đang trong tình trạng phi chiến đấu"_tcvn);
    else if (const KNpc* pFoe = player::FindNpc(dwNpcID); pFoe && pFoe->m_Kind == kind_player)
        SendToServer(PK_APPLY_ENMITY_COMMAND{.m_dwNpcID = dwNpcID});
}

void KPlayerPK::ApplyEnmityPK(std::string_view name) const
{
    if (const int nIdx = NpcSet.SearchName(name))
        ApplyEnmityPK(Npc[nIdx].m_dwID);
}

void KPlayerPK::SetNormalPKState(int nFlag, bool bShowMsg)
{
    // The range check also protects the index into the notices below, which are in the order of
    // the modes, from 0 to 2.
    if (nFlag < enumPK_PRACTICE || nFlag > enumPK_MURDER || nFlag == m_nNormalPKFlag)
        return;
    m_nNormalPKFlag = nFlag;
    const std::string_view notices[] = {"Trạng thái PK ở dạng luyện công"_tcvn, "Trạng thái PK ở dạng chiến đấu"_tcvn,
                                        "Trạng thái PK ở dạng thức giết người"_tcvn};
    if (bShowMsg)
        ShowSystemNotice(notices[nFlag]);
}

void KPlayerPK::SetEnmityPKState(int nState, uint32_t dwNpcID, std::string_view name)
{
    // The notice below speaks of 10 seconds, so 200 ticks stand for 20 ticks a second.
    constexpr int kCountdownTicks = 200;

    if (nState == enumPK_ENMITY_STATE_CLOSE) {
        EndEnmity();
    } else if (nState == enumPK_ENMITY_STATE_TIME) {
        m_nEnmityPKState = enumPK_ENMITY_STATE_TIME;
        m_nEnmityPKAim = dwNpcID;
        m_nEnmityPKTime = kCountdownTicks;
        m_szEnmityAimName = player::CutName(name);
        ShowSystemNotice(FormatText("Bạn cùng với %s tiến hành cừu sát"_tcvn, m_szEnmityAimName));
        ShowSystemNotice("Sau 10 giây bắt đầu tiến hành cừu sát"_tcvn);
    } else {
        // Any state other than closed or countdown is taken as running.
        m_nEnmityPKState = enumPK_ENMITY_STATE_PKING;
        m_nEnmityPKTime = 0;
        // An id of 0, or one that is negative as a signed number, keeps the opponent stored by the
        // countdown.
        if (static_cast<int32_t>(dwNpcID) > 0)
            m_nEnmityPKAim = dwNpcID;
        if (!name.empty())
            m_szEnmityAimName = player::CutName(name);
        ShowSystemNotice("Bắt đầu tiến hành cừu sát"_tcvn);
    }
}

void KPlayerPK::SetExercisePKState(int nState, uint32_t dwNpcID, std::string_view name)
{
    // This happens for a start and for an end alike, so an enmity duel never outlasts a change of
    // the exercise duel.
    EndEnmity();
    m_nExercisePKFlag = nState != 0;
    m_nExercisePKAim = m_nExercisePKFlag ? dwNpcID : 0;
    m_szExerciseAimName = player::CutName(m_nExercisePKFlag ? name : std::string_view());
}

void KPlayerPK::SetPKValue(int nValue)
{
    constexpr int kMaxPKValue = 10;
    if (nValue == m_nPKValue)
        return;
    // Points are kept from 0 to 10: a value of 12 is stored and shown as 10.
    m_nPKValue = std::clamp(nValue, 0, kMaxPKValue);
    ShowSystemNotice(FormatText("Điểm PK của bạn hiện tại là %d !"_tcvn, m_nPKValue));
}

void KPlayerPK::ClearEnmity()
{
    m_nEnmityPKState = enumPK_ENMITY_STATE_CLOSE;
    m_nEnmityPKAim = 0;
    m_nEnmityPKTime = 0;
    m_szEnmityAimName.clear();
}

void KPlayerPK::EndEnmity()
{
    // The state must be read before ClearEnmity resets it, or the notice would never show.
    if (m_nEnmityPKState != enumPK_ENMITY_STATE_CLOSE)
        ShowSystemNotice("Nhiệm vụ cừu sát của bạn kết thúc"_tcvn);
    ClearEnmity();
}
