// Names as players give them to the sample game: typed with a plain or a no-break blank, they find the character that
// keeps its blank as the hard space, for a letter, a whisper, a friend and a guild search; a name that nobody bears is
// answered with a line that says so, and a real character who is away still gets the answer for one who is away. The
// player's own whisper, which names the other party as a received one does, is told apart by its colour and picture.
#include "base/file/IFile.h"
#include "base/settings/KIniFile.h"
#include "base/text/FixedField.h"
#include "base/text/Literals.h"
#include "core/shell/MailRecords.h"
#include "net/protocol/ChatRecords.h"
#include "net/protocol/ProtocolIds.h"
#include "net/protocol/ScriptRecords.h"
#include "net/protocol/ShellRecords.h"
#include "net/protocol/WindowRequests.h"
#include "testbed/server/HeroNames.h"
#include "testbed/server/SampleAnswers.h"
#include "testbed/server/SampleBattle.h"
#include "testbed/server/SampleGame.h"
#include "tests/support/SampleContent.h"
#include "tests/support/ScratchStore.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <cstdio>

namespace {

using namespace testbed;

/// "Minh Thư" with that blank.
std::string Minh(char blank)
{
    return "Minh" + std::string(1, blank) + std::string("Thư"_tcvn);
}

/// How the create window keeps the name.
const std::string kKept = Minh('\xD9');

struct Player {
    Hero* pHero = nullptr;
    std::vector<Bytes> heard;

    bool Heard(const Bytes& message) const { return std::ranges::count(heard, message) > 0; }
    /// The mailbox's answer to a sent letter: its result.
    std::vector<uint16_t> SentResults() const
    {
        std::vector<uint16_t> results;
        for (const Bytes& message : heard) {
            constexpr size_t kHead = sizeof(PLAYER_SCRIPTACTION_SYNC);
            if (message[0] == s2c_scriptaction && message.size() >= kHead + sizeof(MAIL_UI_SENT) &&
                message[kHead] == mail_ui_cmd_sent)
                results.push_back(ByteReader(ByteSpan(message).subspan(kHead)).Read<MAIL_UI_SENT>()->wResult);
        }
        return results;
    }
    /// The echoes of his own whispers: whether each was refused.
    std::vector<bool> WhisperEchoes() const
    {
        std::vector<bool> refused;
        for (const Bytes& message : heard)
            if (message[0] == s2c_extendchat && message[3] == chat_feedback)
                refused.push_back(ByteReader(ByteSpan(message).subspan(4)).Read<CHAT_FEEDBACK>()->bRefused != 0);
        return refused;
    }
    size_t WhispersHeard() const
    {
        return std::ranges::count_if(heard,
                                     [](const Bytes& m) { return m[0] == s2c_extendchat && m[3] == chat_someonechat; });
    }
};

class SampleNames : public ::testing::Test {
protected:
    SampleNames()
    {
        for (auto& [player, name] : {std::pair{&m_minh, kKept}, {&m_tuan, std::string("TuanKiet")}})
            player->pHero = &m_game.Join({.Name = name}, [player](ByteSpan message) {
                player->heard.emplace_back(message.begin(), message.end());
            });
    }

    void Write(Player& from, std::string_view to)
    {
        MAIL_UI_COMPOSE_C2S draft;
        SetField(draft.szTo, to);
        SetField(draft.szSubject, "Chào");
        m_game.Receive(*from.pHero, RecordBytes(SEND_3DWORD_COMMAND{.btType = 20, .dwParam1 = mail_ui_act_compose}));
        m_game.Receive(*from.pHero, RecordBytes(draft));
        m_game.Receive(*from.pHero, RecordBytes(SEND_3DWORD_COMMAND{.btType = 20, .dwParam1 = mail_ui_act_send}));
    }

    void Whisper(Player& from, std::string_view to, std::string_view text)
    {
        ByteWriter message;
        message.Write(uint8_t{c2s_extendchat}).Write(uint16_t{0}).Write(uint8_t{chat_someonechat});
        message.Write(uint16_t{0}).Write(uint32_t{0}).WriteField(to, 32).Write(static_cast<uint8_t>(text.size()));
        message.WriteText(text);
        m_game.Receive(*from.pHero, message.Take());
    }

    SampleGame m_game;
    Player m_minh;
    Player m_tuan;
};

TEST(HeroNames, EveryKindOfBlankIsTheSame)
{
    for (const std::string_view typed : {"Minh Th", "Minh\xA0Th", "Minh\xD9Th"})
        EXPECT_TRUE(SameName("Minh\xD9Th", typed)) << typed;
    EXPECT_FALSE(SameName("Minh\xD9Th", "MinhTh"));
    EXPECT_FALSE(SameName("Minh\xD9Th", "Minh Th "));
    EXPECT_FALSE(SameName("Minh", "minh")) << "letter case makes another name";
    EXPECT_TRUE(NameHolds("Minh\xD9Th", "h T"));
}

TEST_F(SampleNames, ALetterFindsItsAddresseeHoweverTheBlankWasTyped)
{
    int nSent = 0;
    for (const char blank : {' ', '\xA0', '\xD9'}) {
        const std::string typed = Minh(blank);
        Write(m_tuan, typed);
        ++nSent;
        const std::vector<SamplePost::Letter> box = m_game.Post().BoxOf(kKept);
        ASSERT_EQ(std::ranges::count(box, "TuanKiet", &SamplePost::Letter::from), nSent) << int{uint8_t(blank)};
        EXPECT_EQ(box.back().to, kKept) << "the box of the name as its bearer keeps it";
    }
    EXPECT_THAT(m_tuan.SentResults(), ::testing::Each(uint16_t{mail_ok}));

    // And from him to a name of plain letters.
    Write(m_minh, "TuanKiet");
    EXPECT_EQ(std::ranges::count(m_game.Post().BoxOf("TuanKiet"), kKept, &SamplePost::Letter::from), 1);
    EXPECT_THAT(m_minh.SentResults(), ::testing::ElementsAre(mail_ok));
}

TEST_F(SampleNames, ANameThatNobodyBearsIsToldInTheChatAndNothingIsSent)
{
    // The mail window lies over the chat: the talk box says it in front of it.
    Write(m_minh, "Ai\xD9\x44\xF3");
    EXPECT_THAT(m_minh.SentResults(), ::testing::ElementsAre(mail_err_notfound));
    EXPECT_TRUE(m_minh.Heard(SystemText(NoSuchName("Ai\xD9\x44\xF3"))));
    EXPECT_TRUE(m_minh.Heard(SpokenWord(NoSuchName("Ai\xD9\x44\xF3"))));

    // A whisper to him is not promised for later: there is nobody to give it to.
    m_minh.heard.clear();
    Whisper(m_minh, "Ai Do", "alo");
    EXPECT_TRUE(m_minh.Heard(SystemText(NoSuchName("Ai Do"))));
    EXPECT_THAT(m_minh.WhisperEchoes(), ::testing::IsEmpty());

    // A friend request too.
    m_minh.heard.clear();
    ASK_ADDFRIEND_CMD ask;
    SetField(ask.dstrole, "Ai Do");
    m_game.Receive(*m_minh.pHero, RecordBytes(ask));
    EXPECT_TRUE(m_minh.Heard(SystemText(NoSuchName("Ai Do"))));
    EXPECT_TRUE(m_minh.Heard(SpokenWord(NoSuchName("Ai Do"))));
}

TEST_F(SampleNames, AWhisperReachesTheBearerAndOneWhoIsAwayIsStillPromisedIt)
{
    Whisper(m_tuan, Minh(' '), "alo");
    EXPECT_EQ(m_minh.WhispersHeard(), 1u);
    EXPECT_THAT(m_tuan.WhisperEchoes(), ::testing::ElementsAre(false));

    m_game.Leave(*m_minh.pHero);
    m_tuan.heard.clear();
    Whisper(m_tuan, Minh('\xA0'), "alo");
    EXPECT_THAT(m_tuan.WhisperEchoes(), ::testing::ElementsAre(true)) << "the answer for one who is away";
    EXPECT_FALSE(m_tuan.Heard(SystemText(NoSuchName(Minh('\xA0')))));
}

TEST_F(SampleNames, AFriendRequestReachesTheBearerOfTheTypedName)
{
    ASK_ADDFRIEND_CMD ask;
    SetField(ask.dstrole, Minh(' '));
    m_game.Receive(*m_tuan.pHero, RecordBytes(ask));
    EXPECT_EQ(std::ranges::count_if(m_minh.heard, [](const Bytes& m) { return m[0] == s2c_extendfriend; }), 1);
}

TEST_F(SampleNames, AFriendRequestThatCanReachNobodyIsToldWhy)
{
    const auto ask = [&](Player& from, const std::string& name) {
        from.heard.clear();
        ASK_ADDFRIEND_CMD request;
        SetField(request.dstrole, name);
        m_game.Receive(*from.pHero, RecordBytes(request));
        EXPECT_EQ(std::ranges::count_if(m_tuan.heard, [](const Bytes& m) { return m[0] == s2c_extendfriend; }) +
                      std::ranges::count_if(m_minh.heard, [](const Bytes& m) { return m[0] == s2c_extendfriend; }),
                  0)
            << name;
    };
    ask(m_minh, Minh(' '));
    EXPECT_TRUE(m_minh.Heard(SystemText("Không thể kết bạn với chính mình."_tcvn)));
    m_game.Leave(*m_tuan.pHero);
    ask(m_minh, "TuanKiet");
    EXPECT_TRUE(m_minh.Heard(SystemText("TuanKiet hiện không có trong trò chơi."_tcvn)));
}

TEST_F(SampleNames, AFriendRequestToOneWhoIsAFriendAlreadyIsToldSo)
{
    // Friends as play makes them: TuanKiet asks, and Minh Thư accepts.
    ASK_ADDFRIEND_CMD request;
    SetField(request.dstrole, Minh(' '));
    m_game.Receive(*m_tuan.pHero, RecordBytes(request));
    REP_ADDFRIEND_CMD accept;
    SetField(accept.dstrole, "TuanKiet");
    m_game.Receive(*m_minh.pHero, RecordBytes(accept));

    m_minh.heard.clear();
    m_tuan.heard.clear();
    SetField(request.dstrole, "TuanKiet");
    m_game.Receive(*m_minh.pHero, RecordBytes(request));
    EXPECT_TRUE(m_minh.Heard(SystemText("TuanKiet đã là bằng hữu của bạn."_tcvn)));
    EXPECT_EQ(std::ranges::count_if(m_tuan.heard, [](const Bytes& m) { return m[0] == s2c_extendfriend; }), 0)
        << "no second invitation";
}

TEST_F(SampleNames, UnreadLettersAreToldOnceTheWindowsAreMade)
{
    // Two letters of welcome wait for each newcomer; the mail button learns of them with the friends' list.
    const auto notices = [](const Player& player) {
        return std::ranges::count_if(player.heard, [](const Bytes& message) {
            constexpr size_t kHead = sizeof(PLAYER_SCRIPTACTION_SYNC);
            return message[0] == s2c_scriptaction && message.size() > kHead && message[kHead] == mail_ui_cmd_notify &&
                   ByteReader(ByteSpan(message).subspan(kHead)).Read<MAIL_UI_NOTIFY>()->dwUnread == 2;
        });
    };
    EXPECT_EQ(notices(m_minh), 0) << "not before his windows are there";
    m_game.Receive(*m_minh.pHero, RecordBytes(uint8_t{c2s_syncend}));
    for (int i = 0; i < 200; ++i)
        m_game.OnTick();
    EXPECT_EQ(notices(m_minh), 1);
}

TEST(SampleWhispers, ThePlayersOwnCopyLooksLikeNoOtherLine)
{
    // A whisper names the other party, sent or received alike: only its colour and its picture tell the own copy.
    ScratchStore store;
    MountSampleContent(store);
    const KIniFile scheme = LoadSampleIni(R"(\ui\ui3\uimsgcentrepad_left.ini)");
    const auto rgb = [&](std::string_view section, std::string_view key) {
        std::array<int, 3> colour{};
        const std::string text = scheme.GetString(section, key);
        EXPECT_EQ(std::sscanf(text.c_str(), "%d,%d,%d", &colour[0], &colour[1], &colour[2]), 3) << section << key;
        return colour;
    };
    const std::array<int, 3> self = rgb("MSNRoom", "TextColorSelf");
    std::vector<std::pair<std::string, std::array<int, 3>>> others = {{"friends", rgb("MSNRoom", "TextColorFriend")},
                                                                      {"strangers", rgb("MSNRoom", "TextColorUnknown")},
                                                                      {"names", rgb("Main", "NameTextColor")}};
    for (int i = 0; scheme.Find("Channels", "Channel" + std::to_string(i)); ++i) {
        const std::string channel = scheme.GetString("Channels", "Channel" + std::to_string(i));
        others.emplace_back(channel, rgb(channel, "TextColor"));
    }
    for (const auto& [whose, colour] : others) {
        int nApart = 0;
        for (size_t c = 0; c < 3; ++c)
            nApart = std::max(nApart, std::abs(self[c] - colour[c]));
        EXPECT_GE(nApart, 80) << "the own whisper's colour is close to that of " << whose;
    }
    const std::string picture = scheme.GetString("MSNRoom", "Self_TextImage");
    ASSERT_FALSE(picture.empty());
    EXPECT_TRUE(g_FileExists(picture)) << picture;
    EXPECT_TRUE(scheme.GetString("MSNRoom", "Friend_TextImage").empty() &&
                scheme.GetString("MSNRoom", "Stranger_TextImage").empty())
        << "the picture is the own copy's alone";
}

} // namespace
