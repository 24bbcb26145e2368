/// A test in the game, with a server script's questions and a window that records the answers.
#pragma once

#include "net/protocol/ScriptRecords.h"
#include "tests/support/WindowFixture.h"
#include "tests/support/ui/UiFixture.h"

class DialogFixture : public UiFixture {
protected:
    using UiFixture::UiFixture;

    void SetUp() override
    {
        UiFixture::SetUp();
        EnterGame();
        Settle();
        TakeSent();
    }

    /// Until a new window has slid to its place.
    static void Settle() { Beat(10); }

    /// The first part is the question.
    static void Ask(UIInfo kind, const std::vector<std::string>& parts, int nParam = 0)
    {
        std::string text;
        for (const std::string& part : parts)
            text += part + SCRIPTACTION_SEPARATOR;
        text.back() = '\0';
        const PLAYER_SCRIPTACTION_SYNC head{
            .m_wProtocolLong = static_cast<uint16_t>(sizeof(PLAYER_SCRIPTACTION_SYNC) + text.size() - 1),
            .m_bUIId = kind,
            .m_bOptionNum = static_cast<uint8_t>(parts.size() - 1),
            .m_nParam = nParam,
            .m_nBufferLen = static_cast<int32_t>(text.size())};
        Bytes message(RecordBytes(head).begin(), RecordBytes(head).end());
        message.insert(message.end(), text.begin(), text.end());
        Feed(message);
        Settle();
    }

    /// The answers to questions among what was sent since the last call.
    std::vector<Bytes> TakeAnswers()
    {
        std::vector<Bytes> sent = TakeSent();
        std::erase_if(sent, [](const Bytes& message) { return message[0] != kAnswerId; });
        return sent;
    }

    static constexpr uint8_t kAnswerId = 103;
    /// The thousands of the parameter choose the window.
    static constexpr int kPrizeStyle = QUESTION_PRIZE * 1000;
    static constexpr int kGiveStyle = QUESTION_GIVE * 1000;
};
