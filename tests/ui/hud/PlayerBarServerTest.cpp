/*
 * Types a line into the player bar, taps send and compares the bytes that reached the loopback
 * game server with a message built by hand. An interceptor on the server's link copies chat
 * messages into a list, and the tests beat the client until that list fills. They compare the
 * whole list, so a surplus message fails them too.
 */
#include "base/text/CodePage.h"
#include "net/protocol/ProtocolIds.h"
#include "tests/support/ui/FrontEndFixture.h"
#include "ui/hud/KUiPlayerBar.h"
#include "ui/social/KUiMsgCentrePad.h"

namespace {

/// The client against the sample's loopback servers, with what the game server receives of chat.
class PlayerBarServer : public FrontEndFixture {
protected:
    PlayerBarServer()
    {
        m_servers.game.Link().SetInterceptor([this](testbed::Session&, ByteSpan message) {
            if (!message.empty() && message[0] == c2s_extendchat)
                m_chat.emplace_back(message.begin(), message.end());
            return false;
        });
    }
    // The interceptor holds this fixture's address, so it is taken off before m_chat is destroyed.
    ~PlayerBarServer() override { m_servers.game.Link().SetInterceptor({}); }

    size_t ChatCount()
    {
        return m_servers.game.Link().Locked([this] { return m_chat.size(); });
    }

    std::vector<Bytes> m_chat; ///< Guarded by the game server's lock.
};

TEST_F(PlayerBarServer, ATypedWhisperReachesTheGameServerByteForByte)
{
    LogInAndPlay();
    KUiPlayerBar* pBar = KUiPlayerBar::GetIfVisible();
    ASSERT_NE(pBar, nullptr) << "the bar opens with the game";
    TypeInto(pBar, "InputEdit", "/Lan Chào");
    TapOn(pBar, "SendBtn");
    ASSERT_TRUE(BeatUntil([this] { return ChatCount() > 0; }));

    const std::string text = Utf8ToTcvn3("Chào");
    // With the 4 bytes of "Chào" the message is 47 bytes long: the first length, 46, leaves out
    // the leading byte, and the second, 43, leaves out the first four.
    Bytes expected = {251,
                      static_cast<uint8_t>(42 + text.size()),
                      0,
                      32,
                      static_cast<uint8_t>(39 + text.size()),
                      0,
                      0xFF,
                      0xFF,
                      0xFF,
                      0xFF,
                      'L',
                      'a',
                      'n'};
    // Zeroes pad the name, which starts at byte 10, to a field of 32 bytes.
    expected.resize(42);
    expected.push_back(static_cast<uint8_t>(text.size()));
    expected.insert(expected.end(), text.begin(), text.end());
    EXPECT_EQ(m_servers.game.Link().Locked([this] { return m_chat; }), std::vector<Bytes>{expected});
    EXPECT_EQ(Tcvn3ToUtf8(pBar->m_InputEdit.GetText()), "/Lan ");
}

TEST_F(PlayerBarServer, ALineOnAGrantedChannelReachesTheGameServerByteForByte)
{
    LogInAndPlay();
    ASSERT_TRUE(BeatUntil([] { return KUiMsgCentrePad::GetChannelCount() > 0; })) << "the server grants channels";
    KUiPlayerBar* pBar = KUiPlayerBar::GetIfVisible();
    ASSERT_NE(pBar, nullptr);
    ASSERT_TRUE(BeatUntil([] { return KUiPlayerBar::GetCurChannel() == 0; }));
    const uint32_t uId = KUiMsgCentrePad::GetChannelID(0);
    const uint8_t byCost = KUiMsgCentrePad::GetChannelCost(uId);
    TypeInto(pBar, "InputEdit", "Xin chào");
    TapOn(pBar, "SendBtn");
    ASSERT_TRUE(BeatUntil([this] { return ChatCount() > 0; }));

    const std::string text = Utf8ToTcvn3("Xin chào");
    const auto length = static_cast<uint8_t>(text.size());
    // With 8 bytes of text the lengths are 24 and 21 in a message of 25 bytes: 11 here, 4 of
    // channel id with the low byte first, the cost, the text's length and the text.
    Bytes expected = {251, static_cast<uint8_t>(16 + length), 0, 33, static_cast<uint8_t>(13 + length), 0, 1, 0, 0, 0,
                      1};
    for (int shift = 0; shift < 32; shift += 8)
        expected.push_back(static_cast<uint8_t>(uId >> shift));
    expected.push_back(byCost);
    expected.push_back(length);
    expected.insert(expected.end(), text.begin(), text.end());
    EXPECT_EQ(m_servers.game.Link().Locked([this] { return m_chat; }), std::vector<Bytes>{expected});
}

} // namespace
