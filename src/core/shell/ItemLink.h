/// An item of the pool as a record that stands on its own, and back. Engine thread.
#pragma once

#include "core/shell/GameRecords.h"

#include <span>

class KItem;

PostMsgItem MakeItemLink(const KItem& item);

/// Builds an item to show, and answers its slot, or 0. The caller frees it. The record may come from another player.
int AddLinkedItem(const PostMsgItem& link);

/// Year, month, day, hour and minute, from 2000 to 2100.
bool ExpDatePlausible(std::span<const int16_t, 5> date);
