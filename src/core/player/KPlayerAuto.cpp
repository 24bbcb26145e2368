// The searches, lists and small actions of the automatic play.
#include "base/text/KStrBase.h"
#include "core/npc/Direction.h"
#include "core/player/PlayerSupport.h"
#include "core/world/KSubWorld.h"

namespace {

/// The nearest NPC offered so far, of each series or of all together.
class NearestNpcs {
public:
    // A list that is empty, or whose first entry is no valid series, means no preference. Then all
    // candidates compete for slot 0.
    explicit NearestNpcs(std::span<const uint8_t> seriesList)
        : m_Order(!seriesList.empty() && seriesList[0] < series_num ? seriesList : std::span<const uint8_t>())
    {
    }

    void Offer(int nIdx, int nDistance)
    {
        // With a preference, each series keeps its own nearest. The strict comparison lets the
        // first of two equally near NPCs stay.
        const int nSlot = m_Order.empty() ? 0 : Npc[nIdx].m_Series;
        if (nSlot >= 0 && nSlot < series_num && nDistance < m_Nearest[nSlot].nDistance)
            m_Nearest[nSlot] = {nIdx, nDistance};
    }

    /// By the order of the series; when that yields nobody, with `bFallBack`, the nearest of the first series.
    int Choose(bool bFallBack) const
    {
        // Preference beats distance: with the list {2, 0}, an NPC of series 2 at 400 is chosen
        // over one of series 0 at 50.
        for (const uint8_t nSeries : m_Order) {
            if (nSeries < series_num && m_Nearest[nSeries].nIdx != 0)
                return m_Nearest[nSeries].nIdx;
        }
        // Without a preference slot 0 holds the nearest of all; with one it holds only series 0.
        // An empty slot answers 0, which stands for nobody.
        return m_Order.empty() || bFallBack ? m_Nearest[0].nIdx : 0;
    }

private:
    struct Candidate {
        int nIdx = 0;
        int nDistance = INT32_MAX;
    };

    // A view, not a copy: the caller's list must live as long as this object.
    std::span<const uint8_t> m_Order;
    Candidate m_Nearest[series_num];
};

bool IsLivingEnemy(int nOwn, int nIdx)
{
    return nIdx != nOwn && Npc[nIdx].m_CurrentLife >= 1 && KNpcSet::GetRelation(nOwn, nIdx) == relation_enemy;
}

// The id and the type must both match, so one id can have an entry for each type. The deduced list
// type serves const and non-const callers alike.
auto FindCancelItem(auto& list, uint32_t dwID, uint8_t btType)
{
    return std::ranges::find_if(list, [&](const auto& entry) { return entry.dwID == dwID && entry.btType == btType; });
}

} // namespace

int KPlayer::FindNearEnemy(int nVision, bool bKillNpc, int nX, int nY, bool bFollowP, bool bKillPlayer, bool bPassGoldB,
                           std::span<const uint8_t> seriesList) const
{
    // Players and other NPCs are gathered apart, because any eligible player is preferred to a
    // monster, however near the monster is.
    NearestNpcs players(seriesList);
    NearestNpcs monsters(seriesList);
    player::ForEachNpc([&](int nIdx, const KNpc& npc) {
        const bool bPlayer = npc.m_Kind == kind_player;
        if (!(bPlayer ? bKillPlayer && !bFollowP : bKillNpc) || !IsLivingEnemy(m_nIndex, nIdx) ||
            npc.m_HideStateTime != 0 || (bPassGoldB && npc.m_nBossType == bosstype_gold))
            return;
        // Only NPCs that are not players can be skipped through the list of given-up enemies.
        if (!bPlayer && std::ranges::count(AutoCancelList, npc.m_dwID, &TESK_AUTO_CANCEL_LIST::dwID) > 0)
            return;
        // An nX of 0 means that no point was given, whatever nY says. Both limits are exclusive,
        // so a distance of 0 or of exactly nVision does not count.
        const int nDistance = nX != 0 ? g_GetDistance({nX, nY}, npc.GetMpsPos()) : KNpcSet::GetDistance(nIdx, m_nIndex);
        if (nDistance > 0 && nDistance < nVision)
            (bPlayer ? players : monsters).Offer(nIdx, nDistance);
    });
    // A player whose series is not in a given list is left alone, whereas monsters fall back to
    // series 0 when no listed series is present.
    const int nPlayer = players.Choose(false);
    return nPlayer ? nPlayer : monsters.Choose(true);
}

int KPlayer::FindFarEnemy(int nVision, const LuredEnemies& except) const
{
    int nFarthest = 0;
    int nLongest = 0;
    player::ForEachNpc([&](int nIdx, const KNpc& npc) {
        if (!IsLivingEnemy(m_nIndex, nIdx) || std::ranges::count(except, npc.m_dwID) > 0)
            return;
        // With a vision of 500 and enemies at 120, 480 and 500, the one at 480 is taken. Starting
        // from 0 also shuts out a distance of 0, and the result stays 0 when nobody fits.
        if (const int nDistance = KNpcSet::GetDistance(nIdx, m_nIndex); nDistance > nLongest && nDistance < nVision) {
            nFarthest = nIdx;
            nLongest = nDistance;
        }
    });
    return nFarthest;
}

void KPlayer::AddAutoCancelNpc(uint32_t dwID, int nTime)
{
    // On these maps no enemy is ever given up.
    constexpr int kFirstMap = 950;
    constexpr int kLastMap = 956;
    // Both end maps are included. An id may be entered twice; it then stays barred until the later
    // of its entries has run out.
    if (SubWorld.m_SubWorldID < kFirstMap || SubWorld.m_SubWorldID > kLastMap)
        AutoCancelList.push_back({dwID, nTime});
}

void KPlayer::AddAutoCancelItem(uint32_t dwID, int nTime, uint8_t btType)
{
    const auto entry = FindCancelItem(m_AutoCancelItem, dwID, btType);
    if (entry == m_AutoCancelItem.end()) {
        m_AutoCancelItem.push_back({dwID, nTime, btType, 1});
        return;
    }
    // A repeated failure restarts the wait instead of adding to it. The count stops at 255, since
    // wrapping to 0 would make the item look untried.
    entry->nTime = nTime;
    if (entry->nTryNum < UINT8_MAX)
        ++entry->nTryNum;
}

// The count lives only as long as the entry, so once AgeAutoCancelLists has removed it the tries
// start again from 0.
int KPlayer::GetAutoCancelItemTryTimes(uint32_t dwID, uint8_t btType) const
{
    const auto entry = FindCancelItem(m_AutoCancelItem, dwID, btType);
    return entry != m_AutoCancelItem.end() ? entry->nTryNum : 0;
}

void KPlayer::AgeAutoCancelLists()
{
    for (auto* pList : {&AutoCancelList, &m_AutoCancelItem}) {
        for (TESK_AUTO_CANCEL_LIST& entry : *pList)
            --entry.nTime;
        // Erased in the same tick in which the time reaches 0: an entry made with 30 goes on the
        // 30th call, one made with 0 on the next.
        std::erase_if(*pList, [](const TESK_AUTO_CANCEL_LIST& entry) { return entry.nTime <= 0; });
    }
}

// Lets go of the current target only; the destinations and the lists of given-up targets stay,
// unlike in ClearAutoFight.
void KPlayer::DropAutoTarget()
{
    Body().m_nPeopleIdx = 0;
    m_sAutoPlayer.dwTarGet = 0;
    m_sAutoPlayer.nLagTime = 0;
    m_sAutoPlayer.nBuffTime = 0;
}

void KPlayer::ClearAutoFight()
{
    m_sAutoPlayer = {};
    // Puts the way guide to rest too. This field and m_ObjAutoTime outlast Release, so they need
    // their own reset.
    m_nMovePointOnTime = 0;
    SubWorld.SetDesFindWay(0, 0);
    Body().m_nPeopleIdx = 0;
    AutoCancelList.clear();
    m_AutoCancelItem.clear();
    m_ObjAutoID = 0;
    m_ObjAutoTime = 0;
    OperationRequest(GOI_AUTOPLAY_STEP, AUTO_CLEAR_ROUTE_LINE);
}

void KPlayer::ResetAutoHome()
{
    m_sAutoPlayer.bGoto = m_sAutoPlayer.bUserFlagGoto = m_sAutoPlayer.bPendingSupportBuff = false;
    m_sAutoPlayer.nUserFlagDesX = m_sAutoPlayer.nUserFlagDesY = 0;
    CoreDataChanged(GDCNI_SETTING_FOR_UI, UI_SETTING_RESET_AUTO_HOME);
}

void KPlayer::BeginUserFlagGoto()
{
    DropAutoTarget();
    m_sAutoPlayer.bGoto = false;
    m_sAutoPlayer.bUserFlagGoto = true;
    // With the destination at 0, ResumeUserFlagPath does nothing until both coordinates have been
    // filled in.
    m_sAutoPlayer.nUserFlagDesX = m_sAutoPlayer.nUserFlagDesY = 0;
}

void KPlayer::ResumeUserFlagPath() const
{
    const TESK_PLAYER_AUTO& state = m_sAutoPlayer;
    // A route is asked for only while nodeEnd is not set, so calling this repeatedly does not
    // restart one that has an end.
    if (state.bUserFlagGoto && !SubWorld.nodeEnd && state.nUserFlagDesX > 0 && state.nUserFlagDesY > 0)
        SubWorld.SetDesFindWay(state.nUserFlagDesX, state.nUserFlagDesY);
}

int KPlayer::FindAutoFollowNpc(std::span<TeskNearNpcData> list) const
{
    constexpr int kRange = 1000;
    std::vector<TeskNearNpcData> found;
    player::ForEachNpc([&](int nIdx, const KNpc& npc) {
        const int nDistance = KNpcSet::GetDistance(nIdx, m_nIndex);
        if (npc.m_Kind == kind_player && nDistance > 0 && nDistance < kRange)
            SetField(found.emplace_back(TeskNearNpcData{nDistance}).szName, npc.Name);
    });
    std::ranges::stable_sort(found, {}, &TeskNearNpcData::Dist);

    // Taken before the resize, which would hide the true number. Three players found for a list of
    // five give 3 and two blank entries; eight found give 5, the farthest three being cut.
    const size_t nCount = std::min(found.size(), list.size());
    found.resize(list.size());
    std::ranges::copy(found, list.begin());
    return static_cast<int>(nCount);
}

void KPlayer::AutoTeam(std::span<const TeskNearNpcData> names) const
{
    // When a request for a team goes out, the invitations wait for a later call.
    if (m_cTeam.ApplyCreate())
        return;

    std::array<KUiPlayerItem, 4> around;
    const int nAround = NpcSet.GetAroundPlayerForTeamInvite(around);
    // The first Dist is a count here, not a distance, and is clamped to the list: 7 with four
    // names means 4, and -1 means none. A list with a count of 0 therefore invites nobody, while
    // an empty list invites everybody around.
    const auto wanted = names.first(names.empty() ? 0 : std::clamp<int64_t>(names[0].Dist, 0, std::ssize(names)));
    for (const KUiPlayerItem& other : std::span(around).first(nAround)) {
        const auto isHis = [&](const TeskNearNpcData& entry) {
            return FieldText(entry.szName) == FieldText(other.Name);
        };
        if (names.empty() || std::ranges::any_of(wanted, isHis))
            KPlayerTeam::InviteAdd(other.uId);
    }
}

// Takes the first match in slot order, not the nearest, and makes it the body's selected NPC. When
// nothing matches, the earlier selection stays.
bool KPlayer::AutoFindDialogNpc(std::string_view name)
{
    constexpr int kRange = 200;
    for (int nIdx = NpcSet.GetNextIdx(0); nIdx != 0; nIdx = NpcSet.GetNextIdx(nIdx)) {
        const int nDistance = KNpcSet::GetDistance(nIdx, m_nIndex);
        if (Npc[nIdx].m_Kind == kind_dialoger && nDistance > 0 && nDistance < kRange &&
            g_EqualsNoCase(Npc[nIdx].Name, name)) {
            Body().m_nPeopleIdx = nIdx;
            return true;
        }
    }
    return false;
}
