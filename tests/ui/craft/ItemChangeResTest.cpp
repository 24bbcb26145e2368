/*
 * Tests the item look window through a fake server and simulated touches: records fed in open it
 * and fill the bag, taps on its widgets follow, and the checks read its state, its preview texture
 * and the commands that were sent. The path under test runs from a tab to a bag item and a list
 * row, and ends in a request when the Done button is tapped. The Wardrobe fixture supplies the
 * steps the tests share and reaches the window through its singleton, so the window has to be open
 * before they are used. Sent commands accumulate during a test, so a list of requests covers all
 * those made so far, in order.
 */
#include "tests/ui/hud/HudFixture.h"

#include "base/text/FixedField.h"
#include "base/text/Literals.h"
#include "core/item/KItem.h"
#include "core/shell/UiGlobals.h"
#include "host/app/Clock.h"
#include "net/protocol/ItemRecords.h"
#include "net/protocol/NpcRecords.h"
#include "net/protocol/ScriptRecords.h"
#include "net/protocol/ShellRecords.h"
#include "scene/draw/W9Client.h"
#include "testbed/sample/SampleItems.h"
#include "tests/support/Patience.h"
#include "tests/support/core/ItemFixture.h"
#include "ui/craft/KUiItemChangeRes.h"
#include "ui/dialog/KUiButtonDesc.h"
#include "ui/hud/KUiToolsControlBar.h"
#include "ui/shell/UiWindowLists.h"
#include "widgets/list/KWndMessageButton.h"

#include <thread>

using host::Vec2;

namespace {

using Looks = std::vector<std::pair<std::string, int>>;

/// What a change request carried: the tab, the bag cell and the look.
struct Request {
    // The cell is -1, -1 when no bag item was chosen, and the look is -1 when no row is selected:
    // Done on a fresh helm tab gives {2, -1, -1, -1}.
    int nTab, nX, nY, nLook;
    bool operator==(const Request&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so a failed comparison prints the four
// numbers instead of raw bytes.
void PrintTo(const Request& request, std::ostream* out)
{
    *out << "{" << request.nTab << ", " << request.nX << ", " << request.nY << ", " << request.nLook << "}";
}

class Wardrobe : public HudFixture {
protected:
    // Dereferences the singleton unchecked. Closing the window makes GetSelf() null, so tests that
    // go on after a close ask GetSelf() or GetIfVisible() instead.
    static KUiItemChangeRes& Window() { return *KUiItemChangeRes::GetSelf(); }

    /// The pool index of the item that the server now puts into the bag there.
    int Give(const testbed::SampleItem& type, int x, int y)
    {
        // The id is raised before use, so the first item gets 501. The same id then finds the pool
        // index, which is what the item box holds as uId.
        FeedRecord(BagItemSync(type, ++m_lastId, x, y));
        return LocalPlayer().m_ItemList.SearchID(m_lastId);
    }

    /// As the core hears it from a server script.
    static void OpenFromServer(uint8_t byTab)
    {
        FeedRecord(PLAYER_SCRIPTACTION_SYNC{.m_wProtocolLong = sizeof(PLAYER_SCRIPTACTION_SYNC) - 1,
                                            .m_bUIId = UI_OPEN_MASKITEM,
                                            .m_bOptionNum = 1,
                                            .m_bParam1 = byTab});
        Beat();
    }

    std::vector<Request> Requests() const
    {
        // Takes in every command of this record type, whatever its btType, for the check of the
        // spare parameters; the filter on the request type comes after it.
        std::vector<Request> requests;
        for (const SEND_3DWORD_COMMAND& sent : Sent<SEND_3DWORD_COMMAND>()) {
            // By value: the record is packed.
            EXPECT_EQ(std::tuple(uint32_t{sent.dwParam1}, uint32_t{sent.dwParam2}, uint32_t{sent.dwParam3},
                                 int32_t{sent.nYMove}),
                      std::tuple(0u, 0u, 0u, 0));
            // The look travels in nXMove and the tab in nPlace. Armour tab, item in cell 1, 0 and
            // look 1 come out as {1, 1, 0, 1}.
            if (sent.btType == KUiItemChangeRes::kChangeRequest)
                requests.push_back({sent.nPlace, sent.nX, sent.nY, sent.nXMove});
        }
        return requests;
    }

    static Looks ListOf(int nTab)
    {
        Looks looks;
        for (const KUiChangeResItem& item : Window().GetList(nTab))
            looks.emplace_back(FieldText(item.szName), item.nResId);
        return looks;
    }

    static void TapRow(int nRow)
    {
        // nRow is the position in the list, not the look's id: with the odd weapon list, row 1 is
        // the look with id 7. A failed ASSERT leaves this helper but not the test that called it.
        KWndMessageButton* pRow = Window().m_ResList.FindLabelBtn(nRow);
        ASSERT_NE(pRow, nullptr);
        Tap(*pRow);
    }

    /// Taps on a box, as far apart as two taps that are not a double tap.
    static void TapBox(const KWndObjectBox& box)
    {
        host::AdvanceClock(std::chrono::seconds(1));
        Tap(box);
    }

    /// Taps the item box, a candidate and the popup's button.
    static void Pick(int nCandidate)
    {
        // The order matters: the first tap opens the picker, the second makes the candidate
        // pending, and the item box takes it when the popup's button is tapped. Since an ASSERT
        // returns from this function alone, a caller that depends on the pick wraps it in
        // ASSERT_NO_FATAL_FAILURE.
        TapBox(Window().m_ItemBox);
        ASSERT_TRUE(Window().IsPickerOpen());
        TapBox(Window().m_CandBox[nCandidate]);
        ASSERT_EQ(Window().GetPendingCandidate(), nCandidate);
        Beat();
        KUiButtonDesc* pPopup = KUiButtonDesc::GetIfVisible();
        ASSERT_NE(pPopup, nullptr);
        ASSERT_TRUE(pPopup->IsVisible());
        Tap(pPopup->m_pDescBtn[KUiButtonDesc::kMain]);
    }

    /// Paints the world and the windows until the preview's texture shows something.
    static host::Image PaintPreview()
    {
        host::Image image;
        const bool bDrawn = AwaitCondition(
            [&] {
                // There may be no texture yet in the first beats; that counts as not drawn and the
                // wait goes on.
                host::RenderTexture* pTexture = Window().GetPreviewTexture();
                if (!pTexture)
                    return false;
                image = pTexture->ReadPixels();
                return CountPixels(image, [](host::Color pixel) { return pixel.a > 0; }) > 0;
            },
            [] {
                Beat(1, true);
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            });
        // ASSERT cannot be used here, because it returns void and this function returns an image.
        EXPECT_TRUE(bDrawn);
        // The sprites of a new look are read on the way; once more when they are in.
        for (int i = 0; i < 4; ++i) {
            Beat(1, true);
            std::this_thread::sleep_for(std::chrono::milliseconds(15));
        }
        // Read afresh, since the image from the wait may date from before the new sprites were in.
        return Window().GetPreviewTexture()->ReadPixels();
    }

    template <class Test>
    static int CountPixels(const host::Image& image, Test test)
    {
        int nCount = 0;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x)
                nCount += test(image.At(x, y)) ? 1 : 0;
        }
        return nCount;
    }

    // The sample's figures: the man's coat is blue and his armour red.
    static int Blue(const host::Image& image)
    {
        // Blue has to lead red by more than 40 and green by any amount: with r 60 and g 90, b 101
        // counts and b 100 does not. Clear pixels are left out.
        return CountPixels(image, [](host::Color c) { return c.a > 0 && c.b > c.r + 40 && c.b > c.g; });
    }
    static int Red(const host::Image& image)
    {
        // Red has to lead both others by more than 50, so 151, 100, 100 counts and 150, 100, 100
        // does not. A grey pixel passes neither this test nor the blue one.
        return CountPixels(image, [](host::Color c) { return c.a > 0 && c.r > c.g + 50 && c.r > c.b + 50; });
    }

    // GoogleTest builds a new fixture for each test, so the ids start over every time.
    uint32_t m_lastId = 500;
};

// Covers the ways a list can be incomplete: the weapons have a gap at entry 2, the armour has a
// count of zero, the helms have no section at all, and the horses have one proper entry.
class WardrobeWithOddLists : public Wardrobe {
protected:
    WardrobeWithOddLists()
    {
        // Done in the constructor, which GoogleTest runs before SetUp(), so the settings are in
        // the store by then.
        m_store.Put(R"(\Settings\UiItemChangeResList.ini)", "[Weapon]\nCount=3\nName1=Kiem\nResId1=5\nResId2=6\n"
                                                            "Name3=Dao\nResId3=7\n[Armor]\nCount=0\n"
                                                            "[Horse]\nCount=1\nName1=Ngua\nResId1=2\n");
    }
};

TEST_F(WardrobeWithOddLists, TheServerOpensATabWhoseListComesFromTheSettingsOrTheDefaults)
{
    // The tabs run from 0 to 3, so 7 is out of range and has to fall back to 0.
    OpenFromServer(7);
    ASSERT_NE(KUiItemChangeRes::GetIfVisible(), nullptr);
    EXPECT_EQ(g_UiBase.GetStatus(), UIS_S_OTHER);
    EXPECT_EQ(Window().GetActiveTab(), 0) << "a tab out of range is the weapon tab";
    EXPECT_TRUE(Window().m_BtnWeapon.IsButtonChecked());
    EXPECT_EQ(ListOf(0), (Looks{{"Kiem", 5}, {"Dao", 7}})) << "a row without a name is skipped";
    // The default lists have twelve rows, with ids 0 to 11. Both a count of zero and a missing
    // section lead to them.
    Looks armour, helms;
    for (int n = 0; n < 12; ++n) {
        armour.emplace_back(fmt::format("Ao {}", n), n);
        helms.emplace_back(fmt::format("Mu {}", n), n);
    }
    EXPECT_EQ(ListOf(1), armour);
    EXPECT_EQ(ListOf(2), helms);
    EXPECT_EQ(ListOf(3), (Looks{{"Ngua", 2}}));
    EXPECT_EQ(Window().m_ResList.GetMsgCount(), 2);

    // The sample's figures have no weapon of style 5 or 7, nor armour of style 7: the model is greyed, and still drawn.
    TapRow(0);
    EXPECT_FALSE(Window().IsPreviewResValid());
    Tap(Window().m_BtnArmor);
    TapRow(7);
    EXPECT_FALSE(Window().IsPreviewResValid());
    // Cancel puts the preview back to the player's own parts, so the weapon look tried before
    // plays no part in the picture taken next.
    Tap(Window().m_Cancel);
    Tap(Window().m_BtnArmor);
    TapRow(7);
    const host::Image grey = PaintPreview();
    EXPECT_GT(CountPixels(grey, [](host::Color c) { return c.a > 0; }), 100);
    // The greying is looked for in the colour of the texture's sprite, not in the pixels read
    // back.
    EXPECT_NE(Window().GetPreviewTexture()->GetSprite()->GetColor(), host::kWhite);
    Tap(Window().m_BtnWeapon);

    // Row 1 is the file's third entry; a tab change selects no row, so the look is missing again.
    TapRow(1);
    // The request carries the look's id, 7, and not the row, 1. No bag item was picked, hence the
    // cell -1, -1.
    Tap(Window().m_Done);
    Tap(Window().m_BtnHelm);
    EXPECT_TRUE(Window().m_BtnHelm.IsButtonChecked());
    EXPECT_FALSE(Window().m_BtnWeapon.IsButtonChecked());
    Tap(Window().m_Done);
    EXPECT_THAT(Requests(), testing::ElementsAre(Request{0, -1, -1, 7}, Request{2, -1, -1, -1}));

    // A second request while it is open changes the tab.
    OpenFromServer(3);
    EXPECT_EQ(Window().GetActiveTab(), 3);
    EXPECT_EQ(Window().m_ResList.GetMsgCount(), 1);
}

TEST_F(Wardrobe, ALookAndABagItemGiveTheRequestWhileTheStickTurnsTheModel)
{
    // The ring lies before the armour in the bag but does not belong on the armour tab, so
    // candidate 0 must be the armour.
    Give(testbed::kRing, 0, 0);
    const int nArmour = Give(testbed::kBigArmour, 1, 0);
    OpenFromServer(1);
    ASSERT_TRUE(Window().IsPreviewBound());

    ASSERT_NO_FATAL_FAILURE(Pick(0));
    EXPECT_FALSE(Window().IsPickerOpen());
    KUiDraggedObject held;
    ASSERT_TRUE(Window().m_ItemBox.GetObject(held));
    EXPECT_EQ(held.uId, static_cast<uint32_t>(nArmour));
    EXPECT_EQ(Window().GetChosenCell(), (tagPOINT{1, 0}));
    TapRow(1);
    EXPECT_EQ(Window().GetPreviewStyles()[1], 1) << "the armour shows the look";
    EXPECT_TRUE(Window().IsPreviewResValid());

    // The stick turns the model and makes it run, and the character stays where it is.
    const int nPlayerDoing = Hero().m_ClientDoing;
    TouchDown(kThumb);
    Beat(2);
    EXPECT_EQ(Window().GetPreviewDoing(), cdo_run) << "a knob at the centre still runs";
    EXPECT_EQ(Window().GetPreviewFacing(), 0);
    // Facings count from 0 at the top by way of the left, 2, and the bottom, 4, to the right, 6.
    // Screen y grows downwards, so a drag of 40, 40 points down and right and gives 5, between 4
    // and 6.
    const std::pair<Vec2, int> turns[] = {{{60, 0}, 6}, {{0, 60}, 4}, {{-60, 0}, 2}, {{0, -60}, 0}, {{40, 40}, 5}};
    for (const auto& [drag, nFacing] : turns) {
        TouchMove(kThumb + drag);
        Beat(2);
        EXPECT_EQ(Window().GetPreviewFacing(), nFacing) << drag.x << "," << drag.y;
    }
    // The thumb is still on the stick here: a second finger must be able to send the request while
    // the model turns.
    Tap(Window().m_Done);
    EXPECT_THAT(Requests(), testing::ElementsAre(Request{1, 1, 0, 1}));
    TouchUp(kThumb + Vec2(40, 40));
    Beat();
    // With the stick released, the preview goes back to the action the player had before the
    // touch.
    EXPECT_EQ(Window().GetPreviewDoing(), nPlayerDoing);
    EXPECT_TRUE(Sent<NPC_WALK_COMMAND>().empty());
    EXPECT_TRUE(Sent<NPC_RUN_COMMAND>().empty());
    EXPECT_FALSE(g_bIsForceUseCustomSkill);
    SaveUiScreenshot("item-change-res");

    // Closed, the stick moves the character again.
    Tap(Window().m_CloseBtn);
    EXPECT_EQ(KUiItemChangeRes::GetSelf(), nullptr);
    EXPECT_EQ(g_UiBase.GetStatus(), UIS_S_IDLE);
    TouchDown(kThumb);
    TouchMove(kThumb + Vec2(60, 0));
    Beat(2);
    TouchUp(kThumb + Vec2(60, 0));
    // No walk had been sent up to the check above, so one found here comes from this drag.
    EXPECT_FALSE(Sent<NPC_WALK_COMMAND>().empty());
}

TEST_F(Wardrobe, ThePickerOffersTheBagItemsOfTheTabFourToARow)
{
    Give(testbed::kSword, 0, 0);
    Give(testbed::SampleItem{0, equip_rangeweapon, 0, 1}, 1, 0);
    // Thirteen armours fill rows 1 to 3 of the bag, five to a row, the last one at 2, 3. The
    // picker offers twelve, so one is left out.
    for (int i = 0; i < 13; ++i)
        Give(testbed::kArmour, i % 5, 1 + i / 5);
    OpenFromServer(0);
    KUiItemChangeRes& window = Window();
    const int bh = window.m_ItemBox.GetSize().cy;

    struct Case {
        int nTab;
        size_t nCandidates;
    };
    // The helm tab has nothing to offer, and then the tap on the item box must leave the picker
    // closed.
    for (const auto [nTab, nCandidates] : {Case{0, 2}, Case{1, 12}, Case{2, 0}}) {
        SCOPED_TRACE(nTab);
        Tap(nTab == 0 ? window.m_BtnWeapon : nTab == 1 ? window.m_BtnArmor : window.m_BtnHelm);
        TapBox(window.m_ItemBox);
        EXPECT_EQ(window.IsPickerOpen(), nCandidates > 0);
        ASSERT_EQ(window.GetCandidates().size(), nCandidates);
        for (size_t i = 0; i < window.m_CandBox.size(); ++i)
            EXPECT_EQ(window.m_CandBox[i].IsVisible(), i < nCandidates) << i;
        if (nCandidates == 0)
            continue;
        // Boxes sit four to a row under the item box, in the bag's order.
        EXPECT_EQ(window.m_CandBox[5].GetPosition().x - window.m_CandBox[4].GetPosition().x,
                  window.m_ItemBox.GetSize().cx + 14);
        if (nCandidates > 4) {
            EXPECT_EQ(window.m_CandBox[4].GetPosition().y - window.m_CandBox[0].GetPosition().y, bh + 14);
        }
        for (const KUiChangeResBagItem& candidate : window.GetCandidates())
            EXPECT_EQ(candidate.DataY >= 1, nTab == 1) << "only the weapons lie in the first row";
        TapBox(window.m_ItemBox);
        EXPECT_FALSE(window.IsPickerOpen()) << "a second tap closes it";
    }

    // A second candidate takes the pending mark from the first; the item box changes only on the popup's button.
    Tap(window.m_BtnArmor);
    TapBox(window.m_ItemBox);
    // The description opens beside the box, over those to its right.
    TapBox(window.m_CandBox[3]);
    // Box 3 goes first so that its description does not cover the box tapped second.
    TapBox(window.m_CandBox[0]);
    EXPECT_EQ(window.GetPendingCandidate(), 0);
    // A copy, so the comparison after the pick does not depend on the window's list staying as it
    // is.
    const KUiChangeResBagItem first = window.GetCandidates()[0];
    KUiDraggedObject held;
    // A pending candidate is not yet in the item box.
    EXPECT_FALSE(window.m_ItemBox.GetObject(held));
    Beat();
    SaveUiScreenshot("item-change-res-picker");
    KUiButtonDesc& popup = *KUiButtonDesc::GetSelf();
    for (int i = 0; i < KUiButtonDesc::kNumButtons; ++i)
        EXPECT_EQ(popup.m_pDescBtn[i].IsVisible(), i == KUiButtonDesc::kMain) << "one button only: " << i;
    Tap(popup.m_pDescBtn[KUiButtonDesc::kMain]);
    EXPECT_EQ(window.GetChosenCell(), (tagPOINT{first.DataX, first.DataY}));
    EXPECT_EQ(KUiItemChangeRes::ConfirmPendingPick(), 0) << "nothing is pending any more";
    Tap(window.m_BtnWeapon);
    EXPECT_EQ(window.GetChosenCell(), (tagPOINT{-1, -1})) << "a tab change forgets the item";
}

TEST_F(Wardrobe, ThePreviewDrawsTheBodyWearingTheLookIntoItsTextureAndNotIntoTheWorld)
{
    // Style 0 is the blue coat and look 1 the red armour, so the change shows as a shift from blue
    // to red.
    Hero().m_ArmorType = 0;
    OpenFromServer(1);
    const host::Image before = PaintPreview();
    EXPECT_GT(Blue(before), 100) << "the player's coat";
    TapRow(1);
    const host::Image after = PaintPreview();
    // A fifth of the figure at least, whatever its size.
    const int shown = CountPixels(after, [](host::Color c) { return c.a > 0; });
    // The larger bound applies. With 1000 pixels shown and no red before, more than 200 must be
    // red; with 100 red before, more than 300.
    EXPECT_GT(Red(after), std::max(3 * Red(before), shown / 5)) << "the armour picked from the list";
    EXPECT_LT(Blue(after), Blue(before) / 4);
    SaveUiScreenshot("item-change-res-preview");

    int nBefore = -1, nAfter = -1;
    Paint([&] {
        // Counted directly before and after the window paints, so sprites queued by the rest of
        // the frame do not matter.
        nBefore = g_W9Client->GetQueuedSpriteCount();
        Window().PaintWindow();
        nAfter = g_W9Client->GetQueuedSpriteCount();
    });
    EXPECT_EQ(nAfter, nBefore) << "the model's sprites left the world's queue";
}

TEST_F(Wardrobe, TheButtonsChangeBodyAndActionAndThePlayersOwnChangesFollow)
{
    Hero().m_ArmorType = 0;
    Hero().m_HelmType = 0;
    OpenFromServer(2);
    KUiItemChangeRes& window = Window();
    EXPECT_TRUE(window.IsPreviewMale());
    EXPECT_TRUE(window.m_Man.IsButtonChecked());

    TapRow(1);
    Tap(window.m_Woman);
    EXPECT_FALSE(window.IsPreviewMale());
    EXPECT_TRUE(window.m_Woman.IsButtonChecked());
    EXPECT_FALSE(window.m_Man.IsButtonChecked());
    // The styles are ordered helm, armour, weapon, horse, unlike the tabs, which run weapon,
    // armour, helm, horse.
    EXPECT_EQ(window.GetPreviewStyles()[0], 1) << "the picked helm stays on the other body";

    Tap(window.m_BtnDeath);
    EXPECT_EQ(window.GetPreviewDoing(), cdo_death);
    Tap(window.m_BtnSkill);
    EXPECT_EQ(window.GetPreviewDoing(), cdo_attack);

    Tap(window.m_BtnHorse);
    TapRow(0);
    EXPECT_TRUE(window.IsPreviewRiding()) << "a horse look rides";
    EXPECT_EQ(window.GetPreviewStyles()[3], 0);
    Tap(window.m_Cancel);
    EXPECT_FALSE(window.IsPreviewRiding());
    // Cancel drops the picked helm and horse together, not just the look of the open tab, and
    // shows the player's own parts again.
    EXPECT_EQ(window.GetPreviewStyles(), (std::array{0, 0, Hero().m_WeaponType, Hero().m_HorseType}));
    EXPECT_FALSE(window.IsPreviewMale()) << "the body stays";

    // The server changes the player's armour: the preview follows that part and keeps the picked helm.
    Tap(window.m_BtnHelm);
    TapRow(1);
    // The record says helm 0 while 1 is picked, so the check below tells whether the pick wins
    // over the player's own helm.
    FeedRecord(PLAYER_NORMAL_SYNC{.ID = kPlayerId, .HelmType = 0, .ArmorType = 1, .WeaponType = 1});
    Beat(1, true);
    EXPECT_EQ(window.GetPreviewStyles()[0], 1);
    EXPECT_EQ(window.GetPreviewStyles()[1], 1);
}

TEST_F(Wardrobe, TheButtonsOfTheShownBodyAndTabStayPressedWhenTappedAgain)
{
    OpenFromServer(1);
    KUiItemChangeRes& window = Window();
    const int nPressed = window.m_Man.GetFrame();
    const int nUp = window.m_Woman.GetFrame();
    // If both frames were the same, the comparisons below would prove nothing.
    ASSERT_NE(nPressed, nUp);
    // Each tap lets its button up before the window sees it: the body shown, and the tab, keep theirs pressed.
    const std::pair<KWndButton*, KWndButton*> taps[] = {{&window.m_Man, &window.m_Woman},
                                                        {&window.m_Woman, &window.m_Man},
                                                        {&window.m_Woman, &window.m_Man},
                                                        {&window.m_BtnArmor, &window.m_BtnWeapon}};
    // The order counts: the second entry changes the body to the woman, which makes the third a
    // tap on a button already pressed. The tab buttons are held to the frame numbers read from the
    // body buttons.
    for (const auto& [pTapped, pOther] : taps) {
        SCOPED_TRACE(pTapped->GetName());
        Tap(*pTapped);
        EXPECT_EQ(pTapped->GetFrame(), nPressed);
        EXPECT_EQ(pOther->GetFrame(), nUp);
    }
}

TEST_F(Wardrobe, TheHudButtonTogglesItAndLeavingTheGameDestroysIt)
{
    const auto& buttons = KUiHeaderControlBar::GetSelf()->GetButtons();
    // Looked up by title, so the test does not depend on the button's place in the bar.
    const auto found = std::ranges::find(buttons, std::string_view("Wardrobe"), &KWndToolBar::KButtonInfo::szTitle);
    ASSERT_NE(found, buttons.end());
    Tap(*found->m_pButton);
    ASSERT_NE(KUiItemChangeRes::GetIfVisible(), nullptr);
    EXPECT_EQ(Window().GetActiveTab(), 0);
    Tap(*found->m_pButton);
    // The second tap destroys the window rather than hiding it, as GetSelf() is null too.
    EXPECT_EQ(KUiItemChangeRes::GetSelf(), nullptr);
    EXPECT_EQ(g_UiBase.GetStatus(), UIS_S_IDLE);

    // A change of game server, and the end of the game.
    for (const bool bEnd : {false, true}) {
        // Opened anew in each round, because the round before has destroyed it. Both ways out must
        // also bring the interface status back to idle.
        KUiItemChangeRes::OpenWindow(2);
        if (bEnd)
            UiCloseWndsInGame(true);
        else
            UiCloseWndsInGame2(false);
        EXPECT_EQ(KUiItemChangeRes::GetSelf(), nullptr) << bEnd;
        EXPECT_EQ(g_UiBase.GetStatus(), UIS_S_IDLE);
    }
}

} // namespace
