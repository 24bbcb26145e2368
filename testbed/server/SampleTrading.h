/// What the sample's players buy, store and trade: the shopkeeper's shop and storage boxes, the coin shop, trades
/// between two players and their stalls. It keeps each player's own items apart from what SampleGame knows of them (the
/// money and the potion stack) and believes what clients say, as the rest of the sample does.
///
/// SampleGame hands it every message first, on the server's thread.
#pragma once

#include "base/text/Literals.h"
#include "testbed/server/SampleActors.h"

#include <map>
#include <set>

namespace testbed {

/// The surcharge of the elder's shop, in percent.
inline constexpr int kShopRate = 10;
/// The coin shop's price of a potion; other wares cost a few times as much.
inline constexpr int kCoinPrice = 10;
/// The warehouse pages that every player owns.
inline constexpr int kWarehousePages = 2;
/// Coins that a player is given, with a word, to spend on a first visit to the coin shop.
inline constexpr int kStartingCoins = 50;
inline const std::string kShopkeeperName = "Chủ Tiệm"_tcvn;

/// What a character keeps of his storage password: not the code itself, but a digest of it and his name.
std::string StorageCodeDigest(std::string_view name, uint32_t code);

/// A ware of an NPC shop, at its price before the surcharge.
struct ShopWare {
    SampleItem item;
    int price;
};

/// The messages that open an NPC shop of these wares: the sale, then the wares in records of a few each.
std::vector<Bytes> ShopMessages(std::span<const ShopWare> wares, int shopId, int rate, bool bWide = false);

class SampleTrading {
public:
    /// Finds an online player by id, on any map.
    using PlayerFinder = std::function<Hero*(uint32_t id)>;

    /// Tells every player who sees the hero, the hero too unless `bOthersOnly`.
    using Announcer = std::function<void(const Hero& hero, ByteSpan message, bool bOthersOnly)>;

    SampleTrading(PlayerFinder findPlayer, Announcer announce)
        : m_FindPlayer(std::move(findPlayer)), m_Announce(std::move(announce))
    {
    }

    /// Once the entry has been sent.
    void Enter(Hero& hero);
    void Leave(Hero& hero);
    /// Once his windows are up on his first entry of a run: a hero who left himself locked is told so, and how to
    /// unlock, before anything that the lock holds back refuses him.
    void Greet(Hero& hero);
    /// False for a message that is not about buying, storing or trading.
    bool Receive(Hero& hero, ByteSpan message);

    /// The shopkeeper's question, and what its answer opens; false for an answer to anybody else.
    void Ask(Hero& hero);
    bool Answer(Hero& hero, int choice);
    void OpenShop(Hero& hero);
    void OpenStorage(Hero& hero);
    /// A stall kept by the server's own trader, with these of his things at these prices, by id.
    void OpenStall(Hero& keeper, std::string_view sign, const std::map<uint32_t, int>& prices);
    /// What a player who comes upon another learns of him: the sign of his stall, when he keeps one.
    void Introduce(const Hero& viewer, const Hero& other);

    /// The first cell of a room where the thing fits, apart from what lies there.
    static std::optional<std::pair<int, int>> FreeCell(const Hero& hero, int place, const SampleItem& type);

    /// The welcome gifts that the hero was given, by their codes, to keep between runs, and their return.
    std::set<int> GiftsOf(const Hero& hero) const;
    void RestoreGifts(const Hero& hero, std::set<int> gifts) { Of(hero).welcomed = std::move(gifts); }

    using Held = Possession;
    /// A test's look at a player's belongings. Empty for a player who is away.
    std::vector<Held> ItemsOf(uint32_t heroId) const;

private:
    struct Holdings {
        std::map<uint32_t, int> prices; ///< Of things on the stall, by id.
        std::set<int> welcomed;         ///< The gifts that were given.
        // A trade in progress.
        uint32_t partner = 0;
        bool bOpenToTrade = false;
        bool bTradeLocked = false;
        bool bTradeConfirmed = false;
        int offeredMoney = 0;
        // The stall.
        std::string sign;
        bool bSelling = false;
        uint32_t viewing = 0; ///< The player whose stall this one looks at.
    };

    Holdings& Of(const Hero& hero) { return m_Holdings[hero.id]; }
    /// The id under which a partner's client shows an offered thing, apart from its own things' ids.
    static constexpr uint32_t ShownId(uint32_t id) { return id + 0x40000000; }
    static Held* Find(Hero& hero, uint32_t id);
    /// Into the bag, stacking potions; how many of it found no room there.
    int Give(Hero& hero, Held thing);
    static void MoveTo(Hero& hero, Held& thing, int place, int x, int y);

    void Buy(Hero& hero, int index, int count);
    void Sell(Hero& hero, uint32_t id);
    /// Mends the thing whole for the price that the client showed.
    void Repair(Hero& hero, uint32_t id);
    void StoreMoney(Hero& hero, int direction, uint32_t amount);
    void Warehouse(Hero& hero, ByteSpan message);
    void MoveInRoom(Hero& hero, ByteSpan message);
    /// False for a move that is not between the bag, the boxes and a trade.
    bool MoveToBox(Hero& hero, uint32_t id, int where);
    void Sort(Hero& hero);
    void SendMarketTab(Hero& hero, int tab);
    /// A thing given once to every hero, where it fits; false when it was given before or finds no room yet.
    bool Welcome(Hero& hero, const SampleItem& type, int place, int count);
    void BuyFromMarket(Hero& hero, ByteSpan message);

    /// What another player wears, as the player menu's look at his things asks.
    void ShowEquipment(const Hero& viewer, uint32_t other) const;
    void OpenToTrade(Hero& hero, bool bOpen);
    void Invite(Hero& hero, uint32_t other);
    void Reply(Hero& hero, bool bAccept, uint32_t inviter);
    void Decide(Hero& hero, ByteSpan message);
    void ShowTradeState(Hero& hero, Hero& partner);
    void EndTrade(Hero& hero, Hero& partner, bool bDone);
    /// Whether the bag of `to` has room for everything that `from` offers, once its own offer has left it.
    bool TakesAll(const Hero& to, const Hero& from);
    void Exchange(Hero& from, Hero& to);

    void Price(Hero& hero, uint32_t id, int price);
    void StartStall(Hero& hero, ByteSpan message);
    /// The keeper sits at his stall, under its sign, as those around see him; or stands up from it with the sign
    /// taken down.
    void ShowStall(Hero& keeper);
    void CloseStall(Hero& keeper);
    bool ViewStall(Hero& hero, uint32_t owner);
    void BuyFromStall(Hero& hero, ByteSpan message);

    /// Out of fight mode while busy with a menu; a step back into the world ends it.
    void SetBusy(Hero& hero, uint8_t menuState);
    void Announce(const Hero& hero, ByteSpan message, bool bOthersOnly = false) const
    {
        m_Announce(hero, message, bOthersOnly);
    }

    PlayerFinder m_FindPlayer;
    Announcer m_Announce;
    std::set<uint32_t> m_Asked; ///< Who has the shopkeeper's question before them.
    std::map<uint32_t, Holdings> m_Holdings;
    uint32_t m_LastItemId = 300000;
};

} // namespace testbed
