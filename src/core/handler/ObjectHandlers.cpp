// What lies on the ground.
#include "core/handler/HandlerSupport.h"
#include "core/object/KObjSet.h"
#include "core/world/KSubWorld.h"
#include "net/protocol/ObjectRecords.h"
#include "net/protocol/Send.h"

namespace handler {
namespace {

// Keeps the objects lying in the world in step with the server's messages. AddObjectHandlers ties
// each message to a handler, and each handler first turns the server's object id into a slot of
// the global Object array. An add fills a new slot through ObjSet; state, direction and trap
// messages change a known object, or ask the server for an unknown one and drop the update.
KObj* FindObject(int nID)
{
    const int nIdx = ObjSet.FindID(nID);
    return IsObjectSlot(nIdx) ? &Object[nIdx] : nullptr;
}

KObj* FindOrRequestObject(int nID)
{
    KObj* object = FindObject(nID);
    if (!object)
        SendToServer(OBJ_REQUEST_COMMAND{.m_nID = nID});
    return object;
}

void SyncObjectAdd(const OBJ_ADD_SYNC& sync, ByteReader name)
{
    // A second add for a known id is ignored, so the object keeps the state it has gathered since.
    if (FindObject(sync.m_nID))
        return;
    const KObjItemInfo info{.m_nMoneyNum = sync.m_nMoneyNum,
                            .m_nItemWidth = sync.m_btItemWidth,
                            .m_nItemHeight = sync.m_btItemHeight,
                            .m_nColorID = sync.m_btColorID,
                            .m_nMovieFlag = (sync.m_btFlag & OBJ_ADD_MOVIE) != 0,
                            .m_nSoundFlag = (sync.m_btFlag & OBJ_ADD_SOUND) != 0,
                            .m_Count = sync.m_nItemCount,
                            .m_Genre = sync.m_nItemGenre,
                            .m_dwItemID = sync.m_dwItemID,
                            .m_szName = std::string(TakeText(name, OBJ_MAX_NAME))};
    ObjSet.ClientAdd(sync.m_nID, sync.m_nDataID, sync.m_btState, sync.m_btDir, sync.m_wCurFrame, sync.m_nXpos,
                     sync.m_nYpos, info, sync.bPickDel);
}

void SyncObjectState(const OBJ_SYNC_STATE& sync)
{
    KObj* object = FindOrRequestObject(sync.m_nID);
    if (!object)
        return;
    // A negative index means the object has not been placed in a region, so each state message
    // tries again. Once a region is found the index is no longer negative, which keeps the object
    // from being added here twice.
    if (object->m_nRegionIdx < 0) {
        object->m_nRegionIdx = SubWorld.FindRegion(object->m_nBelongRegion);
        if (object->m_nRegionIdx >= 0)
            SubWorld.m_Region[object->m_nRegionIdx].AddObj(object->m_nIndex);
    }
    object->SetState(sync.m_btState);
}

void SyncObjectDir(const OBJ_SYNC_DIR& sync)
{
    if (KObj* object = FindOrRequestObject(sync.m_nID))
        object->SetDir(sync.m_btDir);
}

void SyncObjectRemove(const OBJ_SYNC_REMOVE& sync)
{
    // An unknown id is left alone here, as asking for an object that is to go would only bring it
    // back.
    if (KObj* object = FindObject(sync.m_nID))
        object->Remove(sync.m_btSoundFlag);
}

void SyncObjectTrap(const OBJ_SYNC_TRAP_ACT& sync)
{
    constexpr int kFiring = 2;
    if (KObj* trap = FindOrRequestObject(sync.m_nID)) {
        trap->m_nState = kFiring;
        trap->m_cImage.SetDirStart();
        trap->m_cSkill.m_nTarX = sync.m_nTarX;
        trap->m_cSkill.m_nTarY = sync.m_nTarY;
    }
}

} // namespace

void AddObjectHandlers(HandlerTable& table)
{
    table.On(s2c_objadd, SyncObjectAdd);
    table.On(s2c_syncobjstate, SyncObjectState);
    table.On(s2c_syncobjdir, SyncObjectDir);
    table.On(s2c_objremove, SyncObjectRemove);
    table.On(s2c_objTrapAct, SyncObjectTrap);
}

} // namespace handler
