/*
 * Draws a game object given by genre and number, and tells what light an NPC or missile gives off.
 * CoreDrawGameObj picks the helper by genre, and slot numbers are checked before their arrays are
 * touched. What nParam means depends on the genre: layer flags for objects and NPCs, a pointer for
 * a preview, a second number for a market item. The scene gets here through PlaceWorld, which
 * passes its layer as nParam.
 */
#include "core/npc/CoreDrawGameObj.h"

#include "core/item/KBuySell.h"
#include "core/item/KItem.h"
#include "core/item/TeskMarket.h"
#include "core/missile/KMissle.h"
#include "core/npc/KNpc.h"
#include "core/object/KObj.h"
#include "core/object/KObjSet.h"
#include "core/player/KOption.h"
#include "core/player/KPlayer.h"
#include "core/player/MapPin.h"
#include "core/player/PlayerShop.h"
#include "core/shell/CoreParam.h"
#include "core/shell/GameDataDef.h"
#include "core/skill/KSkillManager.h"
#include "core/world/KSubWorld.h"
#include "core/world/KSubWorldSet.h"
#include "scene/order/KIpotLeaf.h"
#include "scene/place/IPlaceWorld.h"

#include <algorithm>
#include <optional>

namespace {

constexpr int kItemCell = 59;
constexpr int kDrawAllPlayers = 255;
constexpr int kPreviewFrames = 15;
constexpr int kPreviewDrop = 28;

/// For each NPC slot, the tick in which its body was last drawn.
std::array<std::optional<uint32_t>, MAX_NPC> s_NpcBodyDrawTick;

void DrawObject(int nIdx, intptr_t nLayers, bool bDrawVid)
{
    if (!IsObjectSlot(nIdx))
        return;
    // The front layer carries only the name, and any other layer the object itself.
    if (!(nLayers & IPOT_RL_INFRONTOF_ALL))
        Object[nIdx].Draw();
    else if (!bDrawVid && ObjSet.CheckShowName())
        Object[nIdx].DrawInfo();
}

void DrawItem(int nIdx, int x, int y, int nWidth, int nHeight)
{
    if (!IsItemSlot(nIdx))
        return;
    KItem& item = Item[nIdx];
    // Centres the item in the box: one cell in a width of 118 is moved by (118 - 59) / 2 = 29.
    // With a width of 0 it is centred on x itself.
    item.Paint(x + (nWidth - kItemCell * item.GetWidth()) / 2, y + (nHeight - kItemCell * item.GetHeight()) / 2);
}

/// The player may limit how many of the others are drawn.
bool IsBodyShown(int nIdx)
{
    const KPlayer& player = Player[1];
    // The limit never hides NPCs that are not players, nor the local player, and 255 switches it
    // off.
    if (Npc[nIdx].m_Kind != kind_player || nIdx == player.m_nIndex || player.m_PlayerWillDraw == kDrawAllPlayers)
        return true;
    const std::span nearest(player.m_NearTenPlayer);
    // Only the first m_PlayerWillDraw entries count. The minimum keeps `first` within the list
    // when the setting is larger than it.
    return std::ranges::count(nearest.first(std::min<size_t>(player.m_PlayerWillDraw, nearest.size())), nIdx) > 0;
}

void DrawNpc(int nIdx, intptr_t nLayers)
{
    // The local player is not drawn at all, name included, while m_dwFollowNpcID is set.
    if (!IsNpcSlot(nIdx) || (nIdx == Player[1].m_nIndex && Player[1].m_dwFollowNpcID != 0))
        return;
    if (nLayers & IPOT_RL_INFRONTOF_ALL) {
        Npc[nIdx].PaintOverhead();
    } else if (nLayers & IPOT_RL_OBJECT) {
        const uint32_t dwNow = SubWorld.m_dwCurrentTime;
        // The exchange notes the tick and tells whether the body was already handled in it, so a
        // second request in the same tick paints nothing. An empty entry differs from every tick,
        // 0 included. The tick is noted even if IsBodyShown then says no.
        if (std::exchange(s_NpcBodyDrawTick[nIdx], dwNow) != dwNow && IsBodyShown(nIdx))
            Npc[nIdx].Paint();
    }
}

void DrawPreview(KNpcRes& res, int x, int y)
{
    res.SetPos(0, x, y + kPreviewDrop, 0, false, true);
    // The remainder keeps the frame within 0 to 14, so the animation repeats: a count of 47 shows
    // frame 2.
    res.Draw(0, 0, kPreviewFrames, static_cast<int>(g_SubWorldSet.m_nLoopRate % kPreviewFrames), true, 0, false, 0,
             true, false);
}

// Holds no state of its own, and forwards the scene's calls to the functions and globals of the
// core.
class PlaceWorld final : public IPlaceWorld {
public:
    void DrawGameObj(uint32_t uGenre, int nId, int x, int y, int eLayer, int bDrawVid) override
    {
        CoreDrawGameObj(uGenre, static_cast<unsigned>(nId), x, y, 0, 0, eLayer, bDrawVid != 0);
    }

    void PaintGroundMarks() override
    {
        MapPinPaintGround();
        PShopPaintGround();
    }

    void PaintTopMarks() override
    {
        MapPinPaintTop();
        PShopPaintTop();
    }

    void GoToFindWay() override { SubWorld.GoToFindWay(); }
    int GetSoundVolume() const override { return Option.m_nSndVolume; }
};

} // namespace

void CoreDrawGameObj(unsigned uObjGenre, unsigned uId, int x, int y, int Width, int Height, intptr_t nParam,
                     bool bDrawVid)
{
    const int nId = static_cast<int>(uId);
    switch (uObjGenre) {
    case CGOG_OBJECT: DrawObject(nId, nParam, bDrawVid); break;
    case CGOG_SKILL:
    case CGOG_SKILL_FIGHT:
    case CGOG_SKILL_LIVE:
    case CGOG_SKILL_SHORTCUT:
        if (ISkill* pSkill = g_SkillManager.GetSkill(nId, 1))
            pSkill->DrawSkillIcon(x, y);
        break;
    case CGOG_ITEM: DrawItem(nId, x, y, Width, Height); break;
    case CGOG_NPC: DrawNpc(nId, nParam); break;
    case CGOG_NPC_PREVIEW:
        // nParam holds the address of the KNpcRes to draw here, placed from the middle of the box.
        if (auto* pRes = ParamAs<KNpcRes>(static_cast<uintptr_t>(nParam)))
            DrawPreview(*pRes, x + Width / 2, y + Height / 2);
        break;
    case CGOG_MISSLE:
        // Only the value 2 asks for plain missiles, so the setting must not be tested as a mere
        // yes or no.
        if (IsMissleSlot(nId))
            Missle[nId].Paint(Player[1].m_bSameNpcMode == 2);
        break;
    case CGOG_NPCSELLITEM: BuySell.PaintItem(nId, x, y); break;
    case CGOG_MARKETITEM:
        if (KItem* pItem = SuperMarket.GetItem(nId, static_cast<int>(nParam)))
            pItem->Paint(x, y);
        break;
    // A trail's genre carries a number in its upper 16 bits, so it cannot be matched as a case.
    // The lower half is compared and the upper half goes to Draw.
    default:
        // Only the local player's trail is shown.
        if ((uObjGenre & 0xFFFF) == CGOG_NPC_BLUR && IsNpcSlot(nId) && nId == Player[1].m_nIndex)
            Npc[nId].m_DataRes.m_cNpcBlur.Draw(static_cast<int>(uObjGenre >> 16));
        break;
    }
}

void CoreGetGameObjLightInfo(unsigned uObjGenre, unsigned uId, KLightInfo& light)
{
    const int nId = static_cast<int>(uId);
    // KMissleSet::Add sets m_nMissleId to the slot's number, which is 1 or more.
    if (uObjGenre == CGOG_MISSLE && IsMissleSlot(nId) && Missle[nId].m_nMissleId >= 1)
        light = Missle[nId].GetLightInfo();
    // For any other genre or a bad slot `light` keeps what the caller put in it.
    if (uObjGenre != CGOG_NPC || !IsNpcSlot(nId))
        return;

    KNpc& npc = Npc[nId];
    const tagPOINT point = npc.GetMpsPos();
    light.oPosition = {point.x, point.y, npc.m_Height, 0, 0};
    light.nRadius = npc.m_CurrentVisionRadius;
    // The starting 0xFF is shifted up three times and ends as the top byte, above red, green and
    // blue. Red 255, green 128 and blue 0 give 0xFFFF8000.
    light.dwColor = 0xFF;
    // Pointers, because the cap is also written back to the NPC: a value of 300 stays 255
    // afterwards.
    for (int* pLum : {&npc.m_RedLum, &npc.m_GreenLum, &npc.m_BlueLum}) {
        *pLum = std::min(*pLum, 255);
        light.dwColor = light.dwColor << 8 | static_cast<uint8_t>(*pLum);
    }
}

IPlaceWorld& CorePlaceWorld()
{
    // Made on the first call and shared by all callers, so the reference stays valid while the
    // program runs.
    static PlaceWorld s_world;
    return s_world;
}
