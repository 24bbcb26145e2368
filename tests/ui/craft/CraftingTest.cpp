// The crafting and alchemy windows on the real core, fed with the server's messages: what opens them, which box each
// cell of the crafting room fills on each page, when the craft request leaves and what the windows send.
#include "base/text/Literals.h"
#include "core/player/KPlayer.h"
#include "core/shell/CoreShell.h"
#include "net/protocol/CommandRecords.h"
#include "net/protocol/ItemRecords.h"
#include "net/protocol/ObjectRecords.h"
#include "net/protocol/PlayerRecords.h"
#include "net/protocol/PlayerStateRecords.h"
#include "net/protocol/ShellRecords.h"
#include "testbed/sample/SampleItems.h"
#include "tests/support/ui/FrontEndFixture.h"
#include "tests/ui/item/SentRecords.h"
#include "ui/craft/KUiEnchase.h"
#include "ui/craft/UIAnchemy.h"
#include "ui/dialog/UiGive.h"
#include "ui/item/KUiItem.h"
#include "widgets/list/KPopupMenu.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// One status command as the client sent it, comparable as a whole so that a list of them can be
// matched in order.
struct Status {
    int style;
    int value;
    bool operator==(const Status&) const = default;
};

void PrintTo(const Status& status, std::ostream* out)
{
    *out << "(" << status.style << ", " << status.value << ")";
}

// Each test feeds the server's messages by hand and looks at two results: what the boxes show, and
// what the client sent. The second goes through Collect, which fills the list that SentStatuses,
// Count and RecordsOf then read.
class CraftingTest : public UiFixture {
protected:
    // The height is open so that a derived fixture can run the same windows on a lower screen; the
    // width stays 1600.
    explicit CraftingTest(int nScreenHeight = 900) : UiFixture(1600, nScreenHeight) {}

    void SetUp() override
    {
        UiFixture::SetUp();
        EnterGame();
    }
    void TearDown() override
    {
        // The next test's first tap on the same button must not count as a second tap of this one's.
        Beat(20);
        UiCloseWndsInGame(true);
        UiFixture::TearDown();
    }

    // Opens the window, or brings a hidden one back, by the server's message, which is its bare id
    // byte. It throws because the ASSERT macros need a function that returns void, and this one
    // returns a reference.
    static KUiEnchase& Crafting()
    {
        FeedRecord(uint8_t{s2c_openenchaseboard});
        KUiEnchase* pSelf = KUiEnchase::GetIfVisible();
        if (!pSelf)
            throw std::runtime_error("the crafting window did not open");
        return *pSelf;
    }
    // Works as Crafting does, but the server opens this window with a general message that names
    // the kind of window.
    static UIAnchemy& Alchemy()
    {
        FeedRecord(OPEN_UI_BOX{.btUiKind = UI_INTERFACE_ALCHEMY});
        UIAnchemy* pSelf = UIAnchemy::GetIfVisible();
        if (!pSelf)
            throw std::runtime_error("the alchemy window did not open");
        return *pSelf;
    }

    /// The server lays an item into the crafting room; its id.
    uint32_t Lay(const testbed::SampleItem& type, int x, int y)
    {
        // The id is raised before use, so the first item gets 5001 and no two items of a test
        // share one. The item appears in the room directly, without passing through the hand.
        FeedRecord(ITEM_SYNC{.m_ID = ++m_lastId,
                             .m_Genre = static_cast<int16_t>(type.genre),
                             .m_Detail = static_cast<int16_t>(type.detail),
                             .m_Particur = static_cast<int16_t>(type.particular),
                             .m_Level = static_cast<uint8_t>(type.level),
                             .m_btPlace = pos_compound,
                             .m_btX = static_cast<uint8_t>(x),
                             .m_btY = static_cast<uint8_t>(y),
                             .m_Count = 1,
                             .m_Durability = 30});
        return m_lastId;
    }
    static void Remove(uint32_t id) { FeedRecord(ITEM_REMOVE_SYNC{.m_ID = id}); }

    /// The item that a box shows, by its server id; 0 when empty.
    static uint32_t Held(const KWndObjectBox& box)
    {
        KUiDraggedObject object;
        // The item table is read only when the box holds an item, since the index means nothing
        // otherwise.
        return box.GetObject(object) && object.uGenre == CGOG_ITEM ? Item[object.uId].m_dwID : 0;
    }

    // Reads the last Collect, in the order of sending; without a Collect before it, it tells of an
    // earlier step or of nothing.
    std::vector<Status> SentStatuses()
    {
        std::vector<Status> statuses;
        for (const SET_SOME_STATUS_COMMAND& sent : RecordsOf<SET_SOME_STATUS_COMMAND>(m_pending))
            statuses.push_back({sent.Style, sent.uSet});
        return statuses;
    }
    /// Takes what the client sent since the last call.
    void Collect() { m_pending = TakeSent(); }
    // Counts by the first byte of each message, which is its id, so no record type is needed. It
    // looks at the last Collect alone.
    int Count(uint8_t id) const
    {
        return static_cast<int>(std::ranges::count_if(m_pending, [id](const Bytes& m) { return m.front() == id; }));
    }
    // Board 0 is the crafting window's; the number picks the text that its guide shows.
    static void Warn(uint8_t btWarning) { FeedRecord(ITEM_EXCHANGE_FINISH{.btBoard = 0, .btWarning = btWarning}); }

    uint32_t m_lastId = 5000;
    // Each Collect replaces this list and does not add to it, so a check sees only what was sent
    // since the Collect or TakeSent before.
    std::vector<Bytes> m_pending;
};

TEST_F(CraftingTest, TheServerOpensCraftingOnTheCompoundPageBesideTheBag)
{
    KUiEnchase& window = Crafting();
    Collect();

    EXPECT_THAT(SentStatuses(), IsEmpty()) << "the core set status 1 itself";
    // As no command tells of the status, it is read from the core itself.
    EXPECT_EQ(g_pCoreShell->GetGameData(GDI_GET_STATUS_ENCHASING, 0, 0), STATUS_COMPOUND_JBSTAR_ORE);
    EXPECT_EQ(g_UiBase.GetStatus(), UIS_S_OTHER);
    EXPECT_NE(KUiItem::GetIfVisible(), nullptr);
    EXPECT_TRUE(window.m_CompoundPad.IsVisible());
    EXPECT_FALSE(window.m_DistillPad.IsVisible());
    EXPECT_TRUE(window.m_CompoundBtn.IsButtonChecked());
    // The missing message becomes an empty text, so that it fails as a plain mismatch. The
    // expected words include the line breaks, and a change in how the guide is broken into lines
    // fails here too.
    EXPECT_EQ(window.m_CompoundPad.m_GuideList.GetOneMessage(0, true).value_or(""),
              "Hợp thành: đặt 1 Nhẫn\nĐồng vào ô Nhẫn, 1 Nanh\nHeo Rừng vào ô Dây\nchuyền, rồi bấm Chế\n"
              "tạo. Thợ rèn sẽ làm\nthành 1 Mũ Sắt."_tcvn);
    // The first index is the compound kind, the second the box within it.
    EXPECT_EQ(window.m_CompoundPad.m_Captions[0][1].GetText(), "Dây chuyền"_tcvn);
}

TEST_F(CraftingTest, EachTabShowsItsPageWithItsGuideAndTellsTheServer)
{
    KUiEnchase& window = Crafting();
    TakeSent();
    struct Tab {
        KWndButton& button;
        KCraftPage& page;
        int nStatus;
        std::string_view guideStart;
    };
    // The compound tab stands last for two reasons: the window opens on that page, so the first
    // tap makes a real change, and its tap leaves open the menu that the second half of the test
    // needs.
    const Tab tabs[] = {
        {window.m_DistillBtn, window.m_DistillPad, STATUS_DISTILL, "Tinh luyện:"_tcvn},
        {window.m_ForgeBtn, window.m_ForgePad, STATUS_FORGE, "Rèn:"_tcvn},
        {window.m_EnchaseBtn, window.m_EnchasingPad, STATUS_ENCHASE, "Khảm nạm:"_tcvn},
        {window.m_AtlasBtn, window.m_AtlasPad, STATUS_ATLAS, "Đồ phổ:"_tcvn},
        {window.m_CompoundBtn, window.m_CompoundPad, STATUS_COMPOUND_JBSTAR_ORE, "Hợp thành:"_tcvn},
    };
    for (const Tab& tab : tabs) {
        SCOPED_TRACE(tab.nStatus);
        Tap(tab.button);
        Collect();
        // One tap sends exactly one status; a second or a missing one fails as much as a wrong
        // value.
        EXPECT_THAT(SentStatuses(), ElementsAre(Status{1, tab.nStatus}));
        // All five pages are looked at after each tap, so a page left visible under the new one is
        // found.
        for (const Tab& other : tabs)
            EXPECT_EQ(other.page.IsVisible(), &other.page == &tab.page);
        EXPECT_TRUE(tab.button.IsButtonChecked());
        const KWndMessageListBox& guide =
            *static_cast<KWndMessageListBox*>(&FrontEndFixture::Control(&tab.page, "GuideList"));
        EXPECT_TRUE(guide.GetOneMessage(-1, true).value_or("").starts_with(tab.guideStart));
        // Each cut word is reported as a failure of its own and the loop goes on, so one run shows
        // them all.
        for (const LayoutFault& fault : FindCutWords(tab.page))
            ADD_FAILURE() << fault.text;
    }
    // The compound tab offers the three kinds: the second and third change the status, a closed menu nothing.
    ASSERT_NE(KPopupMenu::GetMenu(), nullptr);
    EXPECT_EQ(KPopupMenu::GetMenu()->Items[2].szData, std::string("Thăng cấp khoáng thạch thuộc tính"_tcvn));
    // The menu's answer carries the menu's number in the upper 16 bits and the chosen row in the
    // lower. Row 2 is the third kind; 0xFFFF stands for a menu closed without a choice, and row 0
    // is the first kind.
    KPopupMenu::SelectItem(2, true);
    window.WndProc(WND_N_POPUPMENU_SELECT, ToParam(&window), KUiEnchase::kCompoundMenu << 16 | 0xFFFF, 0);
    window.WndProc(WND_N_POPUPMENU_SELECT, ToParam(&window), KUiEnchase::kCompoundMenu << 16 | 0, 0);
    Collect();
    // Of the three answers only the choice of the third kind may send a status.
    EXPECT_THAT(SentStatuses(), ElementsAre(Status{1, STATUS_UPGRADE_ATTRIB_ORE}));
    for (const LayoutFault& fault : FindCutWords(window.m_CompoundPad))
        ADD_FAILURE() << fault.text;
    // The captions of the first kind are cleared and those of the third are filled, so the two
    // never show together.
    EXPECT_TRUE(window.m_CompoundPad.m_Captions[0][0].GetText().empty());
    EXPECT_EQ(window.m_CompoundPad.m_Captions[2][0].GetText(), "Khoáng thạch 1"_tcvn);
}

TEST_F(CraftingTest, EachCellFillsTheBoxOfItsPageAndOthersNone)
{
    KUiEnchase& window = Crafting();
    struct Cell {
        // A null leaves the page as the row before left it. The compound rows must therefore stay
        // at the top, since no row leads back to that page.
        KWndButton* pTab; ///< Null: the compound page as it opened.
        int h, v;
        const KWndObjectBox* pBox; ///< Null: no box.
    };
    const KUiCompound& compound = window.m_CompoundPad;
    const KUiDistill& distill = window.m_DistillPad;
    const KUiAtlas& atlas = window.m_AtlasPad;
    // In the pairs, h is the column and v the row of the room. The same cell means another box on
    // another page: column 2 is the second box on the compound page, but the small box on the
    // forge page.
    const Cell cells[] = {
        {nullptr, 0, 0, &compound.m_Box[0]},
        {nullptr, 2, 3, &compound.m_Box[1]}, // the compound page reads the column alone
        {nullptr, 4, 0, &compound.m_Box[2]},
        {nullptr, 3, 0, nullptr},
        {&window.m_DistillBtn, 1, 2, &distill.m_EquipBox},
        {&window.m_DistillBtn, 2, 3, &distill.m_CryoBox},
        {&window.m_DistillBtn, 5, 3, &distill.m_ItemBox[7]},
        {&window.m_EnchaseBtn, 3, 0, &window.m_EnchasingPad.m_StoneBox},
        {&window.m_EnchaseBtn, 4, 1, &window.m_EnchasingPad.m_ItemBox[2]},
        {&window.m_ForgeBtn, 0, 1, &window.m_ForgePad.m_BigBox},
        {&window.m_ForgeBtn, 2, 0, &window.m_ForgePad.m_SmallBox},
        {&window.m_ForgeBtn, 1, 0, nullptr},
        {&window.m_ForgeBtn, 3, 0, nullptr},
        {&window.m_AtlasBtn, 1, 0, &atlas.m_CryoliteBox},
        {&window.m_AtlasBtn, 3, 2, &atlas.m_Box[5]},
        {&window.m_AtlasBtn, 2, 3, nullptr},
        {&window.m_AtlasBtn, 4, 3, &atlas.m_ItemBox[6]},
    };
    for (const Cell& cell : cells) {
        SCOPED_TRACE(testing::Message() << cell.h << ", " << cell.v);
        if (cell.pTab)
            Tap(*cell.pTab);
        // Each cell gets a new item that is taken away again before the next row, so a box can
        // show the expected id only if this very cell filled it.
        const uint32_t id = Lay(testbed::kRing, cell.h, cell.v);
        if (cell.pBox) {
            EXPECT_EQ(Held(*cell.pBox), id);
        }
        Remove(id);
        if (cell.pBox) {
            EXPECT_EQ(Held(*cell.pBox), 0u);
        }
    }
}

// The boxes are chosen by the status kept in the core. Here it is changed through the core alone,
// so the window gets no tap and its visible page and the status differ.
TEST_F(CraftingTest, ObjectsGoToThePageOfTheCoresStatusNotTheVisibleOne)
{
    KUiEnchase& window = Crafting();
    // The status changes under the window, which still shows the compound page.
    g_pCoreShell->OperationRequest(GOI_SET_SOME_STATUS, 1, STATUS_DISTILL);
    const uint32_t id = Lay(testbed::kRing, 0, 0);
    EXPECT_EQ(Held(window.m_DistillPad.m_EquipBox), id);
    EXPECT_EQ(Held(window.m_CompoundPad.m_Box[0]), 0u);

    // Under a status of no crafting page nothing is filled.
    g_pCoreShell->OperationRequest(GOI_SET_SOME_STATUS, 1, STATUS_ANCHSMELT);
    // This status belongs to the alchemy window, so column 2, which would fill the cryolite box
    // under the distill status, must fill nothing here.
    Lay(testbed::kRing, 2, 0);
    EXPECT_EQ(Held(window.m_DistillPad.m_CryoBox), 0u);
}

TEST_F(CraftingTest, TheCraftRequestLeavesOnTheHeartbeatTwiceTheFramesAndTwoAfterThePress)
{
    KUiEnchase& window = Crafting();
    const int nFrames = window.m_CompoundPad.m_Effect1.GetMaxFrame();
    // The counts below rest on this number. With 8 frames the request is due on heartbeat 2 * 8 +
    // 2 = 18 after the press.
    ASSERT_EQ(nFrames, 8) << "the sample's sparkle";
    TakeSent();

    Tap(window.m_CompoundPad.m_CompoundBtn);
    EXPECT_TRUE(window.m_CompoundPad.m_Effect1.IsVisible());
    EXPECT_NE(KUiEnchase::IsEffect(), 0);
    // 17 heartbeats, one short of the request, so the taps that follow still meet a playing
    // effect.
    Beat(2 * nFrames + 1);
    Tap(window.m_CompoundPad.m_CompoundBtn); // ignored while it plays
    Tap(window.m_CompoundPad.m_CancleBtn);
    Collect();
    EXPECT_EQ(Count(c2s_startenchasing), 0);
    EXPECT_EQ(Count(c2s_returnitem), 0);

    // The 18th heartbeat sends the request and ends the effect in one step.
    Beat();
    Collect();
    EXPECT_EQ(Count(c2s_startenchasing), 1);
    EXPECT_EQ(KUiEnchase::IsEffect(), 0);
    EXPECT_FALSE(window.m_CompoundPad.m_Effect1.IsVisible());
    // 20 more heartbeats are longer than a whole round of 18, so a tap that had been kept for
    // later, or an effect that started over, would show up as a second request.
    Beat(2 * nFrames + 4);
    Collect();
    EXPECT_EQ(Count(c2s_startenchasing), 0);
}

TEST_F(CraftingTest, AHiddenWindowKeepsItsEffectButCountsOnlyWhileShown)
{
    KUiEnchase& window = Crafting();
    const int nFrames = window.m_ForgePad.m_Effect.GetMaxFrame();
    Tap(window.m_ForgeBtn);
    Tap(window.m_ForgePad.m_ForgeBtn);
    Beat(5);
    // False hides the window and keeps it alive, and with it the effect and the heartbeats already
    // counted.
    KUiEnchase::CloseWindow(false);
    // Longer than the whole effect would take, yet nothing may leave, because a hidden window does
    // not count.
    Beat(4 * nFrames);
    EXPECT_NE(KUiEnchase::IsEffect(), 0);
    Collect();
    EXPECT_EQ(Count(c2s_startenchasing), 0);

    g_pCoreShell->OperationRequest(GOI_SET_SOME_STATUS, 1, STATUS_FORGE);
    Crafting();
    // What remains after the 5 heartbeats before the hiding, less one. For an effect of 8 frames
    // that is 18 - 5 - 1 = 12, and the next heartbeat sends the request.
    Beat(2 * nFrames + 2 - 5 - 1);
    Collect();
    EXPECT_EQ(Count(c2s_startenchasing), 0);
    Beat();
    Collect();
    EXPECT_EQ(Count(c2s_startenchasing), 1);
}

TEST_F(CraftingTest, ATabOrAClosedWindowEndsTheEffectWithoutARequest)
{
    KUiEnchase& window = Crafting();
    Tap(window.m_DistillBtn);
    Tap(window.m_DistillPad.m_CraftBtn);
    Beat(3);
    // The tab changes in the middle of the effect, which must end at once and must not carry over
    // to the new page.
    Tap(window.m_ForgeBtn);
    EXPECT_EQ(KUiEnchase::IsEffect(), 0);
    Tap(window.m_ForgePad.m_ForgeBtn);
    Beat(3);
    // Drops the statuses sent by the two tabs, so that the list below holds only what closing
    // sends.
    TakeSent();
    Tap(window.m_Close);
    // Long enough for the request of an effect of up to 19 frames, as 2 * 19 + 2 = 40.
    Beat(40);
    Collect();
    EXPECT_EQ(Count(c2s_startenchasing), 0);
    EXPECT_THAT(SentStatuses(), ElementsAre(Status{1, STATUS_NONE}));
    // The window's own close button destroys it, unlike CloseWindow(false), which the test above
    // uses to hide it.
    EXPECT_EQ(KUiEnchase::GetSelf(), nullptr);
    EXPECT_EQ(g_UiBase.GetStatus(), UIS_S_IDLE);
}

TEST_F(CraftingTest, CancelAsksForTheItemsAndTheBoxesFollowTheServer)
{
    KUiEnchase& window = Crafting();
    Tap(window.m_AtlasBtn);
    Lay(testbed::kRing, 0, 0);
    TakeSent();

    Tap(window.m_AtlasPad.m_PreViewBtn);
    Collect();
    const auto words = RecordsOf<SEND_WORD_COMMAND>(m_pending);
    ASSERT_EQ(words.size(), 1u);
    // The plus signs turn the small fields into ints, so that they compare with plain numbers and
    // are printed as such.
    EXPECT_EQ(std::tuple(+words[0].byCode, +words[0].wValue), std::tuple(25, 0));
    EXPECT_NE(Held(window.m_AtlasPad.m_AtlasBox), 0u) << "the preview returns nothing";

    Tap(window.m_DistillBtn);
    const uint32_t id = Lay(testbed::kRing, 0, 0);
    // The server has the player at the crafting menu, in which alone the room is given back.
    FeedRecord(CURPLAYER_NORMAL_SYNC{.m_shLife = 100, .m_btTeamData = PLAYER_MENU_STATE_ENCHASE << 4});
    // Forgets the commands of the tab, leaving only the cancel button's to count.
    TakeSent();
    Tap(window.m_DistillPad.m_CancleBtn);
    Collect();
    ASSERT_EQ(RecordsOf<RETURN_ITEM_COMMAND>(m_pending).size(), 1u);
    EXPECT_EQ(RecordsOf<RETURN_ITEM_COMMAND>(m_pending)[0].bHand, 0);
    EXPECT_EQ(Held(window.m_DistillPad.m_EquipBox), id) << "the server still holds it";
    Remove(id);
    EXPECT_EQ(Held(window.m_DistillPad.m_EquipBox), 0u);
}

TEST_F(CraftingTest, TheServersMessageShowsUnderItsNumberAndWithoutAKeyNothing)
{
    KUiEnchase& window = Crafting();
    KWndMessageListBox& guide = window.m_CompoundPad.m_GuideList;
    // The guide already holds the page's own text, so new lines are counted from here.
    const int nBefore = guide.GetMsgCount();
    Warn(12);
    Warn(200);
    Warn(3);
    // Three warnings give two lines, because 200 has no text. The line before the last thus
    // belongs to 12 and the last one to 3.
    ASSERT_EQ(guide.GetMsgCount(), nBefore + 2);
    EXPECT_EQ(guide.GetOneMessage(-2, true), "Thợ rèn đã trả lại nguyên liệu cho ngươi."_tcvn);
    EXPECT_EQ(guide.GetOneMessage(-1, true), "Vật phẩm không hợp với cách chế tạo này."_tcvn);

    // The smelting window's board, 1, is not this one's.
    FeedRecord(ITEM_EXCHANGE_FINISH{.btBoard = 1, .btWarning = 0});
    EXPECT_EQ(guide.GetMsgCount(), nBefore + 2);
}

TEST_F(CraftingTest, APageTakesAMoveOnlyBetweenItsOwnBoxes)
{
    KUiEnchase& window = Crafting();
    KUiCompound& page = window.m_CompoundPad;
    Lay(testbed::kRing, 0, 0);
    TakeSent();
    // Hands the page the notice of a drag from one box to another, as the widgets would, and gives
    // back the moves that this sent. The two places live only for the call.
    const auto move = [&](KWndWindow* pFrom, KWndWindow* pTo) {
        ITEM_PICKDROP_PLACE pick{pFrom, 0, 0};
        ITEM_PICKDROP_PLACE drop{pTo, 0, 0};
        page.WndProc(WND_N_OBJECT_MOVE, ToParam(&pick), static_cast<intptr_t>(ToParam(&drop)), 0);
        Collect();
        return RecordsOf<PLAYER_MOVE_ITEM_COMMAND>(m_pending);
    };

    EXPECT_THAT(move(&KUiItem::GetSelf()->GetItemBox(), &page.m_Box[1]), IsEmpty()) << "from the bag";
    EXPECT_THAT(move(&page.m_Box[0], &KUiItem::GetSelf()->GetItemBox()), IsEmpty()) << "to the bag";
    const auto moves = move(&page.m_Box[0], &page.m_Box[2]);
    // One command leaves for the whole drag, and it names column 0 on both sides: it is the taking
    // up from the first box. The target's column is not in it.
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(std::tuple(+moves[0].m_btDownPos, +moves[0].m_btDownX, +moves[0].m_btUpX),
              std::tuple(+pos_compound, 0, 0));

    // The same drag as the one just accepted, so only the playing effect can be the reason for the
    // refusal.
    Tap(page.m_CompoundBtn);
    EXPECT_THAT(move(&page.m_Box[0], &page.m_Box[2]), IsEmpty()) << "while the effect plays";
}

TEST_F(CraftingTest, TheBagRefusesItsMovesWhileAnEffectPlaysAndItsCloseDestroysBothWindows)
{
    KUiEnchase& crafting = Crafting();
    Tap(crafting.m_CompoundPad.m_CompoundBtn);
    KUiItem& bag = *KUiItem::GetSelf();
    TakeSent();
    // A drag within the bag's own grid, from cell (1, 0) to cell (4, 5).
    ITEM_PICKDROP_PLACE pick{&bag.GetItemBox(), 1, 0};
    ITEM_PICKDROP_PLACE drop{&bag.GetItemBox(), 4, 5};
    bag.WndProc(WND_N_OBJECT_MOVE, ToParam(&pick), static_cast<intptr_t>(ToParam(&drop)), 0);
    Collect();
    EXPECT_THAT(RecordsOf<SEND_3DWORD_COMMAND>(m_pending), IsEmpty());
    // Ends the effect without sending a request. The same two places are then used again, so the
    // effect is the only thing that differs between the refused move and the sent one.
    crafting.StopEffect();
    bag.WndProc(WND_N_OBJECT_MOVE, ToParam(&pick), static_cast<intptr_t>(ToParam(&drop)), 0);
    Collect();
    EXPECT_EQ(RecordsOf<SEND_3DWORD_COMMAND>(m_pending).size(), 1u) << "the crafting window takes items";

    // Opens the second window beside the first, so that closing the bag has both to take along.
    Alchemy();
    KUiItem::CloseWindow(false);
    Collect();
    EXPECT_EQ(KUiEnchase::GetSelf(), nullptr);
    EXPECT_EQ(UIAnchemy::GetSelf(), nullptr);
    // Each of the two windows sends its own status 0 as it goes, hence the pair.
    EXPECT_THAT(SentStatuses(), ElementsAre(Status{1, 0}, Status{1, 0}));
    EXPECT_EQ(g_UiBase.GetStatus(), UIS_S_IDLE);
}

TEST_F(CraftingTest, TheGiveWindowTakesTheCraftingRoomAlone)
{
    KUiEnchase& window = Crafting();
    KUiQuestionAndAnswer question{};
    // While this window is open, what is laid into the room no longer reaches the crafting page,
    // even under the compound status.
    UiGive::OpenWindow(&question);
    Lay(testbed::kRing, 0, 0);
    EXPECT_EQ(Held(window.m_CompoundPad.m_Box[0]), 0u);
}

// The same fixture on a screen 720 high, where a window placed for 900 could run over the lower
// edge.
class CraftingOnLowScreen : public CraftingTest {
protected:
    CraftingOnLowScreen() : CraftingTest(720) {}
};

TEST_F(CraftingOnLowScreen, BothWindowsLieWholeOnTheScreenBesideTheBag)
{
    // A braced list is evaluated from left to right, so crafting opens first and both windows are
    // open when the loop starts. The casts give the list one common pointer type.
    for (KWndWindow* pWindow : {static_cast<KWndWindow*>(&Crafting()), static_cast<KWndWindow*>(&Alchemy())}) {
        const host::Rect box = pWindow->GetBoundingBox();
        // Equal only if no part of the window lies off the screen.
        EXPECT_EQ(box.Intersection({{}, Wnd_GetVisibleSize()}), box);
        EXPECT_FALSE(box.Intersects(KUiItem::GetSelf()->GetBoundingBox()));
    }
}

// ---- Alchemy

TEST_F(CraftingTest, AlchemyOpensOnTheDistillPageAndFillsNothingBeforeATab)
{
    UIAnchemy& window = Alchemy();
    Collect();
    EXPECT_THAT(SentStatuses(), IsEmpty());
    EXPECT_EQ(g_UiBase.GetStatus(), UIS_S_OTHER);
    EXPECT_TRUE(window.m_DistillPad.IsVisible());
    EXPECT_FALSE(window.m_SmeltPad.IsVisible());
    // The first row is the chosen one until the player takes another.
    EXPECT_TRUE(window.m_DistillPad.m_RowBtn[0].IsButtonChecked());
    EXPECT_TRUE(window.m_MsgList.GetOneMessage(-1, true).value_or("").starts_with("Luyện đan:"_tcvn));
    for (const LayoutFault& fault : FindCutWords(window))
        ADD_FAILURE() << fault.text;

    // The status that the crafting window left keeps the room away.
    Lay(testbed::kRing, 0, 0);
    // The page is visible and the cell is one of its own, yet the box stays empty: being in view
    // is not enough to be filled.
    EXPECT_EQ(Held(window.m_DistillPad.m_EquipBox), 0u);

    Tap(window.m_SmeltBtn);
    Collect();
    // The tab, unlike the opening, sends a status, and from then on the room fills the boxes of
    // this window.
    EXPECT_THAT(SentStatuses(), ElementsAre(Status{1, STATUS_ANCHSMELT}));
    EXPECT_TRUE(window.m_SmeltPad.IsVisible());
    EXPECT_FALSE(window.m_DistillPad.IsVisible());
    EXPECT_TRUE(window.m_SmeltPad.m_GuideList.GetOneMessage(-1, true).value_or("").starts_with("Nung chảy:"_tcvn));
    for (const LayoutFault& fault : FindCutWords(window))
        ADD_FAILURE() << fault.text;
    const uint32_t id = Lay(testbed::kRing, 0, 0);
    EXPECT_EQ(Held(window.m_SmeltPad.m_EquipBox), id);
}

TEST_F(CraftingTest, AStoneOrASeriesStoneFlashesThePutEffectOverItsBox)
{
    UIAnchemy& window = Alchemy();
    Tap(window.m_SmeltBtn);
    UIAnchSmelt& smelt = window.m_SmeltPad;

    Lay(testbed::kRing, 2, 0);
    EXPECT_NE(Held(smelt.m_CryoBox), 0u);
    // The counter is 0 while no put effect plays; laying something into a flashing box sets it to
    // 1, and heartbeats move it on.
    EXPECT_EQ(window.m_ImgEffTime, 0u) << "the cryolite box does not flash";

    Lay(testbed::kRing, 3, 0);
    EXPECT_EQ(window.m_ImgEffTime, 1u);
    EXPECT_TRUE(window.m_EffectImg.IsVisible());
    // Moves the counter away from 1, so that the 1 found after the next item can only come from a
    // restart.
    Beat(3);
    const uint32_t id = Lay(testbed::kRing, 3, 3);
    EXPECT_EQ(Held(smelt.m_SeriesBox[5]), id);
    EXPECT_EQ(window.m_ImgEffTime, 1u) << "restarted";
    const tagPOINT box = smelt.m_SeriesBox[5].GetPosition();
    // The picture is placed from the box's corner, 127 to the left and 107 up: a box at (300, 200)
    // would put it at (173, 93).
    EXPECT_EQ(window.m_EffectImg.GetPosition().x, box.x - 127);
    EXPECT_EQ(window.m_EffectImg.GetPosition().y, box.y - 107);

    Remove(id);
    EXPECT_EQ(Held(smelt.m_SeriesBox[5]), 0u);
    // Taking the item away does not end the effect; it runs out by itself after its last frame.
    Beat(window.m_EffectImg.GetMaxFrame() + 1);
    EXPECT_EQ(window.m_ImgEffTime, 0u);
    EXPECT_FALSE(window.m_EffectImg.IsVisible());
    // IsEffect speaks of the craft effect alone, so a flash over a box does not lock the buttons
    // as a craft does.
    EXPECT_EQ(UIAnchemy::IsEffect(), 0) << "the put effect does not count";
}

TEST_F(CraftingTest, TheDistillCraftLeavesAfterItsEffectAndATabCancelsIt)
{
    UIAnchemy& window = Alchemy();
    Tap(window.m_DistillBtn);
    UIAnchDistill& distill = window.m_DistillPad;
    Tap(distill.m_RowBtn[3]);
    // The rows exclude each other: choosing the fourth releases the first.
    EXPECT_TRUE(distill.m_RowBtn[3].IsButtonChecked());
    EXPECT_FALSE(distill.m_RowBtn[0].IsButtonChecked());
    const int nFrames = distill.m_EquipEffect.GetMaxFrame();
    TakeSent();

    Tap(distill.m_CraftBtn);
    Tap(distill.m_RowBtn[1]); // ignored while it plays
    EXPECT_TRUE(distill.m_RowBtn[3].IsButtonChecked());
    // The same span as in the crafting window, twice the frames and two, counted from the press.
    Beat(2 * nFrames + 2);
    Collect();
    EXPECT_EQ(Count(c2s_startenchasing), 1);

    Tap(distill.m_CraftBtn);
    Beat(2);
    // The tab comes after 2 heartbeats, well before the request is due. The wait that follows
    // covers the full span, so a request that had only been put off would be caught.
    Tap(window.m_SmeltBtn);
    Beat(2 * nFrames + 2);
    Collect();
    EXPECT_EQ(Count(c2s_startenchasing), 0);
}

TEST_F(CraftingTest, TheBoardTextsShowInTheAlchemyList)
{
    UIAnchemy& window = Alchemy();
    const std::string text = "Lò đan đã nguội."_tcvn;
    // Both message numbers must lead to the same list.
    for (const uint16_t id : {38, 39})
        Feed(ByteWriter()
                 .Write(tagSHOW_MSG_SYNC{.m_wLength = static_cast<uint16_t>(4 + text.size()), .m_wMsgID = id})
                 .WriteText(text)
                 .View());
    // At least one line for each message has to be there before the last two are read.
    ASSERT_GE(window.m_MsgList.GetMsgCount(), 2);
    // Both messages carry the same text, so the last two lines must be equal; if one of the
    // numbers were not shown, another text would stand in the line before the last.
    EXPECT_EQ(window.m_MsgList.GetOneMessage(-1, true), text);
    EXPECT_EQ(window.m_MsgList.GetOneMessage(-2, true), text);
}

} // namespace
