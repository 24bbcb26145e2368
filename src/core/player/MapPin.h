/// The destination that the server pins on the map. It belongs to the character that received it. Engine thread.
#pragma once

#include "base/container/ByteReader.h"

/// Takes a MAPPIN_SYNC.
void MapPinClientRecv(ByteSpan message);

/// The ring and the beam at the pin, and the arrow at the player's feet.
void MapPinPaintGround();
/// The pin's name and the distance to it.
void MapPinPaintTop();

/// The pin's world point, when there is one on this map.
bool MapPinGetMini(int& nMpsX, int& nMpsY);
