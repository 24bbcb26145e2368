/// The core's side of a stall that a player places on the map: its requests, the choice of its spot by moving a ghost
/// image, and what its owner is told of it. Engine thread.
#pragma once

#include "base/container/ByteReader.h"
#include "core/shell/GameRecords.h"
#include "net/protocol/ScriptRecords.h"

enum PSHOP_PLACE_STATE { pshop_place_ok, pshop_place_blocked, pshop_place_far, pshop_place_badmap, pshop_place_none };
enum PSHOP_PLACE_INPUT { pshop_input_confirm = 1, pshop_input_cancel, pshop_input_move };

/// Sends a window's request. Nothing is sent for an item that the server does not know.
void PShopSendCmd(PSHOP_C2S request);
/// Takes a record that begins with a PSHOP_S2C_CMD.
void PShopClientRecv(ByteSpan message);

bool PShopIsPlacing();
PSHOP_PLACE_STATE PShopPlaceState();
/// `nOp` is a PSHOP_PLACE_INPUT.
void PShopPlaceInput(int nOp, int nDX, int nDY);
/// The ghost.
void PShopPaintGround();
/// The hint whether its spot will do.
void PShopPaintTop();

/// Whether the owner's summary is valid. `pInfo` may be null.
bool PShopGetOwner(KPShopOwnerInfo* pInfo);
/// Whether a viewed shop is the player's own stall. A placed stall is viewed under its negated id.
bool PShopIsOwnerView(int nPID);
void PShopOwnerItemsArrived();

/// Which slots of Item are priced in coins.
void PShopSetItemXu(int nItemIdx, bool bXu);
bool PShopIsItemXu(int nItemIdx);
