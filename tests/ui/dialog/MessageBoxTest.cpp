/*
 * Checks what the message, speech, invitation and input boxes report when they are tapped,
 * confirmed or hidden. A box answers its caller with one WND_N_DIALOG_RESULT, which carries the
 * number given at opening and the result; input that no window asked for goes to the core instead.
 * The caller may be destroyed while a box is open, so a box must forget it in time.
 */
#include "base/text/Literals.h"
#include "tests/support/RecordingCoreShell.h"
#include "tests/ui/dialog/DialogFixture.h"
#include "ui/dialog/KUiGetString.h"
#include "ui/dialog/KUiInformation.h"
#include "ui/dialog/KUiInformation2.h"
#include "ui/dialog/KUiInformation3.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class MessageBoxes : public DialogFixture {
protected:
    static RecordingWindow::Message Result(uintptr_t uValue, intptr_t nResult)
    {
        return {WND_N_DIALOG_RESULT, uValue, nResult};
    }

    RecordingWindow m_caller;
};

TEST_F(MessageBoxes, ReportsTheButtonOrWhatEnterStandsFor)
{
    UIMessageBox("Both", &m_caller, "Yes", "No", 1);
    // With two buttons Enter stands for neither, so the box stays open with its text and the tap
    // below gives the result 1.
    UiEnterMessageBox();
    EXPECT_EQ(UIMessageBox_GetString(), "Both");
    Tap(g_UiInformation.m_SecondBtn);

    UIMessageBox("Only the second", &m_caller, {}, "No", 2);
    // When only the second text is given, the single button shown is the first one, centred. It
    // reports 0.
    EXPECT_NEAR(CenterOf(g_UiInformation.m_FirstBtn).x, CenterOf(g_UiInformation).x, 1);
    Tap(g_UiInformation.m_FirstBtn);

    UIMessageBox("None", &m_caller, {}, {}, 3);
    UiEnterMessageBox();
    // The first Enter closes a box without buttons with -1. The second finds nothing open and must
    // add no message.
    UiEnterMessageBox();

    EXPECT_THAT(m_caller.messages, ElementsAre(Result(1, 1), Result(2, 0), Result(3, -1)));
    EXPECT_FALSE(g_UiInformation.IsVisible());
}

TEST_F(MessageBoxes, AllThreeForgetADestroyedCaller)
{
    auto pCaller = std::make_unique<RecordingWindow>();
    UIMessageBox("One", pCaller.get(), "Yes");
    UIMessageBox2("Two", pCaller.get());
    UIAcceptInvite("Three", pCaller.get(), "Yes", "No", 0);
    pCaller.reset();

    // Hiding comes after the caller's end: a box that still kept the pointer would use freed
    // memory here.
    g_UiInformation.Hide(0);
    g_UiInformation2.Hide();
    g_UiInformation3.Hide(0);
    EXPECT_FALSE(g_UiInformation.IsVisible() || g_UiInformation2.IsVisible() || g_UiInformation3.IsVisible());
}

TEST_F(MessageBoxes, TouchBoxHoldsItsCallerUntilATouchThatBeganInside)
{
    UIMessageBox2("Wait", &m_caller, 7);
    // This touch begins outside and ends on the box, so the caller stays disabled. The next one
    // begins inside and ends outside, and that closes it.
    Drag({5, 890}, CenterOf(g_UiInformation2));
    EXPECT_TRUE(m_caller.IsDisabled());
    Drag(CenterOf(g_UiInformation2), {5, 890});
    EXPECT_FALSE(m_caller.IsDisabled());
    EXPECT_THAT(m_caller.messages, ElementsAre(Result(7, 0)));
}

TEST_F(MessageBoxes, SpeechPagesQueueAndConfirmOneByOne)
{
    RecordingCoreShell core;
    const KUiInformationParam first[] = {{"A"}, {.sInformation = "B", .bNeedConfirmNotify = true}};
    const KUiInformationParam second[] = {{"C"}};
    g_UiInformation2.SpeakWords(first);
    g_UiInformation2.SpeakWords(second);

    std::string read;
    // Three pages need three taps; the limit of 5 ends the loop if the box fails to close.
    for (int i = 0; i < 5 && g_UiInformation2.IsVisible(); ++i) {
        read += g_UiInformation2.GetInformation();
        Tap(g_UiInformation2);
    }
    EXPECT_EQ(read, "ABC");
    EXPECT_THAT(core.operations, ElementsAre(CoreCall{GOI_INFORMATION_CONFIRM_NOTIFY, 0, 0}));
}

TEST_F(MessageBoxes, InputChecksTheLengthAndAnswersWithTheNumber)
{
    // Blanks alone don't reach the minimum length of 1. The maximum is 16 characters, and the last
    // argument caps a number, so 5000 is answered as 1000.
    KUiGetString* pInput = KUiGetString::OpenWindow("Count", "  ", &m_caller, 9, 1, 16, false, 1000);
    pInput->OnOk();
    EXPECT_EQ(UIMessageBox_GetString(), "Văn tự nhập quá ngắn!"_tcvn);
    KUiGetString::InputName(std::string(40, 'x'));
    pInput->OnOk();
    EXPECT_EQ(UIMessageBox_GetString(), "Văn tự nhập quá dài!"_tcvn);
    UiCloseMessageBox();

    pInput->m_StringEdit.SetText("5000");
    pInput->m_StringEdit.UpdateData();
    Tap(pInput->m_OkBtn);
    EXPECT_THAT(m_caller.messages, ElementsAre(Result(9, 1000)));
    EXPECT_EQ(KUiGetString::GetSelf(), nullptr);
    EXPECT_EQ(g_UiBase.GetStatus(), UIS_S_IDLE);
}

TEST_F(MessageBoxes, InputGoesToTheServerOnlyWhenNoWindowAskedForIt)
{
    RecordingCoreShell core;
    std::vector<std::string> entries;
    core.OnOperation(GOI_SEND_GETSTRING, [&](uintptr_t, intptr_t nText) {
        entries.emplace_back(ParamText(nText));
        return 1;
    });

    auto pCaller = std::make_unique<RecordingWindow>();
    KUiGetString* pInput = KUiGetString::OpenWindow({}, "private", pCaller.get(), 0, 1, 31);
    // The text was meant for a window that is now gone, so it must not reach the server in its
    // place.
    pCaller.reset();
    pInput->OnOk();
    EXPECT_THAT(entries, IsEmpty());

    KUiGetString::OpenWindow({}, " word ", nullptr, 0, 1, 31)->OnOk();
    KUiGetString::OpenWindow({}, "unsaid", nullptr, 0, 1, 31)->OnCancel();
    // The blanks around the word are cut off, and a cancelled input still sends an empty text.
    EXPECT_THAT(entries, ElementsAre("word", ""));
}

} // namespace
