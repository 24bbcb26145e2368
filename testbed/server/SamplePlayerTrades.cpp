/*
 * Runs the server's side of two ways for players to pass things to each other: a trade that both
 * agree to, and a stall where one sells to those who come. The state of both lies in the Holdings
 * that Of gives for a hero. A trade goes from Invite through Reply, which ties the two together,
 * to Decide, where each side locks and then confirms; EndTrade unties them, whether or not
 * anything changed hands. A stall opened by StartStall needs a price set beforehand, and a buyer
 * must have looked at it through ViewStall before BuyFromStall serves him.
 */
#include "testbed/server/SampleTrading.h"

#include "base/text/FixedField.h"
#include "base/text/Format.h"
#include "base/text/Literals.h"
#include "core/npc/NpcDefs.h"
#include "net/protocol/CommandRecords.h"
#include "net/protocol/ItemRecords.h"
#include "net/protocol/NpcRecords.h"
#include "net/protocol/ObjectRecords.h"
#include "net/protocol/PlayerRecords.h"
#include "net/protocol/TeamSyncRecords.h"
#include "net/protocol/TradeRecords.h"
#include "testbed/server/SampleAnswers.h"
#include "testbed/server/SampleBag.h"
#include "testbed/server/SampleNotices.h"

namespace testbed {

namespace {

/// The sign over a stall, which those around read; an empty one takes it down.
Bytes StallSign(const Hero& keeper, std::string_view sign)
{
    return Message(NPC_TITLE_SYNC{.m_dwNpcID = keeper.id, .m_Type = NPC_TITLE_STALL}, AsBytes(sign));
}

} // namespace

// ---- Trades between players

void SampleTrading::ShowEquipment(const Hero& viewer, uint32_t other) const
{
    const Hero* pOther = m_FindPlayer(other);
    if (!pOther)
        return;
    viewer.send(Message(VIEW_EQUIP_SYNC{.m_dwNpcID = other,
                                        .m_RankInWorld = static_cast<int16_t>(pOther->worldRank),
                                        .m_AvatarNum = static_cast<uint8_t>(pOther->portrait)}));
    // The worn things by their parts, five parts to a record.
    std::array<VIEW_EQUIP_SYNC_ITEM, itempart_num / ITEMS_PER_RECORD> parts{};
    // Each record carries its own number, and those with nothing worn in them are sent as well, so
    // the viewer gets the full set of parts.
    for (size_t n = 0; n < parts.size(); ++n)
        parts[n].Times = static_cast<uint8_t>(n);
    for (const Possession& thing : pOther->things) {
        if (thing.place != pos_equip || thing.x < 0 || thing.x >= itempart_num)
            continue;
        // The part's number splits into a record and a slot in it: at five to a record, part 7
        // lands in record 1, slot 2.
        parts[thing.x / ITEMS_PER_RECORD].m_sInfo[thing.x % ITEMS_PER_RECORD] = {
            .m_nID = thing.id,
            .m_btGenre = static_cast<int16_t>(thing.type.genre),
            .m_btDetail = static_cast<int16_t>(thing.type.detail),
            .m_btParticur = static_cast<int16_t>(thing.type.particular),
            .m_btLevel = static_cast<uint8_t>(thing.type.level)};
    }
    for (const VIEW_EQUIP_SYNC_ITEM& part : parts)
        viewer.send(Message(part));
}

// Ignored during a trade, since the busy state set here would replace PLAYER_MENU_STATE_TRADING
// while the two are still tied together.
void SampleTrading::OpenToTrade(Hero& hero, bool bOpen)
{
    Holdings& holdings = Of(hero);
    if (holdings.partner != 0)
        return;
    holdings.bOpenToTrade = bOpen;
    SetBusy(hero, bOpen ? PLAYER_MENU_STATE_TRADEOPEN : PLAYER_MENU_STATE_NORMAL);
}

// Passes the invitation on and leaves both heroes' holdings as they are. A partner of 0 means that
// a hero is in no trade; an unknown player, the hero himself or someone already trading gets no
// invitation.
void SampleTrading::Invite(Hero& hero, uint32_t other)
{
    Hero* pOther = m_FindPlayer(other);
    if (!pOther || pOther == &hero || Of(*pOther).partner != 0 || Of(hero).partner != 0)
        return;
    pOther->send(Message(TRADE_APPLY_START_SYNC{.m_nDestIdx = static_cast<int32_t>(hero.id), .m_dwNpcId = hero.id}));
}

// Checks both sides afresh, because either may have entered another trade since the invitation
// went out. A refusal changes nothing and is not passed on to the inviter.
void SampleTrading::Reply(Hero& hero, bool bAccept, uint32_t inviter)
{
    Hero* pInviter = m_FindPlayer(inviter);
    if (!bAccept || !pInviter || pInviter == &hero || Of(*pInviter).partner != 0 || Of(hero).partner != 0)
        return;
    // Both sides are set up alike, each naming the other as partner, and what an earlier trade
    // left in the flags or the money is cleared before either can lock.
    for (auto [pSelf, pOther] : {std::pair{&hero, pInviter}, std::pair{pInviter, &hero}}) {
        Holdings& holdings = Of(*pSelf);
        holdings.partner = pOther->id;
        holdings.bTradeLocked = holdings.bTradeConfirmed = false;
        holdings.offeredMoney = 0;
        SetBusy(*pSelf, PLAYER_MENU_STATE_TRADING);
        pSelf->send(Message(TRADE_CHANGE_STATE_SYNC{.m_btState = TRADE_STATE_TRADING, .m_dwNpcID = pOther->id}));
    }
}

// Moves a trade forward by one side's decision. Each side locks its offer, then confirms; the
// second confirmation carries out the exchange. Without a partner who can be found, the message
// does nothing.
void SampleTrading::Decide(Hero& hero, ByteSpan message)
{
    const auto decision = ByteReader(message).ReadPadded<TRADE_DECISION_COMMAND>();
    Holdings& holdings = Of(hero);
    Hero* pPartner = holdings.partner ? m_FindPlayer(holdings.partner) : nullptr;
    if (!pPartner)
        return;
    Holdings& theirs = Of(*pPartner);
    switch (decision.m_btDecision) {
    case TRADE_LOCK:
        // A second lock is ignored, so the money on offer stays as it was when first locked.
        if (holdings.bTradeLocked)
            return;
        holdings.bTradeLocked = true;
        // The plus makes a plain int of the packed field, which clamp could not take by reference.
        // With 300 in the purse, an offer of 500 locks 300 and one of -5 locks 0.
        holdings.offeredMoney = std::clamp(+decision.m_nMoney, 0, hero.money);
        return ShowTradeState(hero, *pPartner);
    case TRADE_CONFIRM:
        // Neither side can confirm until both offers are locked, so nobody agrees to an offer that
        // has yet to be fixed.
        if (!holdings.bTradeLocked || !theirs.bTradeLocked)
            return;
        holdings.bTradeConfirmed = true;
        if (!theirs.bTradeConfirmed)
            return ShowTradeState(hero, *pPartner);
        // Both directions are tried before anything moves: were the second found too big after the
        // first Exchange, one side would already have given its things away.
        if (!TakesAll(hero, *pPartner) || !TakesAll(*pPartner, hero)) {
            for (const Hero* pSide : {&hero, pPartner})
                AnswerOnTop(*pSide, notices::kTradeNoRoom);
            return EndTrade(hero, *pPartner, false);
        }
        Exchange(hero, *pPartner);
        Exchange(*pPartner, hero);
        return EndTrade(hero, *pPartner, true);
    // Any decision other than a lock or a confirmation calls the trade off for both.
    default: return EndTrade(hero, *pPartner, false);
    }
}

// Sends both sides the same state, each from its own point of view. The money shown is the other's
// offer, which stays 0 until he locks.
void SampleTrading::ShowTradeState(Hero& hero, Hero& partner)
{
    for (auto [pSelf, pOther] : {std::pair{&hero, &partner}, std::pair{&partner, &hero}}) {
        const Holdings& mine = Of(*pSelf);
        const Holdings& theirs = Of(*pOther);
        pSelf->send(Message(TRADE_STATE_SYNC{.m_btSelfLock = mine.bTradeLocked,
                                             .m_btDestLock = theirs.bTradeLocked,
                                             .m_btSelfOk = mine.bTradeConfirmed,
                                             .m_btDestOk = theirs.bTradeConfirmed,
                                             .m_nTradeMoney = theirs.offeredMoney}));
    }
}

bool SampleTrading::TakesAll(const Hero& to, const Hero& from)
{
    // Tried on a copy that tells its client nothing: without what it gives, with what it is given.
    Hero trial = to;
    // The copy would otherwise keep the real hero's send, and the things given on trial would show
    // up at his client.
    trial.send = [](ByteSpan) {};
    std::erase_if(trial.things, [](const Held& held) { return held.place == pos_traderoom; });
    // The things gather in the copy one after another, so they compete for room: if two each need
    // the last free space, the first passes and the second fails the whole trade.
    return std::ranges::all_of(from.things,
                               [&](const Held& held) { return held.place != pos_traderoom || Give(trial, held) == 0; });
}

// Moves one side's offer to the other; Decide calls it once for each direction. The receiver's
// purse is not sent here, as EndTrade sends both at the end.
void SampleTrading::Exchange(Hero& from, Hero& to)
{
    // Capped by the purse as it is now, in case it has shrunk since the lock.
    const int money = std::min(Of(from).offeredMoney, from.money);
    from.money -= money;
    to.money += money;
    std::vector<Held> given;
    // The things leave the giver's list first and are handed over from the copies in given.
    std::erase_if(from.things, [&](const Held& held) {
        if (held.place != pos_traderoom)
            return false;
        given.push_back(held);
        return true;
    });
    for (Held item : given) {
        from.send(Message(ITEM_REMOVE_SYNC{.m_ID = item.id}));
        // The receiver's client has been showing the offered thing under ShownId, so that showing
        // is taken away before the thing arrives under its new id.
        to.send(Message(ITEM_REMOVE_SYNC{.m_ID = ShownId(item.id)}));
        // Ids are only unique within one hero's belongings.
        item.id = to.FreshThingId(m_LastItemId);
        Give(to, item);
    }
    from.SendPurse();
}

// The common end of a trade, done or cancelled. After an exchange the trade room is already empty,
// so the return of things matters when the trade was called off.
void SampleTrading::EndTrade(Hero& hero, Hero& partner, bool bDone)
{
    for (Hero* pSelf : {&hero, &partner}) {
        Holdings& holdings = Of(*pSelf);
        pSelf->send(Message(TRADE_DECISION_SYNC{.m_btDecision = bDone ? TRADE_CONFIRM : TRADE_CANCEL}));
        // What was on offer goes back to the bag.
        for (Held& item : pSelf->things) {
            if (item.place != pos_traderoom)
                continue;
            if (const auto cell = FreeCell(*pSelf, pos_equiproom, item.type))
                MoveTo(*pSelf, item, pos_equiproom, cell->first, cell->second);
        }
        // A partner of 0 is what lets either hero invite, be invited or open to trade again.
        holdings.partner = 0;
        holdings.bOpenToTrade = holdings.bTradeLocked = holdings.bTradeConfirmed = false;
        holdings.offeredMoney = 0;
        SetBusy(*pSelf, PLAYER_MENU_STATE_NORMAL);
        pSelf->SendPurse();
    }
}

// ---- Stalls

void SampleTrading::Price(Hero& hero, uint32_t id, int price)
{
    // Takes a price just for a thing lying in the bag. A price of 0 or less is kept as 0, which
    // ViewStall and BuyFromStall read as not for sale.
    if (Held* pItem = Find(hero, id); pItem && pItem->place == pos_equiproom)
        Of(hero).prices[id] = std::max(price, 0);
}

void SampleTrading::StartStall(Hero& hero, ByteSpan message)
{
    enum Notice : uint8_t { kClosed = 3, kOpened };
    constexpr uint8_t kTaxRate = 5;
    ByteReader reader(message);
    const auto head = reader.ReadPadded<ACTIVE_SALE_COMMAND>();
    Holdings& holdings = Of(hero);
    // The same command opens and closes: sent while the stall is open, it takes it down.
    if (holdings.bSelling) {
        hero.send(Message(PLAYER_FINISH_CLICK_SHOP{.Notice = kClosed}));
        return CloseStall(hero);
    }
    // The header's length leaves out the message's first byte, hence the 1 added. It is held to
    // the bytes that really came, and a message no longer than its header gives an empty sign.
    const size_t length = std::min<size_t>(head.m_wLength + 1u, message.size());
    holdings.sign.assign(message.begin() + std::min(sizeof(head), length), message.begin() + length);
    // With no price above 0 there is nothing to sell, and the stall stays shut.
    if (std::ranges::none_of(holdings.prices, [](const auto& priced) { return priced.second > 0; }))
        return;
    holdings.bSelling = true;
    SetBusy(hero, PLAYER_MENU_STATE_ACTIVED_SALE);
    hero.send(Message(PLAYER_FINISH_CLICK_SHOP{.Dest = kTaxRate, .Notice = kOpened}));
    ShowStall(hero);
}

void SampleTrading::ShowStall(Hero& keeper)
{
    // Seated, so that the refreshes of those around keep him so.
    keeper.doing = kSitting;
    Announce(keeper, StallSign(keeper, Of(keeper).sign));
}

// The prices stay in the holdings, so the keeper can open again without setting them anew. He is
// marked as standing before RefreshNpc describes him to the others.
void SampleTrading::CloseStall(Hero& keeper)
{
    Of(keeper).bSelling = false;
    keeper.doing = kStanding;
    // Not to himself: the sign seats whoever it comes with, and his client has stood him up already.
    Announce(keeper, StallSign(keeper, {}), true);
    SetBusy(keeper, PLAYER_MENU_STATE_NORMAL);
    Announce(keeper, RefreshNpc(keeper), true);
}

// ShowStall reaches those around at the time; this gives the sign of an open stall to a single
// viewer.
void SampleTrading::Introduce(const Hero& viewer, const Hero& other)
{
    if (Of(other).bSelling)
        viewer.send(StallSign(other, Of(other).sign));
}

// Opens a stall from given prices, replacing the old ones entirely. Unlike StartStall, it neither
// looks for a price above 0 nor sends the keeper PLAYER_FINISH_CLICK_SHOP.
void SampleTrading::OpenStall(Hero& keeper, std::string_view sign, const std::map<uint32_t, int>& prices)
{
    Holdings& holdings = Of(keeper);
    holdings.prices = prices;
    holdings.sign = sign;
    holdings.bSelling = true;
    SetBusy(keeper, PLAYER_MENU_STATE_ACTIVED_SALE);
    ShowStall(keeper);
}

// Answers whether a list was sent. An open stall with nothing left to show still sends one, with a
// count of 0.
bool SampleTrading::ViewStall(Hero& hero, uint32_t owner)
{
    Hero* pOwner = m_FindPlayer(owner);
    if (!pOwner || pOwner == &hero || !Of(*pOwner).bSelling)
        return false;
    std::vector<PlayerShopItem> wares;
    const auto& prices = Of(*pOwner).prices;
    for (const Held& held : pOwner->things) {
        const auto priced = prices.find(held.id);
        // Prices are kept by id and may outlast a thing's stay in the bag, so the place is checked
        // along with the price.
        if (held.place == pos_equiproom && priced != prices.end() && priced->second > 0) {
            wares.push_back({.m_nID = held.id,
                             .m_btGenre = static_cast<int16_t>(held.type.genre),
                             .m_btDetail = static_cast<int16_t>(held.type.detail),
                             .m_btParticur = static_cast<int16_t>(held.type.particular),
                             .m_btLevel = static_cast<uint8_t>(std::max(held.type.level, 1)),
                             .m_Count = static_cast<int16_t>(held.count),
                             .m_Priced = priced->second,
                             .m_Durability = static_cast<int16_t>(held.durability),
                             .RegionH = static_cast<uint8_t>(held.x),
                             .RegionV = static_cast<uint8_t>(held.y)});
        }
    }
    // BuyFromStall sells to the hero just from the stall noted here.
    Of(hero).viewing = owner;
    SetBusy(hero, PLAYER_MENU_STATE_VIEWSHOP);
    ByteWriter tail;
    for (const PlayerShopItem& ware : wares)
        tail.Write(ware);
    hero.send(Message(PLAYER_SHOP_ITEM{.nCount = static_cast<uint8_t>(wares.size()),
                                       .m_dwNpcID = owner,
                                       .m_nPID = static_cast<int32_t>(owner)},
                      tail.View()));
    return true;
}

// Sells one thing at the price the server holds; the buyer's message merely names the owner and
// the thing. Every check comes before the first change, so a refused purchase leaves both sides as
// they were.
void SampleTrading::BuyFromStall(Hero& hero, ByteSpan message)
{
    enum Notice : uint8_t { kSoldOut = 1 };
    const auto click = ByteReader(message).ReadPadded<PLAYER_CLICK_SHOP_COMMAND>();
    Hero* pOwner = m_FindPlayer(static_cast<uint32_t>(click.m_DestIdx));
    if (!pOwner || Of(hero).viewing != pOwner->id)
        return;
    Holdings& seller = Of(*pOwner);
    Held* pItem = Find(*pOwner, click.m_dwItemID);
    const auto priced = seller.prices.find(+click.m_dwItemID);
    const int price = priced != seller.prices.end() ? priced->second : 0;
    if (!seller.bSelling || !pItem || price <= 0)
        return;
    // The buyer's client asks whatever his purse holds: he is told why he got nothing, over the stall.
    if (price > hero.money)
        return AnswerOnTop(hero, FormatText(notices::kStallTooDear, price, hero.money));
    if (!FreeCell(hero, pos_equiproom, pItem->type))
        return AnswerOnTop(hero, notices::kBagNoRoom);
    // A copy, because RemoveThing takes away what pItem points to, while the cell, the type and
    // the rest are still needed below.
    Held sold = *pItem;
    pOwner->send(Message(PLAYER_FINISH_CLICK_SHOP{.m_dwNpcID = hero.id,
                                                  .UpdateX = static_cast<uint8_t>(sold.x),
                                                  .UpdateY = static_cast<uint8_t>(sold.y),
                                                  .Dest = 1}));
    pOwner->RemoveThing(sold.id);
    seller.prices.erase(sold.id);
    pOwner->money += price;
    hero.money -= price;
    pOwner->SendPurse();
    hero.send(Message(PLAYER_FINISH_CLICK_SHOP{
        .m_dwNpcID = pOwner->id, .UpdateX = static_cast<uint8_t>(sold.x), .UpdateY = static_cast<uint8_t>(sold.y)}));
    // The buyer's client shows the ware under its id on the stall: his own gets another.
    sold.id = hero.FreshThingId(m_LastItemId);
    Give(hero, sold);
    hero.SendPurse();
    // His client says nothing of a purchase from a stall, where the keeper's tells him of the sale: the buyer hears it
    // over the stall that he bought from.
    AnswerOnTop(hero, FormatText(notices::kStallBought, price, hero.money));
    // Prices of 0 do not keep a stall open: with thing 7 at 500 and thing 9 at 0, the sale of 7
    // closes it.
    if (std::ranges::none_of(seller.prices, [](const auto& left) { return left.second > 0; })) {
        pOwner->send(Message(PLAYER_FINISH_CLICK_SHOP{.Notice = kSoldOut}));
        CloseStall(*pOwner);
    }
}

} // namespace testbed
