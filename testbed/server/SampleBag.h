/// What the sample game server does with a hero's belongings: it uses potions, moves things in the bag, puts
/// equipment on and takes it off, splits stacks, throws things away, locks them, spends the hero's points and switches
/// the display of his mask. It believes the client, checking only that the cells are free. Every change goes back as
/// the messages that the client's core expects: an item at its new place, an item removed, an attribute, a skill's
/// level, a lock.
#pragma once

#include "net/protocol/ShellRecords.h"
#include "testbed/server/SampleActors.h"

namespace testbed {

/// The most potions that one stack holds.
inline constexpr int kMaxStack = 50;

/// Does nothing with a message that is not about belongings or points.
void HandleBelongings(Hero& hero, ByteSpan message);
/// Moves a thing within one of the hero's rooms: onto free cells, or in exchange with the thing that covers the cell
/// it is dropped on, each to the other's top left cell. Refused with a word to the player when a thing would not lie
/// whole in the room over free cells, as the client's room could not take it.
void MoveWithinRoom(Hero& hero, ITEM_POSITION place, const SEND_3DWORD_COMMAND& command);
/// Packs one of the hero's rooms from its top left corner, row by row, the biggest things first and things of one kind
/// side by side; stacks of one potion and one lock gather into as few as hold them.
void SortRoom(Hero& hero, ITEM_POSITION place);
/// Whether a thing of this type would lie whole in the bag with its top left at `cell`, over free cells only.
bool IsBagFree(Hero& hero, const SampleItem& type, Spot cell);
/// The top left cell where a thing of this type would lie in the bag, or none when it has no room.
std::optional<Spot> FreeBagCell(Hero& hero, const SampleItem& type);
/// How many things of the type the bag holds, stacks counted by their counts.
int CountInBag(const Hero& hero, const SampleItem& type);
/// A new thing of the type, `count` of it, in the bag's first free cell, with an id of the giver's; false when the bag
/// has no room.
bool GiveToBag(Hero& hero, const SampleItem& type, int count, uint32_t& lastId);
/// `count` more on the bag's stack of the type, or as GiveToBag when it has none.
bool StackInBag(Hero& hero, const SampleItem& type, int count, uint32_t& lastId);
/// One thing of the type fewer in the bag: a stack shrinks, and the last of it goes. False when there is none.
bool TakeFromBag(Hero& hero, const SampleItem& type);

/// The Xu in the bag that the player may spend: his coins that are not locked, which the client counts as his Xu.
int XuInBag(const Hero& hero);
/// Takes that many of them, stack by stack; false, taking none, when the bag holds fewer.
bool TakeXuFromBag(Hero& hero, int count);
/// Puts that many onto the bag's stacks of Xu, and new stacks where they are full (a stack holds what an item's count
/// on the wire does); what no free cell takes stays out. Gives back how many went in.
int GiveXuToBag(Hero& hero, int count, uint32_t& lastId);

} // namespace testbed
