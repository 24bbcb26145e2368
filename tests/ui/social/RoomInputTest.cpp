// The chat rooms' two inputs, driven by a requester of the test's, as no window of the game opens them.
#include "base/text/Literals.h"
#include "core/shell/CoreParam.h"
#include "tests/support/ui/UiFixture.h"
#include "ui/dialog/KUiInformation.h"
#include "ui/social/KUiRoomInput.h"

namespace {

/// Keeps each answer, with the text that it pointed to.
class Requester : public KWndWindow {
public:
    // One answer as it reached WndProc; the defaulted comparison lets a test hold whole lists of
    // answers against each other.
    struct Answer {
        uintptr_t uParam;
        intptr_t nParam;
        std::string text;
        bool operator==(const Answer&) const = default;
    };

    int WndProc(uint32_t uMsg, uintptr_t uParam, intptr_t nParam, int) override
    {
        // With uParam 0, nParam is the address of a text, which is copied here during the call.
        // With another uParam it is a plain number that must not be read as an address, so the
        // text stays empty.
        if (uMsg == WND_N_DIALOG_RESULT)
            answers.push_back({uParam, nParam, uParam == 0 ? std::string(ParamText(nParam)) : ""});
        return 1;
    }

    std::vector<Answer> answers;
};

class RoomInput : public UiFixture {
protected:
    void TearDown() override
    {
        KUiRoomInput::CloseWindow(true);
        KUiRoomInput2::CloseWindow(true);
        UiCloseMessageBox();
        Beat(2);
        UiFixture::TearDown();
    }

    // Confirms through the handler itself. The input has to be open, and OnOk may close it, so
    // callers ask GetSelf anew afterwards.
    template <class Input>
    static void Type(std::string_view text)
    {
        Input::GetSelf()->m_StringEdit.SetText(text);
        Input::GetSelf()->OnOk();
    }

    host::RefPtr<Requester> m_pRequester = host::MakeRef<Requester>();
};

TEST_F(RoomInput, NameWithinItsLimitsGoesToTheRequester)
{
    KUiRoomInput::OpenWindow("Room", "x", m_pRequester, 5, 2, 16);
    ASSERT_NE(KUiRoomInput::GetIfVisible(), nullptr);
    EXPECT_EQ(KUiRoomInput::GetSelf()->m_StringEdit.GetText(), "x");
    ShootWindow("room_input", KUiRoomInput::GetSelf());
    KUiRoomInput::OpenWindow("Room", "x", m_pRequester, 5, 2, 16);
    // With the limits 2 and 16, "a" has one byte too few, the next text has 17 and is too long,
    // and "ab" just reaches the lower limit.
    Type<KUiRoomInput>("a");
    EXPECT_EQ(g_UiInformation.GetInformation(), "Văn tự nhập quá ngắn!"_tcvn);
    UiCloseMessageBox();
    Type<KUiRoomInput>("seventeen bytes!!");
    EXPECT_EQ(g_UiInformation.GetInformation(), "Văn tự nhập quá dài!"_tcvn);
    UiCloseMessageBox();
    ASSERT_NE(KUiRoomInput::GetIfVisible(), nullptr) << "it stays";
    EXPECT_TRUE(m_pRequester->answers.empty());
    Type<KUiRoomInput>("ab");
    // The address in nParam cannot be known beforehand, so the expected answer borrows it; uParam,
    // the text and the number of answers are what is really compared.
    EXPECT_EQ(m_pRequester->answers, (std::vector<Requester::Answer>{{0, m_pRequester->answers.at(0).nParam, "ab"}}));
    EXPECT_EQ(KUiRoomInput::GetSelf(), nullptr);
}

TEST_F(RoomInput, PasswordAnswersItsNumberAndAResultForTheRequestersValue)
{
    // Pairs of the value given at opening and the result expected back: 0 gives 1, 1 gives 2, and
    // 7, which is neither, gives 3.
    for (const auto& [uParam, uResult] : {std::pair(0U, 1U), {1U, 2U}, {7U, 3U}}) {
        m_pRequester->answers.clear();
        KUiRoomInput2::OpenWindow("Pass", "", m_pRequester, uParam, 1, 8);
        ASSERT_NE(KUiRoomInput2::GetIfVisible(), nullptr);
        Type<KUiRoomInput2>("1234");
        ASSERT_EQ(m_pRequester->answers.size(), 1U);
        EXPECT_EQ(m_pRequester->answers[0].uParam, uResult);
        EXPECT_EQ(m_pRequester->answers[0].nParam, 1234);
        EXPECT_EQ(KUiRoomInput2::GetSelf(), nullptr);
    }
}

TEST_F(RoomInput, CancelAndAGoneRequesterHearNothing)
{
    KUiRoomInput::OpenWindow("Room", "", m_pRequester, 0, 1, 16);
    KUiRoomInput::GetSelf()->OnCancel();
    EXPECT_EQ(KUiRoomInput::GetSelf(), nullptr);
    EXPECT_TRUE(m_pRequester->answers.empty());

    KUiRoomInput::OpenWindow("Room", "", m_pRequester, 0, 1, 16);
    // The requester is destroyed and the test's own reference dropped before the text is
    // confirmed; the input must still close, with nobody to answer.
    m_pRequester->Destroy();
    m_pRequester = nullptr;
    Beat(3);
    Type<KUiRoomInput>("abc");
    EXPECT_EQ(KUiRoomInput::GetSelf(), nullptr);
}

} // namespace
