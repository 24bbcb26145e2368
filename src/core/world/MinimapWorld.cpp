/*
 * Gives the minimap its view of the game through one MinimapWorld object, which keeps no state of
 * its own: it reads and writes the player, the NPC table and the open map directly. Painting sorts
 * the NPCs into two lists of coloured dots, teammates and others, and hands them to the map one
 * after the other. The helpers above the class choose the colours.
 */
#include "core/world/MinimapWorld.h"

#include "core/npc/KNpc.h"
#include "core/npc/KNpcSet.h"
#include "core/player/KPlayer.h"
#include "core/shell/CoreListeners.h"
#include "core/shell/NotifyIds.h"
#include "core/world/KSubWorld.h"
#include "scene/place/IPlaceWorld.h"
#include "scene/place/KScenePlaceMapC.h"

namespace {

constexpr int kFirstMissionSide = 2;

// A list of fixed size that needs no heap. Add does not test for room, so whoever fills the list
// must keep within it, by IsFull or by a sufficient capacity. View ends at the last dot added.
template <size_t Capacity>
class DotList {
public:
    bool IsFull() const { return m_nCount == Capacity; }
    void Add(const KNpc& npc, uint32_t color) { m_Dots[m_nCount++] = KScenePlaceMapC::MakeDot(npc.GetMpsPos(), color); }
    std::span<const KRUShadow> View() const { return std::span(m_Dots).first(m_nCount); }

private:
    std::array<KRUShadow, Capacity> m_Dots;
    size_t m_nCount = 0;
};

bool IsTeammate(const KNpc& npc)
{
    // The captain is compared apart from the members. Without a team nobody matches, whatever
    // g_Team still holds.
    return LocalPlayer().m_cTeam.m_nFlag &&
           (static_cast<uint32_t>(g_Team.m_nCaptain) == npc.m_dwID || g_Team.FindMemberID(npc.m_dwID) >= 0);
}

bool IsOfOwnCamp(const KNpc& npc)
{
    // Two NPCs that are both camp_free do not count as one camp.
    return npc.m_CurrentCamp == LocalPlayer().Body().m_CurrentCamp && npc.m_CurrentCamp != camp_free;
}

// Mission sides go before camps, and camps before the plain colour. The sides count only if both
// are 2 or more: 2 against 3 gives the other side's colour, while 1 against 3 falls through to the
// camp test.
uint32_t PlayerColor(const KNpc& npc, const KScenePlaceMapC& map)
{
    const KMinimapColors& colors = map.Colors();
    const int nOwnSide = LocalPlayer().Body().m_bInMission;
    if (npc.m_bInMission >= kFirstMissionSide && nOwnSide >= kFirstMissionSide)
        return npc.m_bInMission == nOwnSide ? colors.m_uSelfPartnerColor : colors.m_uOtherPartnerColor;
    if (map.IsCampMap())
        return IsOfOwnCamp(npc) ? colors.m_uSelfPartnerColor : colors.m_uOtherPartnerColor;
    return colors.m_uPlayerColor;
}

uint32_t MonsterColor(const KNpc& npc, const KScenePlaceMapC& map)
{
    if (!map.IsCampMap())
        return map.Colors().m_uFightNpcColor;
    return IsOfOwnCamp(npc) ? map.Colors().m_uSelfNpcColor : map.Colors().m_uOtherNpcColor;
}

class MinimapWorld final : public IMinimapWorld {
public:
    void OnMinimapAvailable(bool bAvailable) override
    {
        CoreDataChanged(GDCNI_OPEN_INTERFACE, UI_INTERFACE_MINIMAP_PICTURE, bAvailable);
    }

    void SyncMinimap(uintptr_t uPayload, int nCode) override { CoreDataChanged(GDCNI_SYNC_MINMAP, uPayload, nCode); }
    void PaintCharacterDots(const KScenePlaceMapC& map) override;

    std::optional<tagPOINT> GetPlayerPosition() const override
    {
        const KNpc& body = LocalPlayer().Body();
        return body.IsInWorld() ? std::optional(body.GetMpsPos()) : std::nullopt;
    }

    int GetPlayerMapId() const override { return SubWorld.m_SubWorldID; }

    void ReleaseControlledNpcs() override
    {
        for (KNpc& npc : Npc)
            npc.m_bControlling = false;
    }

    bool SetDesFindWay(tagPOINT target) override { return SubWorld.SetDesFindWay(target.x, target.y); }

    void SetUserFlagTarget(tagPOINT target) override
    {
        LocalPlayer().m_sAutoPlayer.nUserFlagDesX = target.x;
        LocalPlayer().m_sAutoPlayer.nUserFlagDesY = target.y;
    }

    bool HasUserFlagGoto() const override { return LocalPlayer().m_sAutoPlayer.bUserFlagGoto; }
    void ClearUserFlagGoto() override { LocalPlayer().m_sAutoPlayer.bUserFlagGoto = false; }
    void ClearMovePointOnTime() override { LocalPlayer().m_nMovePointOnTime = 0; }
};

void MinimapWorld::PaintCharacterDots(const KScenePlaceMapC& map)
{
    DotList<MAX_NPC> others;
    DotList<MAX_TEAM_MEMBER + 1> teammates;
    // Index 0 is no NPC here: it starts the walk, and getting it back ends it.
    for (int nIdx = NpcSet.GetNextIdx(0); nIdx != 0; nIdx = NpcSet.GetNextIdx(nIdx)) {
        const KNpc& npc = Npc[nIdx];
        if (!npc.IsInWorld() || nIdx == LocalPlayer().m_nIndex)
            continue;
        // A teammate who finds the list full is painted as an ordinary player by the last branch.
        if (npc.m_Kind == kind_dialoger)
            others.Add(npc, map.Colors().m_uNormalNpcColor);
        else if (npc.m_Kind == kind_normal)
            others.Add(npc, MonsterColor(npc, map));
        else if (npc.m_Kind == kind_player && !teammates.IsFull() && IsTeammate(npc))
            teammates.Add(npc, map.Colors().m_uTeammateColor);
        else if (npc.m_Kind == kind_player)
            others.Add(npc, PlayerColor(npc, map));
    }
    map.SendDots(others.View());
    map.SendDots(teammates.View());
}

} // namespace

IMinimapWorld& CoreMinimapWorld()
{
    // Built at the first call and kept until the program ends.
    static MinimapWorld world;
    return world;
}
