/// What the companion messages tell about companions: their look, owner, stars and mana. Engine thread.
#pragma once

#include "base/container/ByteReader.h"

/// Both take the whole message, from its CPN_UI_HDR on, and ignore one that is too short.
void CpnClientSetLook(ByteSpan message);
void CpnClientSetVitals(ByteSpan message);

/// The slot of the player who owns the companion in slot `n`, or 0.
int CpnOwnerNpc(int n);

struct CompanionTag {
    int nOwner = 0;
    int nStar = 0;
};

/// Zeros for an NPC that is no companion.
CompanionTag CpnClientTag(int n);
