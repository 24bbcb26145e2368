/*
 * Drives the companion window and the creation dialog as the server and the player would, and
 * checks the requests that go back. Server messages enter through Say and fill the shared s_
 * cache, which the window paints from; clicks and touches go to the window's own handlers, and
 * Beat lets time pass. TakeCompanion empties the queue of sent requests, so tests call it before a
 * step to leave out what the opening sent. The cache outlives the window, so every test ends with
 * a full close that forgets it.
 */
#include "base/text/FixedField.h"
#include "base/text/Literals.h"
#include "core/shell/CoreParam.h"
#include "core/shell/GameEnums.h"
#include "net/protocol/ItemRecords.h"
#include "testbed/sample/SampleItems.h"
#include "tests/ui/market/MarketFixture.h"
#include "ui/companion/KUiCompanion.h"
#include "ui/companion/KUiCompanionCreate.h"
#include "ui/dialog/KUiGetString.h"
#include "ui/dialog/KUiInformation.h"
#include "ui/shell/UiShell.h"
#include "widgets/list/KPopupMenu.h"
#include "widgets/window/KUiDraggedObject.h"

#include <functional>

using ::testing::ElementsAre;
using ::testing::Field;
using ::testing::IsEmpty;

namespace {

// Sex 1 goes with the default faction 4, which does not take sex 0 (see the creation test).
CPN_UI_BRIEF Brief(uint32_t uid, std::string_view name, uint8_t faction = 4, uint8_t state = cpn_state_rest)
{
    CPN_UI_BRIEF brief;
    brief.dwUid = uid;
    SetField(brief.szName, name);
    brief.byFaction = faction;
    brief.bySex = 1;
    brief.byState = state;
    brief.wLevel = 12;
    return brief;
}

class CompanionWindow : public MarketFixture {
protected:
    void TearDown() override
    {
        // With true the close also forgets the list, the selection and the equipment, which the
        // next test would otherwise find. It runs first, while the base fixture still stands.
        KUiCompanion::CloseWindow(true);
        MarketFixture::TearDown();
    }

    // A `select` of 255 leaves the selection to the client. A `maxComp` above the number of briefs
    // leaves room for the create row after the last companion.
    static void List(const std::vector<CPN_UI_BRIEF>& briefs, uint8_t select = 255, uint8_t maxComp = 4)
    {
        ByteWriter message;
        message.Write(CPN_UI_LIST{.byState = cpn_ui_ready,
                                  .byCount = static_cast<uint8_t>(briefs.size()),
                                  .byMaxComp = maxComp,
                                  .byMaxSummon = 2,
                                  .bySelect = select});
        for (const CPN_UI_BRIEF& brief : briefs)
            message.Write(brief);
        Say(UI_COMPANION, message.Take());
    }

    static void Detail(uint32_t uid, uint8_t share = 30)
    {
        CPN_UI_DETAIL detail;
        detail.Rec.dwUid = uid;
        detail.Rec.byFaction = 4;
        detail.Rec.bySex = 1;
        detail.Rec.byExpShare = share;
        detail.Rec.wLevel = 12;
        detail.nLifeMax = 100;
        // The index and the name come from the cache, so List has to be said first. An id that is
        // not listed is sent with index 0 and the name of entry 0.
        const int nIndex = CpIndexOf(uid);
        detail.byIdx = static_cast<uint8_t>(nIndex < 0 ? 0 : nIndex);
        SetField(detail.Rec.szName, FieldText(s_Cp[detail.byIdx].Brief.szName));
        Say(UI_COMPANION, RecordBytes(detail));
    }

    /// A detail whose record the test has shaped, for companion 11 at index 0.
    static void ShapedDetail(const std::function<void(CPN_UI_DETAIL&)>& shape)
    {
        CPN_UI_DETAIL detail;
        detail.Rec.dwUid = 11;
        detail.Rec.wLevel = 12;
        SetField(detail.Rec.szName, "An");
        // The shape runs last, so it can override the values set above as well as add to them.
        shape(detail);
        Say(UI_COMPANION, RecordBytes(detail));
    }

    /// One equipment item for the part, for that companion.
    static void Equip(uint32_t uid, uint8_t part)
    {
        ByteWriter message;
        message.Write(CPN_UI_EQUIP{.byFrom = 255, .byCount = 1, .dwUid = uid});
        // The same sword serves for any part, since byPart decides which box it lands in. Each
        // message creates an item in the core's pool, which the tests count.
        message.Write(CPN_UI_EQITEM{.byPart = part, .byActive = 2}).Write(Sword(2));
        Say(UI_COMPANION, message.Take());
    }

    static void Click(KUiCompanion& wnd, KWndButton& button)
    {
        // The message carries the button as a bare integer without its type. The cast to
        // KWndWindow* comes first, because a base class's address may differ from that of the
        // whole object.
        wnd.WndProc(WND_N_BUTTON_CLICK, reinterpret_cast<uintptr_t>(static_cast<KWndWindow*>(&button)), 0, 0);
    }

    // Returns what was sent since the last call and removes it, so a second call right after gives
    // an empty list.
    std::vector<CPN_UI_C2S> TakeCompanion() { return TakeRequests<CPN_UI_C2S>(c2s_companioncmd); }

    static KUiCompanion& Open()
    {
        KUiCompanion* pWnd = KUiCompanion::OpenWindow();
        EXPECT_NE(pWnd, nullptr);
        return *pWnd;
    }

    /// A touch at a design point of the window, through the window's own transform.
    static host::Vec2 World(const KUiCompanion& wnd, int x, int y)
    {
        // Design points count y down from the top, while the node counts it up from the bottom: in
        // a window 560 high, y 396 becomes 164.
        return wnd.ToWorldSpace({static_cast<float>(x), static_cast<float>(wnd.GetSize().cy - y)});
    }
};

TEST_F(CompanionWindow, OpensAsksForTheListAndLaterForTheDetailOfTheSelection)
{
    KUiCompanion& wnd = Open();
    EXPECT_THAT(TakeCompanion(), ElementsAre(Field(&CPN_UI_C2S::byAct, cpn_ui_act_open)));
    List({Brief(11, "An"), Brief(22, "Binh")}, 1);
    Beat(4);
    EXPECT_THAT(TakeCompanion(), IsEmpty()) << "the detail waits 800 ms after the list";
    Beat(20);
    const std::vector<CPN_UI_C2S> sent = TakeCompanion();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].byAct, cpn_ui_act_detail);
    EXPECT_EQ(sent[0].dwUid, 22u);
    EXPECT_EQ(sent[0].byIdx, 1);
    // A request in flight is not repeated within 5 s.
    Beat(20);
    EXPECT_THAT(TakeCompanion(), IsEmpty());

    // The answer ends the wait for the detail and gives the paint below its content.
    Detail(22);
    Beat(2);
    SaveUiScreenshot("companion_list");
    EXPECT_GT(wnd.Canvas().UsedTexts(), 10);

    // The server reorders: the same companion stays selected, with its detail.
    List({Brief(33, "Chi"), Brief(22, "Binh"), Brief(11, "An")});
    EXPECT_EQ(s_nCpSel, 1);
    EXPECT_EQ(s_dwCpSelUid, 22u);
    EXPECT_TRUE(s_Cp[1].bDetail);
    // More than the 24 beats that were enough for the first request. Silence here shows that the
    // detail moved with its companion and is not asked for again.
    Beat(30);
    EXPECT_THAT(TakeCompanion(), IsEmpty());
}

TEST_F(CompanionWindow, ACanvasPaintReusesItsNodes)
{
    KUiCompanion& wnd = Open();
    List({Brief(11, "An"), Brief(22, "Binh")}, 0);
    Detail(11);
    Beat(3);
    const KCpCanvas& canvas = wnd.Canvas();
    // The counts are taken after a few beats, when the nodes for this content already exist.
    // Further paints must not add to them.
    const size_t nRects = canvas.Rects().size();
    const size_t nTexts = canvas.Texts().size();
    const int nUsed = canvas.UsedRects();
    Beat(3);
    EXPECT_EQ(canvas.Rects().size(), nRects);
    EXPECT_EQ(canvas.Texts().size(), nTexts);
    EXPECT_EQ(canvas.UsedRects(), nUsed);
    // The root's children are exactly the three kinds of slot, so no paint leaves a stray node
    // behind.
    EXPECT_EQ(canvas.Root()->GetChildren().size(), nRects + nTexts + canvas.Images().size());
    // A shorter paint hides what it no longer draws.
    wnd.SelectTab(1);
    Beat(2);
    int nShown = 0;
    for (const auto& pRect : canvas.Rects())
        nShown += pRect->IsVisible() ? 1 : 0;
    // Nodes stay in the canvas when they are not needed. Those beyond the used count must be
    // hidden, or the previous tab would show through.
    EXPECT_EQ(nShown, canvas.UsedRects());
}

TEST_F(CompanionWindow, TouchesOnTheScaledWindowAreDesignPixelsAndASliderSendsAtMostEvery120ms)
{
    KUiCompanion& wnd = Open();
    List({Brief(11, "An")}, 0);
    Detail(11, 30);
    TakeCompanion();
    // At scale 1 design pixels and screen pixels would be the same, and the round trip below would
    // prove nothing.
    ASSERT_NE(wnd.GetScaleX(), 1.0f) << "the 756 x 560 window is fitted to the screen";
    int x = 0;
    int y = 0;
    ASSERT_TRUE(wnd.TouchLocal(World(wnd, 520, 396), x, y));
    EXPECT_EQ(x, 520);
    EXPECT_EQ(y, 396);
    // x 760 lies past the window's width of 756.
    EXPECT_FALSE(wnd.TouchLocal(World(wnd, 760, 10), x, y));

    // The press itself applies a value, without waiting for a move: x 520 gives a share of 10.
    wnd.OnTouchBegan(520, 396);
    std::vector<CPN_UI_C2S> sent = TakeCompanion();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].byAct, cpn_ui_act_setvalue);
    EXPECT_EQ(sent[0].byParam, cpn_field_expshare);
    EXPECT_EQ(sent[0].nValue, 10);
    // Within 120 ms a move changes nothing; the release always applies the last place.
    wnd.OnTouchMoved(600, 396);
    EXPECT_THAT(TakeCompanion(), IsEmpty());
    // Three beats outlast the 120 ms, so the same move that was dropped now goes out.
    Beat(3);
    wnd.OnTouchMoved(600, 396);
    sent = TakeCompanion();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].nValue, CpShareAt(600));
    // This move follows the last request at once and is held back, so the one request below comes
    // from the release.
    wnd.OnTouchMoved(711, 396);
    wnd.OnTouchEnded(711, 396);
    sent = TakeCompanion();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].nValue, 100);
    // The cache takes the new value at once, with no answer from the server.
    EXPECT_EQ(s_Cp[0].Det.Rec.byExpShare, 100);
}

TEST_F(CompanionWindow, ListScrollsByWholeRowsAndATapPastTheLastRowSelectsNothing)
{
    KUiCompanion& wnd = Open();
    std::vector<CPN_UI_BRIEF> briefs;
    for (uint32_t i = 1; i <= 9; ++i)
        briefs.push_back(Brief(i, fmt::format("Ten{}", i)));
    List(briefs, 0, 20);
    wnd.OnTouchBegan(100, 300);
    // Rows are 62 pixels high. The drag of 130 pixels is two rows, 124, with 6 left over.
    wnd.OnTouchMoved(100, 170);
    EXPECT_EQ(wnd.ListTop(), 2);
    // Another 56 pixels are less than a row, but with the 6 kept from before they make 62.
    wnd.OnTouchMoved(100, 114);
    EXPECT_EQ(wnd.ListTop(), 3) << "the 6 pixels left over count towards the next row";
    wnd.OnTouchEnded(100, 114);
    // y 300 lies on row 3, so taking the touch for a tap would have moved the selection.
    EXPECT_EQ(s_nCpSel, 0) << "a scroll is no tap";

    // The list was scrolled to row 3. With one companion left the top has to return to 0, or the
    // create row would not be at y 142 below.
    List({Brief(1, "An")}, 0, 20);
    TakeCompanion();
    // Row 3 holds nothing and is not the create row (row 1): used by the list, selecting nothing.
    EXPECT_EQ(wnd.OnClick(100, 70 + 62 * 3 + 10), 1);
    EXPECT_EQ(s_nCpSel, 0);
    EXPECT_EQ(KUiCompanionCreate::GetIfVisible(), nullptr);
    EXPECT_EQ(wnd.OnClick(100, 70 + 62 + 10), 1);
    EXPECT_NE(KUiCompanionCreate::GetIfVisible(), nullptr);
}

TEST_F(CompanionWindow, EquipmentIsShownForItsCompanionAndEveryItemGoesOnClose)
{
    // The pool may already hold other items, so the test compares with the count at its start.
    const int nBefore = PoolCount();
    KUiCompanion& wnd = Open();
    List({Brief(11, "An")}, 0);
    Detail(11);
    Equip(11, 3);
    Equip(11, 7);
    EXPECT_EQ(PoolCount(), nBefore + 2);
    Beat(2);
    EXPECT_TRUE(wnd.EquipBox(3).IsVisible());
    EXPECT_FALSE(wnd.EquipBox(0).IsVisible());
    // The item of a part is replaced, not added.
    Equip(11, 3);
    EXPECT_EQ(PoolCount(), nBefore + 2);
    TakeCompanion();
    // This notification carries its box in the second value after the message, where a button
    // click uses the first. The request names the part, 7.
    wnd.WndProc(WND_N_OBJECT_ACTIVATE, 0, reinterpret_cast<intptr_t>(static_cast<KWndWindow*>(&wnd.EquipBox(7))), 0);
    EXPECT_THAT(TakeCompanion(), ElementsAre(Field(&CPN_UI_C2S::byParam, 7)));

    // Hiding frees the items and forgets whose equipment they were, but keeps the list. A close
    // with true, as in the next test, empties the list too.
    KUiCompanion::CloseWindow(false);
    EXPECT_EQ(PoolCount(), nBefore);
    EXPECT_EQ(s_dwCpEqUid, 0u);
    EXPECT_EQ(s_nCpCount, 1) << "hiding keeps the list";
}

TEST_F(CompanionWindow, EquipmentThatArrivesWithoutTheWindowIsFreedAndANewCharacterSeesNoList)
{
    const int nBefore = PoolCount();
    // List and equipment are cached even with no window to show them, so the item already counts
    // in the pool and the close has to free it.
    List({Brief(11, "An")}, 0);
    Equip(11, 2);
    ASSERT_EQ(KUiCompanion::GetSelf(), nullptr);
    EXPECT_EQ(PoolCount(), nBefore + 1);
    // The end of the game.
    KUiCompanion::CloseWindow(true);
    EXPECT_EQ(PoolCount(), nBefore);
    EXPECT_EQ(s_nCpCount, 0);
    EXPECT_EQ(s_nCpUiState, cpn_ui_loading);
    EXPECT_EQ(s_nCpSel, -1);
    EXPECT_EQ(s_dwCpEqUid, 0u);
    KUiCompanion& wnd = Open();
    const std::vector<CPN_UI_C2S> sent = TakeCompanion();
    ASSERT_EQ(sent.size(), 1u);
    // Id 0 shows that the opening names no companion of the character before.
    EXPECT_EQ(sent[0].dwUid, 0u);
    // The point lies on row 0, but while the state is still loading the click is left unused and
    // returns 0.
    EXPECT_EQ(wnd.OnClick(100, 100), 0) << "nothing acts before the new list";
}

TEST_F(CompanionWindow, TheEquipMenuOffersTheBagItemsOfThePart)
{
    KUiCompanion& wnd = Open();
    List({Brief(11, "An")}, 0);
    Detail(11);
    TakeCompanion();
    const KCpPoint helm = CpSlotPos(0);
    // Before the equipment message the empty slot is not this companion's yet.
    EXPECT_EQ(wnd.OnClick(helm.x + 10, helm.y + 10), 0);
    // An item for part 3 is enough to tie the equipment to companion 11. Slot 0 stays empty, but a
    // click on it is now used.
    Equip(11, 3);
    EXPECT_EQ(wnd.OnClick(helm.x + 10, helm.y + 10), 1);
    EXPECT_EQ(KPopupMenu::GetMenu(), nullptr);
    EXPECT_EQ(s_szCpNotice, "Hành trang không có trang bị phù hợp."_tcvn);

    constexpr uint32_t kHelmId = 7301;
    // The kind comes from testbed::kHelm and the place is the bag, so this is the one item that
    // the menu for slot 0 can offer.
    FeedRecord(ITEM_SYNC{.m_ID = kHelmId,
                         .m_Genre = static_cast<int16_t>(testbed::kHelm.genre),
                         .m_Detail = static_cast<int16_t>(testbed::kHelm.detail),
                         .m_Particur = static_cast<int16_t>(testbed::kHelm.particular),
                         .m_Level = static_cast<uint8_t>(testbed::kHelm.level),
                         .m_btPlace = pos_equiproom,
                         .m_Count = 1,
                         .m_Durability = 30});
    EXPECT_EQ(wnd.OnClick(helm.x + 10, helm.y + 10), 1);
    ASSERT_NE(KPopupMenu::GetMenu(), nullptr);
    EXPECT_EQ(KPopupMenu::GetMenu()->Items.size(), 1u);
    KPopupMenu::SelectItem(0, true);
    const std::vector<CPN_UI_C2S> sent = TakeCompanion();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].byAct, cpn_ui_act_equip);
    EXPECT_EQ(sent[0].byParam, 0);
    // nValue is signed, so it is cast back before the comparison with the unsigned id.
    EXPECT_EQ(static_cast<uint32_t>(sent[0].nValue), kHelmId) << "the core sends the item's id";
}

TEST_F(CompanionWindow, RenameAndDeleteAskFirstAndCheckTheName)
{
    KUiCompanion& wnd = Open();
    List({Brief(11, "An"), Brief(22, "Binh")}, 0);
    TakeCompanion();
    Click(wnd, wnd.ActionButton(2));
    ASSERT_NE(KUiGetString::GetIfVisible(), nullptr);
    EXPECT_EQ(KUiGetString::GetIfVisible()->m_StringEdit.GetText(), "An");
    // The test closes the dialog itself and hands its result straight to the window. The question
    // still counts as asked until an answer arrives.
    KUiGetString::CloseWindow(true);
    // "binh" differs from "Binh" only in case. It is refused with a notice, and the refusal uses
    // up the question.
    wnd.WndProc(WND_N_DIALOG_RESULT, 1, static_cast<intptr_t>(TextParam("binh")), 0);
    EXPECT_THAT(TakeCompanion(), IsEmpty()) << "another companion's name in other case";
    EXPECT_EQ(s_szCpNotice, "Tên không hợp lệ: 2-14 ký tự, chỉ chữ và số, không trùng tên."_tcvn);
    // An answer with no question asked does nothing.
    wnd.WndProc(WND_N_DIALOG_RESULT, 1, static_cast<intptr_t>(TextParam("Chi")), 0);
    EXPECT_THAT(TakeCompanion(), IsEmpty());

    // The question has to be asked again, since the earlier answer ended it.
    Click(wnd, wnd.ActionButton(2));
    KUiGetString::CloseWindow(true);
    wnd.WndProc(WND_N_DIALOG_RESULT, 1, static_cast<intptr_t>(TextParam("AnMoi")), 0);
    std::vector<CPN_UI_C2S> sent = TakeCompanion();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].byAct, cpn_ui_act_rename);
    EXPECT_EQ(sent[0].dwUid, 11u);
    EXPECT_EQ(FieldText(sent[0].szText), "AnMoi");

    Click(wnd, wnd.ActionButton(6));
    ASSERT_TRUE(g_UiInformation.IsVisible());
    // The second button keeps it.
    g_UiInformation.Hide(1);
    EXPECT_THAT(TakeCompanion(), IsEmpty());
    // Declining ended the question, so deleting needs a new click on the button before the first
    // choice can confirm it.
    Click(wnd, wnd.ActionButton(6));
    ASSERT_TRUE(g_UiInformation.IsVisible());
    g_UiInformation.Hide(0);
    sent = TakeCompanion();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].byAct, cpn_ui_act_delete);
    EXPECT_EQ(sent[0].dwUid, 11u);
}

TEST_F(CompanionWindow, CreationStartsWithNgaMyAndFollowsTheFactionsSexRule)
{
    List({Brief(11, "An")}, 0);
    KUiCompanionCreate* pCreate = KUiCompanionCreate::OpenWindow();
    ASSERT_NE(pCreate, nullptr);
    EXPECT_EQ(pCreate->Element(), 2);
    EXPECT_EQ(pCreate->CurFaction(), 4);
    EXPECT_EQ(pCreate->Sex(), 1);
    // The faction takes one sex, so the button of the other is disabled.
    EXPECT_TRUE(pCreate->SexButton(0).IsDisabled());
    EXPECT_EQ(pCreate->FactionButton(2).GetLabel(), "Hoa Sơn"_tcvn);
    Beat(2);
    SaveUiScreenshot("companion_create");

    // Position 2 exists in this element but not in element 0, whose third button is hidden. The
    // change of element therefore has to return to position 0, and the sex goes from 1 to 0 with
    // the new faction's rule.
    pCreate->ChooseFaction(2);
    pCreate->ChooseElement(0);
    EXPECT_EQ(pCreate->FactionPos(), 0);
    EXPECT_EQ(pCreate->CurFaction(), 0);
    EXPECT_EQ(pCreate->Sex(), 0);
    EXPECT_FALSE(pCreate->FactionButton(2).IsVisible());

    TakeCompanion();
    pCreate->NameEdit().SetText("Thach");
    // Submitting neither hides nor locks the dialog, so two calls send two requests. The dialog
    // waits for the server's close.
    pCreate->Submit();
    pCreate->Submit();
    const std::vector<CPN_UI_C2S> sent = TakeCompanion();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].byAct, cpn_ui_act_create);
    EXPECT_EQ(sent[0].byParam, 0);
    EXPECT_EQ(sent[0].nValue, 0);
    EXPECT_EQ(FieldText(sent[0].szText), "Thach");
    // A companion still to be made has no id, so the request carries 0.
    EXPECT_EQ(sent[0].dwUid, 0u);

    // The server's close hides it.
    Say(UI_COMPANION, RecordBytes(CPN_UI_HDR{cpn_ui_cmd_close, 1}));
    EXPECT_EQ(KUiCompanionCreate::GetIfVisible(), nullptr);
}

TEST_F(CompanionWindow, AFullListRefusesTheCreationDialog)
{
    std::vector<CPN_UI_BRIEF> briefs;
    for (uint32_t i = 1; i <= 20; ++i)
        briefs.push_back(Brief(i, fmt::format("Ten{}", i)));
    List(briefs, 0, 20);
    // 20 companions at a limit of 20 leave no room, so there is no dialog, and a notice gives the
    // reason.
    EXPECT_EQ(KUiCompanionCreate::OpenWindow(), nullptr);
    EXPECT_EQ(s_szCpNotice, "Đã có đủ 20 bạn đồng hành."_tcvn);
}

TEST_F(CompanionWindow, ServerCommandsOpenTheWindowAndTheDialogAndOldVersionsAreDropped)
{
    // The second number of the header has to be 1. With 2 the same command is dropped and the
    // window stays closed.
    Say(UI_COMPANION, RecordBytes(CPN_UI_HDR{cpn_ui_cmd_open, 2}));
    EXPECT_EQ(KUiCompanion::GetIfVisible(), nullptr);
    Say(UI_COMPANION, RecordBytes(CPN_UI_HDR{cpn_ui_cmd_open, 1}));
    EXPECT_NE(KUiCompanion::GetIfVisible(), nullptr);
    EXPECT_THAT(TakeCompanion(), IsEmpty()) << "the server's open asks nothing";
    Say(UI_COMPANION, RecordBytes(CPN_UI_HDR{cpn_ui_cmd_create, 1}));
    EXPECT_NE(KUiCompanionCreate::GetIfVisible(), nullptr);
    // Hiding the companion window takes the creation dialog with it.
    KUiCompanion::CloseWindow(false);
    EXPECT_EQ(KUiCompanionCreate::GetIfVisible(), nullptr);

    // The dialog on its own is an in-game window to close, and its element word starts at its point.
    Say(UI_COMPANION, RecordBytes(CPN_UI_HDR{cpn_ui_cmd_create, 1}));
    KUiCompanionCreate* pCreate = KUiCompanionCreate::GetIfVisible();
    ASSERT_NE(pCreate, nullptr);
    ASSERT_EQ(KUiCompanion::GetIfVisible(), nullptr);
    // The texts exist once the dialog has been painted, so the search below needs these beats.
    Beat(2);
    const auto& texts = pCreate->Canvas().Texts();
    const auto he = std::ranges::find_if(texts, [](const auto& slot) { return slot.s.starts_with("(h"); });
    ASSERT_NE(he, texts.end());
    EXPECT_EQ(he->pNode->GetPosition().x, 384.0f);
    // The result tells whether a window was closed: true for the dialog, then false when nothing
    // is left.
    EXPECT_TRUE(UiCloseWndsInGame(false));
    EXPECT_EQ(KUiCompanionCreate::GetIfVisible(), nullptr);
    EXPECT_FALSE(UiCloseWndsInGame(false));
}

TEST_F(CompanionWindow, BehaviourTapsFollowTheMode)
{
    KUiCompanion& wnd = Open();
    List({Brief(11, "An")}, 0);
    ShapedDetail([](CPN_UI_DETAIL& d) {
        d.Rec.byMode = cp_mode_follow;
        // 0x0004 is the bit of switch 2, so that switch starts on and a tap turns it off.
        d.Rec.wFlags = 0x0004;
        d.Rec.byHpHeal = 40;
        d.Rec.wFollow = 300;
    });
    wnd.SelectTab(2);
    TakeCompanion();
    // A flag's value packs the switch number times 256 with the new state: 2 * 256 turns switch 2
    // off, and 3 * 256 + 1 turns switch 3 on.
    struct Case {
        int x, y;
        uint8_t field; ///< 0: nothing is sent
        int32_t value;
    };
    // The cases run in order on one window, and each tap changes what the next one finds, so the
    // change of mode comes last. x 800 sends nothing although CpDistanceAt would clamp it to 1024:
    // the window has to refuse the point before converting it.
    const Case cases[] = {
        {250, 190, 0, 0},                    // left switch 0: nothing in follow mode
        {250, 212, 0, 0},                    // left switch 1: nothing either
        {250, 235, cpn_field_flag, 2 * 256}, // switch 2 works in every mode, and is set: it clears
        {500, 190, cpn_field_flag, 3 * 256 + 1},
        {260, 280, 0, 0}, // priority: nothing in follow mode
        {249, 370, cpn_field_hpheal, 0},
        {464, 370, cpn_field_hpheal, 100},
        {486, 370, cpn_field_follow, 1},
        {800, 370, 0, 0}, // outside the window's tab
        {255, 110, 0, 0}, // the current mode
        {495, 110, cpn_field_mode, 2},
    };
    for (const Case& test : cases) {
        wnd.OnClick(test.x, test.y);
        const std::vector<CPN_UI_C2S> sent = TakeCompanion();
        if (test.field == 0) {
            EXPECT_THAT(sent, IsEmpty()) << test.x << "," << test.y;
            continue;
        }
        ASSERT_EQ(sent.size(), 1u) << test.x << "," << test.y;
        EXPECT_EQ(sent[0].byAct, cpn_ui_act_setvalue);
        EXPECT_EQ(sent[0].byParam, test.field) << test.x << "," << test.y;
        EXPECT_EQ(sent[0].nValue, test.value) << test.x << "," << test.y;
    }
    // The slider values were kept at once, so the same tap again sends nothing.
    wnd.OnClick(464, 370);
    EXPECT_THAT(TakeCompanion(), IsEmpty());
}

TEST_F(CompanionWindow, SkillPlusRespectsLocksTrainingAndTheCycleWraps)
{
    KUiCompanion& wnd = Open();
    List({Brief(11, "An")}, 0);
    // The table's order is 2, 3, 1, so a row number cannot pass for a skill id. The companion is
    // of level 12: skill 3 needs 50 and is locked, while skill 1 has bit 0x40 and a byMax of 0.
    ByteWriter skills;
    skills.Write(CPN_UI_SKILLS{.byFaction = 4, .byCount = 3});
    skills.Write(CPN_UI_SKILLDEF{.wId = 2, .byMax = 10, .wReq = 1});
    skills.Write(CPN_UI_SKILLDEF{.wId = 3, .byMax = 5, .wReq = 50});
    skills.Write(CPN_UI_SKILLDEF{.wId = 1, .byMax = 0, .wReq = 1, .wRes = 0x40});
    Say(UI_COMPANION, skills.Take());
    ShapedDetail([](CPN_UI_DETAIL& d) {
        d.Rec.byFaction = 4;
        d.Rec.Skill[0] = {2, 3, 0};
        d.Rec.Skill[1] = {1, 2, 0};
        d.Rec.byDoiChieu = 7;
    });
    wnd.SelectTab(1);
    TakeCompanion();
    // The "+" of rows 0, 1, 2: learnable, locked, trained.
    for (int row = 0; row < 3; ++row)
        wnd.OnClick(440, 125 + 39 * row);
    // Three taps give one request, and its value is the skill id of row 0, not the row.
    EXPECT_THAT(TakeCompanion(), ElementsAre(Field(&CPN_UI_C2S::nValue, 2)));
    EXPECT_EQ(wnd.SelSkill(), 2);
    // A tap here steps the setting on and sends the new value itself, not the size of the step.
    wnd.OnClick(550, 260);
    const std::vector<CPN_UI_C2S> sent = TakeCompanion();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].byParam, cpn_field_doichieu);
    EXPECT_EQ(sent[0].nValue, 2) << "7 becomes 2";
}

} // namespace
