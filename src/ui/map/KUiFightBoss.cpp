#include "ui/map/KUiFightBoss.h"

#include "core/npc/KNpc.h"
#include "core/npc/KNpcSet.h"
#include "core/player/KPlayer.h"

namespace {

constexpr int kScanPeriod = 9;
constexpr int kScanNow = 10;

std::optional<tagPOINT> PlayerPosition()
{
    if (LocalPlayer().m_nIndex < 1)
        return std::nullopt;
    return Npc[LocalPlayer().m_nIndex].GetMpsPos();
}

int64_t SquaredDistance(tagPOINT a, tagPOINT b)
{
    const int64_t dx = int64_t{a.x} - b.x;
    const int64_t dy = int64_t{a.y} - b.y;
    return dx * dx + dy * dy;
}

} // namespace

KUiFightBoss::KUiFightBoss() : KGameWindow({.file = "UiFightBoss.ini", .layer = WL_TOPMOST})
{
    m_bBreathe = true;
}

void KUiFightBoss::OnSchemeLoaded(const KIniFile& ini)
{
    m_nRange = ini.GetInteger("Main", "Range", kDefaultRange);
    if (m_nRange < 1)
        m_nRange = kDefaultRange;
}

KUiFightBoss* KUiFightBoss::OpenWindow()
{
    if (m_pSelf)
        return m_pSelf;
    KUiFightBoss* pSelf = Create();
    if (!pSelf)
        return nullptr;
    pSelf->m_Style &= ~WND_S_VISIBLE;
    pSelf->Hide();
    return pSelf;
}

void KUiFightBoss::CloseWindow()
{
    KGameWindow::CloseWindow(true);
}

bool KUiFightBoss::IsBossValid(int nNpcIdx, int nPlayerX, int nPlayerY, int nRange)
{
    if (nNpcIdx < 1 || nNpcIdx >= MAX_NPC)
        return false;
    const KNpc& npc = Npc[nNpcIdx];
    return npc.m_Index == nNpcIdx && npc.m_nBossType == bosstype_gold && npc.m_Kind != kind_player &&
           npc.m_RegionIndex >= 0 && npc.m_CurrentLifeMax > 0 && npc.m_CurrentLife > 0 && npc.m_Doing != do_death &&
           npc.m_Doing != do_revive &&
           SquaredDistance(npc.GetMpsPos(), {nPlayerX, nPlayerY}) <= int64_t{nRange} * nRange;
}

int KUiFightBoss::FindNearestGoldBoss() const
{
    const auto player = PlayerPosition();
    if (!player)
        return 0;
    int nBest = 0;
    int64_t nBestDistance = 0;
    for (int nIdx = NpcSet.GetNextIdx(0); nIdx > 0; nIdx = NpcSet.GetNextIdx(nIdx)) {
        if (Npc[nIdx].m_nBossType != bosstype_gold || !IsBossValid(nIdx, player->x, player->y, m_nRange))
            continue;
        const int64_t distance = SquaredDistance(Npc[nIdx].GetMpsPos(), *player);
        if (nBest == 0 || distance < nBestDistance) {
            nBest = nIdx;
            nBestDistance = distance;
        }
    }
    return nBest;
}

int KUiFightBoss::GetBossInfo(const char*& pName, int& nLife, int& nLifeMax)
{
    const KUiFightBoss* pSelf = m_pSelf;
    if (!pSelf || pSelf->m_nBossIdx < 1 || pSelf->m_nBossIdx >= MAX_NPC)
        return 0;
    const KNpc& boss = Npc[pSelf->m_nBossIdx];
    pName = boss.Name.c_str();
    nLifeMax = std::max(boss.m_CurrentLifeMax, 0);
    nLife = std::clamp(boss.m_CurrentLife, 0, nLifeMax);
    return 1;
}

void KUiFightBoss::Lose()
{
    m_nBossIdx = 0;
    m_nBossID = 0;
    Hide();
}

void KUiFightBoss::Breathe()
{
    const auto player = PlayerPosition();
    if (!player)
        return Lose();
    if (m_nBossIdx > 0 && (Npc[m_nBossIdx].m_dwID != static_cast<uint32_t>(m_nBossID) ||
                           !IsBossValid(m_nBossIdx, player->x, player->y, m_nRange))) {
        m_nBossIdx = 0;
        m_nScanTick = kScanNow;
    }
    const int nTick = m_nScanTick++;
    if (nTick < kScanPeriod) {
        if (m_nBossIdx == 0)
            return Hide();
    } else {
        m_nScanTick = 0;
        m_nBossIdx = FindNearestGoldBoss();
        m_nBossID = m_nBossIdx > 0 ? static_cast<int>(Npc[m_nBossIdx].m_dwID) : 0;
        if (m_nBossIdx == 0)
            return Hide();
    }
    if (!IsVisible())
        Show();
    UpdateData();
}
