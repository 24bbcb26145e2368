// Giving back what lies in a crafting window, on the real core fed with the server's messages: on every page with a
// cancel button, the things stay in view until the server moves them, and then lie in the bag, where it shows them.
#include "core/npc/KNpc.h"
#include "core/player/KPlayer.h"
#include "net/protocol/ItemRecords.h"
#include "net/protocol/ObjectRecords.h"
#include "net/protocol/PlayerRecords.h"
#include "net/protocol/ShellRecords.h"
#include "testbed/sample/SampleItems.h"
#include "tests/support/ui/UiFixture.h"
#include "tests/ui/item/SentRecords.h"
#include "ui/craft/KUiEnchase.h"
#include "ui/craft/KUiSmelt.h"
#include "ui/craft/UIAnchemy.h"
#include "ui/item/KUiItem.h"

namespace {

/// A page with a cancel button: how it is reached, and its boxes of the cells (0, 0) and (2, 0).
struct CancelPage {
    // It becomes the last part of the test's name through the generator at the end of the table,
    // so it must be unique and made of letters, digits or underscores.
    const char* name;
    // The three are functions because the table is built before any window exists. The test runs
    // this one first, and only then may cancel and boxes look up the live page.
    std::function<void()> open;
    std::function<KWndWindow&()> cancel;
    std::function<std::pair<KWndObjectBox*, KWndObjectBox*>()> boxes;
};

// GoogleTest finds this by argument lookup and shows the page's name in a failure instead of the
// raw bytes of the struct.
void PrintTo(const CancelPage& page, std::ostream* out)
{
    *out << page.name;
}

// A thing with its two places: a cell of the bag and a column of the crafting room. The room's row
// is 0 in each move, so it is not kept here.
struct Home {
    uint32_t id;
    testbed::SampleItem type;
    int bagX, bagY, roomX;
};
// The room columns 0 and 2 of the two things are the cells whose boxes each page hands out as its
// pair, first and second. A new thing needs its own id, and bag cells that do not overlap these.
constexpr Home kArmour{7001, testbed::kArmour, 0, 0, 0};
constexpr Home kRing{7002, testbed::kRing, 4, 5, 2};

// The suite runs its one test once for each row of the table. The free functions below open the
// pages, and as they are not members, the fixture's protected helpers are made public for them.
class CraftReturn : public UiFixture, public ::testing::WithParamInterface<CancelPage> {
public:
    // For the openers of the table of pages.
    using UiFixture::FeedRecord;
    using UiFixture::Hero;
    using UiFixture::Tap;

protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        EnterGame();
        Beat(5);
    }
    void TearDown() override
    {
        // The windows are closed first, while the fixture's interface still stands, so that the
        // next page starts with none of them open.
        UiCloseWndsInGame(true);
        UiFixture::TearDown();
    }

    // One cell is named both as the place to put down and as the place to pick up. The same
    // message therefore takes a thing when the hand is empty and lays it down when the hand is
    // full.
    static void Move(int nPlace, int x, int y)
    {
        // The casts are needed because brace initialisation refuses to narrow a running int to a
        // byte.
        const auto place = static_cast<uint8_t>(nPlace);
        const auto cx = static_cast<uint8_t>(x);
        const auto cy = static_cast<uint8_t>(y);
        FeedRecord(PLAYER_MOVE_ITEM_SYNC{
            .m_btDownPos = place, .m_btDownX = cx, .m_btDownY = cy, .m_btUpPos = place, .m_btUpX = cx, .m_btUpY = cy});
    }
    // Puts the thing straight into its bag cell, without the hand, under the id by which the
    // checks later find it.
    static void GiveToBag(const Home& home)
    {
        FeedRecord(ITEM_SYNC{.m_ID = home.id,
                             .m_Genre = static_cast<int16_t>(home.type.genre),
                             .m_Detail = static_cast<int16_t>(home.type.detail),
                             .m_Particur = static_cast<int16_t>(home.type.particular),
                             .m_Level = static_cast<uint8_t>(home.type.level),
                             .m_btPlace = pos_equiproom,
                             .m_btX = static_cast<uint8_t>(home.bagX),
                             .m_btY = static_cast<uint8_t>(home.bagY),
                             .m_Count = 1,
                             .m_Durability = 30});
    }
    /// The server's moves, as it makes them: through the hand.
    static void LayIn(const Home& home)
    {
        // The first move takes the thing up, the second lays it down: the ring goes from bag cell
        // (4, 5) into the hand and then to room cell (2, 0). The hand must be empty before, and
        // the two moves must not be parted by those of another thing.
        Move(pos_equiproom, home.bagX, home.bagY);
        Move(pos_compound, home.roomX, 0);
    }
    static void GiveBack(const Home& home)
    {
        Move(pos_compound, home.roomX, 0);
        Move(pos_equiproom, home.bagX, home.bagY);
    }

    // A box knows its item by the core's index, while the tests know it by the server's id, so the
    // index is translated. An empty box, or one with something other than an item, gives 0, which
    // is why no test item may have the id 0.
    static uint32_t Shows(const KWndObjectBox& box)
    {
        KUiDraggedObject object;
        return box.GetObject(object) && object.uGenre == CGOG_ITEM ? Item[object.uId].m_dwID : 0;
    }
    /// Whether the core keeps the thing at its cell of the bag, and the bag's grid shows it there.
    static bool InTheBag(const Home& home)
    {
        ItemPos pos{};
        // The search gives 0 for an id that the core does not have, and otherwise fills in where
        // the thing lies.
        const int nIdx = LocalPlayer().m_ItemList.SearchID(home.id, &pos);
        if (nIdx == 0 || pos.nPlace != pos_equiproom || pos.nX != home.bagX || pos.nY != home.bagY)
            return false;
        // The bag window has to be open, or the answer is false even when the core has the thing
        // in place. The last comparison ties both sides together: the grid must show the very
        // index that the core found.
        KUiItem* pBag = KUiItem::GetSelf();
        KUiDraggedObject shown;
        return pBag && pBag->GetItemBox().GetObject(shown, home.bagX, home.bagY) &&
               shown.uId == static_cast<uint32_t>(nIdx);
    }
};

TEST_P(CraftReturn, TheCancelButtonLosesNothingThatTheServerGivesBack)
{
    const CancelPage& page = GetParam();
    GiveToBag(kArmour);
    GiveToBag(kRing);
    page.open();
    const auto [pBig, pSmall] = page.boxes();
    LayIn(kArmour);
    LayIn(kRing);
    // These stop the test if the boxes were never filled; otherwise the checks for empty boxes at
    // the end would pass without anything having moved.
    ASSERT_EQ(Shows(*pBig), kArmour.id);
    ASSERT_EQ(Shows(*pSmall), kRing.id);
    // Drops what was sent while the page opened, so that the count below covers the button alone.
    TakeSent();

    Tap(page.cancel());
    ASSERT_EQ(RecordsOf<RETURN_ITEM_COMMAND>(TakeSent()).size(), 1u);
    // Until the server answers, the things lie in its crafting room, and the page shows them there.
    EXPECT_EQ(Shows(*pBig), kArmour.id);
    EXPECT_EQ(Shows(*pSmall), kRing.id);

    GiveBack(kArmour);
    GiveBack(kRing);
    Beat();
    EXPECT_TRUE(InTheBag(kArmour));
    EXPECT_TRUE(InTheBag(kRing));
    // Each thing passed through the hand, so an empty hand shows that no move was left half done.
    EXPECT_EQ(LocalPlayer().m_ItemList.Hand(), 0);
    EXPECT_EQ(Shows(*pBig), 0u);
    EXPECT_EQ(Shows(*pSmall), 0u);
}

// The core reports the server's opening message with the crafting menu already set.
void OpenCrafting(int nTabStatus, KWndButton KUiEnchase::*tab)
{
    CraftReturn::Hero().SetMenuState(PLAYER_MENU_STATE_ENCHASE);
    CraftReturn::FeedRecord(uint8_t{s2c_openenchaseboard});
    KUiEnchase& window = *KUiEnchase::GetIfVisible();
    // The window opens on the compound page, so that row needs no tap; a tap on its tab would also
    // bring up the menu of compound kinds.
    if (nTabStatus != STATUS_COMPOUND_JBSTAR_ORE)
        CraftReturn::Tap(window.*tab);
}
void OpenAlchemy(KWndButton UIAnchemy::*tab)
{
    CraftReturn::Hero().SetMenuState(PLAYER_MENU_STATE_ENCHASE);
    CraftReturn::FeedRecord(OPEN_UI_BOX{.btUiKind = UI_INTERFACE_ALCHEMY});
    // The tab is tapped even for the distill page, which is in view from the start: until a tab
    // sets the status, the alchemy window fills no box.
    CraftReturn::Tap(UIAnchemy::GetIfVisible()->*tab);
}
void OpenSmelting(bool bStone)
{
    CraftReturn::Hero().SetMenuState(PLAYER_MENU_STATE_SMELT);
    CraftReturn::FeedRecord(OPEN_UI_BOX{.btUiKind = UI_INTERFACE_SMELT});
    if (bStone)
        CraftReturn::Tap(KUiSmelt::GetIfVisible()->m_StoneBtn);
}

// Looked up anew at each use, since every test closes the windows and a kept reference would
// dangle.
KUiEnchase& Crafting()
{
    return *KUiEnchase::GetSelf();
}

// The cancel functions spell out their return type, because a deduced one would drop the reference
// and return a copy of the button.
INSTANTIATE_TEST_SUITE_P(
    EveryPage, CraftReturn,
    ::testing::Values(
        CancelPage{"Compound", [] { OpenCrafting(STATUS_COMPOUND_JBSTAR_ORE, &KUiEnchase::m_CompoundBtn); },
                   []() -> KWndWindow& { return Crafting().m_CompoundPad.m_CancleBtn; },
                   [] { return std::pair(&Crafting().m_CompoundPad.m_Box[0], &Crafting().m_CompoundPad.m_Box[1]); }},
        CancelPage{"Distill", [] { OpenCrafting(STATUS_DISTILL, &KUiEnchase::m_DistillBtn); },
                   []() -> KWndWindow& { return Crafting().m_DistillPad.m_CancleBtn; },
                   [] { return std::pair(&Crafting().m_DistillPad.m_EquipBox, &Crafting().m_DistillPad.m_CryoBox); }},
        CancelPage{"Forge", [] { OpenCrafting(STATUS_FORGE, &KUiEnchase::m_ForgeBtn); },
                   []() -> KWndWindow& { return Crafting().m_ForgePad.m_CancleBtn; },
                   [] { return std::pair(&Crafting().m_ForgePad.m_BigBox, &Crafting().m_ForgePad.m_SmallBox); }},
        CancelPage{
            "Enchasing", [] { OpenCrafting(STATUS_ENCHASE, &KUiEnchase::m_EnchaseBtn); },
            []() -> KWndWindow& { return Crafting().m_EnchasingPad.m_CancleBtn; },
            [] { return std::pair(&Crafting().m_EnchasingPad.m_EquipBox, &Crafting().m_EnchasingPad.m_CryoBox); }},
        CancelPage{"AlchemyDistill", [] { OpenAlchemy(&UIAnchemy::m_DistillBtn); },
                   []() -> KWndWindow& { return UIAnchemy::GetSelf()->m_DistillPad.m_CancleBtn; },
                   [] {
                       // Room column 0 goes to the equipment box and column 2 to the cryolite box,
                       // so the order of the pair matters.
                       UIAnchDistill& pad = UIAnchemy::GetSelf()->m_DistillPad;
                       return std::pair(&pad.m_EquipBox, &pad.m_CryoBox);
                   }},
        CancelPage{"AlchemySmelt", [] { OpenAlchemy(&UIAnchemy::m_SmeltBtn); },
                   []() -> KWndWindow& { return UIAnchemy::GetSelf()->m_SmeltPad.m_CancleBtn; },
                   [] {
                       UIAnchSmelt& pad = UIAnchemy::GetSelf()->m_SmeltPad;
                       return std::pair(&pad.m_EquipBox, &pad.m_CryoBox);
                   }},
        CancelPage{"Steel", [] { OpenSmelting(false); },
                   []() -> KWndWindow& { return KUiSmelt::GetSelf()->m_SteelPad.m_CancelBtn; },
                   [] {
                       // As on the forge page, the big box belongs to column 0 and the small one
                       // to column 2.
                       KUiSteel& pad = KUiSmelt::GetSelf()->m_SteelPad;
                       return std::pair(&pad.m_BigBox, &pad.m_SmallBox);
                   }},
        CancelPage{"Stone", [] { OpenSmelting(true); },
                   []() -> KWndWindow& { return KUiSmelt::GetSelf()->m_StonePad.m_CancelBtn; },
                   [] {
                       KUiStone& pad = KUiSmelt::GetSelf()->m_StonePad;
                       return std::pair(&pad.m_BigBox, &pad.m_SmallBox);
                   }}),
    [](const ::testing::TestParamInfo<CancelPage>& info) { return std::string(info.param.name); });

} // namespace
