#include "core/player/KPlayer.h"

#include "core/player/PlayerSupport.h"
#include "core/world/KSubWorld.h"
#include "net/protocol/ShellRecords.h"

KPlayer Player[MAX_PLAYER];

namespace {

// The way guide's modes for a route over several maps
constexpr uint8_t kLeaveMap = 1;
constexpr uint8_t kReachMap = 2;
// For any other guide it counts down from the first number, and looks at the map from the second on.
constexpr uint8_t kGuideTicks = 60;
constexpr uint8_t kGuideWatchTicks = 50;

void AskToTravel(const VSimpleTaskGuide& route)
{
    OperationRequest(GOI_SEND_WORD, SEND_WORD_GOTO_MAP, route.nMap[0]);
}

} // namespace

KNpc& KPlayer::Body() const
{
    return Npc[HasBody() ? m_nIndex : 0];
}

int KPlayer::GetMenuState() const
{
    return Body().m_nState;
}

void KPlayer::Active()
{
    m_cTeam.Active();
    AddWrapping(m_nSendMoveFrames, 1);
    m_cPK.Active();
    AnnounceActionButtons();
    OrderControlledNpc();
    ServeWayGuide();
}

void KPlayer::AnnounceActionButtons()
{
    // The HUD does not exist yet when the server names the buttons.
    constexpr uint32_t kHudDelayTicks = 18;
    if (!m_bUpdateBtn || Body().m_LoopFrames <= kHudDelayTicks)
        return;

    for (size_t nButton = 0; nButton < std::size(m_bNeedActBtn); ++nButton) {
        if (std::exchange(m_bNeedActBtn[nButton], false))
            CoreDataChanged(GDCNI_ACTIVE_BUTTONS, nButton, 1);
    }
    m_bUpdateBtn = false;
}

void KPlayer::OrderControlledNpc()
{
    constexpr uint32_t kTicksBetweenOrders = 6;
    if (m_ControlNpcID.empty() || Body().m_LoopFrames % kTicksBetweenOrders != 0)
        return;

    SendToServer(SEND_3DWORD_COMMAND{.dwParam1 = m_ControlNpcID.back(),
                                     .dwParam2 = static_cast<uint32_t>(m_nDesPosX),
                                     .dwParam3 = static_cast<uint32_t>(m_nDesPosY)});
    m_ControlNpcID.pop_back();
}

void KPlayer::BeginMovePoint(const VSimpleTaskGuide& route)
{
    if (IsBusy())
        return;
    BeginMovePoint(0, route, kGuideTicks);
    AskToTravel(route);
}

void KPlayer::BeginMovePoint(int nCurPoint, const VSimpleTaskGuide& route, uint8_t btType)
{
    m_sMovePoint = route;
    m_nCurMovePoint = nCurPoint;
    m_nMovePointOnTime = btType;
    if (btType == kReachMap)
        AskToTravel(route);
}

void KPlayer::ServeWayGuide()
{
    if (IsBusy())
        m_nMovePointOnTime = 0;
    if (m_nMovePointOnTime == 0)
        return;

    // A copy, because the facade may start the next leg while it reads this one.
    const VSimpleTaskGuide route = m_sMovePoint;
    bool bDue = false;
    if (route.nMoveType > WAYGUIDE_ROUTE && route.nMoveType <= WAYGUIDE_STREET_SHOP) {
        bDue = m_nMovePointOnTime-- <= kGuideWatchTicks && SubWorld.m_SubWorldID == route.nMap[0];
    } else if (route.nMoveType == WAYGUIDE_ROUTE && m_nCurMovePoint >= 0 && m_nCurMovePoint < MAX_GUIDE_POINTS) {
        const bool bOnItsMap = SubWorld.m_SubWorldID == route.nMap[m_nCurMovePoint];
        bDue = m_nMovePointOnTime == kLeaveMap ? !bOnItsMap : bOnItsMap;
    }

    if (bDue && SubWorld.CanFindWay(true)) {
        m_nMovePointOnTime = 0;
        OperationRequest(GOI_WAYGUIDE, ParamOf(route), 1);
    }
}
