#include "testbed/server/SampleTrading.h"

#include "base/codec/Md5.h"
#include "base/text/FixedField.h"
#include "base/text/Format.h"
#include "base/text/Literals.h"
#include "core/item/KItem.h"
#include "core/npc/NpcDefs.h"
#include "core/shell/GameEnums.h"
#include "net/protocol/CommandRecords.h"
#include "net/protocol/ItemRecords.h"
#include "net/protocol/NpcRecords.h"
#include "net/protocol/ObjectRecords.h"
#include "net/protocol/PlayerRecords.h"
#include "net/protocol/PlayerStateRecords.h"
#include "net/protocol/ShellRecords.h"
#include "net/protocol/TeamSyncRecords.h"
#include "net/protocol/TradeRecords.h"
#include "testbed/server/SampleAnswers.h"
#include "testbed/server/SampleBag.h"
#include "testbed/server/SampleBattle.h"
#include "testbed/server/SampleNotices.h"

namespace testbed {

std::string StorageCodeDigest(std::string_view name, uint32_t code)
{
    return DQF_StringToMD5String(fmt::format("{}\n{}", name, code));
}

namespace {

constexpr int kRoomWidth = 5;
constexpr int kRoomHeight = 6;
constexpr int kTradeRoomHeight = 2;
constexpr int kShopId = 1;
/// The repair rates of the sample's item settings, as a client reads them: the share of the price, the divisor of the
/// surcharge for magic attributes (which the sample's gear has none of) and the rate of the whole.
constexpr int kRepairPriceScale = 100;
constexpr int kRepairRate = 100;
/// The share, in percent, of a quarter of an item's price that the shop pays for it.
constexpr int kSellRate = 25;
/// SEND_3DWORD_COMMAND's kinds of a move within a room, and DWORD2_SYNC's of a move to another.
constexpr uint8_t kMoveToFree = 3;
constexpr uint8_t kSwap = 4;
constexpr uint8_t kMoveToBox = 10;
constexpr uint8_t kAskMarketTab = 5;
/// SEND_WORD_COMMAND's sort, whose value 1 means the storage box; the bag's is SampleBag's.
constexpr uint8_t kSortWord = 6;
constexpr uint16_t kSortBox = 1;

/// Two pages of the narrow shop: more than its 30 cells. The entrust token gives one more hand-over to offline
/// training than the day's one.
const std::vector<ShopWare>& ShopWares()
{
    static const std::vector<ShopWare> wares = [] {
        std::vector<ShopWare> list;
        for (int round = 0; round < 3; ++round) {
            for (int level = 1; level <= 5; ++level) {
                list.push_back({{kLifePotion.genre, kLifePotion.detail, 0, level}, 15 * level});
                list.push_back({{kManaPotion.genre, kManaPotion.detail, 0, level}, 15 * level});
            }
            list.push_back({{kSword.genre, kSword.detail, 0, 1 + round}, 200 * (1 + round)});
            list.push_back({kRing, 300});
            // On the first page, where a newcomer looks first.
            if (round == 0)
                list.push_back({kEntrustToken, kEntrustTokenPrice});
        }
        return list;
    }();
    return wares;
}

/// A ware of the coin shop, at its price in coins.
struct MarketWare {
    SampleItem item;
    int price;
    std::string_view name;
};

/// What the coin shop offers on a tab, in the order of the tabs' names (kMarketTabs): the first is its pick of the
/// others.
std::vector<MarketWare> MarketWares(int tab)
{
    // Level 1 of each kind of gear, which the item tables name.
    const auto gear = [](int detail) { return SampleItem{kSword.genre, detail, 0, 1}; };
    const MarketWare life{kLifePotion, kCoinPrice, "Thuốc Đỏ 1"_tcvn};
    const MarketWare mana{kManaPotion, kCoinPrice, "Thuốc Xanh 1"_tcvn};
    const MarketWare ring{kRing, 2 * kCoinPrice, "Nhẫn Đồng"_tcvn};
    const MarketWare helm{kHelm, 25, "Mũ Sắt"_tcvn};
    const MarketWare armour{kArmour, 3 * kCoinPrice, "Áo Da"_tcvn};
    const MarketWare sword{kSword, 3 * kCoinPrice, "Kiếm Sắt"_tcvn};
    const MarketWare horse{kHorse, 5 * kCoinPrice, "Ngựa Nâu"_tcvn};
    switch (tab) {
    case 0: return {life, mana, ring, helm, armour, sword, horse};
    case 1: return {life, mana};
    case 2:
        return {ring,
                {gear(4), 2 * kCoinPrice, "Dây Chuyền Đá"_tcvn},
                {gear(9), 2 * kCoinPrice, "Ngọc Xanh"_tcvn},
                {gear(14), 3 * kCoinPrice, "Trâm Bạc"_tcvn}};
    case 3:
        return {helm,
                armour,
                {gear(12), 2 * kCoinPrice, "Áo Tơi"_tcvn},
                {gear(5), kCoinPrice, "Giày Cỏ"_tcvn},
                {gear(6), kCoinPrice, "Đai Vải"_tcvn},
                {gear(8), kCoinPrice, "Bao Tay Da"_tcvn}};
    case 4: return {sword, {gear(1), 2 * kCoinPrice, "Phi Tiêu Tre"_tcvn}};
    case 5: return {horse};
    case 6: return {{gear(11), kCoinPrice, "Mặt Nạ Giấy"_tcvn}};
    default: return {};
    }
}

/// Coins that the client counts as locked: locked for good and not insured.
bool IsLockedCoin(const Possession& thing)
{
    return (thing.lock & (ITEM_LOCK_INSURED | ITEM_LOCK_FOREVER)) == ITEM_LOCK_FOREVER;
}

bool IsCoinOf(const Possession& thing, bool bLocked)
{
    return thing.place == pos_equiproom && thing.type.genre == kCoin.genre && thing.type.detail == kCoin.detail &&
           thing.type.particular == kCoin.particular && IsLockedCoin(thing) == bLocked;
}

constexpr int kMarketIndexBase = 100;

bool IsPotion(const SampleItem& item)
{
    return item.genre == kLifePotion.genre;
}

/// What mending the thing costs, as the client's repair dialog computes it: its share of the item's price that wore
/// away.
int RepairPrice(const Possession& thing)
{
    const int whole = WholeDurability(thing.type);
    const int64_t price =
        int64_t{TablePrice(thing.type)} * kRepairPriceScale / 100 * (whole - thing.durability) / whole;
    return std::max(static_cast<int>(price * kRepairRate / 100), 1);
}

bool IsRoom(int place)
{
    return place == pos_equiproom || place == pos_repositoryroom ||
           (place >= pos_expandbox && place <= pos_expandbox3) || place == pos_equipex || place == pos_traderoom;
}

} // namespace

std::vector<Bytes> ShopMessages(std::span<const ShopWare> wares, int shopId, int rate, bool bWide)
{
    SALE_BOX_SYNC sale{.nShopIndex = shopId,
                       .btUiType = bWide,
                       .btRate = static_cast<uint8_t>(rate),
                       .wItemCount = static_cast<uint16_t>(wares.size())};
    // The shop prices in silver; the buy-count dialog shows this name beside the total.
    SetField(sale.szPriceName, "lượng"_tcvn);
    std::vector<Bytes> messages{Message(sale)};
    for (size_t first = 0; first < wares.size(); first += ITEMS_PER_RECORD) {
        SALE_BOX_ITEM_SYNC sync;
        const size_t count = std::min<size_t>(ITEMS_PER_RECORD, wares.size() - first);
        sync.nCount = static_cast<uint8_t>(count);
        sync.nTime = first + count == wares.size() ? LAST_GOODS_RECORD : 0;
        for (size_t i = 0; i < count; ++i) {
            const ShopWare& ware = wares[first + i];
            sync.m_Item[i] = {.m_Genre = static_cast<int16_t>(ware.item.genre),
                              .m_Detail = static_cast<int16_t>(ware.item.detail),
                              .m_Particur = static_cast<int16_t>(ware.item.particular),
                              .m_Level = static_cast<uint8_t>(ware.item.level),
                              .m_Price = ware.price};
        }
        messages.push_back(Message(sync));
    }
    return messages;
}

// ---- Items

SampleTrading::Held* SampleTrading::Find(Hero& hero, uint32_t id)
{
    const auto found = std::ranges::find(hero.things, id, &Held::id);
    return found != hero.things.end() ? &*found : nullptr;
}

std::optional<std::pair<int, int>> SampleTrading::FreeCell(const Hero& hero, int place, const SampleItem& type)
{
    const int rows = place == pos_traderoom ? kTradeRoomHeight : kRoomHeight;
    const auto covers = [](const Held& held, int x, int y) {
        return x >= held.x && x < held.x + held.type.width && y >= held.y && y < held.y + held.type.height;
    };
    for (int y = 0; y + type.height <= rows; ++y) {
        for (int x = 0; x + type.width <= kRoomWidth; ++x) {
            const bool bTaken = std::ranges::any_of(hero.things, [&](const Held& held) {
                if (held.place != place)
                    return false;
                for (int dy = 0; dy < type.height; ++dy) {
                    for (int dx = 0; dx < type.width; ++dx) {
                        if (covers(held, x + dx, y + dy))
                            return true;
                    }
                }
                return false;
            });
            if (!bTaken)
                return std::pair{x, y};
        }
    }
    return std::nullopt;
}

int SampleTrading::Give(Hero& hero, Held thing)
{
    if (IsPotion(thing.type)) {
        // Onto stacks of the same potion first, then into new ones; none holds more than a stack may.
        for (Held& stack : hero.things) {
            if (thing.count == 0)
                return 0;
            if (stack.place == pos_equiproom && stack.type.genre == thing.type.genre &&
                stack.type.detail == thing.type.detail && stack.type.level == thing.type.level &&
                stack.count < kMaxStack) {
                const int added = std::min(thing.count, kMaxStack - stack.count);
                stack.count += added;
                thing.count -= added;
                hero.SendThing(stack);
            }
        }
        while (thing.count > kMaxStack) {
            Held full = thing;
            full.id = 0;
            full.count = kMaxStack;
            const int left = Give(hero, full);
            thing.count -= kMaxStack - left;
            if (left > 0)
                return thing.count;
        }
        if (thing.count == 0)
            return 0;
    }
    const auto cell = FreeCell(hero, pos_equiproom, thing.type);
    if (!cell)
        return thing.count;
    thing.id = thing.id != 0 ? thing.id : hero.FreshThingId(m_LastItemId);
    thing.place = pos_equiproom;
    std::tie(thing.x, thing.y) = *cell;
    hero.things.push_back(thing);
    hero.SendThing(thing);
    return 0;
}

void SampleTrading::MoveTo(Hero& hero, Held& thing, int place, int x, int y)
{
    hero.send(Message(ITEM_REMOVE_SYNC{.m_ID = thing.id}));
    thing.place = static_cast<ITEM_POSITION>(place);
    thing.x = x;
    thing.y = y;
    hero.SendThing(thing);
}

std::vector<SampleTrading::Held> SampleTrading::ItemsOf(uint32_t heroId) const
{
    const Hero* pHero = m_FindPlayer(heroId);
    return pHero ? pHero->things : std::vector<Held>{};
}

// ---- Coming and going

std::set<int> SampleTrading::GiftsOf(const Hero& hero) const
{
    const auto holdings = m_Holdings.find(hero.id);
    return holdings != m_Holdings.end() ? holdings->second.welcomed : std::set<int>();
}

void SampleTrading::Enter(Hero& hero)
{
    Of(hero);
    // Every hero has the extra equipment box, which the bag opens.
    hero.send(Message(DWORD2_SYNC{.ProtocolType = s2c_sync_2_dword, .Type = DWORD2_EQUIP_EX_TIME, .dwVar = 1}));
}

bool SampleTrading::Welcome(Hero& hero, const SampleItem& type, int place, int count)
{
    Holdings& holdings = Of(hero);
    const int key = type.particular * 100 + place;
    // A gift that finds no room waits for a visit that finds some.
    const auto cell = FreeCell(hero, place, type);
    if (holdings.welcomed.contains(key) || !cell)
        return false;
    holdings.welcomed.insert(key);
    Held thing{.id = hero.FreshThingId(m_LastItemId),
               .type = type,
               .place = static_cast<ITEM_POSITION>(place),
               .count = count};
    std::tie(thing.x, thing.y) = *cell;
    hero.things.push_back(thing);
    hero.SendThing(thing);
    return true;
}

void SampleTrading::Leave(Hero& hero)
{
    Holdings& holdings = Of(hero);
    if (Hero* pPartner = holdings.partner ? m_FindPlayer(holdings.partner) : nullptr)
        EndTrade(hero, *pPartner, false);
    // Those around see him go, and those who come later no stall.
    holdings.bSelling = false;
    if (hero.doing == kSitting)
        hero.doing = kStanding;
    holdings.viewing = 0;
}

void SampleTrading::Greet(Hero& hero)
{
    if (hero.locked)
        AnswerOnTop(hero, hero.storageCode.empty() ? notices::kLockedChooseCode : notices::kLockedWithChest);
}

void SampleTrading::SetBusy(Hero& hero, uint8_t menuState)
{
    hero.menuState = menuState;
    hero.fighting = false;
    hero.SendVitals();
    // Those around see whether the hero trades or keeps a stall.
    Announce(hero, hero.Looks());
}

bool SampleTrading::Receive(Hero& hero, ByteSpan message)
{
    ByteReader reader(message);
    switch (message[0]) {
    case c2s_npcwalk:
    case c2s_npcrun:
        if (!hero.fighting && FightsOn(hero.mapId) && hero.menuState == PLAYER_MENU_STATE_NORMAL) {
            hero.fighting = true;
            hero.SendVitals();
        }
        return false;
    case c2s_dialognpc: return ViewStall(hero, reader.ReadPadded<PLAYER_DIALOG_NPC_COMMAND>().nNpcId);
    case c2s_playerbuyitem: {
        const auto buy = reader.ReadPadded<PLAYER_BUY_ITEM_COMMAND>();
        Buy(hero, buy.m_BuyIdx, buy.m_Count);
        return true;
    }
    case c2s_playersellitem:
        Sell(hero, static_cast<uint32_t>(reader.ReadPadded<PLAYER_SELL_ITEM_COMMAND>().m_ID));
        return true;
    case c2s_repairitem: Repair(hero, reader.ReadPadded<ITEM_REPAIR>().dwItemID); return true;
    case c2s_storemoney: {
        const auto move = reader.ReadPadded<STORE_MONEY_COMMAND>();
        StoreMoney(hero, move.m_byDir, move.m_dwMoney);
        return true;
    }
    case c2s_openwh: Warehouse(hero, message); return true;
    case c2s_send3dword: {
        const auto move = reader.ReadPadded<SEND_3DWORD_COMMAND>();
        // Moves within the bag are SampleBag's.
        if ((move.btType != kMoveToFree && move.btType != kSwap) || move.nPlace == 0)
            return false;
        MoveInRoom(hero, message);
        return true;
    }
    case c2s_sync_2dword: {
        const auto move = reader.ReadPadded<DWORD2_SYNC>();
        return move.Type == kMoveToBox && MoveToBox(hero, move.dwVar, static_cast<int>(move.dwmVar));
    }
    case c2s_syncword: {
        const auto word = reader.ReadPadded<SEND_WORD_COMMAND>();
        if (word.byCode == kAskMarketTab)
            SendMarketTab(hero, word.wValue);
        else if (word.byCode == kSortWord && word.wValue == kSortBox)
            Sort(hero);
        else
            return false;
        return true;
    }
    case c2s_buymarket: BuyFromMarket(hero, message); return true;
    case c2s_viewequip: ShowEquipment(hero, reader.ReadPadded<VIEW_EQUIP_COMMAND>().m_dwNpcID); return true;
    case c2s_tradeapplystateopen: OpenToTrade(hero, true); return true;
    case c2s_tradeapplystateclose: OpenToTrade(hero, false); return true;
    case c2s_tradeapplystart: Invite(hero, reader.ReadPadded<TRADE_APPLY_START_COMMAND>().m_dwID); return true;
    case c2s_tradereplystart: {
        const auto reply = reader.ReadPadded<TRADE_REPLY_START_COMMAND>();
        Reply(hero, reply.m_bDecision != 0, static_cast<uint32_t>(reply.m_nDestIdx));
        return true;
    }
    case c2s_tradedecision: Decide(hero, message); return true;
    case c2s_setitempriced: {
        const auto priced = reader.ReadPadded<ITEM_PRICED>();
        Price(hero, priced.dwItemID, static_cast<int>(priced.Priced));
        return true;
    }
    case c2s_starsale: StartStall(hero, message); return true;
    case c2s_clickshop: BuyFromStall(hero, message); return true;
    case c2s_setsomestatus:
        // Leaving a stall that this player looked at.
        if (std::exchange(Of(hero).viewing, 0) != 0)
            SetBusy(hero, PLAYER_MENU_STATE_NORMAL);
        return false;
    default: return false;
    }
}

// ---- The shopkeeper

void SampleTrading::Ask(Hero& hero)
{
    m_Asked.insert(hero.id);
    hero.SendQuestion("Ta bán đủ thứ, và giữ đồ giúp cả\nlàng. Ngươi cần gì?"_tcvn,
                      {"Mua bán"_tcvn, "Rương chứa đồ"_tcvn, "Rời đi"_tcvn});
}

bool SampleTrading::Answer(Hero& hero, int choice)
{
    enum Choice { kShop, kStorage };
    if (!m_Asked.erase(hero.id))
        return false;
    if (choice == kShop)
        OpenShop(hero);
    else if (choice == kStorage)
        OpenStorage(hero);
    return true;
}

// ---- The shop

void SampleTrading::OpenShop(Hero& hero)
{
    SetBusy(hero, PLAYER_MENU_STATE_NORMAL);
    for (const Bytes& message : ShopMessages(ShopWares(), kShopId, kShopRate))
        hero.send(message);
}

void SampleTrading::Buy(Hero& hero, int index, int count)
{
    const auto& wares = ShopWares();
    if (index < 0 || index >= static_cast<int>(wares.size()))
        return;
    // A count of 0 is one.
    count = std::max(count, 1);
    const ShopWare& ware = wares[static_cast<size_t>(index)];
    const int64_t unit = ware.price + int64_t{ware.price} * kShopRate / 100;
    if (unit * count > hero.money)
        return;
    // Only what the bag takes is sold.
    int given = 0;
    if (IsPotion(ware.item)) {
        given = count - Give(hero, {.type = ware.item, .count = count});
    } else {
        while (given < count && Give(hero, {.type = ware.item}) == 0)
            ++given;
    }
    hero.money -= static_cast<int>(unit * given);
    if (given < count)
        AnswerOnTop(hero, given == 0 ? notices::kBagFullBoughtNone : FormatText(notices::kBagFullBoughtSome, given));
    hero.SendPurse();
}

void SampleTrading::Sell(Hero& hero, uint32_t id)
{
    Held* pItem = Find(hero, id);
    if (!pItem || pItem->place != pos_equiproom)
        return;
    // Coins and tickets are worth nothing to the shop.
    if (TablePrice(pItem->type) == 0)
        return AnswerOnTop(hero, notices::kNotBought);
    // As the client's sale dialog said: its share of a quarter of the item's price, for each of a stack.
    hero.money += static_cast<int>(int64_t{TablePrice(pItem->type) / 4} * pItem->count * kSellRate / 100);
    hero.RemoveThing(id);
    hero.SendPurse();
}

void SampleTrading::Repair(Hero& hero, uint32_t id)
{
    Held* pItem = Find(hero, id);
    const int whole = pItem ? WholeDurability(pItem->type) : 0;
    if (!pItem || whole == 0 || pItem->durability >= whole)
        return AnswerOnTop(hero, notices::kNeedsNoRepair);
    const int price = RepairPrice(*pItem);
    if (hero.money < price)
        return AnswerOnTop(hero, notices::kRepairTooDear);
    hero.money -= price;
    hero.send(Message(ITEM_DURABILITY_CHANGE{.dwItemID = id, .nChange = whole - pItem->durability}));
    pItem->durability = whole;
    hero.SendPurse();
}

// ---- The storage box and its pages

void SampleTrading::OpenStorage(Hero& hero)
{
    // Something already kept there on the first visit.
    Welcome(hero, kHelm, pos_repositoryroom, 1);
    hero.SendPurse();
    hero.send(Message(OPEN_UI_BOX{.bIsLock = hero.locked,
                                  .bHavePass = !hero.storageCode.empty(),
                                  .btActive = static_cast<uint8_t>(kWarehousePages)}));
}

void SampleTrading::StoreMoney(Hero& hero, int direction, uint32_t amount)
{
    if (hero.locked)
        return;
    const int64_t wanted = amount;
    if (direction == 0) {
        const int moved = static_cast<int>(std::min<int64_t>(wanted, hero.money));
        hero.money -= moved;
        hero.boxMoney += moved;
    } else {
        const int moved = static_cast<int>(std::min<int64_t>(wanted, hero.boxMoney));
        hero.boxMoney -= moved;
        hero.money += moved;
    }
    hero.SendPurse();
}

void SampleTrading::Warehouse(Hero& hero, ByteSpan message)
{
    enum Request : uint8_t { kLock = 1, kCheck, kCreate, kChange };
    enum Report : uint8_t { kUnlocked, kChanged, kCleared, kSet };
    constexpr uint8_t kLockedReport = 1;
    constexpr uint8_t kPasswordReport = 2;
    const auto request = ByteReader(message).ReadPadded<WH_COMMAND_TOSERVER>();
    // The client writes its own line for each report, in the system strip that the window which asked lies over:
    // the talk box says it where the player looks.
    const auto report = [&](uint8_t what, bool bOk, std::string_view said) {
        hero.send(Message(WH_RESULT_TOCLIENT{.btProblem = kPasswordReport, .WarehouseNo = what, .bOk = bOk}));
        hero.send(SpokenWord(said));
    };
    const auto isCode = [&](uint32_t code) { return hero.storageCode == StorageCodeDigest(hero.name, code); };
    // The first code that he gives is his, so that no character is ever locked out of himself; an empty field reads 0,
    // which the client calls an empty password.
    const auto choose = [&](uint32_t code) {
        if (code == 0)
            return false;
        hero.storageCode = StorageCodeDigest(hero.name, code);
        return true;
    };
    switch (request.btProblem) {
    case kLock:
        hero.locked = true;
        hero.send(Message(WH_RESULT_TOCLIENT{.btProblem = kLockedReport}));
        AnswerOnTop(hero, hero.storageCode.empty() ? notices::kLockedChooseCode : notices::kLockedWithChest);
        break;
    case kCheck:
        if (hero.storageCode.empty()) {
            if (!choose(request.uPassWord))
                return report(kSet, false, notices::kCodeEmpty);
            report(kSet, true, notices::kCodeChosen);
        } else if (!isCode(request.uPassWord)) {
            return report(kUnlocked, false, notices::kWrongCode);
        }
        hero.locked = false;
        report(kUnlocked, true, notices::kUnlocked);
        break;
    case kCreate:
        if (!hero.storageCode.empty())
            return AnswerOnTop(hero, notices::kHasCode);
        report(kSet, choose(request.uPassWord), request.uPassWord != 0 ? notices::kCodeSet : notices::kCodeEmpty);
        break;
    case kChange: {
        const bool bOk = (hero.storageCode.empty() || isCode(request.uPassWord)) && choose(request.nPassToChange);
        // The client takes a changed password for an unlock.
        hero.locked = hero.locked && !bOk;
        report(kChanged, bOk, bOk ? notices::kCodeChanged : notices::kCodeNotChanged);
        break;
    }
    }
}

void SampleTrading::MoveInRoom(Hero& hero, ByteSpan message)
{
    // By the room codes of the client's moves: the bag, the storage box, its three pages, the extra equipment box.
    constexpr int kPlaces[] = {pos_equiproom,  pos_repositoryroom, pos_expandbox,
                               pos_expandbox2, pos_expandbox3,     pos_equipex};
    const auto move = ByteReader(message).ReadPadded<SEND_3DWORD_COMMAND>();
    if ((move.btType != kMoveToFree && move.btType != kSwap) || move.nPlace < 0 || move.nPlace >= std::ssize(kPlaces))
        return;
    const int place = kPlaces[move.nPlace];
    // The storage password locks the storage box and its pages, not the extra equipment box.
    if (hero.locked && place != pos_equipex)
        return;
    MoveWithinRoom(hero, static_cast<ITEM_POSITION>(place), move);
}

bool SampleTrading::MoveToBox(Hero& hero, uint32_t id, int where)
{
    Holdings& holdings = Of(hero);
    Held* pItem = Find(hero, id);
    if (!pItem || !IsRoom(where) || !IsRoom(pItem->place))
        return false;
    const bool bBoxInvolved = where != pos_equiproom && where != pos_traderoom && where != pos_equipex;
    if (pItem->place == where || (hero.locked && (bBoxInvolved || pItem->place == pos_repositoryroom)))
        return true;
    const bool bTrading = hero.menuState == PLAYER_MENU_STATE_TRADING;
    if ((where == pos_traderoom || pItem->place == pos_traderoom) && (!bTrading || holdings.bTradeLocked))
        return true;
    const auto cell = FreeCell(hero, where, pItem->type);
    if (!cell)
        return true;
    Hero* pPartner = bTrading ? m_FindPlayer(holdings.partner) : nullptr;
    if (pPartner && pItem->place == pos_traderoom)
        pPartner->send(Message(ITEM_REMOVE_SYNC{.m_ID = ShownId(id)}));
    MoveTo(hero, *pItem, where, cell->first, cell->second);
    if (pPartner && where == pos_traderoom) {
        Held shown = *pItem;
        shown.id = ShownId(id);
        shown.place = pos_trade1;
        pPartner->SendThing(shown);
    }
    return true;
}

void SampleTrading::Sort(Hero& hero)
{
    if (!hero.locked)
        SortRoom(hero, pos_repositoryroom);
}

// ---- The coin shop

void SampleTrading::SendMarketTab(Hero& hero, int tab)
{
    // Coins to spend, given on the first visit.
    if (Welcome(hero, kCoin, pos_equiproom, kStartingCoins))
        AnswerOnTop(hero, FormatText(notices::kCoinGift, kStartingCoins));
    // The client refuses a purchase of a locked character with a notice that waits behind the news button, out of
    // sight while the shop is open: the shop's first page says it where he looks.
    if (hero.locked && tab == 0)
        AnswerOnTop(hero, hero.storageCode.empty() ? notices::kShopLockedChooseCode : notices::kShopLocked);
    const std::vector<MarketWare> wares = MarketWares(tab);
    size_t first = 0;
    do {
        MARKET_ITEM_SYNC sync;
        const size_t count = std::min<size_t>(ITEMS_PER_RECORD, wares.size() - first);
        sync.nCount = static_cast<uint8_t>(count);
        sync.nPageType = static_cast<uint8_t>(tab);
        sync.nTime = first + count == wares.size() ? LAST_GOODS_RECORD : 0;
        for (size_t i = 0; i < count; ++i) {
            const MarketWare& ware = wares[first + i];
            sync.m_Item[i] = {.m_MarketIdx = static_cast<uint16_t>(kMarketIndexBase * tab + first + i),
                              .m_Genre = static_cast<int16_t>(ware.item.genre),
                              .m_Detail = static_cast<int16_t>(ware.item.detail),
                              .m_Particur = static_cast<int16_t>(ware.item.particular),
                              .m_Level = static_cast<uint8_t>(std::max(ware.item.level, 1)),
                              .m_Price = ware.price,
                              .m_VPrice = ware.price * 3 / 2};
        }
        hero.send(Message(sync));
        first += count;
    } while (first < wares.size());
}

void SampleTrading::BuyFromMarket(Hero& hero, ByteSpan message)
{
    // The client sends one unit a request, at the price that its window showed.
    const auto buy = ByteReader(message).ReadPadded<PLAYER_BUY_MARKET_COMMAND>();
    const std::vector<MarketWare> wares = MarketWares(buy.m_Index / kMarketIndexBase);
    const int index = buy.m_Index % kMarketIndexBase;
    if (buy.m_Index < 0 || index >= std::ssize(wares)) {
        AnswerOnTop(hero, notices::kNotForSale);
        return;
    }
    const MarketWare& ware = wares[static_cast<size_t>(index)];
    // Copied out of the packed record: the formatter takes its arguments by reference.
    const int offered = buy.m_Price;
    if (offered != ware.price) {
        AnswerOnTop(hero, FormatText(notices::kWrongPrice, ware.name, ware.price, offered));
        return;
    }
    const bool bLocked = buy.n_nTypeLock != 0;
    int held = 0;
    for (const Held& thing : hero.things)
        held += IsCoinOf(thing, bLocked) ? thing.count : 0;
    if (held < ware.price) {
        AnswerOnTop(hero,
                    FormatText(bLocked ? notices::kLackLockedCoins : notices::kLackCoins, ware.price, ware.name, held));
        return;
    }
    const bool bStacks = IsPotion(ware.item) && std::ranges::any_of(hero.things, [&](const Held& stack) {
                             return stack.place == pos_equiproom && stack.type.genre == ware.item.genre &&
                                    stack.type.detail == ware.item.detail && stack.type.level == ware.item.level &&
                                    stack.count < kMaxStack;
                         });
    if (!bStacks && !FreeCell(hero, pos_equiproom, ware.item)) {
        AnswerOnTop(hero, FormatText(notices::kNoRoomFor, ware.name));
        return;
    }
    int owed = ware.price;
    for (Held& coins : hero.things) {
        if (owed == 0 || !IsCoinOf(coins, bLocked))
            continue;
        const int paid = std::min(owed, coins.count);
        coins.count -= paid;
        owed -= paid;
        if (coins.count > 0)
            hero.SendThing(coins);
        else
            hero.send(Message(ITEM_REMOVE_SYNC{.m_ID = coins.id}));
    }
    std::erase_if(hero.things, [&](const Held& thing) { return IsCoinOf(thing, bLocked) && thing.count == 0; });
    Give(hero, {.type = ware.item});
    AnswerOnTop(hero, FormatText(bLocked ? notices::kBoughtLocked : notices::kBought, ware.name, ware.price,
                                 held - ware.price));
}

} // namespace testbed
