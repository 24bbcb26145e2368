/*
 * Checks how the core shell turns window requests and auto-play steps into packets, notices and
 * query answers about items. The tests put items into the shared Item pool, through the fixture's
 * helpers or directly, and drive the shell with OperationRequest or GetGameData. They then compare
 * the bytes collected in m_sent and the texts collected in m_notices. Several expectations depend
 * on call order, because server ids are handed out one by one and the packet record grows until
 * TakeSent empties it.
 */
#include "base/text/Literals.h"
#include "core/item/KBuySell.h"
#include "core/item/KItemSet.h"
#include "core/item/KViewShop.h"
#include "core/item/TeskMarket.h"
#include "core/npc/KNpc.h"
#include "core/player/KPlayer.h"
#include "core/shell/CompanionItems.h"
#include "core/shell/KCore.h"
#include "net/protocol/ItemRecords.h"
#include "net/protocol/WindowRequests.h"
#include "tests/support/core/CoreFixture.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

// Keeps two counters for a test: the next server id and the next bag cell. Make advances the first
// one, Give advances both, so an item that was only made has an id but no place in the bag.
class ShellItems : public CoreFixture {
protected:
    void SetUp() override
    {
        StartCore();
        EnterWorld();
    }

    /// An item of one cell that the player does not own yet.
    int Make(ITEMGENRE eGenre, int nDetail, int nParticular = 0)
    {
        KItem item;
        item.m_CommonAttrib.nItemGenre = static_cast<int16_t>(eGenre);
        item.m_CommonAttrib.nDetailType = nDetail;
        item.m_CommonAttrib.nParticularType = static_cast<int16_t>(nParticular);
        item.m_CommonAttrib.nWidth = item.m_CommonAttrib.nHeight = 1;
        item.m_CommonAttrib.bCanSale = true;
        const int nSlot = ItemSet.Add(item);
        // The id is written to the pool entry after Add has chosen the slot. Slot and id are
        // separate numbers: requests name an item by its slot, while the packets expected below
        // carry its id.
        Item[nSlot].m_dwID = m_dwNextId++;
        return nSlot;
    }

    /// Into the next cell of the bag. The server ids count from 1.
    KItem& Give(ITEMGENRE eGenre, int nDetail, int nParticular = 0)
    {
        const int nSlot = Make(eGenre, nDetail, nParticular);
        // Cells fill row by row, five to a row: with m_nCells at 6 the item lands in column 1 of
        // row 1. EXPECT is used because ASSERT needs a function that returns void.
        EXPECT_NE(LocalPlayer().m_ItemList.Add(nSlot, pos_equiproom, m_nCells % 5, m_nCells / 5), 0);
        ++m_nCells;
        return Item[nSlot];
    }

    // Sends the same one-record packet nWares times, so the wares are identical and differ in
    // their index alone. A failed ASSERT here leaves this helper but not the calling test.
    static void OpenShop(int nShop, int nWares)
    {
        BuySell.OpenSale(nShop, pricetype_money, 0, 0, static_cast<uint16_t>(nWares), "");
        SALE_BOX_ITEM_SYNC sync{};
        sync.nCount = 1;
        sync.m_Item[0].m_Genre = item_medicine;
        sync.m_Item[0].m_Level = 1;
        sync.m_Item[0].m_Price = 1000;
        for (int i = 0; i < nWares; ++i)
            BuySell.ClientInit(sync);
        ASSERT_EQ(BuySell.GetMaxItem(), nWares);
    }

    static KUiObjAtContRegion Box(uint32_t uGenre, int nId, int nContainer, int h = 0, int v = 0)
    {
        KUiObjAtContRegion object;
        object.Obj = {uGenre, static_cast<uint32_t>(nId)};
        object.Region = {h, v};
        object.nContainer = nContainer;
        return object;
    }

    static intptr_t Step(AUTOPLAY_STEP eStep, intptr_t nParam = 0)
    {
        return OperationRequest(GOI_AUTOPLAY_STEP, eStep, nParam);
    }

    uint32_t m_dwNextId = 1;
    int m_nCells = 0;
};

// The ware costs 1000, yet 1049 is refused and 1050 accepted, so a twentieth is added to the
// price. A refusal still notifies the window, but sends nothing.
TEST_F(ShellItems, BuyingNeedsThePriceWithItsSurcharge)
{
    OpenShop(35, 2);
    const auto ware = Box(CGOG_NPCSELLITEM, 1, 5);

    LocalPlayer().m_ItemList.SetRoomMoney(room_equipment, 1049);
    EXPECT_EQ(OperationRequest(GOI_TRADE_NPC_BUY, ParamOf(ware), 3), 0);
    EXPECT_THAT(TakeNotices(), ElementsAre("Bạn không mang đủ tiền"_tcvn));
    EXPECT_EQ(m_notifications.back(), (Notification{GDCNI_NPC_TRADE_ITEM, 0, 0}));
    EXPECT_THAT(m_sent, IsEmpty());

    LocalPlayer().m_ItemList.SetRoomMoney(room_equipment, 1050);
    EXPECT_EQ(OperationRequest(GOI_TRADE_NPC_BUY, ParamOf(ware), 3), 1);
    EXPECT_THAT(TakeNotices(), ElementsAre("Chỉ được mang 100 bình thuốc"_tcvn));
    // After the opcode come the ware index 1, the requested count 3 and the shop number 35. The
    // notice about 100 potions does not hold the request back.
    EXPECT_THAT(m_sent, ElementsAre(Bytes{c2s_playerbuyitem, 1, 3, 35}));
}

// A page holds 5 columns by 6 rows, which is 30 wares. Index 29 takes the last cell of page 0,
// column 4 and row 5, and index 30 starts page 1 at its first cell.
TEST_F(ShellItems, WaresOverflowOntoTheNextPage)
{
    OpenShop(1, 31);
    // The first call passes no buffer and just returns the count, which sizes the vector for the
    // second call that fills it.
    std::vector<KUiObjAtContRegion> wares(g_pCoreShell->GetGameData(GDI_TRADE_NPC_ITEM));
    ASSERT_EQ(g_pCoreShell->GetGameData(GDI_TRADE_NPC_ITEM, ParamOf(wares.data())), 31);
    EXPECT_EQ(std::tuple(wares[29].nContainer, wares[29].Region.h, wares[29].Region.v), std::tuple(0, 4, 5));
    EXPECT_EQ(std::tuple(wares[30].nContainer, wares[30].Region.h, wares[30].Region.v), std::tuple(1, 0, 0));
}

// Tries both sides of the limit: with 100 potions carried the purchase ends in a notice, with 99
// it goes out. Both calls answer 1, so the notice and the packet are what tell them apart.
TEST_F(ShellItems, AStallSellsMedicineUpToAHundred)
{
    KItem& carried = Give(item_medicine, medicine_blood);
    carried.m_CommonAttrib.nStack = 200;
    const auto ware = Box(CGOG_ITEM, Make(item_medicine, medicine_mana), UOC_PLAYER_SHOP, 2, 3);
    Hero().m_nState = PLAYER_MENU_STATE_VIEWSHOP;
    g_cViewShop.m_nDestId = 9;

    for (const int nCarried : {100, 99}) {
        carried.SetCount(nCarried);
        EXPECT_EQ(OperationRequest(GOI_BUY_ITEM_IN_PLAYER_SHOP, ParamOf(ware), 70), 1) << nCarried;
    }
    EXPECT_THAT(m_notices, ElementsAre(CoreText("MedOver100")));
    // Numbers are little-endian. The 9 is m_nDestId, 2 and 3 are the cell, 70 is the second
    // request parameter, and the next 2 is the ware's server id, since the carried potion already
    // took id 1.
    EXPECT_THAT(m_sent, ElementsAre(Bytes{c2s_clickshop, 9, 0, 0, 0, 2, 3, 70, 0, 0, 0, 2, 0, 0, 0, 1, 0}));
}

// Four requests give two packets. Bag cell 2,4 becomes place 3 with 2,4, and row 1 of the
// equipment window becomes place 2 with position 3. Equipment row 15 and a box in the NPC shop
// have no valid position, so nothing is sent for them.
TEST_F(ShellItems, BoxesBecomePositions)
{
    const auto weaponRow = Box(CGOG_ITEM, 0, UOC_EQUIPTMENT, 0, 1);
    OperationRequest(GOI_SWITCH_OBJECT, ParamOf(Box(CGOG_ITEM, 0, UOC_ITEM_TAKE_WITH, 2, 4)), ParamOf(weaponRow));
    // With no source box, the target stands in for both ends, which is why 11, 1, 0 appears twice
    // in the packet.
    OperationRequest(GOI_SWITCH_OBJECT, 0, ParamOf(Box(CGOG_ITEM, 0, UOC_MAIL, 1, 0)));
    OperationRequest(GOI_SWITCH_OBJECT, ParamOf(Box(CGOG_ITEM, 0, UOC_EQUIPTMENT, 0, 15)));
    OperationRequest(GOI_SWITCH_OBJECT, ParamOf(Box(CGOG_ITEM, 0, UOC_NPC_SHOP)));
    EXPECT_THAT(m_sent, ElementsAre(Bytes{99, 3, 2, 4, 2, 3, 0}, Bytes{99, 11, 1, 0, 11, 1, 0}));
}

// 2'000'000'000 is the highest price accepted, and one more is refused. The accepted case comes
// last, so m_Priced must still be 0 after both refusals, and the single packet belongs to that
// last case.
TEST_F(ShellItems, AStallPriceUpToTwoBillionIsTakenForAnItemOnly)
{
    KItem& item = Give(item_medicine, medicine_blood);
    // The request names the item by its pool slot, recovered here from the distance to the start
    // of the Item array.
    const int nSlot = static_cast<int>(&item - &Item[0]);
    const struct {
        KUiObjAtContRegion object;
        intptr_t nPrice;
        intptr_t nAnswer;
        uint32_t uPriced;
    } cases[] = {
        {Box(CGOG_ITEM, nSlot, UOC_ITEM_TAKE_WITH), 2'000'000'001, 0, 0},
        {Box(CGOG_SKILL, nSlot, UOC_ITEM_TAKE_WITH), 500, 0, 0},
        {Box(CGOG_ITEM, nSlot, UOC_ITEM_TAKE_WITH), 2'000'000'000, 1, 2'000'000'000},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(OperationRequest(GOI_INPUT_ITEM_PRICED, ParamOf(c.object), c.nPrice), c.nAnswer);
        EXPECT_EQ(item.m_Priced, c.uPriced);
    }
    ASSERT_EQ(m_sent.size(), 1U);
}

// The capacity limits both the answer and the writing: of three items two are reported, and the
// third record must keep its default genre. Without a buffer the full count of 3 comes back.
TEST_F(ShellItems, ListsStopAtTheirCapacity)
{
    for (int i = 0; i < 3; ++i)
        Give(item_task, i);
    KUiObjAtRegion list[itempart_num];
    EXPECT_EQ(g_pCoreShell->GetGameData(GDI_ITEM_TAKEN_WITH), 3);
    EXPECT_EQ(g_pCoreShell->GetGameData(GDI_ITEM_TAKEN_WITH, ParamOf(list), 2), 2);
    EXPECT_EQ(list[2].Obj.uGenre, CGOG_NOTHING);
    // The store box reports one entry although no item was put there, because its money is listed
    // as an object too.
    EXPECT_EQ(g_pCoreShell->GetGameData(GDI_ITEM_IN_STORE_BOX, ParamOf(list), 5), 1);
    EXPECT_EQ(list[0].Obj.uGenre, CGOG_MONEY);
}

// The window passes a pool slot, which has to be replaced by the server id before sending. Three
// requests, for slot 700, for the real slot and under a locked player, may produce just one packet
// and one notice.
TEST_F(ShellItems, AListingNamesTheItemByItsServerId)
{
    KItem& item = Give(item_task, 1);
    item.m_dwID = 0x01020304;
    MKT_UI_C2S listing{.ProtocolType = 0, .byAct = mkt_ui_act_list, .dwItemId = 700};
    OperationRequest(GOI_CHOTROI_CMD, ParamOf(listing));
    listing.dwItemId = static_cast<uint32_t>(&item - Item.data());
    OperationRequest(GOI_CHOTROI_CMD, ParamOf(listing));
    LocalPlayer().m_bIsLock = true;
    OperationRequest(GOI_CHOTROI_CMD, ParamOf(listing));

    Bytes expected(67);
    // Bytes 16 to 19 hold 0x01020304 with the lowest byte first. Bytes(67) starts zeroed, so the
    // bytes not set here must be zero in the packet as well.
    expected[0] = 148, expected[1] = 3, expected[16] = 4, expected[17] = 3, expected[18] = 2, expected[19] = 1;
    EXPECT_THAT(m_sent, ElementsAre(expected));
    EXPECT_EQ(m_notices.size(), 1u);
}

// Packs an item into a chat link, unpacks it into a temporary item and compares the two. Values
// are picked to expose narrow fields: 0x2A5 does not fit into one byte, and the 30-letter chat
// name comes back cut to 24.
TEST_F(ShellItems, ALinkRebuildsItsItem)
{
    const int nSlot = ItemSet.Add(item_equip, series_fire, 1, 0, equip_meleeweapon, 0);
    ASSERT_NE(nSlot, 0);
    KItem& item = Item[nSlot];
    item.m_szItemChatName = std::string(30, 'n');
    item.m_shExpDate = {2031, 3, 1, 12, 30};
    item.SetSmeltAttribs({magic_allskill_v, 0, 10 * 32 + 2, 0});
    item.m_nItemMaskType = 0x2A5;
    item.m_bMaskPerm = true;
    item.m_BagCount = 3;

    PostMsgItem link;
    ASSERT_EQ(g_pCoreShell->GetGameData(GDI_GET_ITEM_PARAM, ParamOf(link), nSlot), 1);
    link.m_shExpDate[1] = 0; // so that it has to come from the minutes
    const KItem& copy = Item[g_pCoreShell->GetGameData(GDI_ADDITEM_TEMP, 1, ParamOf(link))];

    EXPECT_EQ(copy.GetName(), item.GetName());
    EXPECT_EQ(copy.m_szItemChatName, std::string(24, 'n'));
    EXPECT_EQ(copy.m_shExpDate, item.m_shExpDate);
    EXPECT_EQ(copy.m_arySmeltAttrib, item.m_arySmeltAttrib);
    EXPECT_EQ(std::tuple(copy.m_nItemMaskType, copy.m_bMaskPerm, copy.m_BagCount), std::tuple(0x2A5, true, 3));
}

// GetGameData takes the tab before the index, whereas SuperMarket.GetItem takes the index first.
// Tab 2 and index 1 differ, and so do the two records, so that mixing them up would show.
TEST_F(ShellItems, AMallWareIsNamedAndCopiedByItsTabThenItsIndex)
{
    constexpr int kTab = 2;
    MARKET_ITEM_SYNC sync{
        .nCount = 2, .nPageType = kTab, .m_Item = {{.m_Genre = item_mine}, {.m_Genre = item_equip, .m_Level = 1}}};
    // Marks this packet as the closing one of the list. BeginSync has to open the tab before
    // ClientInit delivers the records.
    sync.nTime = LAST_GOODS_RECORD;
    ASSERT_TRUE(SuperMarket.BeginSync(kTab));
    SuperMarket.ClientInit(sync);
    ASSERT_EQ(SuperMarket.GetCount(kTab), 2);

    std::string name;
    const int tabAndIndex[2] = {kTab, 1};
    g_pCoreShell->GetGameData(GDI_ITEM_NAME_MARKET, ParamOf(name), ParamOf(tabAndIndex));
    EXPECT_EQ(name, SuperMarket.GetItem(1, kTab)->GetName());

    const int nCopy = g_pCoreShell->GetGameData(GDI_ADDITEM_CF_MARKET, kTab, 1);
    ASSERT_NE(nCopy, 0);
    EXPECT_EQ(Item[nCopy].GetGenre(), item_equip);
}

// Changes one property at a time. Medicine fits while it is one cell wide, and a script needs
// bShortKey. Equipment is refused even at one cell, and slot 0, which stands for no item, is
// answered with 0.
TEST_F(ShellItems, AQuickSlotTakesMedicineAndScriptsWithAKeyOfOneCell)
{
    const auto fits = [](int nSlot) { return g_pCoreShell->GetGameData(GDI_IMMEDIATEITEM_NUM, nSlot, 1); };
    const int nMedicine = Make(item_medicine, medicine_blood);
    const int nWideMedicine = Make(item_medicine, medicine_blood);
    Item[nWideMedicine].m_CommonAttrib.nWidth = 2;
    const int nScript = Make(item_magicscript, 1);
    const int nKeyedScript = Make(item_magicscript, 1);
    Item[nKeyedScript].m_CommonAttrib.bShortKey = true;
    const int nEquipment = Make(item_equip, equip_ring);

    EXPECT_EQ(fits(nMedicine), 1);
    EXPECT_EQ(fits(nWideMedicine), 0);
    EXPECT_EQ(fits(nScript), 0);
    EXPECT_EQ(fits(nKeyedScript), 1);
    EXPECT_EQ(fits(nEquipment), 0);
    EXPECT_EQ(fits(0), 0);
}

TEST_F(ShellItems, TheCompanionHintNamesWhatIsMissing)
{
    const int nBoots = Make(item_equip, equip_boots), nWeapon = Make(item_equip, equip_meleeweapon);
    Item[nBoots].m_CommonAttrib.nSeries = series_water;
    const int nHelm = Make(item_equip, equip_helm);
    CpnSetItemActive(nWeapon, 3 << 8);
    CpnSetItemActive(nHelm, 0);
    // The value is packed: the low byte 2 matches the 2/3 in the text, and the third byte holds
    // the companion's series plus one, shown as Hỏa.
    CpnSetItemActive(nBoots, 2 | 4 << 8 | (series_fire + 1) << 16);

    std::string text;
    CpnAppendActiveHint(nBoots, text);
    EXPECT_EQ(text, "\n<color=Yellow>Kích hoạt dòng ẩn: 2/3\n"
                    "<color=White>- Bạn đồng hành hệ Hỏa: <color=Fire>không đạt (cần hệ Kim)\n"
                    "<color=White>- Vũ khí (cần hệ Kim): <color=HBlue>đã có\n"
                    "<color=White>- Nón (cần hệ Kim): <color=Fire>trống\n"
                    "<color=Yellow>(Đủ bộ: kích hoạt toàn bộ)\n"_tcvn);

    // A value of -1 removes an entry, and is also the answer for a slot that has none. With the
    // weapon still listed there is room for 31 more, slots 100 to 130. Slot 131 would be the 33rd
    // entry and is dropped.
    CpnSetItemActive(nBoots, -1);
    CpnSetItemActive(nHelm, -1);
    for (int nSlot = 100; nSlot < 132; ++nSlot)
        CpnSetItemActive(nSlot, 1);
    EXPECT_EQ(std::tuple(CpnItemActive(nBoots), CpnItemActive(130), CpnItemActive(131)), std::tuple(-1, 1, -1));
}

// The first eight items are spared, each for its own reason: the spared id 1, jewellery, a horse,
// a lock, gold kind, attribute 85 at 21, the all-skill attribute, and not being equipment.
TEST_F(ShellItems, AutoPlaySellsOnlyWhatNoRuleSpares)
{
    KAutoSortRules rules{.aFilter = {{85, 20}}, .dwSparedID = 1, .bKeepJewellery = 1};
    Give(item_equip, equip_helm);
    Give(item_equip, equip_ring);
    Give(item_equip, equip_horse);
    Give(item_equip, equip_helm).m_bLock = 1;
    Give(item_equip, equip_helm).m_CommonAttrib.nItemKind = ITEM_GOLD;
    Give(item_equip, equip_helm).m_aryMagicAttrib[2] = {85, {21}};
    Give(item_equip, equip_helm).m_aryMagicAttrib[0] = {magic_allskill_v, {1}};
    Give(item_medicine, medicine_blood);
    EXPECT_EQ(Step(AUTO_SELL_UNWANTED, ParamOf(rules)), 0);

    // This ninth item has attribute 85 at exactly 20. The filter value must be exceeded, so the
    // helm at 21 was kept and this one is sold.
    Give(item_equip, equip_helm).m_aryMagicAttrib[2] = {85, {20}};
    EXPECT_EQ(Step(AUTO_SELL_UNWANTED, ParamOf(rules)), 1);
    EXPECT_EQ(Step(AUTO_STORE_WANTED, ParamOf(rules)), 1);
    // Id 9 is sold, and id 6, the helm at 21, is the one sent to the store. The same filter thus
    // decides both steps.
    EXPECT_THAT(m_sent, ElementsAre(Bytes{c2s_playersellitem, 9, 0, 0, 0}, Bytes{82, 10, 6, 0, 0, 0, 4, 0, 0, 0}));
}

// The two attribute values straddle the upper bound of the wanted range 3 to 9: 9 is inside, 10
// just outside. One step over the four items sends a single packet.
TEST_F(ShellItems, AutoPlayDropsLootThatNoRuleKeeps)
{
    Hero().m_FightMode = true;
    KAutoKeepRules rules{.bCheckLevel = 1,
                         .nLevelLimit = 5,
                         .nGenre = KAutoKeepRules::kAttributeWanted,
                         .nMagic = 85,
                         .nMagicMin = 3,
                         .nMagicMax = 9};
    Give(item_medicine, medicine_blood);
    Give(item_equip, equip_helm).m_CommonAttrib.nLevel = 6;
    Give(item_equip, equip_helm).m_aryMagicAttrib[0] = {85, {9}};
    Give(item_equip, equip_helm).m_aryMagicAttrib[0] = {85, {10}};

    Step(AUTO_JUDGE_PICKED, ParamOf(rules));
    EXPECT_THAT(m_sent, ElementsAre(Bytes{102, 1, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(ShellItems, AutoPlayGoesHomeByTheErrandAndKeepsItsMoney)
{
    LocalPlayer().m_ItemList.SetMoney(120'000, 300'000, 0);
    EXPECT_EQ(Step(AUTO_TAKE_MONEY, 12), 1);
    EXPECT_EQ(Step(AUTO_TAKE_MONEY, 50), 0);
    // 0xE0, 0x93, 0x04, 0 is 0x000493E0, or 300'000, the second amount given to SetMoney.
    // Parameter 12 withdraws all of it, parameter 50 nothing. TakeSent also clears the record, so
    // the final check sees the trips alone.
    EXPECT_THAT(TakeSent(), ElementsAre(Bytes{124, 1, 0xE0, 0x93, 0x04, 0}));

    Hero().m_FightMode = true;
    Give(item_magicscript, 1, 1266);
    // The portal script already fills one cell, so the loop stops at 26 used cells. That is not
    // yet full enough to go home; the 27th item tips it.
    while (m_nCells < 26)
        Give(item_medicine, medicine_blood);
    EXPECT_EQ(Step(AUTO_GO_HOME, 12), 0);
    Give(item_medicine, medicine_blood);
    EXPECT_EQ(Step(AUTO_GO_HOME, 12), 1);

    m_onNotify = [](const Notification&) { return 2; };
    // The bag holds blood medicine but no mana medicine, so the errand for missing life potions
    // does not start and the one for mana does. Two steps answer 1, but one packet is expected in
    // all.
    EXPECT_EQ(Step(AUTO_GO_HOME, AUTO_HOME_WITHOUT_LIFE_POTIONS), 0);
    EXPECT_EQ(Step(AUTO_GO_HOME, AUTO_HOME_WITHOUT_MANA_POTIONS), 1);
    EXPECT_THAT(m_sent, ElementsAre(Bytes{68, 12, 37, 0}));
}

TEST_F(ShellItems, AutoPlayOpensAPotionBoxInTheFieldOnly)
{
    Give(item_magicscript, 1, 3073);
    TakeSent();
    EXPECT_EQ(Step(AUTO_OPEN_POTION_BOX, 0), 0);
    EXPECT_THAT(TakeSent(), IsEmpty());
    Hero().m_FightMode = true;
    // Only the fight mode has changed since the refused step, so the packet that now appears must
    // depend on it.
    Step(AUTO_OPEN_POTION_BOX, 0);
    EXPECT_THAT(TakeSent(), Not(IsEmpty()));
}

// Without the portal script the route to map 3 sends nothing; with it the map number goes out in
// the packet. The answer is 0 both times, so m_sent has to be checked. The guide to map 77 answers
// 1 and adds no packet.
TEST_F(ShellItems, TheWayGuideLeavesTheMapOnlyWithAPortal)
{
    const VSimpleTaskGuide guide{.nPosNum = 9, .nMoveType = WAYGUIDE_ROUTE, .nMap = {3}};
    EXPECT_EQ(OperationRequest(GOI_WAYGUIDE, ParamOf(guide)), 0);
    EXPECT_THAT(m_sent, IsEmpty());

    Give(item_magicscript, 1, 1266);
    EXPECT_EQ(OperationRequest(GOI_WAYGUIDE, ParamOf(VSimpleTaskGuide{1, WAYGUIDE_ROUTE, {77}})), 1);
    EXPECT_EQ(OperationRequest(GOI_WAYGUIDE, ParamOf(guide)), 0);
    EXPECT_THAT(m_sent, ElementsAre(Bytes{68, 12, 3, 0}));
}

} // namespace
