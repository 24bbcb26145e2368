/*
 * Hands the scene the local player's flag target and route in world coordinates, read afresh from
 * the player and the subworld at each call.
 */
#include "core/world/CoreScenePlayer.h"

#include "core/npc/KNpc.h"
#include "core/player/KPlayer.h"
#include "core/world/KSubWorld.h"

namespace {

constexpr int kHalfCell = 16;
/// The flag's position counts in minimap pixels.
constexpr tagPOINT kFlagUnit{16, 32};

class ScenePlayerAnswers final : public IScenePlayer {
    bool IsLocalPlayer(int nNpcIndex) const override { return nNpcIndex == LocalPlayer().m_nIndex; }

    std::optional<GuideTarget> GetGuideTarget() const override
    {
        const KPlayer& player = LocalPlayer();
        const TESK_PLAYER_AUTO& flag = player.m_sAutoPlayer;
        // The index must be a usable NPC slot before Npc is read with it, and flag coordinates
        // below 1 count as no target.
        if (SubWorld.m_SubWorldID == -1 || player.m_nIndex < 1 || player.m_nIndex >= MAX_NPC || !flag.bUserFlagGoto ||
            flag.nUserFlagDesX < 1 || flag.nUserFlagDesY < 1)
            return std::nullopt;
        const tagPOINT at = Npc[player.m_nIndex].GetMpsPos();
        // A flag at 10, 5 lies at 160, 160 in the world.
        return GuideTarget{{at.x, at.y},
                           {flag.nUserFlagDesX * kFlagUnit.x, flag.nUserFlagDesY * kFlagUnit.y},
                           SubWorld.nodeEnd != nullptr};
    }

    size_t GetGuideRoute(std::span<KRPosition2> points) const override
    {
        size_t count = 0;
        // Null nodes are skipped, and nodes beyond the span's size are dropped, so the count never
        // exceeds it.
        for (const sNode* node : SubWorld.GetRouteAhead()) {
            if (node && count < points.size())
                points[count++] = {node->nX + kHalfCell * node->bCX, node->nY + kHalfCell * node->bCY};
        }
        return count;
    }
};

} // namespace

IScenePlayer& CoreScenePlayer()
{
    static ScenePlayerAnswers answers;
    return answers;
}
