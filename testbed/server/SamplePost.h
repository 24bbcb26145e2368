/// The sample's post office: a box of mail for every role, kept for as long as the game runs. A player writes a mail
/// with money and with the things that he has put in his mail room; the addressee finds it in his box, is told at once
/// when he is in the game, and takes what it carries into his own bag and purse. Each new role finds two mails of
/// welcome in his box.
///
/// It answers in the mailbox's page protocol: 18 rows to a list page, the first page with byAppend 0 and the others
/// with 1, byHasMore on every page but the last; a detail with its first 10 items and the others in preview records
/// of 14. No record is longer than the 2,000 bytes that the client takes of a script action. It believes what clients
/// say, as the rest of the sample game does. Touched only from the game's thread, as SampleGame is.
#pragma once

#include "net/protocol/WindowRequests.h"
#include "testbed/server/SampleActors.h"

#include <array>
#include <deque>
#include <map>
#include <set>

namespace testbed {

class SamplePost {
public:
    static constexpr int kRowsPerPage = 18;
    static constexpr int kItemsInDetail = 10;
    static constexpr int kItemsInPreview = 14;

    /// The two mails of welcome: who sends each, its title and its words. The mail's body breaks its lines at whatever
    /// letter reaches the edge, so each of its lines is written to hold in the box.
    struct Welcoming {
        const char* from;
        const char* subject;
        const char* body;
    };
    static const std::array<Welcoming, 2> kWelcome;

    struct Letter {
        int64_t id = 0;
        std::string from;
        std::string to;
        std::string subject;
        std::string body;
        uint32_t money = 0;
        uint32_t coins = 0;
        std::vector<Possession> things;
        uint32_t sentAt = 0;
        uint32_t expiresAt = 0;
        uint8_t flags = 0;
    };

    /// Whether the message was the post office's.
    bool Receive(Hero& hero, ByteSpan message, const std::function<Hero*(std::string_view)>& findHero);
    /// A role that has never been here finds its letters of welcome.
    void Welcome(const Hero& hero);
    /// Tells a player who has come into the game, and whose windows are made, how many of his letters are unread.
    void Greet(const Hero& hero) const;
    /// Puts a letter in a box, as if it had been sent, and tells the addressee when he is here. Answers its id.
    int64_t Post(Letter letter, const Hero* pAddressee = nullptr);
    /// The letters of a box, oldest first.
    std::vector<Letter> BoxOf(std::string_view name) const;
    bool Welcomed(std::string_view name) const { return m_Welcomed.contains(std::string(name)); }
    /// Puts back a box that an earlier run kept, as it was: the letters keep their ids and times, and those posted
    /// from now on come after them.
    void Restore(std::string_view name, std::vector<Letter> letters, bool bWelcomed);
    /// Empties the box of a role that was deleted.
    void Forget(std::string_view name);

private:
    struct Desk {
        MAIL_UI_COMPOSE_C2S draft{};
        bool bDraft = false;
        bool bComposing = false;
    };

    void Act(Hero& hero, uint32_t op, int64_t id, const std::function<Hero*(std::string_view)>& findHero);
    void SendList(const Hero& hero) const;
    void SendDetail(const Hero& hero, const Letter& letter) const;
    void SendNotice(const Hero& hero, const Letter* pNew) const;
    void Take(Hero& hero, Letter& letter);
    void SendDraft(Hero& hero, const std::function<Hero*(std::string_view)>& findHero);
    /// The things in the mail room go back to the bag.
    void EmptyMailRoom(Hero& hero) const;
    void MoveToMailRoom(Hero& hero, uint32_t id) const;
    void MoveBackToBag(Hero& hero, uint32_t id) const;
    Letter* Find(std::string_view owner, int64_t id);

    std::deque<Letter> m_Letters;
    std::map<std::string, Desk> m_Desks;
    std::set<std::string> m_Welcomed;
    /// Ids above 2^32, as the post office's real ids run.
    int64_t m_LastId = (int64_t{1} << 32) + 100;
    /// When the letter before was sent, in seconds since 1970, as the post office's clock runs: letters are stamped
    /// with the time they are sent, each after the one before.
    uint32_t m_Clock = 0;
    uint32_t m_LastThingId = 700000;
};

} // namespace testbed
