/*
 * Picks NPCs and objects at a point, moves and turns the player's body, and asks the server to
 * talk, open, pick up or drop. The Find methods keep the picked index in the player, where
 * DrawSelectInfo reads it and CheckObject clears the object's. Moves go both to the body and to
 * the server, while turns change only the body here. Actions on objects and items are sent as
 * requests, after local checks that spare the server those bound to be refused.
 */
#include "core/npc/Direction.h"
#include "core/object/KObjSet.h"
#include "core/player/PlayerSupport.h"
#include "core/world/KSubWorld.h"

namespace {

constexpr int kPickRange = 80;
/// A sprite is drawn in eight directions.
constexpr int kSpriteTurn = MAX_NPC_DIR / 8;

// A body that does anything but stand or sit keeps its direction, and all three turn methods then
// do nothing.
bool CanTurn(const KNpc& body)
{
    return body.m_Doing == do_stand || body.m_Doing == do_sit;
}

bool IsMesh(const KNpc& body)
{
    return body.m_DataRes.m_bMesh != MESH_NONE;
}

} // namespace

int KPlayer::FindSelectNpc(int x, int y, int nRelation)
{
    m_nPeapleIdx = NpcSet.SearchNpcAt(x, y, nRelation, kPickRange);
    return m_nPeapleIdx;
}

// Searches with a range of 320 in place of 80 and overwrites the same pick as FindSelectNpc.
int KPlayer::FindSelectNpcEx(int x, int y, int nRelation)
{
    m_nPeapleIdx = NpcSet.SearchNpcAt(x, y, nRelation, 4 * kPickRange);
    return m_nPeapleIdx;
}

void KPlayer::GetObjList() const
{
    constexpr int kRange = 300;
    std::vector<LISTPICKOBJECT> list;
    // Index 0 is no object: passing it starts the walk, and getting it back ends it.
    for (int nIdx = ObjSet.GetNextIdx(0); nIdx != 0; nIdx = ObjSet.GetNextIdx(nIdx)) {
        const KObj& object = Object[nIdx];
        // A negative distance is no usable one, so such an object is skipped like one out of
        // range.
        const int nDistance = ObjSet.GetDistance(nIdx, m_nIndex);
        if ((object.m_nKind != Obj_Kind_Item && object.m_nKind != Obj_Kind_Money) || nDistance < 0 ||
            nDistance >= kRange)
            continue;
        const tagPOINT point = object.GetMpsPos();
        list.push_back({.nObjIndex = nIdx, .nObjX = point.x, .nObjY = point.y, .szColor = object.m_dwNameColor});
        SetField(list.back().szObjName, object.m_szName);
        SetField(list.back().szImage, object.m_szImageName);
    }
    // The receiver gets a pointer into a local vector and the count, so it must copy what it wants
    // to keep before this call returns.
    CoreDataChanged(GDCNI_SYNC_OBJECTLIST, ParamOf(list.data()), std::ssize(list));
}

int KPlayer::FindSelectObject(int x, int y, int nRange)
{
    m_nObjectIdx = ObjSet.SearchObjAt(x, y, nRange);
    return m_nObjectIdx;
}

void KPlayer::DrawSelectInfo() const
{
    constexpr int kFontSize = 24;
    if (!HasBody())
        return;

    // A picked NPC comes before a picked object. One with chat text fails this test, so the object
    // may be drawn instead; one of a kind outside the range passes it and blocks the object,
    // though nothing is painted.
    if (IsNpcSlot(m_nPeapleIdx) && Npc[m_nPeapleIdx].m_nChatContentLen == 0) {
        KNpc& npc = Npc[m_nPeapleIdx];
        if (npc.m_Kind >= kind_normal && npc.m_Kind <= kind_dialoger && !NpcSet.CheckShowName())
            npc.PaintInfo(npc.GetNpcPate(), kFontSize);
    } else if (IsObjectSlot(m_nObjectIdx) && !ObjSet.CheckShowName()) {
        Object[m_nObjectIdx].DrawInfo();
    }
}

void KPlayer::RunTo(int nMpsX, int nMpsY)
{
    // The body and the server are given the same target, so what is drawn here agrees with what
    // the server is asked for.
    Body().SendCommand(do_run, nMpsX, nMpsY);
    SendClientCmdRun(nMpsX, nMpsY);
}

void KPlayer::MoveTo(int nMpsX, int nMpsY)
{
    if (m_RunStatus) {
        RunTo(nMpsX, nMpsY);
        return;
    }
    Body().SendCommand(do_walk, nMpsX, nMpsY);
    SendClientCmdWalk(nMpsX, nMpsY);
}

void KPlayer::Walk(int nDir, int nSpeed)
{
    const KNpc& body = Body();
    const int nBaseSpeed = m_RunStatus ? body.m_RunSpeed : body.m_WalkSpeed;
    // The step is twice nSpeed, but at least about the body's own speed. With a base speed of 10,
    // nSpeed 0 gives 10 and nSpeed 8 gives 16.
    const auto nLength = static_cast<int>(int64_t{2} * std::max(nSpeed, nBaseSpeed / 2));
    const tagPOINT target = g_StepPoint(body.GetMpsPos(), nDir, nLength);
    MoveTo(target.x, target.y);
}

void KPlayer::TurnLeft()
{
    KNpc& body = Body();
    if (!CanTurn(body))
        return;
    // A mesh turns by a single direction and has m_ResDir set along with m_Dir; a sprite turns by
    // a whole eighth, since a smaller turn might not show.
    if (IsMesh(body))
        body.m_ResDir = body.m_Dir = g_WrapDir(body.m_Dir - 1);
    else
        body.m_Dir = g_WrapDir(body.m_Dir - kSpriteTurn);
}

void KPlayer::TurnRight()
{
    KNpc& body = Body();
    if (!CanTurn(body))
        return;
    if (IsMesh(body))
        body.m_ResDir = body.m_Dir = g_WrapDir(body.m_Dir + 1);
    else
        body.m_Dir = body.m_Dir + kSpriteTurn >= MAX_NPC_DIR - 1 ? 0 : body.m_Dir + kSpriteTurn;
}

void KPlayer::TurnBack()
{
    if (KNpc& body = Body(); CanTurn(body))
        body.m_Dir = g_WrapDir(body.m_Dir + MAX_NPC_DIR / 2);
}

void KPlayer::DialogNpc(int nIdx, bool bGotoShop) const
{
    // The slot index means something only on this client, so the server is sent the NPC's id. The
    // shop is asked for if either the caller or the body's own flag wants it.
    if (IsNpcSlot(nIdx) && Npc[nIdx].m_Index > 0)
        SendToServer(
            PLAYER_DIALOG_NPC_COMMAND{.nNpcId = Npc[nIdx].m_dwID, .bGotoShop = bGotoShop || Body().m_bGotoShop});
}

void KPlayer::CheckObject(int nIdx)
{
    // An index that is no object slot is treated as a map object, which ends in the default case,
    // so Object is not read with it.
    switch (IsObjectSlot(nIdx) ? Object[nIdx].m_nKind : Obj_Kind_MapObj) {
    case Obj_Kind_Box:
    case Obj_Kind_Prop:
    case Obj_Kind_Door:
    case Obj_Kind_Trap:
        ObjMouseClick(nIdx);
        Body().m_nObjectIdx = 0;
        break;
    case Obj_Kind_Item:
    case Obj_Kind_Money:
        PickUpObj(nIdx);
        Body().m_nObjectIdx = 0;
        break;
    default: break;
    }
    // The picks are dropped whatever the kind, even if the called method refused and sent nothing.
    m_nObjectIdx = 0;
    m_nPickObjectIdx = 0;
}

void KPlayer::ObjMouseClick(int nIdx) const
{
    if (!IsObjectSlot(nIdx) || IsBusy())
        return;
    const KObj& object = Object[nIdx];
    if (object.m_nKind != Obj_Kind_Box && object.m_nKind != Obj_Kind_Prop)
        return;
    // The message names the region by its id, which can be read only while the object lies in a
    // valid region slot.
    if (KSubWorld::IsRegionSlot(object.m_nRegionIdx))
        SendObjMouseClick(object.m_nID, static_cast<uint32_t>(SubWorld.m_Region[object.m_nRegionIdx].m_RegionID));
}

void KPlayer::PickUpObj(int nIdx)
{
    if (!IsObjectSlot(nIdx) || IsBusy())
        return;
    const KObj& object = Object[nIdx];
    if (object.m_nKind == Obj_Kind_Item) {
        const auto place = m_ItemList.SearchPosition(object.m_nItemWidth, object.m_nItemHeight);
        // An item must fit into the bag by its width and height; a free place anywhere else does
        // not count. Money skips this test, as it takes no room.
        if (!place || place->nPlace != pos_equiproom) {
            ShowSystemNotice("Khoảng trống trong túi không đủ "_tcvn);
            return;
        }
    } else if (object.m_nKind != Obj_Kind_Money) {
        return;
    }
    SendToServer(PLAYER_PICKUP_ITEM_COMMAND{.m_nObjID = object.m_nID});
}

bool KPlayer::ThrowAwayItem(int x, int y)
{
    // An item held in the hand goes first, and the cell at x, y is looked up only when the hand is
    // empty.
    const int nIdx = m_ItemList.Hand() ? m_ItemList.Hand() : m_ItemList.m_Room[room_equipment].FindItem(x, y);
    if (!IsItemSlot(nIdx))
        return false;
    // An item whose unlocking still runs counts as locked. True from this method means that the
    // request was sent, not that the item is gone.
    if (Item[nIdx].m_bLock || Item[nIdx].m_RemainUnlockTime) {
        ShowSystemNotice("Vật phẩm đang trong tình trạng khóa bảo hiểm. Bạn không được tùy tiện vứt ra ngoài."_tcvn);
        return false;
    }
    SendToServer(PLAYER_THROW_AWAY_ITEM_COMMAND{.m_nX = x, .m_nY = y});
    return true;
}
