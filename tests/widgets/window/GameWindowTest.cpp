/*
 * Checks the life of single-instance dialogs: opening, answering a requester, hiding, reloading a
 * scheme and destroying themselves. Question.ini is stored first, then Ask opens the dialog and
 * records who asked. A tap on the nested button closes the dialog and sends the answer. Closing
 * clears the static instance at once, while the object itself lives on for a short time.
 */
#include "tests/support/WindowFixture.h"
#include "widgets/control/KWndButton.h"
#include "widgets/window/KGameWindow.h"
#include "widgets/window/KWndRequester.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

constexpr std::string_view kScheme = "[Main] Left=400 Top=300 Width=300 Height=200 Answer=5 "
                                     "[Outer] Left=10 Top=10 Width=200 Height=150 "
                                     "[Inner] Left=10 Top=10 Width=150 Height=100 "
                                     "[Ok] Left=10 Top=10 Width=80 Height=40";

struct Panel : KWndForm<KWndImage> {
    Panel()
    {
        AddControl(m_Inner, "Inner");
        m_Inner.AddChild(&m_Ok);
    }
    // The button is a child of m_Inner and is not registered with AddControl, so its section has
    // to be read here.
    void OnSchemeLoaded(const KIniFile& ini) override { m_Ok.Init(ini, "Ok"); }

    KWndWindow m_Inner;
    KWndButton m_Ok;
};

struct Question : KGameWindow<Question, KWndImage> {
    Question() : KGameWindow({.file = "Question.ini", .bSound = true})
    {
        AddControl(m_Outer, "Outer");
        On(WND_N_BUTTON_CLICK, m_Outer.m_Ok, [this](intptr_t) {
            // The members are still used after the window is closed for good. That works because
            // the object is freed on a later beat, not inside CloseWindow.
            CloseWindow(true);
            m_Requester.Answer(m_nAnswer);
        });
    }
    static Question* Ask(KWndWindow* pRequester, uintptr_t uParam)
    {
        OpenWindow()->m_Requester = {pRequester, uParam};
        return m_pSelf;
    }
    void OnSchemeLoaded(const KIniFile& ini) override { m_nAnswer = ini.GetInteger("Main", "Answer"); }

    Panel m_Outer;
    KWndRequester m_Requester;
    int m_nAnswer = 0;
};

struct Mayfly : KGameWindow<Mayfly, KWndWindow> {
    Mayfly() : KGameWindow({.file = "Missing.ini"}) {}
    // Destroys the window from within its own opening, so OpenWindow has to notice and return
    // null.
    void UpdateData() override { Destroy(); }
};

class GameWindowTest : public WindowFixture {
protected:
    GameWindowTest() { PutScheme("Question.ini", kScheme); }
    // The instance pointer is static and would otherwise carry a dialog over into the next test.
    ~GameWindowTest() override { Question::CloseWindow(true); }
};

} // namespace

TEST_F(GameWindowTest, TapOnANestedButtonReachesItsDialogWhichDestroysItself)
{
    const host::WeakPtr<Question> pDialog = Question::Ask(&m_parent, 42);
    // The three nested offsets of 10 make 30, and half of the 80 by 40 button is 40 and 20. The
    // 500 is Top 300 plus Height 200.
    Tap(host::Vec2(400 + 30 + 40, 500 - 30 - 20));

    EXPECT_THAT(m_parent.Take(), ElementsAre(Message{WND_N_DIALOG_RESULT, 42, 5}));
    EXPECT_EQ(Question::GetSelf(), nullptr);
    // The button can still be tapped while the object waits to be freed, but it must neither sound
    // nor answer again.
    Tap(pDialog->m_Outer.m_Ok);
    EXPECT_EQ(m_shell.nButtonSounds, 1);
    Beat(2);
    EXPECT_FALSE(pDialog);
}

TEST_F(GameWindowTest, RequesterThatHasGoneIsNotTold)
{
    auto pFreed = std::make_unique<RecordingWindow>();
    Question* pDialog = Question::Ask(pFreed.get(), 1);
    // The requester is freed here, while the one below is destroyed but still exists. The dialog
    // must cope with both.
    pFreed.reset();
    Tap(pDialog->m_Outer.m_Ok);

    RecordingWindow destroyed;
    pDialog = Question::Ask(&destroyed, 2);
    destroyed.Destroy();
    Tap(pDialog->m_Outer.m_Ok);
    EXPECT_THAT(destroyed.messages, IsEmpty());
}

TEST_F(GameWindowTest, HiddenWindowIsKeptAndTakesANewScheme)
{
    Question::LoadScheme(m_shell.schemeFolder);
    EXPECT_EQ(Question::GetSelf(), nullptr);

    Question* pDialog = Question::Ask(&m_parent, 1);
    Question::CloseWindow();
    EXPECT_EQ(Question::GetIfVisible(), nullptr);

    m_shell.schemeFolder = R"(\Ui\Other)";
    // The new folder has no such scheme yet, so the window keeps its old position.
    Question::LoadScheme(m_shell.schemeFolder);
    EXPECT_EQ(pDialog->m_Left, 400);
    PutScheme("Question.ini", "[Main] Left=9 Width=300 Height=200 Answer=6 [Ok] Width=20 Height=20");
    Question::LoadScheme(m_shell.schemeFolder);
    EXPECT_EQ(Question::OpenWindow(), pDialog);
    EXPECT_EQ(Question::GetIfVisible(), pDialog);
    EXPECT_EQ(pDialog->m_Left, 9);
    EXPECT_EQ(m_shell.nWindowSounds, 2);

    Tap(pDialog->m_Outer.m_Ok);
    // The requester recorded by Ask survives hiding and reopening, and the answer is the 6 of the
    // new scheme.
    EXPECT_THAT(m_parent.Take(), ElementsAre(Message{WND_N_DIALOG_RESULT, 1, 6}));
}

TEST_F(GameWindowTest, WindowMayDestroyItselfWhileItOpens)
{
    EXPECT_EQ(Mayfly::OpenWindow(), nullptr);
    Beat();
}
