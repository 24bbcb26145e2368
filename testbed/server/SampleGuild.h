/// The guild that the sample game keeps. Its own leader, who never plays, leads it with 29 members who never play
/// either, so that its member list runs over two pages; every role starts outside. Its recruitment notice stands on
/// the board of recruiting guilds: a role that has left its school (whose camp is the free one) and has the notice's
/// level joins from the board at once, as a plain member listed behind the players before him. One may also ask to
/// join through a player of figure 2 or more, and comes in when that player accepts. It answers the guild requests that
/// the windows make: the head data, its own or as another guild, the member pages, a search, the recruitment board
/// and its own notice there, the applicants, joining, leaving, expelling, figures, the lead, titles, retiring, closing
/// to newcomers, rights, the camp, its money, funds and contribution, the week's goal and its workshops, each from a
/// member whose figure allows it; what needs another guild (unions, challenges, founding) is refused with a line. It
/// keeps its records as they happen: the affairs (who joined, left or was expelled, the camp and the notice changed)
/// and the history (its founding, the lead handed over), and its notice, which a director or the master rewrites.
/// Touched only from the game's thread, as SampleGame is.
#pragma once

#include "base/container/ByteReader.h"
#include "base/text/Literals.h"
#include "net/protocol/TongCommands.h"
#include "net/protocol/TongInfoRecords.h"
#include "testbed/server/SampleActors.h"

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace testbed {

inline const std::string kGuildName = "Thiên Long"_tcvn;
inline const std::string kGuildLeaderName = "Trần Vũ"_tcvn;
/// A member's place in the guild, as the windows count it.
enum GuildFigure : uint8_t { kOutside, kMember, kManager, kDirector, kMaster };

class SampleGuild {
public:
    static constexpr int kMembersPerPage = 25;
    /// The least level that its recruitment notice takes from the board: the school's leaving level, which a newcomer
    /// reaches in his first boar hunt.
    static constexpr uint8_t kBoardLevel = 3;
    static constexpr uint8_t kLevel = 3;
    /// Finds an online player by id; what the guild pays him goes to his purse.
    using PlayerFinder = std::function<Hero*(uint32_t id)>;
    /// Shows a message to the players near the hero, him too.
    using Announcer = std::function<void(const Hero& hero, ByteSpan message)>;

    /// Without a finder nobody else is online; without an announcer the hero alone hears of himself.
    explicit SampleGuild(PlayerFinder findPlayer = {}, Announcer announce = {});

    /// Tells the hero of his place in the guild, if he has one.
    void Welcome(const Hero& hero);
    /// Makes the hero its leader, taking him in when he is outside; the guild's own leader steps down to be a director.
    /// Play never makes a player lead: this is for a road that needs a leader who plays.
    void HandLead(const Hero& hero);
    /// As the player leaves the game: he is listed offline.
    void Leave(const Hero& hero);
    /// Shows `viewer` the guild title of `other`, who has just come into his sight, when he is of the guild.
    void Introduce(const Hero& viewer, const Hero& other) const;
    /// A c2s_extendtong message. The hero's purse pays what he gives the guild, and takes what it gives him.
    void Receive(Hero& hero, ByteSpan message);
    /// A two-number request of the guild window's pages: `dwFirst` names the workshop or the amount, `dwSecond` what
    /// is asked.
    void ReceiveWord(const Hero& hero, uint32_t dwFirst, uint32_t dwSecond);

    const std::vector<VTMemInfomation>& Members() const { return m_Members; }
    /// A player's row, for keeping; none for one outside. The first row is the leader's.
    std::optional<VTMemInfomation> PlayerRow(std::string_view name) const;
    bool Leads(std::string_view name) const;
    /// Takes a player back in, away from the game, as an earlier run kept his row. A player who led leads again, as
    /// HandLead makes him; only one leads: a second who says so comes back a director.
    void Restore(uint32_t id, VTMemInfomation row, bool bLeads);
    /// A role that was deleted leaves; when he led, the guild's own leader leads again.
    void Forget(std::string_view name);
    uint8_t Camp() const { return m_btCamp; }
    /// One line of the guild's records, dated as it happened.
    struct Record {
        uint8_t btDay;
        uint8_t btMon;
        uint8_t btYear; ///< Counted from 2000.
        std::string text;
    };

private:
    /// Someone who asked to join through a member, waiting for his answer.
    struct Application {
        uint32_t applicant;
        uint32_t through;
    };

    /// The row of the player of that name; null for one outside.
    const VTMemInfomation* FindPlayer(std::string_view name) const;
    VTMemInfomation* FindPlayer(std::string_view name)
    {
        return const_cast<VTMemInfomation*>(static_cast<const SampleGuild&>(*this).FindPlayer(name));
    }
    uint8_t FigureOf(const Hero& hero) const;
    void Announce(const Hero& hero, ByteSpan message) const;
    /// His figure and the guild's name and camp, to him.
    void SendSelf(const Hero& hero) const;
    /// The title over his head, to those near him; none when he is outside.
    void ShowTitle(const Hero& hero) const;
    Bytes TitleOf(const Hero& hero) const;

    /// A player leads, not the guild's own leader.
    bool PlayerLeads() const { return m_Players.front() != 0; }
    void SendHead(const Hero& hero, uint32_t dwTongID) const;
    void SendOtherHead(const Hero& hero) const;
    void SendBoards(const Hero& hero) const;
    void SendApplicants(const Hero& hero, uint8_t btPage) const;
    /// At once from the notice's accepting level, after a director's or the master's yes below it.
    void JoinFromBoard(const Hero& hero, uint32_t dwTongID);
    /// Puts up a notice of the guild's own, paid out of its money, in place of the one on the board.
    void PostNotice(const Hero& hero, const TONG_APPLY_PUBLIC_RECRUIT_COMMAND& request, std::string_view words);
    void TakeNoticeDown(const Hero& hero);
    /// A director's or the master's answer to one who applied from the board.
    void AnswerApplicant(const Hero& hero, uint32_t dwApplicant, bool bRefuse, uint8_t btPage);
    /// Takes him in as a plain member, and tells him and those near him.
    void Admit(const Hero& hero);
    /// Puts the player's row first, as the leader, and the guild's own leader behind the players.
    void PutFirst(uint32_t id, VTMemInfomation row);
    /// The rows in the order that its lists show them: by figure, the master first; within a figure the guild's own
    /// members, then the players in the order they came in.
    std::vector<const VTMemInfomation*> Listed() const;
    void SendPage(const Hero& hero, uint8_t btPage) const;
    void FindByName(const Hero& hero, std::string_view name) const;
    void Apply(const Hero& hero, uint32_t dwThrough);
    void Answer(const Hero& hero, uint32_t dwApplicant, uint32_t dwNameID, bool bAccept);
    void Quit(const Hero& hero);
    void Kick(const Hero& hero, uint32_t dwTarget);
    /// Closes the guild to newcomers, from the board or through a member, or opens it again.
    void ToggleRecruiting(const Hero& hero);
    /// Gives one below him a new figure, below his own; a player is told of it, and so are those near him.
    void Assign(const Hero& hero, uint32_t dwTarget, uint8_t btCurFigure, uint8_t btNewFigure);
    void GiveRights(const Hero& hero, uint32_t dwTarget, uint32_t dwRights, uint8_t btPage);
    void ChangeCamp(const Hero& hero, uint8_t btCamp);
    /// Tells him what the guild's money lacks for a fee.
    void RefuseFee(const Hero& hero, int32_t nFee) const;
    /// A record list of kind 1 (affairs), 2 (history) or 3 (the notice).
    void SendRecords(const Hero& hero, uint8_t btKind) const;
    void SetNotice(const Hero& hero, std::string_view text);
    /// Dated today.
    static void Note(std::vector<Record>& records, std::string text);
    /// Takes the row away; a player's is told that he is no longer of the guild.
    void Remove(std::vector<VTMemInfomation>::iterator member);

    /// Hands his lead to a player of the guild in the game, and stays as a director.
    void HandOver(const Hero& hero, uint32_t dwTarget);
    /// A title for one member below him.
    void SetTitle(const Hero& hero, const TONG_APPLY_SETTITLE_COMMAND& request, std::string_view title);
    /// The title of all plain members of one sex, 0 men, 1 women.
    void SetAllTitles(const Hero& hero, uint8_t btSex, std::string_view title);
    /// Makes a member below him retire, keeping his figure.
    void Retire(const Hero& hero, const TONG_APPLY_FRETIRE_COMMAND& request);
    /// The row of that name id below the master's, or the end.
    std::vector<VTMemInfomation>::iterator FindMember(uint32_t dwNameId);
    /// The player of that row in the game; none for those who never play.
    Hero* PlayerOfRow(size_t nRow) const;

    /// The sample has no other guild: the list of unions is empty, and the list of guilds holds this one.
    void SendUnions(const Hero& hero, uint8_t btPage) const;
    void SendGuildList(const Hero& hero, uint8_t btPage) const;
    /// Founding, joining, answering and leaving a union, and a challenge, each told why not.
    void RefuseUnion(const Hero& hero, uint8_t btMsgId) const;
    void Challenge(const Hero& hero, uint32_t dwTarget) const;
    /// The summary, then every workshop.
    void SendWorkshops(const Hero& hero) const;
    /// One workshop, with the effect that its change shows (1 opened, 2 closed, 3 raised).
    void SendWorkshop(const Hero& hero, size_t nIndex, uint8_t btEffect = 0) const;
    void WorkOnWorkshop(const Hero& hero, uint32_t dwIndex, uint32_t dwCode);
    void RaiseBuildLevel(const Hero& hero);
    void FundBuilding(const Hero& hero, uint32_t dwAmount);

    /// The goal of a week, and what was given towards it.
    struct WeekGoal {
        uint16_t wWeek = 0;   ///< Counted from the guild's founding.
        uint8_t btType = 0;   ///< Of the goals that the windows name: 1 monsters, 2 money given.
        int32_t nNeed = 0;    ///< Of the whole guild.
        int32_t nValue = 0;   ///< Reached by the whole guild.
        uint32_t dwPrize = 0; ///< To the guild's money, once the guild reaches its need.
        uint16_t wSelfNeed = 0;
        uint16_t wSelfPrize = 0;                           ///< Contribution, to each player who reaches his own need.
        std::map<std::string, int32_t, std::less<>> given; ///< By the players, by name.
    };
    static WeekGoal MoneyWeek(uint16_t wWeek);
    /// Starts a new week when the clock has passed into one; the week that ended becomes the last.
    void TurnWeek();
    void SendWeekGoal(const Hero& hero);
    /// Money, contribution or the building fund, to the guild or, money only, from it.
    void MoveFunds(Hero& hero, uint8_t btType, uint8_t btDetail, int32_t nAmount);
    /// Counts money given towards the week's goal, and gives the prizes that it reaches.
    void GiveTowardsGoal(const Hero& hero, int32_t nAmount);
    /// The master pays money or contribution to each player of the guild in the game, by his figure.
    void Distribute(const Hero& hero, const TONG_APPLY_DISTRIBUTE_COMMAND& request);
    /// The master gives a member contribution out of the guild's.
    void Dispense(const Hero& hero, uint32_t dwTarget, int32_t nOffer);

    PlayerFinder m_FindPlayer;
    Announcer m_Announce;
    std::string m_Name;
    uint8_t m_btCamp = 3;
    int32_t m_nMoney = 3500000;
    int32_t m_nBuildFund = 250000;
    uint8_t m_btBuildLevel = 2;
    struct Workshop {
        uint8_t btState = 0; ///< 0 not learnt, 1 open, 2 closed.
        uint8_t btLevel = 0;
        uint8_t btUseLevel = 0; ///< The least level of a member who may use it.
    };
    std::array<Workshop, 7> m_Workshops{Workshop{1, 2, 10}, Workshop{2, 1, 0}};
    int32_t m_nTotalOffer = 123456; ///< Contribution that the guild holds, to give out.
    WeekGoal m_ThisWeek;
    WeekGoal m_LastWeek;
    uint8_t m_bLockAdd = 0;                 ///< Takes no newcomers.
    std::vector<VTMemInfomation> m_Members; ///< The first is the master; the players come before those who never play.
    /// By row, the ids of the players' rows, which come first; the first is 0 while the guild's own leader leads.
    std::vector<uint32_t> m_Players;
    std::vector<Application> m_Applications;
    /// The guild's notice on the board of recruiting guilds.
    struct Notice {
        int32_t nCost = 5'000'000;
        uint32_t dwMinutes = 6 * 1440 + 12 * 60;       ///< That it has left.
        uint8_t btAcceptLevel = kBoardLevel;           ///< From which one joins at once.
        uint8_t btRefuseLevel = kBoardLevel;           ///< Below which one may not apply.
        uint8_t btTrend = 6;                           ///< All sorts, of the trends that the windows name.
        std::array<uint8_t, 4> activities{4, 1, 5, 0}; ///< The boss, the battle, the errands.
        std::string words;
    };
    std::optional<Notice> m_Board;
    /// Who applied from the board below its accepting level, first first.
    struct Applicant {
        uint32_t id;
        std::string name;
        uint8_t btLevel;
        bool bOnline;
    };
    std::vector<Applicant> m_Applicants;
    std::string m_Notice;
    Record m_NoticeDate{};
    std::vector<Record> m_Affairs;
    std::vector<Record> m_History;
};

} // namespace testbed
