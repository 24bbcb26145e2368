/*
 * Sends notices of the core to the interface through CoreDataChanged and checks the dialogs,
 * floating texts, chat lines and lists that follow; the black list test stands apart and runs its
 * saved lines in a script of its own. The notices pass their data as a number and a pointer turned
 * into a number, so the tests keep each record alive in a local variable during the call. A game
 * has to be entered first, since the windows belong to it.
 */
#include "base/script/KLuaScript.h"
#include "base/text/FixedField.h"
#include "graphics/font/AsfGlyphBatchNode.h"
#include "scene/draw/W9Client.h"
#include "tests/support/ui/UiFixture.h"
#include "ui/dialog/KUiGetString.h"
#include "ui/dialog/KUiInformation2.h"
#include "ui/dialog/KUiObjectPick.h"
#include "ui/shell/BlackList.h"
#include "ui/shell/NoticeTexts.h"
#include "ui/social/KUiMsgCentrePad.h"

namespace {

using Notices = UiFixture;

TEST(BlackList, SavedLinesGiveBackEachNameAndRunNothingElse)
{
    // The first literal is split because "\x017" would be read as one escape. In the saved line,
    // byte 1 followed by the digit 7 needs a code of full length, or Lua would read the two as one
    // number. The last name ends in a backslash, which unescaped would swallow the closing quote.
    const std::vector<std::string> names = {"\x01"
                                            "7\n",
                                            "Plain", "a\")x=1 y(\"", "\xB8\\"};
    for (const std::string& name : names)
        AddBlackList(name);
    AddBlackList("Plain");
    AddBlackList("Gone");
    RemoveBlackList("Gone");
    EXPECT_FALSE(IsInBlackName("Gone"));

    KIniFile saved;
    // The lines are numbered from 5 and the next free number is returned: 5 + 4 names = 9. The
    // repeated "Plain" and the removed "Gone" take no number, and "Plain", second in order, is
    // found under 6.
    ASSERT_EQ(SaveBlackListPrivateSetting(saved, "Auto", 5), 9);
    const KIniFile loaded = KIniFile::FromText(saved.ToText());
    EXPECT_EQ(loaded.GetString("Auto", "6"), R"(AddBlackList("Plain"))");

    KLuaScript script;
    ASSERT_TRUE(script.Init());
    const auto run = [&](std::string_view source) { return script.LoadBuffer(source) && script.ExecuteCode(); };
    ASSERT_TRUE(run("function AddBlackList(name) last = name end function Last() return last end"));
    for (size_t i = 0; i < names.size(); ++i) {
        std::string name;
        EXPECT_TRUE(run(loaded.GetString("Auto", std::to_string(5 + i))));
        EXPECT_TRUE(script.CallFunction("Last", 1) && script.GetValuesFromStack(name));
        EXPECT_EQ(name, names[i]);
    }
    // The list is shared by the whole program and this test has no fixture to reset it, so it is
    // emptied for the tests that follow.
    ClearBlackList();
}

TEST_F(Notices, TheServersQuestionsOpenTheirDialogsAndClosingThePanelsSparesTheMessageBox)
{
    EnterGame();
    // With no panel open there is nothing to close, and the answer is false; the later true
    // therefore comes from the dialog opened in between.
    EXPECT_FALSE(UiCloseWndsInGame(false));

    KUiInformationParam info;
    info.nInforLen = static_cast<int16_t>(SetField(info.sInformation, "The gate is shut."));
    ::CoreDataChanged(GDCNI_INFORMATION, ParamOf(info));
    ::CoreDataChanged(GDCNI_QUESTION_CHOOSE, 0, QUESTION_GETSTRING);
    EXPECT_EQ(g_UiInformation2.GetInformation(), "The gate is shut.");
    ASSERT_NE(KUiGetString::GetIfVisible(), nullptr);

    EXPECT_TRUE(UiCloseWndsInGame(false));
    EXPECT_EQ(KUiGetString::GetSelf(), nullptr);
    EXPECT_TRUE(g_UiInformation2.IsVisible());
    // The message box outlives the closing of the panels but not the game.
    UiEndGame();
    EXPECT_FALSE(g_UiInformation2.IsVisible());
}

TEST_F(Notices, AKillNoticeRisesAcrossTheScreen)
{
    EnterGame();
    const auto texts = [] {
        std::set<host::Node*> found;
        for (host::Node* pChild : g_W9Client->GetChildren()) {
            if (dynamic_cast<AsfGlyphBatchNode*>(pChild))
                found.insert(pChild);
        }
        return found;
    };
    const std::set<host::Node*> before = texts();
    KSystemMessage message;
    SetField(message.szMessage, "#KillNotify#Hero");
    ::CoreDataChanged(GDCNI_SYSTEM_MESSAGE, ParamOf(message));
    std::vector<host::Node*> added;
    // Both sets are sorted by address, as set_difference requires. What is left over is the text
    // that the notice has added.
    std::ranges::set_difference(texts(), before, std::back_inserter(added));
    ASSERT_EQ(added.size(), 1u);

    // The first height is read once the notice has had a frame to move, and the second after
    // another second, by which time it must have risen by more than 50.
    StepLongFrame(0.1);
    const float fEarly = added[0]->GetPosition().y;
    StepSeconds(1);
    EXPECT_GT(added[0]->GetPosition().y, fEarly + 50);
}

TEST_F(Notices, LevelAndFactionTipsComeFromTheTipsFile)
{
    m_store.Put(R"(\Ui\???.ini)", "[LevelUpTips]\n10=Level ten\n[FactionTips]\nJoin=Welcome\n");
    EnterGame();
    KUiMsgCentrePad::OpenChannel("GM", 1, 0);
    const KWndMessageListBox& system = KUiMsgCentrePad::GetSelf()->m_Sys;
    const int nBefore = system.GetMsgCount();
    ::CoreDataChanged(GDCNI_PLAYER_BRIEF_PROP, 1, 11);
    ::CoreDataChanged(GDCNI_PLAYER_BRIEF_PROP, 2, 0);
    ::CoreDataChanged(GDCNI_PLAYER_BRIEF_PROP, 3, 10);
    // Level 11 has no entry in the file, faction 0 means no joining, and kind 3 gives no tip
    // although its value 10 is a level that has one.
    EXPECT_EQ(system.GetMsgCount(), nBefore) << "no tip for these";

    ::CoreDataChanged(GDCNI_PLAYER_BRIEF_PROP, 1, 10);
    ::CoreDataChanged(GDCNI_PLAYER_BRIEF_PROP, 2, 1);
    ASSERT_EQ(system.GetMsgCount(), nBefore + 2);
    // Negative places count from the end, so -2 is the level tip and -1 the faction tip that came
    // after it.
    EXPECT_THAT(system.GetOneMessage(-2, true).value_or(""), testing::HasSubstr("Level ten"));
    EXPECT_THAT(system.GetOneMessage(-1, true).value_or(""), testing::HasSubstr("Welcome"));
}

TEST_F(Notices, ThePickListChangesOnlyWithAList)
{
    EnterGame();
    const LISTPICKOBJECT objects[] = {{.szObjName = "Dao", .szColor = 0xFFFFFFFF}};
    KUiObjectPick* pPick = KUiObjectPick::OpenWindow();
    ASSERT_NE(pPick, nullptr);
    ::CoreDataChanged(GDCNI_SYNC_OBJECTLIST, ParamOf(objects), 1);
    ASSERT_TRUE(pPick->m_PickName[0].IsVisible());

    ::CoreDataChanged(GDCNI_SYNC_OBJECTLIST, 0, 1);
    // A count of 1 without a list is ignored and the old entry stays, while a list with a count of
    // 0 clears the entries.
    EXPECT_TRUE(pPick->m_PickName[0].IsVisible());
    EXPECT_EQ(pPick->m_PickName[0].GetText(), "Dao");
    ::CoreDataChanged(GDCNI_SYNC_OBJECTLIST, ParamOf(objects), 0);
    EXPECT_FALSE(pPick->m_PickName[0].IsVisible());
}

TEST_F(Notices, NoIdMindsAMissingRecord)
{
    EnterGame();
    // The ids are sent with no data at all; a handler that expects a record has to notice the null
    // and return 0.
    for (unsigned uDataId = 0; uDataId < 100; ++uDataId)
        EXPECT_EQ(::CoreDataChanged(uDataId), 0) << uDataId;
}

} // namespace
