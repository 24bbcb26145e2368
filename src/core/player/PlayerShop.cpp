/*
 * Keeps the one stall placement that may be under way and the latest summary of the player's own
 * stall. A server record opens the placement, input moves its ghost, and a confirmation sends the
 * ghost's point while the spot passes the checks. Sending does not close the placement; a server
 * record, a cancel or a change of the player's body does. Input, checks and painting all reach the
 * ghost through FindGhost, so even a paint or a state query may create the ghost or end the
 * placement.
 */
#include "core/player/PlayerShop.h"

#include "base/state/GameState.h"
#include "base/time/KTimer.h"
#include "core/npc/Direction.h"
#include "core/player/PlayerSupport.h"
#include "core/world/KSubWorld.h"

#include <bitset>

namespace {

struct Placement {
    uint32_t dwNpcID = 0; ///< The character that began it.
    int nMapID = 0;
    int nRadius = 0;
    // One byte longer than the record's field, so a name that fills that field still has room for
    // its terminator.
    char szSpr[sizeof(PSHOP_S2C_PLACE::szSpr) + 1]{};
    // Counted at the first paint and then kept, even when the count is 0.
    std::optional<int> nFrames{};
    std::optional<tagPOINT> ghost{};
    std::optional<uint32_t> dwLastSend{};
};

std::optional<Placement> s_Place;
KPShopOwnerInfo s_Owner;
bool s_bOwnerValid = false;
std::bitset<MAX_ITEM> s_ItemXu;

void BeginPlacing(const PSHOP_S2C_PLACE& sync)
{
    s_Place = Placement{LocalPlayer().Body().m_dwID, sync.nMapID, sync.wRadius};
    SetField(s_Place->szSpr, FieldText(sync.szSpr));
    CoreDataChanged(GDNI_SEND_PSHOP, pshop_ui_place_on);
}

void EndPlacing()
{
    // The placement is gone before the window is told, so a query made during the notification
    // already sees none. A second call tells nobody.
    if (std::exchange(s_Place, std::nullopt))
        CoreDataChanged(GDNI_SEND_PSHOP, pshop_ui_place_off);
}

void SetOwner(const PSHOP_S2C_OWNER& sync)
{
    s_Owner = {sync.nShopId,   sync.byStyle, sync.wSlots,     sync.nCash,
               sync.nMinsLeft, sync.nTaxPct, sync.nItemCount, sync.nCashXu};
    SetField(s_Owner.szTitle, FieldText(sync.szTitle));
    s_bOwnerValid = true;
}

/// The ghost's world point, which starts in front of the player; null while there is none.
tagPOINT* FindGhost()
{
    constexpr int kStartDistance = 96;
    if (!s_Place || !m_bIsPlayerInGame || !LocalPlayer().HasBody())
        return nullptr;

    const KNpc& body = LocalPlayer().Body();
    // Another id means that the player has a new body, so the spot chosen for the old one is given
    // up.
    if (body.m_dwID != s_Place->dwNpcID) {
        EndPlacing();
        return nullptr;
    }
    if (!s_Place->ghost)
        s_Place->ghost = g_StepPoint(body.GetMpsPos(), body.m_Dir, kStartDistance);
    // Points into s_Place, so it must not be kept across a call that begins or ends a placement.
    return &*s_Place->ghost;
}

void ConfirmPlace()
{
    constexpr uint32_t kMinInterval = 500;
    const uint32_t dwNow = g_timeGetTime();
    // The state comes first: pshop_place_ok proves that s_Place and its ghost exist. The unsigned
    // difference survives a wrap of the clock: sent at 0xFFFFFF00 and now 0x100 gives 512, which
    // is long enough.
    if (PShopPlaceState() != pshop_place_ok || (s_Place->dwLastSend && dwNow - *s_Place->dwLastSend < kMinInterval))
        return;
    s_Place->dwLastSend = dwNow;
    SendToServer(PSHOP_C2S{.byOp = pshop_c2s_place, .nA = s_Place->ghost->x, .nB = s_Place->ghost->y});
}

std::string_view Hint(PSHOP_PLACE_STATE eState)
{
    switch (eState) {
    case pshop_place_ok: return "Đặt sạp ở đây được"_tcvn;
    case pshop_place_blocked: return "Vướng vật cản, đi chỗ khác"_tcvn;
    case pshop_place_far: return "Quá xa nhân vật"_tcvn;
    default: return "Không đặt được ở bản đồ này"_tcvn;
    }
}

} // namespace

void PShopSendCmd(PSHOP_C2S request)
{
    if (request.byOp == pshop_c2s_add || request.byOp == pshop_c2s_take || request.byOp == pshop_c2s_price) {
        // The window names an item by its slot in Item, the server by its id, so the field is
        // translated here.
        request.dwItemID = IsItemSlot(request.dwItemID) ? Item[request.dwItemID].m_dwID : 0;
        if (request.dwItemID == 0)
            return;
    }
    if (request.byOp == pshop_c2s_closewnd)
        s_bOwnerValid = false;
    request.ProtocolType = c2s_pshopcmd;
    request.szText[sizeof request.szText - 1] = '\0';
    SendToServer(request);
}

void PShopClientRecv(ByteSpan message)
{
    const ByteReader reader(message);
    switch (reader.Peek<uint8_t>().value_or(0)) {
    case pshop_s2c_place:
        if (const auto sync = reader.Peek<PSHOP_S2C_PLACE>())
            BeginPlacing(*sync);
        break;
    case pshop_s2c_endplace: EndPlacing(); break;
    case pshop_s2c_owner:
        if (const auto sync = reader.Peek<PSHOP_S2C_OWNER>())
            SetOwner(*sync);
        break;
    case pshop_s2c_close:
        s_bOwnerValid = false;
        CoreDataChanged(GDNI_SEND_PSHOP, pshop_ui_owner_close);
        break;
    default: break;
    }
}

bool PShopIsPlacing()
{
    return s_Place.has_value();
}

PSHOP_PLACE_STATE PShopPlaceState()
{
    const tagPOINT* pGhost = FindGhost();
    if (!pGhost)
        return pshop_place_none;
    if (SubWorld.m_SubWorldID != s_Place->nMapID)
        return pshop_place_badmap;
    // Asked only after the map has matched, as the barriers are those of the map that SubWorld
    // holds now.
    if (SubWorld.GetBarrier(pGhost->x, pGhost->y) != 0)
        return pshop_place_blocked;
    // A radius of 0 sets no limit, and a spot exactly at the radius passes. The square needs 64
    // bits: 50000 squared is 2500000000, too much for an int.
    const int64_t nRadius = s_Place->nRadius;
    if (nRadius > 0 && g_GetDistanceSquared(LocalPlayer().Body().GetMpsPos(), *pGhost) > nRadius * nRadius)
        return pshop_place_far;
    return pshop_place_ok;
}

void PShopPlaceInput(int nOp, int nDX, int nDY)
{
    if (!s_Place)
        return;
    if (nOp == pshop_input_confirm) {
        ConfirmPlace();
    } else if (nOp == pshop_input_cancel) {
        EndPlacing();
        SendToServer(PSHOP_C2S{.byOp = pshop_c2s_cancelplace});
    } else if (tagPOINT* pGhost = nOp == pshop_input_move ? FindGhost() : nullptr) {
        AddWrapping(pGhost->x, nDX);
        AddWrapping(pGhost->y, nDY);
    }
}

void PShopPaintGround()
{
    const tagPOINT* pGhost = FindGhost();
    const std::string_view sprite = pGhost ? FieldText(s_Place->szSpr) : std::string_view();
    if (sprite.empty())
        return;
    if (!s_Place->nFrames)
        s_Place->nFrames = player::CountFrames(sprite);
    if (*s_Place->nFrames > 0)
        player::PaintMark(sprite, 0, *pGhost);
}

void PShopPaintTop()
{
    constexpr uint32_t kGoodColor = 0xFF7CFF6A;
    constexpr uint32_t kBadColor = 0xFFFF6A5A;
    constexpr int kHintBelow = 64;
    const PSHOP_PLACE_STATE eState = PShopPlaceState();
    if (eState != pshop_place_none)
        player::PaintLabel(Hint(eState), {s_Place->ghost->x, s_Place->ghost->y + kHintBelow},
                           eState == pshop_place_ok ? kGoodColor : kBadColor);
}

bool PShopGetOwner(KPShopOwnerInfo* pInfo)
{
    if (pInfo)
        *pInfo = s_Owner;
    return s_bOwnerValid;
}

bool PShopIsOwnerView(int nPID)
{
    // Widened before it is negated, so the lowest int has a positive counterpart too. A view of -5
    // matches shop 5.
    return nPID < 0 && s_bOwnerValid && s_Owner.nShopId == -int64_t{nPID};
}

void PShopOwnerItemsArrived()
{
    CoreDataChanged(GDNI_SEND_PSHOP, pshop_ui_owner_open);
}

void PShopSetItemXu(int nItemIdx, bool bXu)
{
    if (IsItemSlot(nItemIdx))
        s_ItemXu[nItemIdx] = bXu;
}

bool PShopIsItemXu(int nItemIdx)
{
    return IsItemSlot(nItemIdx) && s_ItemXu[nItemIdx];
}
