/*
 * Drives the player bar through its input line, buttons, menus and the core's notices, and checks
 * what it sends, shows and stores. Whispers are read back through TakeWhispers, which turns raw
 * messages into names and lines and checks their length fields on the way. Where a test needs to
 * script the core's answers or watch its calls, a RecordingCoreShell stands in for it. The
 * player's name and the stored reply have to outlive a rebuilt bar, and the quick slots that the
 * bar loads and saves live in the minimap.
 */
#include "tests/ui/hud/HudFixture.h"

#include "base/text/CodePage.h"
#include "base/text/FixedField.h"
#include "base/text/Literals.h"
#include "core/item/KItemSet.h"
#include "core/shell/UiGlobals.h"
#include "host/app/Events.h"
#include "host/device/Log.h"
#include "net/login/KLoginLogic.h"
#include "net/protocol/ChatCommands.h"
#include "net/protocol/ItemRecords.h"
#include "testbed/sample/SampleItems.h"
#include "tests/support/RecordingCoreShell.h"
#include "ui/hud/KUiPlayerBar.h"
#include "ui/hud/KUiToolsControlBar.h"
#include "ui/map/KUiMiniMap.h"
#include "ui/script/KShortcutKeyCentre.h"
#include "ui/shell/GameSpaceChangedNotify.h"
#include "ui/shell/KUiBase.h"
#include "ui/social/KUiFaceSelector.h"
#include "widgets/control/KWndToolBar.h"
#include "widgets/list/KPopupMenu.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class PlayerBar : public HudFixture {
protected:
    static KUiPlayerBar& Bar() { return *KUiPlayerBar::GetSelf(); }

    static void Type(std::string_view utf8) { Bar().m_InputEdit.SetText(Utf8ToTcvn3(utf8)); }
    static std::string Input() { return Tcvn3ToUtf8(Bar().m_InputEdit.GetText()); }
    static void Send() { Tap(Bar().m_SendBtn); }

    /// As a former game left the slot in the role's file, with the copy's index 17.
    static void StoreQuickSlot(KIniFile& file, int nSlot, const testbed::SampleItem& item)
    {
        // For slot 2 this writes "2_Index" as 17 and its fellows under [ShortNum]. No count is
        // stored, so a count seen after a load comes from elsewhere.
        for (const auto& [key, value] : {std::pair("Index", 17),
                                         {"uGenre", 5},
                                         {"Genre", item.genre},
                                         {"Detail", item.detail},
                                         {"Parti", item.particular},
                                         {"Level", item.level}})
            file.WriteInteger("ShortNum", fmt::format("{}_{}", nSlot, key), value);
    }

    struct Whisper {
        std::string name;
        std::string line;
    };
    /// The whispers sent since the records were cleared, checked against their headers.
    std::vector<Whisper> TakeWhispers()
    {
        std::vector<Whisper> whispers;
        for (const Bytes& message : TakeSent()) {
            // The length is tested first, because the indexing and the unchecked read of the
            // command below would run past a shorter message. Messages of other kinds are dropped
            // without failing the test.
            if (message.size() < kSomeoneChatTextAt || message[0] != 251 || message[3] != chat_someonechat)
                continue;
            const auto command = *ByteReader(std::span(message).subspan(4)).Read<CHAT_SOMEONECHAT_CMD>();
            // The low byte comes first, and the length leaves out the leading byte: a message of
            // 47 bytes carries 46 here and 43 in wSize.
            EXPECT_EQ(message[1] | message[2] << 8, static_cast<int>(message.size()) - 1);
            EXPECT_EQ(command.wSize, message.size() - 4);
            EXPECT_EQ(command.sentlen, message.size() - kSomeoneChatTextAt);
            whispers.push_back({std::string(FieldText(command.someone)),
                                std::string(message.begin() + kSomeoneChatTextAt, message.end())});
        }
        return whispers;
    }
};

TEST_F(PlayerBar, ATypedWhisperGoesOutAndItsAddresseeBecomesTheDestination)
{
    // Taken before the first line is sent, so that errors already in the log do not count against
    // this test.
    const std::vector<std::string> errors = host::LoggedErrors();
    Type("/Lan Chào bạn");
    Send();
    const auto whispers = TakeWhispers();
    ASSERT_EQ(whispers.size(), 1u);
    EXPECT_EQ(whispers[0].name, "Lan");
    EXPECT_EQ(whispers[0].line, Utf8ToTcvn3("Chào bạn"));
    EXPECT_EQ(Input(), "/Lan ");
    EXPECT_EQ(KUiPlayerBar::FindRecentPlayer("Lan"), 0);
    EXPECT_EQ(KUiPlayerBar::GetCurChannel(), 0) << "the first whisper name without channels";

    // A slash and a name alone send nothing, and leave the name as the destination.
    Type("/Minh");
    Send();
    EXPECT_THAT(TakeWhispers(), IsEmpty());
    EXPECT_EQ(Input(), "/Minh ");
    EXPECT_EQ(KUiPlayerBar::FindRecentPlayer("Minh"), 1);
    EXPECT_EQ(host::LoggedErrors(), errors) << "a name was run as a script's function";
}

TEST_F(PlayerBar, RefusedLinesStayInTheInput)
{
    ::CoreDataChanged(GDCNI_SET_SELFNAME, TextParam(std::string("Hero")), 0);
    // The first line whispers to the player himself; the second is turned down for its words,
    // since Lan is accepted as an addressee elsewhere. The text has to stay as typed and not
    // shrink to the "/Lan " that a sent whisper leaves.
    for (const std::string_view line : {"/Hero hello me", "/Lan đồ ngốc"}) {
        Type(line);
        Send();
        EXPECT_THAT(TakeWhispers(), IsEmpty()) << line;
        EXPECT_EQ(Input(), line);
    }
}

TEST_F(PlayerBar, ARecentNameThatIsAlsoACommandIsWhisperedTo)
{
    // The sample's scripts make "thoat" leave the game; a role may be called that too.
    KUiPlayerBar::AddRecentPlayer("thoat");
    // Recent names win over commands, so the entry made above is what keeps this line from running
    // the script.
    Type("/thoat hẹn mai");
    Send();
    ASSERT_EQ(TakeWhispers().size(), 1u);
    EXPECT_TRUE(UiIsInGame());

    Type("/di 1 2");
    Send();
    EXPECT_EQ(Input(), "") << "a command that names nobody still runs";
    EXPECT_THAT(TakeWhispers(), IsEmpty());
}

TEST_F(PlayerBar, AnItemAndAPlaceLinkIntoOneLineWithTheirRecordsAtItsEnd)
{
    RecordingCoreShell core;
    // Only index 7 gets the name "Kiem", so seeing it in the input proves that the index given to
    // SetPostMsgItem reached the core.
    core.OnQuery(GDI_ITEM_NAME, [](uintptr_t uName, intptr_t nItem) {
        *ParamAs<std::string>(uName) = nItem == 7 ? "Kiem" : "?";
        return 1;
    });
    std::vector<Bytes> sent;
    ON_CALL(core, SendNewDataToServer).WillByDefault([&](std::span<const uint8_t> message) {
        sent.emplace_back(message.begin(), message.end());
        return true;
    });
    PostMsgItem item;
    item.nDetailType = 1;
    SetField(item.szName, "Owner");
    GetMovePos place;
    place.nMapIndex = 53;
    // The input shows coordinates shifted right by 3: 1601 gives 200, and -9 gives -2, where a
    // division by 8 would give -1.
    place.nMapX = 1601;
    place.nMapY = -9;
    SetField(place.szName, "Lang");

    Type("/Lan xem ");
    KUiPlayerBar::SetPostMsgItem(item, 7);
    Bar().m_InputEdit.InsertString(" o ");
    KUiPlayerBar::SetPosMove(place);
    EXPECT_EQ(Input(), "/Lan xem <Kiem> o [Lang, 200, -2]") << "an arithmetic shift by 3";
    Send();

    ASSERT_EQ(sent.size(), 1u);
    // The line is 223 bytes long: 11 of text, in which each link has shrunk to a two-byte mark,
    // then the item's record of 136 bytes and the place's of 76, in the order of their links.
    const std::string line(sent[0].begin() + kSomeoneChatTextAt, sent[0].end());
    // Guards the subtractions below, which would wrap around for a shorter line and make substr
    // throw.
    ASSERT_GT(line.size(), 212u);
    EXPECT_EQ(line.substr(0, line.size() - 212), "xem \x0F\x27 o \x1F\x27");
    EXPECT_EQ(line.substr(line.size() - 212, 136), std::string_view(reinterpret_cast<const char*>(&item), 136));
    EXPECT_EQ(line.substr(line.size() - 76), std::string_view(reinterpret_cast<const char*>(&place), 76));
}

TEST_F(PlayerBar, AfterAResizeTheBarStillKnowsThePlayerAndTheStoredReply)
{
    ::CoreDataChanged(GDCNI_SET_SELFNAME, TextParam(std::string("Hero")), 0);
    // This is a command that stores the rest of the line as the reply; it is not a whisper to a
    // role called AutoReply.
    Type("/AutoReply Đang bận");
    Send();
    EXPECT_EQ(Input(), "");
    EXPECT_THAT(TakeWhispers(), IsEmpty());

    // The bar is built anew here, so the name and the reply are still known only if they are kept
    // outside the bar object.
    RebuildPanel();
    ::CoreDataChanged(GDCNI_SET_SELFNAME, 0, 0);
    Type("/Hero hello me");
    Send();
    EXPECT_THAT(TakeWhispers(), IsEmpty());
    EXPECT_EQ(Input(), "/Hero hello me") << "a whisper to oneself, whose name a report without one leaves";

    KUiPlayerBar::AutoReply("Lan");
    auto whispers = TakeWhispers();
    ASSERT_EQ(whispers.size(), 1u);
    EXPECT_EQ(whispers[0].name, "Lan");
    EXPECT_EQ(whispers[0].line, "\x07" + Utf8ToTcvn3("Đang bận"));
    KUiPlayerBar::CancelAutoReply();
    KUiPlayerBar::AutoReply("Lan");
    EXPECT_THAT(TakeWhispers(), IsEmpty());
}

TEST_F(PlayerBar, TheEleventhNameDropsTheOldest)
{
    for (int i = 0; i < KUiPlayerBar::kRecentNameCount; ++i)
        EXPECT_EQ(KUiPlayerBar::AddRecentPlayer(fmt::format("Role{}", i)), i);
    EXPECT_EQ(KUiPlayerBar::AddRecentPlayer("Role3"), 3) << "a known name stays where it is";
    // Role0 to Role9 fill the list, so Role0 falls out, the others move down by one and the new
    // name takes the last place, 9. Index 10 is then past the end and reads as an empty name,
    // while adding an empty name is refused with -1.
    EXPECT_EQ(KUiPlayerBar::AddRecentPlayer("Newcomer"), 9);
    EXPECT_EQ(KUiPlayerBar::GetRecentPlayerName(0), "Role1");
    EXPECT_EQ(KUiPlayerBar::FindRecentPlayer("Role0"), -1);
    EXPECT_EQ(KUiPlayerBar::GetRecentPlayerName(10), "");
    EXPECT_EQ(KUiPlayerBar::AddRecentPlayer(""), -1);
}

TEST_F(PlayerBar, SentLinesComeBackNewestFirstAndForwardPastTheNewestClears)
{
    for (const std::string_view line : {"/A 1", "/B 2", "/C 3"}) {
        Type(line);
        Send();
    }
    Type("");
    // Three lines are stored, so the fourth step back stays on the oldest.
    for (const std::string_view expected : {"/C 3", "/B 2", "/A 1", "/A 1"}) {
        Bar().InputRecentMsg(true);
        EXPECT_EQ(Input(), expected);
    }
    // Forward from "/A 1" leads to "/B 2", then to "/C 3", and the third step passes the newest
    // line and empties the input.
    Bar().InputRecentMsg(false);
    EXPECT_EQ(Input(), "/B 2");
    Bar().InputRecentMsg(false);
    Bar().InputRecentMsg(false);
    EXPECT_EQ(Input(), "");
}

TEST_F(PlayerBar, StateIconsCountDownInHoursMinutesAndSeconds)
{
    // This global outlives the test, so it is put back to LL_S_IDLE at the end. The checks in
    // between are EXPECTs, which do not return early and skip that.
    g_LoginLogic.m_Status = LL_S_IN_GAME;
    RecordingCoreShell core;
    // 101 and 102 are the sample's two states; 555 has no icon.
    const std::vector<TeskGetStateSkill> states = {{101, 18},   {555, 900},   {102, 1079},
                                                   {101, 1080}, {102, 64800}, {101, 100000}};
    // Times run at 18 to the second: 1079 is 59 whole seconds, 1080 a minute and 64800 an hour,
    // while 100000, about 93 minutes, still reads 1h because only the largest unit is shown. The
    // single second of 18 reads N/A.
    core.OnQuery(GDI_CUSTOM_SKILLS, [&](uintptr_t uStates, intptr_t) {
        std::ranges::copy(states, ParamAs<TeskGetStateSkill>(uStates));
        return static_cast<intptr_t>(states.size());
    });
    Beat(KUiPlayerBar::kBuffIconCount + 4);
    std::vector<std::string> texts;
    for (int i = 0; i < KUiPlayerBar::kBuffIconCount; ++i) {
        if (Bar().m_MiniIconText[i].IsVisible())
            texts.push_back(Bar().m_MiniIconText[i].GetText());
    }
    EXPECT_THAT(texts, ElementsAre("N/A", "59s", "1m", "1h", "1h"));
    // State 102 sits in the second icon although it comes third in the list, so a state without an
    // icon leaves no gap.
    EXPECT_EQ(Bar().m_MiniIconSkill[1].GetImageName(), R"(\spr\Ui3\playerbar\haste.spr)");
    EXPECT_EQ(Bar().m_MiniIconSkill[1].m_Left - Bar().m_MiniIconSkill[0].m_Left, 46);
    EXPECT_EQ(Bar().m_MiniIconSkill[1].m_Top, -48) << "above the bar, where the scheme puts the first";
    SaveUiScreenshot("hud-playerbar-states");
    g_LoginLogic.m_Status = LL_S_IDLE;
}

TEST_F(PlayerBar, DisplayChoicesAreSavedAndLoadedAndASwitchReloadsThemOnce)
{
    KIniFile file;
    file.Create();
    g_pCoreShell->OperationRequest(GOI_SHOW_PLAYERS_LIFE, 0, 0);
    g_pCoreShell->OperationRequest(GOI_SHOW_PLAYERS_NAME, 0, 1);
    KUiPlayerBar::SavePrivateSetting(&file);
    EXPECT_EQ(file.GetInteger("Player", "ShowLife", -1), 0);
    EXPECT_EQ(file.GetInteger("Player", "ShowName", -1), 1);
    EXPECT_EQ(file.GetInteger("ShortNum", "0_Index", -1), 0) << "an empty slot";
    // Without the minimap there are no slots to read, yet the 9 written next has to be overwritten
    // with 0.
    KUiMiniMap::CloseWindow();
    file.WriteInteger("ShortNum", "0_Index", 9);
    KUiPlayerBar::SavePrivateSetting(&file);
    EXPECT_EQ(file.GetInteger("ShortNum", "0_Index", -1), 0) << "an older save's slot, without the minimap";

    // The choice is set against the file's 0, so only a real load can bring that back. ShowName
    // loses its key and its choice is turned off, so that a default of 1 for the missing key would
    // be noticed.
    g_pCoreShell->OperationRequest(GOI_SHOW_PLAYERS_LIFE, 0, 1);
    file.EraseKey("Player", "ShowName");
    g_pCoreShell->OperationRequest(GOI_SHOW_PLAYERS_NAME, 0, 0);
    KUiPlayerBar::LoadPrivateSetting(&file);
    EXPECT_EQ(g_pCoreShell->GetGameData(GDI_SHOW_PLAYERS_LIFE), 0);
    EXPECT_EQ(g_pCoreShell->GetGameData(GDI_SHOW_PLAYERS_NAME), 0) << "a missing key keeps the choice";

    // The role's own file is read again at the first game start after a switch of servers, and only then.
    KUiPlayerBar::SavePrivateSetting(g_UiBase.GetPrivateSettingFile());
    g_UiBase.ClosePrivateSettingFile(true);
    g_pCoreShell->OperationRequest(GOI_SHOW_PLAYERS_LIFE, 0, 1);
    // Arms the reload for one game start. The first start replaces the 1 set above with the file's
    // 0; the second leaves a new 1 alone, which shows that the mark is used up.
    KUiPlayerBar::SetExchange();
    ::CoreDataChanged(GDCNI_GAME_START);
    EXPECT_EQ(g_pCoreShell->GetGameData(GDI_SHOW_PLAYERS_LIFE), 0);
    g_pCoreShell->OperationRequest(GOI_SHOW_PLAYERS_LIFE, 0, 1);
    ::CoreDataChanged(GDCNI_GAME_START);
    EXPECT_EQ(g_pCoreShell->GetGameData(GDI_SHOW_PLAYERS_LIFE), 1);
}

TEST_F(PlayerBar, RecordingStepsOnlyFromTheStatesThatAllowIt)
{
    RecordingCoreShell core;
    std::vector<uintptr_t> notices;
    core.OnOperation(GOI_NOTICE_TO_PLAYER, [&](uintptr_t uNotice, intptr_t) {
        notices.push_back(uNotice);
        return 1;
    });
    const auto replay = [](std::string_view command) {
        KShortcutKeyCentre::ExcuteHWNDScript(fmt::format("Replay([[{}]])", command));
    };
    // Seven commands give four notices: pausing or ending while stopped, and a second "rec" while
    // recording, do nothing. "REC" shows that case is ignored, and "rec" after a pause resumes
    // with the same notice 11 as a start.
    replay("pauserec");
    replay("endrec");
    EXPECT_EQ(KUiPlayerBar::GetRecKind(), KUiPlayerBar::kRecStopped);
    replay("REC");
    replay("pauserec");
    EXPECT_EQ(KUiPlayerBar::GetRecKind(), KUiPlayerBar::kRecPaused);
    replay("rec");
    replay("rec");
    replay("endrec");
    EXPECT_EQ(KUiPlayerBar::GetRecKind(), KUiPlayerBar::kRecStopped);
    EXPECT_THAT(notices, ElementsAre(11, 12, 11, 10));
}

TEST_F(PlayerBar, MenuChoicesBecomeThePkModeAndTheGameMastersCommand)
{
    RecordingCoreShell core;
    Bar().PopUpPKMode();
    ASSERT_NE(KPopupMenu::GetMenu(), nullptr);
    EXPECT_EQ(KPopupMenu::GetMenu()->Items[2].szData, Utf8ToTcvn3("Đồ sát"));
    // The chosen index becomes the last argument of the core call, 2 here and 5 for the game
    // master's menu, so the order of the entries matters.
    KPopupMenu::SelectItem(2, true);

    KUiPlayerBar::ActiveButtons(1, 1);
    EXPECT_FALSE(Bar().m_GmBtn.IsVisible());
    KUiPlayerBar::ActiveButtons(0, 1);
    ASSERT_TRUE(Bar().m_GmBtn.IsVisible());
    Tap(Bar().m_GmBtn);
    ASSERT_NE(KPopupMenu::GetMenu(), nullptr);
    EXPECT_EQ(KPopupMenu::GetMenu()->Items.size(), 8u);
    KPopupMenu::SelectItem(5, true);
    EXPECT_THAT(core.operations, ElementsAre(CoreCall{GOI_PK_SETTING, 0, 2}, CoreCall{GOI_GAMEMASTER_COMMAND, 2, 5}));
}

TEST_F(PlayerBar, TheEndOfASwitchsSynchronisationKeepsTheBarAndForgetsOnlyTheDestination)
{
    KUiPlayerBar::AddRecentPlayer("Lan");
    KUiPlayerBar::SetCurrentChannel(0);
    UiOnGameServerStartSyncEnd();
    EXPECT_NE(KUiPlayerBar::GetIfVisible(), nullptr);
    EXPECT_EQ(KUiPlayerBar::GetCurChannel(), -1);
    EXPECT_EQ(KUiPlayerBar::FindRecentPlayer("Lan"), 0) << "names go only when the bar opens to be shown";

    // std::tm counts months from 0 and years from 1900, so 0 prints as 01 and 126 as 2026. The
    // hour is padded with a space, the minute with a zero.
    std::tm time{};
    time.tm_mday = 3;
    time.tm_mon = 0;
    time.tm_year = 126;
    time.tm_hour = 7;
    time.tm_min = 5;
    std::string text;
    GetFormatedTimeString(time, text);
    EXPECT_EQ(text, "03.01.2026  7:05");
}

TEST_F(PlayerBar, TheItemButtonPoolIsHeldTo200)
{
    const std::string file = R"(\Ui\Ui3\消息集合面板_左.ini)"_gbk;
    // The scheme's number is held between 0 and 200: 999 gives 200, -5 gives 0 and 12 passes
    // unchanged. The panel is rebuilt after each Put so that the new number takes effect.
    for (const auto& [nAsked, nMade] : {std::pair(999, 200), {-5, 0}, {12, 12}}) {
        m_store.Put(file, fmt::format("[ChatRoom_List]\nMaxMsgCount={}\n", nAsked));
        RebuildPanel();
        EXPECT_EQ(Bar().m_pItemBtn.size(), static_cast<size_t>(nMade)) << nAsked;
    }
}

TEST_F(PlayerBar, QuickSlotsSurviveASwitchOfServersAndTheLoadsAfterItWithoutUsingUpThePool)
{
    KUiMiniMap* pMap = KUiMiniMap::GetSelf();
    ASSERT_NE(pMap, nullptr);
    const testbed::SampleItem potion = testbed::kLifePotion;
    // Has the same genre, detail, particular and level as the stored slot. The file holds no
    // count, so the 5 seen in the slot later comes from this record.
    FeedRecord(ITEM_SYNC{.m_ID = 7301,
                         .m_Genre = static_cast<int16_t>(potion.genre),
                         .m_Detail = static_cast<int16_t>(potion.detail),
                         .m_Particur = static_cast<int16_t>(potion.particular),
                         .m_Level = static_cast<uint8_t>(potion.level),
                         .m_btPlace = pos_equiproom,
                         .m_Count = 5,
                         .m_Durability = 30});
    // As a former game left the role's file.
    KIniFile* pFile = g_UiBase.GetPrivateSettingFile();
    ASSERT_NE(pFile, nullptr);
    StoreQuickSlot(*pFile, 0, potion);
    KUiPlayerBar::LoadPrivateSetting(pFile);
    g_UiBase.ClosePrivateSettingFile(true);
    const int nCopy = pMap->m_ImmediaItem[0].m_nIndex;
    ASSERT_GT(nCopy, 0);
    EXPECT_EQ(pMap->m_ImmediaItem[0].nCount, 5);
    // Measured after the first load, with the slot's copy already in the pool, so later loads have
    // to replace that copy and not add one.
    const int nPoolUsed = ItemSet.GetCount();

    // The road of a switch: save at its start, load when the new server has synchronised, and again at its game start.
    UiCloseWndsInGame2(true);
    UiOnGameServerConnected();
    // Marks the switch, so that the game start below reads the role's file once more after the
    // load at the end of synchronisation; either load could leave a copy behind.
    KUiPlayerBar::SetExchange();
    UiOnGameServerStartSyncEnd();
    ::CoreDataChanged(GDCNI_GAME_START);
    // The scheme's reload builds the minimap anew.
    pMap = KUiMiniMap::GetSelf();
    ASSERT_NE(pMap, nullptr);
    EXPECT_GT(pMap->m_ImmediaItem[0].m_nIndex, 0);
    EXPECT_EQ(pMap->m_ImmediaItem[0].Genre, potion.genre);
    EXPECT_EQ(pMap->m_ImmediaItem[0].nCount, 5);
    EXPECT_EQ(pMap->m_ImmediaItem[1].m_nIndex, 0);
    EXPECT_EQ(ItemSet.GetCount(), nPoolUsed) << "each load gave the slot's former copy back";
}

TEST_F(PlayerBar, OnlyTheBarFillsTheQuickSlotsFromTheFile)
{
    const testbed::SampleItem potion = testbed::kLifePotion;
    KIniFile file;
    file.Create();
    StoreQuickSlot(file, 2, potion);
    const int nPoolUsed = ItemSet.GetCount();

    // With the bar closed the load leaves the slot empty and takes nothing from the pool, although
    // the minimap, which holds the slots, is still there.
    KUiPlayerBar::CloseWindow(true);
    ASSERT_EQ(KUiPlayerBar::GetSelf(), nullptr);
    KUiPlayerBar::LoadPrivateSetting(&file);
    EXPECT_EQ(KUiMiniMap::GetSelf()->m_ImmediaItem[2].m_nIndex, 0);
    EXPECT_EQ(ItemSet.GetCount(), nPoolUsed);

    ASSERT_NE(KUiPlayerBar::OpenWindow(false), nullptr);
    KUiPlayerBar::LoadPrivateSetting(&file);
    EXPECT_GT(KUiMiniMap::GetSelf()->m_ImmediaItem[2].m_nIndex, 0);
    EXPECT_EQ(KUiMiniMap::GetSelf()->m_ImmediaItem[2].Detail, potion.detail);
}

TEST_F(PlayerBar, TheTargetsEmoteButtonAimsAMenuEmoteAtAPlayer)
{
    KNpc& lan = AddNpc(testbed::kBoar, 9101, 100, 100);
    lan.Name = Utf8ToTcvn3("Lan");
    lan.m_Kind = kind_player;
    // The emote goes where the bar sends: to a whisper, here.
    Type("/Lan chào");
    Send();
    // Throws away the whisper that set the destination, so that the one counted below is the
    // emote.
    TakeWhispers();
    m_SelectPlayer.nIndex = lan.m_Index;
    SetField(m_SelectPlayer.Name, lan.Name);
    Beat();

    const auto& plates = KUiHeaderControlBar::GetSelf()->GetButtons();
    const auto target = std::ranges::find(plates, "Target", &KWndToolBar::KButtonInfo::szTitle);
    ASSERT_NE(target, plates.end());
    const host::Node* pEmoji = nullptr;
    // The emote button is found by its type among the children of the target's plate; if there
    // were several buttons, the last would be taken.
    for (const host::Node* pChild : target->m_pButton->GetChildren()) {
        if (dynamic_cast<const host::Button*>(pChild))
            pEmoji = pChild;
    }
    ASSERT_NE(pEmoji, nullptr);
    ASSERT_TRUE(pEmoji->IsVisible());
    Tap(*pEmoji);
    const KPopupMenuData* pMenu = KPopupMenu::GetMenu();
    ASSERT_NE(pMenu, nullptr);
    EXPECT_EQ(KPopupMenu::GetCaller(), KUiToolsControlBar::GetSelf());
    EXPECT_EQ(KPopupMenu::GetCallerParam(), KUiToolsControlBar::kEmojiMenu);
    std::vector<std::string> names;
    for (const KPopupMenuItem& item : pMenu->Items)
        names.push_back(Tcvn3ToUtf8(item.szData));
    EXPECT_THAT(names, ElementsAre("Chào", "Vỗ tay", "Cười", "Tạm biệt"));
    SaveUiScreenshot("hud-emote-menu");

    KPopupMenu::SelectItem(1, true);
    const auto whispers = TakeWhispers();
    ASSERT_EQ(whispers.size(), 1u);
    EXPECT_EQ(whispers[0].name, "Lan");
    EXPECT_NE(whispers[0].line.find(Utf8ToTcvn3(" vỗ tay khen ")), std::string::npos);

    // Neither a character that is no player nor the player himself gets the menu.
    KPopupMenu::Cancel();
    lan.m_Kind = kind_normal;
    Beat();
    EXPECT_FALSE(pEmoji->IsVisible());
    ::CoreDataChanged(GDCNI_SET_SELFNAME, TextParam(std::string("Hero")), 0);
    // The menu was cancelled above, so a null menu after this call means that SelectEmoji opened
    // none for the player's own name.
    KUiToolsControlBar::GetSelf()->SelectEmoji("Hero", 0, 0);
    EXPECT_EQ(KPopupMenu::GetMenu(), nullptr);
}

TEST_F(PlayerBar, AddInsHearEachLineWithItsQuotesEscapedAndTheLineStillGoesOut)
{
    std::vector<std::string> heard;
    const host::Subscription listener("ChatWatch",
                                      [&](const std::any& data) { heard.push_back(std::any_cast<std::string>(data)); });
    g_UiBase.RegisterEvent("ChatWatch", 1);
    // The text would close the quoted argument and start a call of its own. With a backslash
    // before each quote it stays inside the second argument, and a single Say is heard.
    Type(R"(/Lan "), Exit(")");
    Send();
    g_UiBase.UnregisterEvent("ChatWatch", 1);
    EXPECT_THAT(heard, ElementsAre(R"(Say("Lan", "\"), Exit(\""))"));
    EXPECT_EQ(TakeWhispers().size(), 1u);
}

TEST_F(PlayerBar, TheFaceButtonOpensThePickerAndSendingClosesIt)
{
    Tap(Bar().m_Face);
    ASSERT_NE(KUiFaceSelector::GetIfVisible(), nullptr);
    SaveUiScreenshot("hud-playerbar-faces");
    Type("/Lan :)");
    // Handed straight to the bar's WndProc with the button's address, so the press does not depend
    // on what the open picker covers.
    Bar().WndProc(WND_N_BUTTON_CLICK, ToParam(&Bar().m_SendBtn), 0, 0);
    EXPECT_EQ(KUiFaceSelector::GetIfVisible(), nullptr);
    EXPECT_EQ(TakeWhispers().size(), 1u);
    Bar().WndProc(WND_N_BUTTON_CLICK, ToParam(&Bar().m_Face), 0, 0);
    ASSERT_NE(KUiFaceSelector::GetIfVisible(), nullptr);
    Bar().WndProc(WND_N_BUTTON_CLICK, ToParam(&Bar().m_Face), 0, 0);
    EXPECT_EQ(KUiFaceSelector::GetIfVisible(), nullptr) << "a second press closes it";
}

} // namespace
