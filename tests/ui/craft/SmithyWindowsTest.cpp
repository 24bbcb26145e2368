// The smelting, gem and signet windows on the real core, fed with the server's messages: what each shows, and the
// bytes with which it answers.
#include "base/text/Literals.h"
#include "core/npc/KNpc.h"
#include "core/player/KPlayer.h"
#include "net/protocol/CommandRecords.h"
#include "net/protocol/ObjectRecords.h"
#include "net/protocol/PlayerRecords.h"
#include "net/protocol/ScriptRecords.h"
#include "net/protocol/ShellRecords.h"
#include "testbed/server/WorldMessages.h"
#include "tests/support/ui/UiFixture.h"
#include "tests/ui/item/SentRecords.h"
#include "ui/craft/KUiSignet.h"
#include "ui/craft/KUiSmelt.h"
#include "ui/craft/KUiTrembleItem.h"
#include "ui/item/KUiItem.h"
#include "ui/shell/UiShell.h"
#include "widgets/window/WndShell.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Compared with the first byte of each sent message, which is its id. The gem window answers under
// it with {103, 0, 1} when its effect has run out and {103, 1, 1} when it is cancelled.
constexpr uint8_t kAnswerId = 103;
constexpr uint8_t kGetStringId = 92;

// Each test starts in the game with nothing waiting among the sent messages, so what it reads
// there was caused by its own steps. The windows are driven by notifications, by fed server
// records and by beats; their delays are counted in beats, never in clock time.
class SmithyWindows : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        EnterGame();
        Beat(10);
        // Entering the game may send messages of its own. They are thrown away here, or the tests
        // that expect exactly one record would count them too.
        TakeSent();
    }
    void TearDown() override
    {
        // Tests may end with their windows still open, so these are closed while the fixture
        // beneath them still stands.
        UiCloseWndsInGame(true);
        UiFixture::TearDown();
    }

    static void Click(KWndWindow& parent, KWndWindow& button)
    {
        // The parent gets the notification directly, without a touch on the button. A click
        // therefore arrives even when the button is disabled or hidden, which lets the tests press
        // twice and see that the window itself ignores the second press.
        parent.WndProc(WND_N_BUTTON_CLICK, ToParam(&button), 0, 0);
    }
    static std::vector<std::string> Guide(const KUiSmeltPage& page)
    {
        std::vector<std::string> lines;
        const KWndMessageListBox& list = page.m_GuideList.m_MsgList;
        // The lines come in list order, the newest last. A message that can't be read becomes an
        // empty line, so the size of the result still equals the list's count.
        for (int i = 0; i < list.GetMsgCount(); ++i)
            lines.push_back(list.GetOneMessage(i, true).value_or(""));
        return lines;
    }
    /// The server's question that opens a window of this kind, with two answers.
    static void Ask(int nKind, std::string_view text)
    {
        // The parts are joined as question, "1", "2", and the option count below must match the
        // two answers. The kind travels in the thousands of the parameter. The length counts the
        // text alone, as no terminator is added here.
        const std::string content = std::string(text) + SCRIPTACTION_SEPARATOR + "1" + SCRIPTACTION_SEPARATOR + "2";
        Feed(testbed::Message(PLAYER_SCRIPTACTION_SYNC{.m_bUIId = UI_SELECTDIALOG,
                                                       .m_bOptionNum = 2,
                                                       .m_nParam = nKind * 1000,
                                                       .m_nBufferLen = static_cast<int32_t>(content.size())},
                              AsBytes(content)));
    }
    static void AskForSignet()
    {
        // The zero is appended as a character of the string, so size() counts it and the
        // terminator travels with the title.
        const std::string title = std::string("Khắc ấn"_tcvn) + '\0';
        Feed(testbed::Message(
            PLAYER_SCRIPTACTION_SYNC{.m_bUIId = UI_SIGNET_UP, .m_nBufferLen = static_cast<int32_t>(title.size())},
            AsBytes(title)));
    }
    static void OpenSmelting()
    {
        // As the server's vitals say before it opens the window.
        Hero().SetMenuState(PLAYER_MENU_STATE_SMELT);
        FeedRecord(OPEN_UI_BOX{.btUiKind = UI_INTERFACE_SMELT});
        ASSERT_NE(KUiSmelt::GetIfVisible(), nullptr);
    }
    std::vector<Bytes> Sent(uint8_t uId)
    {
        // TakeSent() hands over everything sent so far, so messages with other ids are dropped
        // here as well, and a later call sees only what was sent after this one.
        std::vector<Bytes> sent = TakeSent();
        std::erase_if(sent, [uId](const Bytes& message) { return message[0] != uId; });
        return sent;
    }
    // An item of one cell as the core reports it: h is the column and v the row, and the container
    // tells which room the cell belongs to.
    static KUiObjAtContRegion InRoom(uint32_t uId, int h, int v, UIOBJECT_CONTAINER eContainer)
    {
        KUiObjAtContRegion record;
        record.Obj = {.uGenre = CGOG_ITEM, .uId = uId};
        record.Region = {.h = h, .v = v, .Width = 1, .Height = 1};
        record.eContainer = eContainer;
        return record;
    }
};

// ---- Smelting

TEST_F(SmithyWindows, SmeltingOpensBesideTheBagAndEachTabShowsItsPageWithItsRule)
{
    OpenSmelting();
    KUiSmelt& smelt = *KUiSmelt::GetSelf();
    EXPECT_NE(KUiItem::GetIfVisible(), nullptr);
    EXPECT_EQ(g_UiBase.GetStatus(), UIS_S_OTHER);
    EXPECT_TRUE(smelt.m_SteelPad.IsVisible());
    EXPECT_FALSE(smelt.m_StonePad.IsVisible());
    SaveUiScreenshot("smelt_steel_page");

    // The window opens on the steel page, so the stone tab comes first: that way each click really
    // changes the page. The status is the value that the core is told for the page, 2 for stone
    // and 1 for steel.
    const struct {
        KWndWindow* pTab;
        KUiSmeltPage* pShown;
        KUiSmeltPage* pHidden;
        uint8_t status;
        std::string_view rule;
    } tabs[] = {
        {&smelt.m_StoneBtn, &smelt.m_StonePad, &smelt.m_SteelPad, 2, "Tách đúc: đặt trang bị đã luyện"_tcvn},
        {&smelt.m_SteelBtn, &smelt.m_SteelPad, &smelt.m_StonePad, 1, "Luyện đúc: đặt trang bị vào ô lớn"_tcvn},
    };
    for (const auto& tab : tabs) {
        Click(smelt, *tab.pTab);
        EXPECT_TRUE(tab.pShown->IsVisible()) << +tab.status;
        EXPECT_FALSE(tab.pHidden->IsVisible()) << +tab.status;
        const auto sent = RecordsOf<SET_SOME_STATUS_COMMAND>(TakeSent());
        ASSERT_EQ(sent.size(), 1u);
        // The plus signs turn the bytes into ints, so that a failure prints numbers and not
        // characters. Style 3 carries the smelting status; closing the window sends it with 0.
        EXPECT_EQ(std::pair(+sent[0].Style, +sent[0].uSet), std::pair(3, +tab.status));
        const std::vector<std::string> guide = Guide(*tab.pShown);
        // The steel page is back for its second showing by the end of the loop and must still hold
        // one line: its rule is not added again at each visit.
        ASSERT_EQ(guide.size(), 1u);
        EXPECT_TRUE(guide[0].starts_with(tab.rule)) << guide[0];
        for (const LayoutFault& fault : FindCutWords(*tab.pShown))
            ADD_FAILURE() << fault.text;
        if (tab.status == 2)
            SaveUiScreenshot("smelt_stone_page");
    }
}

TEST_F(SmithyWindows, TheSmeltRequestLeavesOnceAfterTheEffectHasRunTwice)
{
    OpenSmelting();
    KUiSmelt& smelt = *KUiSmelt::GetSelf();
    KUiSmeltPage& steel = smelt.m_SteelPad;
    // The beats below rest on this count. Two runs of 8 frames take 16 beats; after 17 the request
    // is still held back, and the 18th sends it and hides the effect.
    ASSERT_EQ(steel.m_Effect.GetMaxFrame(), 8);

    Click(steel, steel.m_ForgeBtn);
    // The second press falls into the running effect. It must neither start the count again nor
    // earn a request of its own.
    Click(steel, steel.m_ForgeBtn);
    EXPECT_TRUE(KUiSmelt::IsEffect());
    Beat(17);
    EXPECT_THAT(Sent(c2s_startenchasing), IsEmpty());
    EXPECT_TRUE(steel.m_Effect.IsVisible());
    Beat();
    EXPECT_THAT(Sent(c2s_startenchasing), ElementsAre(Bytes{c2s_startenchasing}));
    EXPECT_FALSE(steel.m_Effect.IsVisible());
    EXPECT_FALSE(KUiSmelt::IsEffect());
    // More than twice the 18 beats of a full effect, so a request queued by the second press would
    // show up by now.
    Beat(40);
    EXPECT_THAT(Sent(c2s_startenchasing), IsEmpty());

    // A tab cuts an effect short, without a request; the cancel button then gives the items back.
    Click(steel, steel.m_ForgeBtn);
    // Well short of the 18 beats, so the request is still pending when the tab is pressed.
    Beat(5);
    Click(smelt, smelt.m_StoneBtn);
    EXPECT_FALSE(KUiSmelt::IsEffect());
    Beat(40);
    EXPECT_THAT(Sent(c2s_startenchasing), IsEmpty());
    Click(smelt.m_StonePad, smelt.m_StonePad.m_CancelBtn);
    EXPECT_THAT(Sent(c2s_returnitem), ElementsAre(Bytes{c2s_returnitem, 0}));
}

TEST_F(SmithyWindows, TheCraftingRoomFillsTheBoxesOfThePageOfTheCoresStatus)
{
    OpenSmelting();
    KUiSmelt& smelt = *KUiSmelt::GetSelf();
    // Gives 0 for an empty box, so the ids used in this test must not be 0.
    const auto holds = [](const KWndObjectBox& box) {
        KUiDraggedObject object;
        return box.GetObject(object) ? object.uId : 0u;
    };
    // Columns 0 to 3 get the ids 40 to 43. The big box takes column 0 and so holds 40, the small
    // box takes column 2 and holds 42.
    for (const int h : {0, 1, 2, 3})
        KUiSmelt::OnObjectChanged(InRoom(40 + h, h, 0, UOC_COMPOUND), true);
    EXPECT_EQ(holds(smelt.m_SteelPad.m_BigBox), 40u);
    EXPECT_EQ(holds(smelt.m_SteelPad.m_SmallBox), 42u);
    EXPECT_EQ(holds(smelt.m_StonePad.m_BigBox), 0u) << "the status is the steel page's";

    // The stone page's tab makes the core's status 2: the room is the stone page's now, whichever page shows.
    Click(smelt, smelt.m_StoneBtn);
    EXPECT_EQ(holds(smelt.m_StonePad.m_BigBox), 0u);
    // Taking 40 out now concerns the stone page, whose big box is already empty. The steel page's
    // box keeps its 40, which shows that a change touches just the page of the current status.
    KUiSmelt::OnObjectChanged(InRoom(40, 0, 0, UOC_COMPOUND), false);
    KUiSmelt::OnObjectChanged(InRoom(50, 0, 0, UOC_COMPOUND), true);
    EXPECT_EQ(holds(smelt.m_StonePad.m_BigBox), 50u);
    EXPECT_EQ(holds(smelt.m_SteelPad.m_BigBox), 40u);
}

TEST_F(SmithyWindows, ResultMessagesOfAnyNumberShowWhenTheFileNamesThem)
{
    OpenSmelting();
    KUiSmeltPage& steel = KUiSmelt::GetSelf()->m_SteelPad;
    const struct {
        uint8_t board;
        uint8_t warning;
        std::string_view shown; ///< Empty: nothing new.
    } cases[] = {
        {1, 0, "Luyện đúc thành công!"_tcvn},
        {1, 12, "Trang bị đã luyện đến mức cao nhất."_tcvn},
        {1, 200, ""},
        {0, 1, ""},
    };
    for (const auto& message : cases) {
        // The guide already holds the page's rule and grows with each message, so the growth is
        // compared and not the size itself.
        const size_t nBefore = Guide(steel).size();
        FeedRecord(ITEM_EXCHANGE_FINISH{.btBoard = message.board, .btWarning = message.warning});
        const std::vector<std::string> guide = Guide(steel);
        if (message.shown.empty()) {
            EXPECT_EQ(guide.size(), nBefore) << +message.warning;
        } else {
            ASSERT_EQ(guide.size(), nBefore + 1) << +message.warning;
            EXPECT_EQ(guide.back(), message.shown);
        }
    }
}

TEST_F(SmithyWindows, ClosingTheBagDestroysSmeltingAndTheBagMovesNothingDuringTheEffect)
{
    OpenSmelting();
    KUiSmeltPage& steel = KUiSmelt::GetSelf()->m_SteelPad;
    Click(steel, steel.m_ForgeBtn);
    KWndWindow& grid = KUiItem::GetSelf()->GetItemBox();
    // A move from cell 0, 0 to cell 1, 0 of the same grid, as the bag would report it after a
    // drag. While the forge effect runs it must lead to no move command.
    ITEM_PICKDROP_PLACE pick{&grid, 0, 0};
    ITEM_PICKDROP_PLACE drop{&grid, 1, 0};
    KUiItem::GetSelf()->WndProc(WND_N_OBJECT_MOVE, ToParam(&pick), static_cast<intptr_t>(ToParam(&drop)), 0);
    EXPECT_THAT(RecordsOf<SEND_3DWORD_COMMAND>(TakeSent()), IsEmpty());

    KUiItem::CloseWindow(false);
    // GetSelf() and not GetIfVisible(): the window has to be gone, not merely hidden.
    EXPECT_EQ(KUiSmelt::GetSelf(), nullptr);
    EXPECT_EQ(g_UiBase.GetStatus(), UIS_S_IDLE);
    // The check during the effect has already emptied the sent messages, so the one record left is
    // that of the closing, with status 0.
    const auto sent = RecordsOf<SET_SOME_STATUS_COMMAND>(TakeSent());
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(std::pair(+sent[0].Style, +sent[0].uSet), std::pair(3, 0));
}

// ---- Gems

TEST_F(SmithyWindows, TheGemWindowAnswersZeroOnTheFiftySecondBeatAfterTheAssembleButton)
{
    Ask(QUESTION_TREMBLE, "Khảm"_tcvn);
    KUiTrembleItem* pGems = KUiTrembleItem::GetIfVisible();
    ASSERT_NE(pGems, nullptr);
    Click(*pGems, pGems->m_Confirm);
    EXPECT_TRUE(pGems->m_Confirm.IsDisabled());
    // The answer needs 52 beats. After 51 the effect is already hidden but nothing has been sent,
    // so the end of the effect and the answer are separate steps.
    Beat(51);
    EXPECT_THAT(Sent(kAnswerId), IsEmpty());
    EXPECT_FALSE(pGems->m_TrembleEffect.IsVisible());
    Beat();
    EXPECT_THAT(Sent(kAnswerId), ElementsAre(Bytes{kAnswerId, 0, 1}));
    EXPECT_EQ(KUiTrembleItem::GetSelf(), nullptr);

    // Closed while it shakes: answer 1, and no 0 after it.
    Ask(QUESTION_TREMBLE, "Khảm"_tcvn);
    pGems = KUiTrembleItem::GetIfVisible();
    ASSERT_NE(pGems, nullptr);
    Click(*pGems, pGems->m_Confirm);
    // The effect is 20 beats into its 52 when the question comes again. The same window stays and
    // goes back to waiting, with its button enabled.
    Beat(20);
    // Asked again meanwhile, it waits for materials anew.
    Ask(QUESTION_TREMBLE, "Khảm"_tcvn);
    EXPECT_EQ(KUiTrembleItem::GetIfVisible(), pGems);
    EXPECT_EQ(pGems->m_nStatus, KUiTrembleItem::STATUS_WAITING_MATERIALS);
    EXPECT_FALSE(pGems->m_TrembleEffect.IsVisible());
    EXPECT_FALSE(pGems->m_Confirm.IsDisabled());
    // Longer than a whole run of 52 beats, so an old count that the new question had failed to
    // stop would answer here.
    Beat(60);
    EXPECT_THAT(Sent(kAnswerId), IsEmpty());
    Click(*pGems, pGems->m_Confirm);
    Beat(20);
    Click(*pGems, pGems->m_Cancel);
    // Again past the 52 beats: the cancel must be the only answer, with no late 0 behind it.
    Beat(60);
    EXPECT_THAT(Sent(kAnswerId), ElementsAre(Bytes{kAnswerId, 1, 1}));
    EXPECT_EQ(KUiTrembleItem::GetSelf(), nullptr);
}

TEST_F(SmithyWindows, ThePutItemRoomFillsTheGemBoxesByTheirCells)
{
    Ask(QUESTION_TREMBLE, "Khảm"_tcvn);
    KUiTrembleItem& gems = *KUiTrembleItem::GetIfVisible();
    // In column 2 the row is the index of the stone box, so 2, 3 is m_GemStone[3]. Row 4 of that
    // column has no box, nor has cell 3, 0; objects reported there must simply be passed over.
    const struct {
        int h;
        int v;
        KWndObjectBox* pBox; ///< Null: a cell without a box.
    } cells[] = {{0, 0, &gems.m_GemGold},   {0, 1, &gems.m_GemWood},  {0, 2, &gems.m_GemWater},
                 {0, 3, &gems.m_GemFire},   {1, 0, &gems.m_GemEarth}, {1, 1, &gems.m_GemLevel},
                 {1, 2, &gems.m_GemSpirit}, {4, 0, &gems.m_Item},     {2, 3, &gems.m_GemStone[3]},
                 {2, 4, nullptr},           {3, 0, nullptr}};
    uint32_t uId = 60;
    for (const auto& cell : cells) {
        // The id is raised before use, so the first cell, 0, 0, gets 61. The removal after the
        // loop names that same id and cell.
        KUiTrembleItem::OnObjectChanged(InRoom(++uId, cell.h, cell.v, UOC_PUT_ITEM), true);
        KUiDraggedObject object;
        if (cell.pBox) {
            EXPECT_TRUE(cell.pBox->GetObject(object) && object.uId == uId) << cell.h << "," << cell.v;
        }
    }
    SaveUiScreenshot("gems_filled");
    KUiTrembleItem::OnObjectChanged(InRoom(61, 0, 0, UOC_PUT_ITEM), false);
    KUiDraggedObject object;
    EXPECT_FALSE(gems.m_GemGold.GetObject(object));
}

TEST_F(SmithyWindows, AMoveOnABoxAsksForItsCellOfTheCraftingRoomUnlessAnEffectRuns)
{
    const auto move = [](KWndWindow& parent, KWndWindow& box) {
        // Only the place picked from is given, and the drop place is null. The window has to work
        // out the room's cell from the box alone.
        ITEM_PICKDROP_PLACE pick{&box, 0, 0};
        parent.WndProc(WND_N_OBJECT_MOVE, ToParam(&pick), 0, 0);
    };
    const auto cells = [this] {
        std::vector<std::tuple<int, int, int>> asked;
        // Reading the commands also empties the sent messages, so each check covers the moves
        // since the one before.
        for (const PLAYER_MOVE_ITEM_COMMAND& command : RecordsOf<PLAYER_MOVE_ITEM_COMMAND>(TakeSent()))
            asked.emplace_back(+command.m_btDownPos, +command.m_btDownX, +command.m_btDownY);
        return asked;
    };
    OpenSmelting();
    KUiSmeltPage& steel = KUiSmelt::GetSelf()->m_SteelPad;
    move(steel, steel.m_BigBox);
    move(steel, steel.m_SmallBox);
    // These are the cells by which the room fills the same boxes: column 0 for the big box and
    // column 2 for the small one.
    EXPECT_THAT(cells(), ElementsAre(std::tuple(pos_compound, 0, 0), std::tuple(pos_compound, 2, 0)));
    Click(steel, steel.m_ForgeBtn);
    move(steel, steel.m_SmallBox);
    EXPECT_THAT(cells(), IsEmpty());
    KUiSmelt::CloseWindow(true);

    Hero().SetMenuState(PLAYER_MENU_STATE_TREMBLE_ITEM);
    Ask(QUESTION_TREMBLE, "Khảm"_tcvn);
    KUiTrembleItem& gems = *KUiTrembleItem::GetIfVisible();
    move(gems, gems.m_GemStone[2]);
    move(gems, gems.m_Item);
    // The gem window's objects arrive as UOC_PUT_ITEM, yet its moves ask for pos_compound, as
    // smelting's do. The cells agree with the ones that fill the boxes.
    EXPECT_THAT(cells(), ElementsAre(std::tuple(pos_compound, 2, 2), std::tuple(pos_compound, 4, 0)));
    Click(gems, gems.m_Confirm);
    // Tried right after the press and again 10 beats later, so the refusal holds from the first
    // moment and not only once the effect is under way.
    move(gems, gems.m_Item);
    Beat(10);
    move(gems, gems.m_Item);
    EXPECT_THAT(cells(), IsEmpty());
}

// ---- Signets

TEST_F(SmithyWindows, TheSignetAnswersOnceWithTheBagCellOfTheChosenSignet)
{
    AskForSignet();
    KUiSignet* pSignet = KUiSignet::GetIfVisible();
    ASSERT_NE(pSignet, nullptr);
    EXPECT_TRUE(Wnd_Shell().IsSignetOpen());

    // Without a signet the button does nothing.
    Click(*pSignet, pSignet->m_BtnConfig);
    // Longer than the 30 beats an engraving takes, so a press that was wrongly accepted would have
    // answered.
    Beat(40);
    EXPECT_THAT(Sent(kGetStringId), IsEmpty());

    // DataX and DataY are the signet's cell in the bag. The window keeps them as its position and
    // later sends them as the text "3/2".
    Wnd_Shell().EngraveItem({.uGenre = CGOG_ITEM, .uId = 9, .DataX = 3, .DataY = 2});
    EXPECT_EQ(std::pair(pSignet->m_PosX, pSignet->m_PosY), std::pair(3, 2));
    Click(*pSignet, pSignet->m_BtnConfig);
    Beat(10);
    // A second press, and the server's opening again, change nothing.
    Click(*pSignet, pSignet->m_BtnConfig);
    AskForSignet();
    EXPECT_EQ(KUiSignet::GetIfVisible(), pSignet);
    EXPECT_EQ(std::pair(pSignet->m_PosX, pSignet->m_PosY), std::pair(3, 2));
    EXPECT_TRUE(pSignet->m_Effect.IsVisible());
    // With the 10 beats before the second press this makes 29, and the next one, the 30th, sends
    // the answer. Had the press or the reopening restarted the count, nothing would leave then.
    Beat(19);
    EXPECT_THAT(Sent(kGetStringId), IsEmpty());
    Beat();
    // 35 bytes, zero except for the id, a 1 in the second byte and the text "3/2" from the fourth
    // on. The zeros after the text are part of the message.
    Bytes expected(35, 0);
    expected[0] = kGetStringId;
    expected[1] = 1;
    expected[3] = '3';
    expected[4] = '/';
    expected[5] = '2';
    EXPECT_THAT(Sent(kGetStringId), ElementsAre(expected));
    Beat(40);
    EXPECT_THAT(Sent(kGetStringId), IsEmpty());
    EXPECT_EQ(KUiSignet::GetIfVisible(), pSignet) << "it stays open for the next engraving";
}

TEST_F(SmithyWindows, TheSignetSchemeIsNotLoadedFromAFolderTooLongForItsName)
{
    AskForSignet();
    KUiSignet& signet = *KUiSignet::GetIfVisible();
    const tagSIZE laidOut = signet.GetSize();
    ASSERT_EQ(laidOut.cx, 640);
    // With a separator and its terminator, "UiSignetUp.ini" leaves 112 bytes of the 128-byte name to the folder.
    const struct {
        // The refused length must come first. After the 112 case the window is already 300 wide,
        // and a scheme that was not loaded could no longer be told from one that was.
        size_t nFolder;
        int nWidth;
    } cases[] = {{113, 640}, {112, 300}};
    for (const auto& folder : cases) {
        // The leading backslash counts towards the folder's length, hence one letter less.
        const std::string name = "\\" + std::string(folder.nFolder - 1, 'f');
        // The scheme exists in both cases, so a width that stays at 640 comes from the length of
        // the name and not from a missing file.
        m_store.Put(name + "\\UiSignetUp.ini", "[Main]\nWidth=300\nHeight=200\n");
        KUiSignet::LoadScheme(name);
        EXPECT_EQ(signet.GetSize().cx, folder.nWidth) << folder.nFolder;
    }
}

// ---- The end of the game

TEST_F(SmithyWindows, NeitherTheGemNorTheSignetWindowOutlivesTheGameNorAnswers)
{
    const std::pair<std::string_view, std::function<void()>> closers[] = {
        {"all in-game windows", [] { UiCloseWndsInGame(true); }},
        {"the panels", [] { UiCloseWndsInGame(false); }},
        {"a server switch", [] { UiCloseWndsInGame2(true); }},
    };
    for (const auto& [name, close] : closers) {
        Ask(QUESTION_TREMBLE, "Khảm"_tcvn);
        AskForSignet();
        ASSERT_NE(KUiTrembleItem::GetIfVisible(), nullptr) << name;
        ASSERT_NE(KUiSignet::GetIfVisible(), nullptr) << name;
        close();
        EXPECT_EQ(KUiTrembleItem::GetSelf(), nullptr) << name;
        EXPECT_EQ(KUiSignet::GetSelf(), nullptr) << name;
        EXPECT_FALSE(Wnd_Shell().IsSignetOpen()) << name << ": the bag would start no drags";
        Beat(60);
        // Closing from outside is silent, whereas the window's own cancel button answers 1.
        EXPECT_THAT(Sent(kAnswerId), IsEmpty()) << name;
        EXPECT_THAT(Sent(kGetStringId), IsEmpty()) << name;
        // A closer may also end the game. The next one must find the player in it again, or the
        // windows could not be asked for.
        if (!UiIsInGame())
            EnterGame();
    }
}

} // namespace
