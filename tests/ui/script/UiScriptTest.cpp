/*
 * Runs the user interface's script commands and checks their effects on the command table, the
 * chat queue, the windows, the settings files and the calls to the core. Scripts go in directly
 * through Do, as typed lines through TextMsgFilter, or as key and mouse input through the command
 * centre. The command table outlives a single call, so the order of the script lines matters
 * within a test. Tests that look at core calls put a RecordingCoreShell in place first, and the
 * chat tests enter the game and open a channel before they start.
 */
#include "base/settings/KIniFile.h"
#include "base/text/FixedField.h"
#include "base/text/Literals.h"
#include "core/npc/NpcDefs.h"
#include "host/device/Log.h"
#include "tests/support/LoopbackClient.h"
#include "tests/support/RecordingCoreShell.h"
#include "tests/support/ScratchStore.h"
#include "tests/support/ui/UiFixture.h"
#include "ui/dialog/KUiOptions.h"
#include "ui/dialog/KUiProcess.h"
#include "ui/hud/KUiPlayerBar.h"
#include "ui/script/HotKey.h"
#include "ui/script/KShortcutKeyCentre.h"
#include "ui/script/ScriptActions.h"
#include "ui/script/TextCtrlCmd.h"
#include "ui/shell/BlackList.h"
#include "ui/shell/GameSpaceChangedNotify.h"
#include "ui/social/KUiChatPhrase.h"
#include "ui/social/KUiMsgCentrePad.h"
#include "widgets/list/KPopupMenu.h"

#include <fmt/format.h>

using ::testing::_;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Return;
using namespace std::string_literals;

namespace {

using Centre = KShortcutKeyCentre;

class UiScript : public UiFixture {
protected:
    // Fails softly and prints the script, so a test goes on to its later checks after a script
    // that did not run.
    static void Do(std::string_view script) { EXPECT_TRUE(Centre::ExcuteHWNDScript(script)) << script; }
};

TEST(HotKey, NamesAndCodes)
{
    // Blanks around a name are trimmed, as " 7\t" gives 55, the code of the character 7. Case
    // counts, since " z " gives 0 where "A" gives 65. Combinations are not parsed: 0 is the answer
    // for what is not a single known name.
    const std::pair<const char*, uint64_t> parsed[] = {
        {"A", 65},  {" 7\t", 55},  {"\\", 220}, {"RDButton", 257}, {" z ", 0},
        {"A+B", 0}, {"Ctrl+A", 0}, {"F1", 0},   {"", 0},
    };
    for (const auto& [text, uCode] : parsed)
        EXPECT_EQ(hotkey_str::ParseHotKey(text), uCode) << text;

    // The low bits hold the key and the bits above them the modifiers. 0x30041 is 0x41, the letter
    // A, with two modifier bits that are written as Shift and Ctrl; 0xC0087 has the two for Alt
    // and Ext. A further bit, as in 0x100041, or a code without a name gives an empty text.
    const std::pair<uint64_t, const char*> described[] = {
        {0x30041, "Shift + Ctrl + A"},
        {0xC0087, "Alt + Ext + F24"},
        {105, "Num9"},
        {27, "ESC"},
        {0x100041, ""},
        {272, ""},
    };
    for (const auto& [uCode, text] : described)
        EXPECT_EQ(hotkey_str::DescHotKey(uCode), text);
}

TEST_F(UiScript, CommandsAreMatchedByKeyOrElseByName)
{
    // With a key given, the key alone finds the entry to replace; without one, the name does. So
    // "SIT" becomes entry 0 and Q with "sit" a new entry 1, since Q was not yet bound. "Sit"
    // without a key replaces a() by c() in entry 0, W becomes entry 2, and the second Q turns
    // entry 1 from b() into e().
    Do(R"lua(RemoveCommand("?", "") AddCommand("", "SIT", "a()") AddCommand("Q", "sit", "b()")
          AddCommand("", "Sit", "c()") AddCommand("W", "", "d()") AddCommand("Q", "other", "e()"))lua");
    // Scripts and names are both found without regard to case, and -1 means that there is no such
    // entry.
    EXPECT_EQ(Centre::FindCommandByScript("C()"), 0);
    EXPECT_EQ(Centre::FindCommand("OTHER"), 1);
    EXPECT_EQ(Centre::FindCommandByScript("b()"), -1);

    // Q now belongs to "other", so that entry goes although the call says "sit". Entry 0 stays,
    // and W moves down from index 2 to 1.
    Do(R"(RemoveCommand("Q", "sit"))");
    EXPECT_EQ(Centre::FindCommand("sit"), 0);
    EXPECT_EQ(Centre::GetKeyName(Centre::GetCommandKey(1)), "W");
    // Two entries are left, so index 2 is one past the last; nothing is removed and the number
    // given comes back.
    EXPECT_EQ(Centre::RemoveCommand(2), 2);

    // The name may be left out: then the key alone says which, and no key means all.
    Do(R"(RemoveCommand("W"))");
    EXPECT_EQ(Centre::FindCommandByScript("d()"), -1);
    EXPECT_EQ(Centre::FindCommand("sit"), 0);
    Do(R"(RemoveCommand("?"))");
    EXPECT_EQ(Centre::FindCommand("sit"), -1);
}

TEST_F(UiScript, TypedWordsBecomeACall)
{
    // An alias takes a name, the function to call, the least number of arguments and the defaults
    // that fill up missing ones. Counts of -1 and 2000000000 are out of range and leave no alias,
    // which is why "low" and "high" compile to calls of their own names below.
    Do(R"(RegisterFunctionAlias("s", "Say", 2, "") RegisterFunctionAlias("n", "F", 3, 1, 2, 3, 4)
          RegisterFunctionAlias("low", "F", -1) RegisterFunctionAlias("high", "F", 2000000000))");
    // Defaults go by position: "n x" puts "x" in the first place, so the default 1 is passed over,
    // 2 and 3 fill up to three arguments, and 4 is not used. More words than the least number are
    // kept, as in "s a b c". Alias names mind the case, so "S" is not "s". The name and the six
    // characters of the empty call may come to 511 characters: 505 + 6 fits, 506 + 6 gives an
    // empty result.
    const std::pair<std::string, std::string> cases[] = {
        {"s target", R"(Say ( "target", "" ) )"},
        {"s\ta  b c", R"(Say ( "a", "b", "c" ) )"},
        {"n x", R"(F ( "x", 2, 3 ) )"},
        {"S a", R"(S ( "a" ) )"},
        {R"(f a"b)", R"(f ( "a"b" ) )"},
        {"low", "low (  ) "},
        {"high", "high (  ) "},
        {" ", ""},
        {std::string(505, 'f'), std::string(505, 'f') + " (  ) "},
        {std::string(506, 'f'), ""},
    };
    for (const auto& [typed, call] : cases)
        EXPECT_EQ(Centre::Compile(typed), call);
}

TEST_F(UiScript, ATypedCommandReachesTheServerOnlyDuringAGame)
{
    UseRealConnection();
    GameLink link;
    EXPECT_FALSE(TextMsgFilter("/ngoi"));
    EnterGame();
    // Drops what entering the game has sent, so that the next check sees the bytes of the typed
    // command alone.
    link.TakeSent();
    EXPECT_THAT(host::LoggedErrors(), IsEmpty());

    // True means that the line was taken as a command, false that it is left to be handled as
    // chat. The case of the name does not matter.
    EXPECT_TRUE(TextMsgFilter("/NGOI"));
    EXPECT_THAT(link.TakeSentHex(), ElementsAre("7a01"));
    // Without its slash, without a name, with a word too many, or as a script that does not run,
    // the line is left as chat and sends nothing.
    for (const char* chat : {"ngoi", "/", "?", "/ngoi now", "?not script"})
        EXPECT_FALSE(TextMsgFilter(chat)) << chat;
    EXPECT_THAT(link.TakeSent(), IsEmpty());

    // A question mark hands the rest of the line to the script as it stands. The script ends the
    // game, after which the command that worked before is refused.
    EXPECT_TRUE(TextMsgFilter("?ExitGame()"));
    EXPECT_FALSE(UiIsInGame());
    EXPECT_FALSE(TextMsgFilter("/ngoi"));
}

// A whisper is typed as a slash, a name and the text: a name that is no function of the script is not called, and so
// leaves no error behind. A function that the script has is still called, and still reported when it fails.
TEST_F(UiScript, ALineThatNamesNoFunctionRunsNothingAndReportsNothing)
{
    EnterGame();
    // The alias "mat" leads to a function that does not exist, so the check has to look at the
    // function behind an alias and not at the typed word. Fails does exist and raises an error
    // when it is called.
    Do(R"(RegisterFunctionAlias("mat", "NoSuchFunction", 1) function Fails() error("broken") end)");
    // The log is compared with this copy and not with an empty one, so errors from the setup do
    // not count.
    const std::vector<std::string> errors = host::LoggedErrors();
    for (const char* line : {"/Minh hello", "/ngoi now", "/mat x", "/x=1 y", "/Minh"})
        EXPECT_FALSE(TextMsgFilter(line)) << line;
    EXPECT_EQ(host::LoggedErrors(), errors);

    // The answer is false here too, because the call failed; the new entry in the log is what
    // tells this case from an unknown name.
    EXPECT_FALSE(TextMsgFilter("/Fails now"));
    EXPECT_NE(host::LoggedErrors(), errors);
}

TEST_F(UiScript, ABlackListedNameWithQuotesSurvivesARestartAndRunsNothing)
{
    // The name has the characters that could end a quoted script string early: a quote, a
    // backslash and a line break. Pasted in unescaped, it would run Exit() when the saved list is
    // read back.
    const std::string name = "a\");Exit();(\"\\\n$1\xB5";
    EnterGame();
    AddBlackList(name);
    EXPECT_TRUE(TextMsgFilter("/chan Bob"));
    ASSERT_TRUE(g_UiBase.SavePrivateConfig());

    // A nil name leaves the list alone. Bob has to be gone from memory before the load below, or
    // finding him afterwards would not show that he came from the file.
    Do("RemoveBlackList(nil)");
    EXPECT_TRUE(IsInBlackName("Bob"));
    Do(R"(RemoveBlackList(""))");
    EXPECT_FALSE(IsInBlackName("Bob"));

    g_UiBase.LoadPrivateConfig();
    EXPECT_TRUE(IsInBlackName(name));
    EXPECT_TRUE(IsInBlackName("Bob"));
    // Had the Exit() inside the name been run during the load, the program would now be quitting.
    EXPECT_FALSE(UiIsAlreadyQuit());
}

TEST_F(UiScript, SwitchesMindTheStatusAndTheArgumentCount)
{
    RecordingCoreShell core;
    // The core's present setting decides the new one: 2 leads to the operation with 0, and 3 to
    // the one with 1. "run" with a second argument and "map" leave no operation behind.
    core.Answer(GDI_PK_SETTING, 2);
    Do(R"(Switch("PK") Switch("run", 1) Switch("map"))");
    core.Answer(GDI_PK_SETTING, 3);
    Do(R"(Switch("pk"))");
    // While sitting down to sell, "run" is ignored but the switch for object names still works, so
    // the status bars single switches and not the whole function.
    g_UiBase.SetStatus(UIS_S_SITDOWN_SALE);
    Do(R"(Switch("run") Switch("showobjname"))");
    EXPECT_THAT(core.operations, ElementsAre(CoreCall{GOI_PK_SETTING, 0, 0}, CoreCall{GOI_PK_SETTING, 0, 1},
                                             CoreCall{GOI_SHOW_OBJNAME, 0, 1}));

    // A string of digits counts as a number. The direction 99 arrives as 63, and 1.9 arrives as
    // MOVE_WALK.
    EXPECT_CALL(core, Goto(63, MOVE_WALK));
    Do(R"(MoveTo("99", 1.9))");
}

TEST_F(UiScript, AKeyTogglesItsWindow)
{
    EnterGame();
    // The key opens the window and the typed command closes it again: both toggle the same window,
    // and the window's name is matched without regard to case.
    EXPECT_TRUE(Centre::HandleKeyInput('O', 0));
    EXPECT_TRUE(KUiOptions::GetIfVisible());
    EXPECT_TRUE(TextMsgFilter("/Open OPTIONS"));
    EXPECT_FALSE(KUiOptions::GetIfVisible());
}

TEST_F(UiScript, MouseFunctionsActOnlyInsideAMouseCommand)
{
    RecordingCoreShell core;
    Centre::Enable(true);
    // The call at the end of the script runs Mouse_Action outside a mouse command, where it has no
    // pointer position to act on.
    Do(R"lua(AddCommand("LDButton", "", "Mouse_Action()") Mouse_Action())lua");

    EXPECT_CALL(core, FindSelectNPC(30, 40, relation_all, false, _, _))
        .WillOnce([](int, int, int, bool, KUiPlayerItem* pNpc, int&) {
            // Input that arrives while a mouse command is still running is refused, so the command
            // cannot start itself again from within the core's answer.
            EXPECT_FALSE(Centre::HandleMouseInput(256, 0, 1, 1));
            pNpc->nIndex = 7;
            return true;
        });
    ON_CALL(core, GetNPCRelation(7)).WillByDefault(Return(relation_enemy));
    // The skill on enemy 7 is refused, so the lock is given up with 0 and the hero walks to the
    // point instead. The expectations have no sequence, so they check that these calls come but
    // not their order.
    EXPECT_CALL(core, LockSomeoneUseSkill(7, _)).WillOnce(Return(false));
    EXPECT_CALL(core, LockSomeoneAction(0));
    EXPECT_CALL(core, GotoWhere(30, 40, 0));
    // The command was added without a modifier, so the same button with 1 as its second argument
    // does not match. FindSelectNPC is expected once, which would show it if the command ran here
    // as well.
    EXPECT_FALSE(Centre::HandleMouseInput(256, 1, 30, 40));
    EXPECT_TRUE(Centre::HandleMouseInput(256, 0, 30, 40));
}

// Adds an open channel to the script fixture, so that what the hero says has a queue to land on.
class ChatScript : public UiScript {
protected:
    void SetUp() override
    {
        UiScript::SetUp();
        EnterGame();
        KUiMsgCentrePad::OpenChannel("NEARBY", kNearby, 0);
    }

    /// The text that waits on the channel's queue, taken off it; empty for none.
    static std::string TakeQueued()
    {
        unsigned uId = 0;
        unsigned char cost = 0, bySyncGM = 0;
        char* pText = nullptr;
        int nLen = 0;
        if (!KUiMsgCentrePad::GetChannelData(uId, cost, pText, nLen, bySyncGM))
            return {};
        // The text is built from its length and before the entry is popped, so the result does not
        // lean on the queue's memory. An entry for another channel is popped as well and gives a
        // text that no test expects.
        const std::string text = uId == kNearby ? std::string(pText, static_cast<size_t>(nLen)) : "on another channel";
        KUiMsgCentrePad::PopChannelData(uId);
        return text;
    }

    // This is the channel's id, not its place in the list; where an index is asked for, it has to
    // go through GetChannelIndex.
    static constexpr unsigned kNearby = 7;
};

TEST_F(ChatScript, PhrasesColoursAndWhisperLinesReachTheChatCentre)
{
    Do(R"(SetPhrase(2, "hello") SayPhrase(2) SayPhrase(3))");
    EXPECT_EQ(TakeQueued(), "hello");
    EXPECT_EQ(TakeQueued(), "") << "phrase 3 is empty";

    Do(fmt::format(R"(SetChannelTextColor("{}", "255,0,0", "0,0,255") SetMeTextColor("0,255,0", "1,2,3"))",
                   "Lân cận"_tcvn));
    unsigned uColor = 0, uBorder = 0;
    ASSERT_NE(KUiMsgCentrePad::GetChannelTextColor(1, uColor, uBorder), nullptr);
    // The colour "255,0,0" becomes FF0000 in the lower three bytes. The top byte is 02 for a text
    // colour and 04 for its border.
    EXPECT_EQ(uColor, 0x02FF0000u);
    EXPECT_EQ(uBorder, 0x040000FFu);
    KUiMsgCentrePad::GetMSNTextColor(0, uColor, uBorder);
    EXPECT_EQ(uColor, 0x0200FF00u);
    EXPECT_EQ(uBorder, 0x04010203u);

    Do(R"(ShowSomeoneMessage("", "lost") ShowSomeoneMessage("Ann", "psst"))");
    const KWndMessageListBox& whispers = KUiMsgCentrePad::GetSelf()->m_WhisperRoom;
    ASSERT_EQ(whispers.GetMsgCount(), 1);
    EXPECT_EQ(whispers.GetOneMessage(0, true), "Ann:psst");
}

TEST_F(ChatScript, TheChatRoomIsSizedAndShownAndTheInputFocusedByName)
{
    Do(R"(Focus("map"))");
    EXPECT_FALSE(KUiPlayerBar::IsInputing());
    Do(R"(Focus("CommandLine"))");
    EXPECT_TRUE(KUiPlayerBar::IsInputing());

    KUiMsgCentrePad& pad = *KUiMsgCentrePad::GetSelf();
    // "map" is sized after the chat room, so if that name fell through to the chat room its 10 by
    // 10 would replace the 500 by 300 checked below. Window names ignore case.
    Do(R"(SizeWindow("ChatRoom", 500, 300) SizeWindow("map", 10, 10) ShowWindow("chatroom", 0))");
    EXPECT_EQ(pad.m_Width, 500);
    EXPECT_EQ(pad.m_Height, 300);
    EXPECT_FALSE(pad.IsVisible());
    Do(R"(ShowWindow("CHATROOM", 1))");
    EXPECT_TRUE(pad.IsVisible());
}

TEST_F(ChatScript, TheEmoteMenuAimsAChosenEmoteAtThePlayerUnderThePointer)
{
    m_store.Put("\\Ui\\\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEC\xB6\xAF\xEF\xBF\xBD\xEF\xBF\xBD.ini",
                "[Menu]\nCount=2\n0_Name=Bow\n0_String=$N bows to $n\n1_Name=Wave\n1_String=$N waves at $n\n");
    // The emotes are read from the store at this call, so the file has to be put there first.
    g_UiChatPhrase.LoadEntireEmote();
    KUiPlayerBar::SetCurrentChannel(KUiMsgCentrePad::GetChannelIndex(kNearby));
    RecordingCoreShell core;
    // Stands in for the player under the pointer. The name and the kind written here are what the
    // emote is aimed at, and 30, 40 is the point that the mouse input passes in.
    EXPECT_CALL(core, FindSelectNPC(30, 40, _, false, _, _))
        .WillOnce([](int, int, int, bool, KUiPlayerItem* pNpc, int& nKind) {
            SetField(pNpc->Name, "Ann");
            nKind = kind_player;
            return true;
        });
    Centre::Enable(true);
    Do(R"lua(AddCommand("RDButton", "", "Mouse_Emote_Menu()"))lua");
    EXPECT_TRUE(Centre::HandleMouseInput(257, 0, 30, 40));

    const KPopupMenuData* pMenu = KPopupMenu::GetMenu();
    ASSERT_NE(pMenu, nullptr);
    ASSERT_EQ(pMenu->Items.size(), 2u);
    EXPECT_EQ(pMenu->Items[1].szData, "Wave");
    SaveUiScreenshot("emote_menu");
    ASSERT_TRUE(KPopupMenu::SelectItem(1, true));
    const std::string said = TakeQueued();
    EXPECT_TRUE(said.starts_with('\t')) << said;
    // The target's name is put in for $n between control bytes: a 2, three zeros, the name and a
    // 3. The s suffix keeps the zeros; as a plain C string the expected text would stop at the
    // first of them.
    EXPECT_TRUE(said.ends_with(" waves at \x02\0\0\0Ann\x03"s)) << said;
}

TEST_F(ChatScript, AnInterruptedProgressBarSaysSoOnTheGmChannel)
{
    KUiMsgCentrePad::OpenChannel("GM", 3, 0);
    // No frame passes before the next call, so the bar is cut short and has not run out by itself.
    KUiProcess::OpenWindow("Digging", 100);
    CoreDataChangedCallback(GDCNI_PROCESSBAR, 0, 0);
    EXPECT_EQ(KUiProcess::GetIfVisible(), nullptr);
    // Without a bar to take away, nothing is said.
    CoreDataChangedCallback(GDCNI_PROCESSBAR, 0, 0);
    const KWndMessageListBox& other = KUiMsgCentrePad::GetSelf()->m_OtherRoom;
    ASSERT_EQ(other.GetMsgCount(), 1);
    EXPECT_EQ(other.GetOneMessage(0, true), "Hệ Thống:Quá trình bị gián đoạn."_tcvn);
}

TEST_F(UiScript, DisplayModesKeepTheRestOfTheConfiguration)
{
    const host::Path path = *host::WritableFile("config.ini");
    // The foreign key Kept shows whether the display settings are merged into the file or written
    // over it.
    host::SaveFile(path, "[Client]\nKept=1\n");
    Do("Set3D(1) SetFullWindow(0)");
    const KIniFile config = KIniFile::FromText(*host::ReadTextFile(path));
    EXPECT_EQ(config.GetInteger("Client", "Kept"), 1);
    EXPECT_EQ(config.GetInteger("Client", "Represent"), 3);
    EXPECT_EQ(config.GetString("Client", "FullScreen"), "0");

    using ScriptActions::DisplayMode;
    EXPECT_STREQ(ScriptActions::DisplayModeNotice(DisplayMode::k3D).szMessage, "");
    ScratchStore store;
    store.Put("\\Ui\\\xEF\xBF\xBD\xD3\xBB\xEF\xBF\xBD.ini", "[Config]\nWindow=Windowed\n");
    // The notice comes from the file where that has an entry. The file has just the one for the
    // window mode, so the 2D notice falls back to its built-in text.
    EXPECT_STREQ(ScriptActions::DisplayModeNotice(DisplayMode::kWindow).szMessage, "Windowed");
    EXPECT_STREQ(ScriptActions::DisplayModeNotice(DisplayMode::k2D).szMessage, "Đã chuyển sang chế độ 2D."_tcvn);
}

} // namespace
