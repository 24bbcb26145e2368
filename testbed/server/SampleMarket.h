/// The sample's trading: an open market shared by all players, a limited-stock shop, and one stall for each player.
/// The statue offers them. It believes what clients say, as the rest of the sample game does: nobody's money is
/// counted, and a listed bag item is simply taken out of the bag.
///
/// Touched only from the game's thread, as SampleGame is.
#pragma once

#include "testbed/server/SampleActors.h"

#include <map>
#include <set>

namespace testbed {

class SampleMarket {
public:
    SampleMarket();

    /// Whether the message was one of the market's, the shop's or a stall's.
    bool Receive(Hero& hero, ByteSpan message);

    /// The statue's question, whose answer goes to Answer.
    void Ask(const Hero& hero);
    /// Whether the answer was to the statue's question.
    bool Answer(Hero& hero, int choice);

    void OpenMarket(Hero& hero);
    void OpenLimitShop(const Hero& hero);
    void OpenLimitShopSell(const Hero& hero);
    void StartStall(const Hero& hero);

private:
    struct Listing {
        int64_t id = 0;
        uint32_t price = 0; ///< Silver in lượng, or Xu.
        uint8_t currency = 1;
        uint8_t badge = 0;
        uint8_t tab = 0;
        bool bSameServer = true;
        std::string seller;
        SampleItem item;
        int count = 1;
        uint32_t seconds = 0;
    };
    struct Trade {
        Listing listing;
        std::string owner;   ///< Whose history it is.
        std::string partner; ///< The other party.
        uint8_t kind = 0;    ///< enumMktHistory.
    };
    struct ShopListing {
        int64_t id = 0;
        uint32_t price = 0;
        uint8_t priceType = 0;
        uint16_t stock = 0;
        uint16_t stockMax = 0;
        std::string seller;
        SampleItem item;
        uint32_t seconds = 0;
    };
    struct StallItem {
        uint32_t id = 0;
        int cell = 0;
        int price = 0;
        bool bXu = false;
    };
    struct Stall {
        int id = 0;
        std::string title;
        int cash = 0;
        int cashXu = 0;
        std::vector<StallItem> items;
    };

    void ServeMarket(Hero& hero, ByteReader request);
    void ServeShop(Hero& hero, ByteReader request);
    void ServeStall(Hero& hero, ByteReader request);

    void SendMarketPage(const Hero& hero, int tab, int page, uint32_t priceCap, int sort) const;
    void SendHistoryPage(const Hero& hero, int kind, int page) const;
    void SendMarketResult(const Hero& hero, uint8_t act, uint16_t result) const;
    void SendShopPage(const Hero& hero, int tab, int page) const;
    void SendShopResult(const Hero& hero, uint8_t act, uint16_t result) const;
    void SendStall(const Hero& hero, const Stall& stall) const;
    void TakeFromBag(Hero& hero, uint32_t itemId) const;

    std::vector<Listing> m_Listings;
    std::vector<Trade> m_History;
    std::vector<ShopListing> m_Shop;
    std::map<std::string, Stall> m_Stalls;
    std::set<std::string> m_Asked;
    int64_t m_LastListing = 5000;
    uint32_t m_LastStallItem = 900;
};

} // namespace testbed
