/*
 * Client messages enter through Receive, which picks a handler by the first byte; the handler
 * changes the lists held in memory and answers with a page, a result or a whole stall. The
 * statue's menu is the second way in: Ask notes the hero's name, and Answer spends that note and
 * opens what was chosen. Requests name a listing by id and not by position, since buying,
 * cancelling and bumping shift the vectors. The market and the shop draw ids from one counter, so
 * an id of one is not found in the other. Pages are cut afresh from the current lists for each
 * query, so no paging state is kept between messages.
 */
#include "testbed/server/SampleMarket.h"

#include "base/text/FixedField.h"
#include "base/text/Literals.h"
#include "core/shell/MarketRecords.h"
#include "net/protocol/ItemRecords.h"
#include "net/protocol/ObjectRecords.h"
#include "net/protocol/ScriptRecords.h"
#include "net/protocol/ShellRecords.h"
#include "net/protocol/WindowRequests.h"

namespace testbed {
namespace {

constexpr int kMarketRows = 5;
constexpr int kShopRows = 9;
constexpr uint8_t kOpenMarketService = 15;
// The result code for success in both the market and the shop; the refusals use their own mkt_err
// and lgs_err codes.
constexpr uint16_t kDone = 0;
// Bounds the cell search when an item is added and is also sent to the client as the stall's size,
// so both sides work with the same number.
constexpr int kStallSlots = 30;
// Remaining times in seconds: 183600 here, then 19200 and 2400 below. They are sent as stored, and
// nothing in this class counts them down.
constexpr uint32_t kTwoDays = 2 * 86400 + 3 * 3600;
constexpr uint32_t kFiveHours = 5 * 3600 + 20 * 60;
constexpr uint32_t kEndingSoon = 40 * 60;

// Wraps the content for one client window, chosen by ui. The length in the header is taken from
// the content itself, so the two cannot disagree. Only the statue's question and the stall's item
// list go out by another way.
Bytes ScriptAction(UIInfo ui, ByteSpan content)
{
    return Message(PLAYER_SCRIPTACTION_SYNC{.m_bUIId = ui, .m_nBufferLen = static_cast<int32_t>(content.size())},
                   content);
}

// Turns a sample item into the record that follows each market, history and shop row. The count
// comes separately because a SampleItem says only what the thing is; how many there are belongs to
// the listing.
PostMsgItem ItemRecord(const SampleItem& item, int count)
{
    PostMsgItem record;
    record.nItemGenre = static_cast<int16_t>(item.genre);
    record.nDetailType = static_cast<int16_t>(item.detail);
    record.nParticularType = static_cast<int16_t>(item.particular);
    record.nLevel = static_cast<uint8_t>(item.level);
    record.nKind = static_cast<uint8_t>(item.kind);
    record.nCount = static_cast<int16_t>(count);
    record.nDurability = kWornDurability;
    return record;
}

template <class Rows>
int PageCount(const Rows& rows, int perPage)
{
    // Rounds up, so a part-filled page counts: 6 rows at 5 a page give (6 + 4) / 5 = 2. No rows
    // give 4 / 5 = 0, raised to 1, which keeps the callers' clamp to 0..pages - 1 a valid range
    // and lets an empty list be answered as one empty page.
    return std::max<int>((static_cast<int>(rows.size()) + perPage - 1) / perPage, 1);
}

} // namespace

SampleMarket::SampleMarket()
{
    // Takes the tab first for easy reading, while the braces below fill Listing by member order. A
    // member moved in the header would shift these values. The first id handed out is 5001,
    // because the counter is raised before use.
    const auto list = [this](uint8_t tab, SampleItem item, uint32_t price, uint8_t currency, std::string seller,
                             uint8_t badge, bool bSame, uint32_t seconds, int count = 1) {
        m_Listings.push_back(
            {++m_LastListing, price, currency, badge, tab, bSame, std::move(seller), item, count, seconds});
    };
    // Six listings share tab 0, one more than a page holds, so this tab has a second page with a
    // single row.
    list(0, kSword, 1250000, ct_cur_van, "Tiểu Long"_tcvn, 1, true, kTwoDays);
    list(0, {0, 0, 0, 2}, 85000, ct_cur_xu, "Bạch Vân"_tcvn, 4, false, kFiveHours);
    list(0, {0, 0, 0, 3}, 3000000, ct_cur_van, "Hắc Hổ"_tcvn, 0, true, kEndingSoon);
    list(0, kSword, 90000, ct_cur_van, "Lam Phong"_tcvn, 3, false, 59);
    list(0, kSword, 4200, ct_cur_xu, "Thanh Trúc"_tcvn, 2, true, 86400);
    list(0, {0, 0, 0, 2}, 2500000, ct_cur_van, "Kim Ngân"_tcvn, 0, true, 7200);
    list(1, kArmour, 640000, ct_cur_van, "Bạch Vân"_tcvn, 0, false, kTwoDays);
    list(1, kHelm, 300, ct_cur_xu, "Tiểu Long"_tcvn, 1, true, kFiveHours);
    list(2, kRing, 990000, ct_cur_van, "Hắc Hổ"_tcvn, 4, true, kTwoDays);
    list(3, kLifePotion, 50000, ct_cur_van, "Thanh Trúc"_tcvn, 3, true, kFiveHours, 20);

    // These ids go on from the market's ten, so the shop starts at 5011.
    m_Shop.push_back({++m_LastListing, 120, pricetype_bless, 3, 5, "Dị Bảo Các"_tcvn, kSword, kTwoDays});
    m_Shop.push_back({++m_LastListing, 50000, pricetype_money, 1, 1, "Dị Bảo Các"_tcvn, {0, 0, 0, 3}, kFiveHours});
    m_Shop.push_back({++m_LastListing, 40, pricetype_honor, 9, 10, "Dị Bảo Các"_tcvn, kRing, 0});
    m_Shop.push_back({++m_LastListing, 8, pricetype_stone, 20, 20, "Dị Bảo Các"_tcvn, kLifePotion, kTwoDays});
}

// True means the message belonged here, even if its handler then found it too short and sent
// nothing. False leaves it to the caller, which includes a three-dword command for some other
// service.
bool SampleMarket::Receive(Hero& hero, ByteSpan message)
{
    ByteReader reader(message);
    // An empty message is given code 0, so its missing first byte is never read.
    switch (message.empty() ? 0 : message[0]) {
    case c2s_send3dword:
        if (const auto command = reader.Peek<SEND_3DWORD_COMMAND>(); command && command->btType == kOpenMarketService) {
            OpenMarket(hero);
            return true;
        }
        return false;
    case c2s_marketcmd: ServeMarket(hero, reader); return true;
    case c2s_limitshopcmd: ServeShop(hero, reader); return true;
    case c2s_pshopcmd: ServeStall(hero, reader); return true;
    default: return false;
    }
}

void SampleMarket::Ask(const Hero& hero)
{
    m_Asked.insert(hero.name);
    // The position of each reply is the number Answer switches on: 0 leaves, 1 to 4 open
    // something. Adding or moving a reply means changing the cases there too.
    hero.SendQuestion(
        "Pho tượng đá lặng lẽ đứng canh con\nđường. Dưới chân tượng, người qua\nlại buôn bán tấp nập."_tcvn,
        {"Rời đi"_tcvn, "Chợ Trời"_tcvn, "Dị Bảo"_tcvn, "Ký gửi Dị Bảo"_tcvn, "Bày sạp"_tcvn});
}

bool SampleMarket::Answer(Hero& hero, int choice)
{
    // The elder may have asked since.
    if (!m_Asked.erase(hero.name) || hero.bAnswerAwaited)
        return false;
    // Choice 0 matches no case, so nothing opens, yet the answer still counts as the statue's and
    // true is returned.
    switch (choice) {
    case 1: OpenMarket(hero); break;
    case 2: OpenLimitShop(hero); break;
    case 3: OpenLimitShopSell(hero); break;
    case 4: StartStall(hero); break;
    }
    return true;
}

// ---- The open market

void SampleMarket::OpenMarket(Hero& hero)
{
    // The settings go out ahead of the order to open, so they precede the window's opening in the
    // stream.
    hero.send(ScriptAction(
        UI_CHOTROI,
        RecordBytes(MKT_UI_SETTING{.byTaxLocal = 5, .byTaxCross = 8, .dwListSec = 3 * 86400, .dwCancelWaitSec = 300})));
    hero.send(ScriptAction(UI_CHOTROI, RecordBytes(MKT_UI_OPEN{.byScope = mkt_scope_all})));
    // Something to sell: potions.
    if (hero.Potions() == 0)
        hero.SetPotions(5);
}

void SampleMarket::ServeMarket(Hero& hero, ByteReader reader)
{
    const auto request = reader.Read<MKT_UI_C2S>();
    if (!request)
        return;
    // The unary plus turns the field into a plain value, so find binds its reference to a copy and
    // not to the record's member. The result may be end(): buy, cancel and bump test for that
    // before they look inside, and the other acts do not use it.
    const auto found = std::ranges::find(m_Listings, +request->nListingId, &Listing::id);
    switch (request->byAct) {
    case mkt_ui_act_query:
        return SendMarketPage(hero, request->byTab, request->wPage, request->dwPrice, request->bySort);
    case mkt_ui_act_history: return SendHistoryPage(hero, request->byTab, request->wPage);
    case mkt_ui_act_list: {
        if (request->dwItemId == 0)
            return SendMarketResult(hero, mkt_ui_act_list, mkt_err_item);
        // A silver price arrives in units of 10000 and is stored in single ones: 125 becomes
        // 1250000. A Xu price is stored as sent, so 300 stays 300.
        const uint32_t price = request->byCurrency == ct_cur_xu ? request->dwPrice : request->dwPrice * 10000;
        // New listings go to the front, so an unsorted page shows the newest first. Whatever was
        // offered is listed as life potions on tab 3, with the hero's potion count as it stood
        // before TakeFromBag runs. The insert invalidates found, which this case does not use.
        m_Listings.insert(m_Listings.begin(), {++m_LastListing, price, request->byCurrency, 3, 3, true, hero.name,
                                               kLifePotion, hero.Potions(), 3 * 86400});
        TakeFromBag(hero, request->dwItemId);
        return SendMarketResult(hero, mkt_ui_act_list, kDone);
    }
    case mkt_ui_act_buy:
        if (found == m_Listings.end())
            return SendMarketResult(hero, mkt_ui_act_buy, mkt_err_sold);
        // Here the price is compared as stored, without the factor of 10000 used when listing: the
        // buyer of a 1250000 listing must send 1250000, the figure its row carried. A price or
        // currency that differs is refused and the listing stays.
        if (found->price != request->dwPrice || found->currency != request->byCurrency)
            return SendMarketResult(hero, mkt_ui_act_buy, mkt_err_price);
        if (found->seller == hero.name)
            return SendMarketResult(hero, mkt_ui_act_buy, mkt_err_own);
        // One sale makes two entries, the buyer's and the seller's, each with the other as
        // partner. Both copy the listing, and both must be made before the erase, after which
        // found points to nothing usable.
        m_History.push_back({*found, hero.name, found->seller, mkt_his_bought});
        m_History.push_back({*found, found->seller, hero.name, mkt_his_sold});
        m_Listings.erase(found);
        return SendMarketResult(hero, mkt_ui_act_buy, kDone);
    case mkt_ui_act_cancel:
        if (found == m_Listings.end())
            return SendMarketResult(hero, mkt_ui_act_cancel, mkt_err_sold);
        if (found->seller != hero.name)
            return SendMarketResult(hero, mkt_ui_act_cancel, mkt_err_notseller);
        // A cancelled listing has no other party, so the partner is left empty.
        m_History.push_back({*found, hero.name, {}, mkt_his_cancelled});
        m_Listings.erase(found);
        return SendMarketResult(hero, mkt_ui_act_cancel, kDone);
    case mkt_ui_act_bump:
        // A listing that is gone and one owned by someone else get the same answer. The test for
        // end() must come first, since the second half reads through found.
        if (found == m_Listings.end() || found->seller != hero.name)
            return SendMarketResult(hero, mkt_ui_act_bump, mkt_err_notseller);
        // Brings the listing to the front and moves those before it back by one: with A B C D and
        // found at C, the order becomes C A B D. Those after it stay put.
        std::rotate(m_Listings.begin(), found, found + 1);
        return SendMarketResult(hero, mkt_ui_act_bump, kDone);
    }
}

void SampleMarket::SendMarketPage(const Hero& hero, int tab, int page, uint32_t priceCap, int sort) const
{
    std::vector<const Listing*> shown;
    for (const Listing& listing : m_Listings) {
        // The cap is in the units a client types, so silver is divided by 10000 first and Xu is
        // not. With a cap of 100, 90000 silver gives 9 and stays, 1250000 gives 125 and is
        // dropped, and 4200 Xu is dropped as it stands. A cap of 0 means no limit.
        if (listing.tab == tab &&
            (priceCap == 0 || listing.price / (listing.currency == ct_cur_xu ? 1 : 10000) <= priceCap))
            shown.push_back(&listing);
    }
    // Value 1 sorts cheapest first and 2 dearest first; any other leaves the order of m_Listings.
    // The sort is stable, so equal prices keep that order too.
    if (sort == 1 || sort == 2)
        std::ranges::stable_sort(shown, [sort](const Listing* a, const Listing* b) {
            return sort == 1 ? a->price < b->price : a->price > b->price;
        });
    const int pages = PageCount(shown, kMarketRows);
    // A page past the end becomes the last one: asking for page 7 of two gives page 1. The clamped
    // number is what goes back to the client, and it also keeps the start index below from being
    // negative.
    page = std::clamp(page, 0, pages - 1);
    // Rows are gathered in their own writer because the page header, which must come first, holds
    // their count, known only after the loop.
    ByteWriter rows;
    int count = 0;
    for (size_t i = static_cast<size_t>(page) * kMarketRows; i < shown.size() && count < kMarketRows; ++i, ++count) {
        const Listing& listing = *shown[i];
        MKT_UI_ROW row{.nListingId = listing.id,
                       .dwPrice = listing.price,
                       .dwSeconds = listing.seconds,
                       .byCurrency = listing.currency,
                       .byBadge = listing.badge,
                       .bySameServer = static_cast<uint8_t>(listing.bSameServer),
                       .byMine = static_cast<uint8_t>(listing.seller == hero.name)};
        SetField(row.szPartner, listing.seller);
        rows.Write(row).Write(ItemRecord(listing.item, listing.count));
    }
    ByteWriter message;
    message.Write(MKT_UI_PAGE{.wPage = static_cast<uint16_t>(page),
                              .wPageCount = static_cast<uint16_t>(pages),
                              .byCount = static_cast<uint8_t>(count)});
    message.WriteBytes(rows.Take());
    hero.send(ScriptAction(UI_CHOTROI, message.Take()));
}

void SampleMarket::SendHistoryPage(const Hero& hero, int kind, int page) const
{
    std::vector<Trade> shown;
    // Goods still on sale are not kept in m_History but read from the live listings, and wrapped
    // as trades so that one loop below can write both sorts.
    if (kind == mkt_his_selling) {
        for (const Listing& listing : m_Listings) {
            if (listing.seller == hero.name)
                shown.push_back({listing, hero.name, {}, mkt_his_selling});
        }
    }
    // Entries are in the order they were made, oldest first, and each hero sees only those filed
    // under their own name.
    for (const Trade& trade : m_History) {
        if (trade.owner == hero.name && trade.kind == kind)
            shown.push_back(trade);
    }
    const int pages = PageCount(shown, kMarketRows);
    page = std::clamp(page, 0, pages - 1);
    ByteWriter rows;
    int count = 0;
    for (size_t i = static_cast<size_t>(page) * kMarketRows; i < shown.size() && count < kMarketRows; ++i, ++count) {
        const Trade& trade = shown[i];
        MKT_UI_ROW row{.nListingId = trade.listing.id,
                       .dwPrice = trade.listing.price,
                       .dwSeconds = trade.listing.seconds,
                       .byCurrency = trade.listing.currency,
                       .byState = trade.kind,
                       .byMine = 1};
        SetField(row.szPartner, trade.partner);
        rows.Write(row).Write(ItemRecord(trade.listing.item, trade.listing.count));
    }
    ByteWriter message;
    message.Write(MKT_UI_PAGE{.byHistory = 1,
                              .byKind = static_cast<uint8_t>(kind),
                              .wPage = static_cast<uint16_t>(page),
                              .wPageCount = static_cast<uint16_t>(pages),
                              .byCount = static_cast<uint8_t>(count)});
    message.WriteBytes(rows.Take());
    hero.send(ScriptAction(UI_CHOTROI, message.Take()));
}

void SampleMarket::SendMarketResult(const Hero& hero, uint8_t act, uint16_t result) const
{
    hero.send(ScriptAction(UI_CHOTROI, RecordBytes(MKT_UI_RESULT{.byAct = act, .wResult = result})));
}

void SampleMarket::TakeFromBag(Hero& hero, uint32_t itemId) const
{
    hero.RemoveThing(itemId);
}

// ---- The limited-stock shop

void SampleMarket::OpenLimitShop(const Hero& hero)
{
    hero.send(ScriptAction(UI_LIMITSHOP, RecordBytes(LGS_UI_HDR{lgs_ui_cmd_open})));
}

void SampleMarket::OpenLimitShopSell(const Hero& hero)
{
    // Uses the same window as OpenLimitShop; only the command in the header tells the client to
    // open it for selling.
    hero.send(ScriptAction(UI_LIMITSHOP, RecordBytes(LGS_UI_HDR{lgs_ui_cmd_open_sell})));
}

void SampleMarket::ServeShop(Hero& hero, ByteReader reader)
{
    const auto request = reader.Read<LGS_UI_C2S>();
    if (!request)
        return;
    const auto found = std::ranges::find(m_Shop, +request->nListingId, &ShopListing::id);
    switch (request->byAct) {
    case lgs_ui_act_query: return SendShopPage(hero, request->byTab, request->wPage);
    case lgs_ui_act_list:
        // The stock sent is both what is left and the full amount, and only the first falls with
        // sales. Days become seconds: 3 gives 259200. Unlike in the market, new entries go to the
        // end.
        m_Shop.push_back({++m_LastListing, request->dwPrice, request->byPriceType, request->wStock, request->wStock,
                          hero.name, kLifePotion, request->wDays * 86400u});
        TakeFromBag(hero, request->dwItemId);
        return SendShopResult(hero, lgs_ui_act_list, kDone);
    case lgs_ui_act_buy:
        // Testing for zero stock here keeps the decrement below from wrapping an unsigned 0 round
        // to 65535.
        if (found == m_Shop.end() || found->stock == 0)
            return SendShopResult(hero, lgs_ui_act_buy, lgs_err_sold);
        if (found->price != request->dwPrice || found->priceType != request->byPriceType)
            return SendShopResult(hero, lgs_ui_act_buy, lgs_err_price);
        // Each purchase takes one piece: the potions go from 20 to 19 with their full amount still
        // 20, while an entry with a single piece is removed at once.
        if (--found->stock == 0)
            m_Shop.erase(found);
        return SendShopResult(hero, lgs_ui_act_buy, kDone);
    case lgs_ui_act_cancel:
        if (found == m_Shop.end() || found->seller != hero.name)
            return SendShopResult(hero, lgs_ui_act_cancel, lgs_err_notseller);
        m_Shop.erase(found);
        return SendShopResult(hero, lgs_ui_act_cancel, kDone);
    }
}

void SampleMarket::SendShopPage(const Hero& hero, int tab, int page) const
{
    const int pages = PageCount(m_Shop, kShopRows);
    page = std::clamp(page, 0, pages - 1);
    ByteWriter rows;
    int count = 0;
    // With ten entries, page 1 starts at index 9 and holds one row.
    for (size_t i = static_cast<size_t>(page) * kShopRows; i < m_Shop.size() && count < kShopRows; ++i, ++count) {
        const ShopListing& listing = m_Shop[i];
        LGS_UI_ROW row;
        row.nListingId = listing.id;
        row.dwPrice = listing.price;
        row.dwSeconds = listing.seconds;
        row.byPriceType = listing.priceType;
        row.wStock = listing.stock;
        row.wStockMax = listing.stockMax;
        row.byMine = listing.seller == hero.name;
        SetField(row.szSeller, listing.seller);
        // The item count is fixed at 1 because the stock travels in the row itself.
        rows.Write(row).Write(ItemRecord(listing.item, 1));
    }
    ByteWriter message;
    message.Write(LGS_UI_PAGE{.byTab = static_cast<uint8_t>(tab),
                              .wPage = static_cast<uint16_t>(page),
                              .wPageCount = static_cast<uint16_t>(pages),
                              .byCount = static_cast<uint8_t>(count)});
    message.WriteBytes(rows.Take());
    hero.send(ScriptAction(UI_LIMITSHOP, message.Take()));
}

void SampleMarket::SendShopResult(const Hero& hero, uint8_t act, uint16_t result) const
{
    hero.send(ScriptAction(UI_LIMITSHOP, RecordBytes(LGS_UI_RESULT{{lgs_ui_cmd_result}, act, 0, result})));
}

// ---- Stalls

void SampleMarket::StartStall(const Hero& hero)
{
    // Only tells the client to start placing. The stall gets its id and title when the client's
    // place request reaches ServeStall.
    PSHOP_S2C_PLACE place{.nMapID = hero.mapId};
    SetField(place.szSpr, R"(\spr\ui3\market\stallghost.spr)");
    hero.send(ScriptAction(UI_PSHOP, RecordBytes(place)));
}

void SampleMarket::ServeStall(Hero& hero, ByteReader reader)
{
    const auto request = reader.Read<PSHOP_C2S>();
    if (!request)
        return;
    // Creates an empty stall on a hero's first readable request, so no case has to check that one
    // exists.
    Stall& stall = m_Stalls[hero.name];
    // Finds an item by its stall id, for take and price. If it is not there, those cases change
    // nothing, but the stall is still sent again.
    const auto item = std::ranges::find(stall.items, request->dwItemID, &StallItem::id);
    switch (request->byOp) {
    case pshop_c2s_place:
        // Sets only the id and title, so placing again keeps the items and cash already there.
        stall.id = static_cast<int>(hero.id) + 70;
        stall.title = "Sạp của "_tcvn + hero.name;
        hero.send(ScriptAction(UI_PSHOP, RecordBytes(uint8_t{pshop_s2c_endplace})));
        break;
    case pshop_c2s_cancelplace: return;
    case pshop_c2s_add: {
        // Finds the lowest free cell: with 0, 1 and 3 taken, the new item goes to 2.
        int cell = 0;
        while (std::ranges::find(stall.items, cell, &StallItem::cell) != stall.items.end())
            ++cell;
        // A full stall returns before anything is taken from the bag, so the hero keeps the item.
        if (cell >= kStallSlots)
            return;
        // The item gets a new id here, the first being 901. Later take and price requests must use
        // it, not the bag id that this request carried.
        stall.items.push_back({++m_LastStallItem, cell, request->nA, request->wReserved == 1});
        TakeFromBag(hero, request->dwItemID);
        break;
    }
    case pshop_c2s_take:
        if (item != stall.items.end())
            stall.items.erase(item);
        break;
    case pshop_c2s_price:
        if (item != stall.items.end()) {
            item->price = request->nB;
            item->bXu = request->wReserved == 1;
        }
        break;
    case pshop_c2s_title: stall.title = std::string(FieldText(request->szText)); break;
    case pshop_c2s_withdraw: stall.cash = stall.cashXu = 0; break;
    case pshop_c2s_destroy:
        // The erase leaves the stall reference dangling, so this case must return and not reach
        // SendStall below.
        m_Stalls.erase(hero.name);
        hero.send(ScriptAction(UI_PSHOP, RecordBytes(uint8_t{pshop_s2c_close})));
        return;
    default: return;
    }
    SendStall(hero, stall);
}

// Sends the whole stall after each change, in two messages: first the owner's record, then all the
// items. No differences are sent, so the client's picture does not depend on earlier messages.
void SampleMarket::SendStall(const Hero& hero, const Stall& stall) const
{
    PSHOP_S2C_OWNER owner{.wSlots = kStallSlots,
                          .nShopId = stall.id,
                          .dwNpcID = hero.id,
                          .nCash = stall.cash,
                          .nMinsLeft = 125,
                          .nTaxPct = 5,
                          .nItemCount = static_cast<int32_t>(stall.items.size()),
                          .nCashXu = stall.cashXu};
    SetField(owner.szTitle, stall.title);
    hero.send(ScriptAction(UI_PSHOP, RecordBytes(owner)));

    ByteWriter entries;
    for (const StallItem& item : stall.items) {
        // Each entry goes out as five life potions, whatever the hero put in; only the id, price
        // and cell come from the stall. The top bit of the price marks Xu: 300 Xu is sent as
        // 0x8000012C, 300 silver as plain 300. Cells run five to a row, so cell 7 is column 2, row
        // 1, and the 30 cells fill six rows.
        PlayerShopItem entry{
            .m_nID = item.id,
            .m_btGenre = static_cast<int16_t>(kLifePotion.genre),
            .m_btDetail = static_cast<int16_t>(kLifePotion.detail),
            .m_btParticur = static_cast<int16_t>(kLifePotion.particular),
            .m_btLevel = static_cast<uint8_t>(kLifePotion.level),
            .m_Count = 5,
            .m_Priced = item.bXu ? static_cast<int32_t>(0x80000000u | static_cast<uint32_t>(item.price)) : item.price,
            .m_Durability = kWornDurability,
            .RegionH = static_cast<uint8_t>(item.cell % 5),
            .RegionV = static_cast<uint8_t>(item.cell / 5)};
        entries.Write(entry);
    }
    // The stall's id is negated here but positive in the owner's record above: a stall with id 80
    // is -80 in this message.
    hero.send(Message(
        PLAYER_SHOP_ITEM{.nCount = static_cast<uint8_t>(stall.items.size()), .m_dwNpcID = hero.id, .m_nPID = -stall.id},
        entries.Take()));
}

} // namespace testbed
