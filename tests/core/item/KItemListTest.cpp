/*
 * Drives the player's item list through adding, moving, wearing, using and removing items, and
 * checks the notifications, the places and the hero's figures that result. The fixture class turns
 * the interface notifications into short text lines, which a test compares and empties with
 * TakeLog. Items live in the shared pool ItemSet and are known by their index there, while the
 * list records where they are. The cases on equipment take the hero's figures before a change and
 * expect the same figures once it is undone.
 */
#include "tests/support/core/ItemFixture.h"

using namespace testbed;

class ItemListTest : public ItemFixture {
protected:
    using Log = std::vector<std::string>;

    void SetUp() override
    {
        ItemFixture::SetUp();
        LocalPlayer().UpdataCurData();
        // Installed last, so that nothing reported during the set-up above reaches the log.
        m_onNotify = [this](const Notification& n) {
            if (n.uDataId == GDCNI_COUNTING_ITEM) {
                m_log.push_back("count");
            } else if (const auto name = kNames.find(n.uDataId); name != kNames.end()) {
                const auto& record = ParamRef<const KUiObjAtContRegion>(n.uParam);
                m_log.push_back(fmt::format("{}{} #{} in {} at {},{}", name->second, n.nParam ? '+' : '-',
                                            record.Obj.uId, record.nContainer, record.Region.h, record.Region.v));
            }
            return 0;
        };
    }

    // Emptying the log here lets the next expectation list just what happened since this call.
    Log TakeLog() { return std::exchange(m_log, {}); }
    // Naming one place as both source and target trades its content with the hand.
    static void Swap(const ItemPos& pos) { Items().ExchangeItem(pos, pos); }

    static auto Figures()
    {
        const KNpc& hero = Hero();
        return std::tuple(hero.m_CurrentColdResist, hero.m_CurrentPoisonResist, hero.m_CurrentDefend,
                          hero.m_CurrentFireResist, hero.m_WeaponType);
    }

private:
    const std::map<unsigned, const char*> kNames{
        {GDCNI_OBJECT_CHANGED, "item"}, {GDCNI_HOLD_OBJECT, "hold"}, {GDCNI_TRADE_DESIRE_ITEM, "offer"}};
    Log m_log;
};

TEST_F(ItemListTest, AddingMovingAndRemovingAreReported)
{
    const int nPotion = Give(kLifePotion, {pos_equiproom, 2, 3});
    const int nSword = Give(kSword, {pos_hand});
    EXPECT_EQ(TakeLog(), (Log{"count", "item+ #1 in 5 at 2,3", "item+ #2 in 1 at 0,0"}));

    // These three moves are refused: they report nothing and the potion stays at 2,3.
    Items().ExchangeItem({pos_equiproom, 2, 3}, {pos_equiproom, 5, 0});
    Items().ExchangeItem({pos_equiproom, 2, 3}, {pos_repositoryroom, 0, 0});
    Swap({pos_compound, 0, 0});
    EXPECT_EQ(TakeLog(), Log{});
    EXPECT_EQ(Items().m_Room[room_equipment].FindItem(2, 3), nPotion);

    // The held sword goes down at 4,5 and the potion from 2,3 comes into the hand. The two "hold"
    // lines carry those room positions, not a position in the hand.
    Items().ExchangeItem({pos_equiproom, 2, 3}, {pos_equiproom, 4, 5});
    EXPECT_EQ(TakeLog(), (Log{"item- #1 in 5 at 2,3", "hold- #2 in 5 at 4,5", "hold+ #1 in 5 at 2,3",
                              "item+ #2 in 5 at 4,5", "count"}));
    ItemPos pos;
    EXPECT_EQ(Items().SearchID(Item[nSword].m_dwID, &pos), nSword);
    EXPECT_EQ(std::tuple(pos.nPlace, pos.nX, pos.nY), std::tuple(pos_equiproom, 4, 5));
    EXPECT_EQ(Items().Hand(), nPotion);

    // After this the potion is in the hand, where it takes no cell: 30 cells are free although the
    // pool still holds one item.
    EXPECT_TRUE(Items().Remove(nSword));
    EXPECT_FALSE(Items().Remove(nSword));
    EXPECT_EQ(TakeLog(), (Log{"count", "item- #2 in 5 at 4,5"}));
    EXPECT_EQ(Items().CalcFreeItemCellCount(), 30);
    EXPECT_EQ(ItemSet.GetCount(), 1);
}

TEST_F(ItemListTest, BadPlacesAreRefusedAndTheCraftingRoomIsSixByFour)
{
    const int nIdx = ItemSet.Add(MakeSync(kSword));
    // A refused Add leaves the item in the pool unplaced, so one index serves for all the attempts
    // and for the good one below, at the last cell of the six by four room.
    for (const ItemPos& pos : {ItemPos{0}, {12}, {pos_equip, 15}, {pos_equip, -1}, {pos_compound, 6, 0}})
        EXPECT_EQ(Items().Add(nIdx, pos.nPlace, pos.nX, pos.nY), 0);
    EXPECT_EQ(Items().Add(nIdx, pos_compound, 5, 3), 1);
}

TEST_F(ItemListTest, ThePartnersTableIsReplacedAndAlwaysFreed)
{
    Hero().SetMenuState(PLAYER_MENU_STATE_TRADING);
    Give(kSword, {pos_trade1, 1, 1});
    // Adding over an occupied cell of this table first withdraws the old offer and then shows the
    // new one.
    EXPECT_NE(Items().Add(ItemSet.Add(MakeSync(kHelm)), pos_trade1, 1, 1, 1), 0);
    // The replaced sword gave up its pool slot, so the ring gets number 1 again. During a trade
    // the bag reports as container 20 instead of 5.
    Give(kRing, {pos_equiproom});
    EXPECT_EQ(TakeLog(), (Log{"offer+ #1 in 0 at 1,1", "offer- #1 in 0 at 1,1", "offer+ #2 in 0 at 1,1",
                              "item+ #1 in 20 at 0,0"}));

    Hero().SetMenuState(PLAYER_MENU_STATE_NORMAL);
    // The partner's item can't be removed singly, but RemoveAll does free it; otherwise its pool
    // slot would stay taken.
    EXPECT_FALSE(Items().Remove(2));
    Items().RemoveAll();
    EXPECT_EQ(ItemSet.GetCount(), 0);
    EXPECT_EQ(Items().m_Room[room_trade1].CalcFreeCellCount(), 10);
}

TEST_F(ItemListTest, WearingAndTakingOffRestoreTheFigures)
{
    const auto bare = Figures();
    ITEM_SYNC sword = MakeSync(kSword);
    // Six attribute types come first and their six values after them, so a type at position n has
    // its value at n + 6: cold resistance 25 and weapon damage 50.
    sword.m_MagicLevel = {{magic_coldres_p, 0, magic_weapondamageenhance_p, 0, 0, 0, 25, 0, 50}};
    const int nSword = Give(sword, {pos_hand});
    Swap({pos_equip, itempart_head});
    EXPECT_EQ(Items().Hand(), nSword);

    Swap({pos_equip, itempart_weapon});
    EXPECT_EQ(Hero().m_CurrentColdResist, std::get<0>(bare) + 25);
    EXPECT_EQ(Hero().m_WeaponType, 1);
    EXPECT_EQ(std::pair(Items().GetWeaponDamage().nMin, Items().GetWeaponDamage().nMax), std::pair(9, 18));

    // The second sword asks for level 11.
    const int nHeavy = Give(SampleItem{0, 0, 0, 2}, {pos_hand});
    // Taken with the second sword already in the hand, so that a difference could come only from
    // the refused swap.
    const auto armed = Figures();
    Swap({pos_equip, itempart_weapon});
    EXPECT_EQ(Items().GetEquipment(itempart_weapon), nSword);
    EXPECT_EQ(Figures(), armed);

    // The hand must be empty here, or the swap would try to put on the held sword again instead of
    // taking off the worn one.
    Items().Remove(nHeavy);
    Swap({pos_equip, itempart_weapon});
    EXPECT_EQ(Items().Hand(), nSword);
    EXPECT_EQ(Figures(), bare);
}

TEST_F(ItemListTest, AMoveNeverOverwritesAWornItem)
{
    const int nWorn = Give(kRing, {pos_equip, itempart_ring1});
    const int nHeld = Give(kRing, {pos_hand});
    EXPECT_EQ(Items().UseItem(nHeld), ITEM_USE_SECOND_RING);
    // The target is occupied and the named source is the empty second ring place, so nothing could
    // be picked up in exchange; both rings stay where they are.
    Items().ExchangeItem({pos_equip, itempart_ring2}, {pos_equip, itempart_ring1});
    EXPECT_EQ(Items().GetEquipment(itempart_ring1), nWorn);
    EXPECT_EQ(Items().Hand(), nHeld);
}

TEST_F(ItemListTest, UsingEquipmentChecksItsRequirementsOnly)
{
    const int nHelm = Give(kHelm, {pos_equiproom});
    EXPECT_EQ(Items().UseItem(nHelm), ITEM_USE_WEAR);
    // A kind that has no part in this client is left to the server.
    Item[nHelm].m_CommonAttrib.nDetailType = equip_detailnum;
    EXPECT_EQ(Items().UseItem(nHelm), ITEM_USE_WEAR);
}

TEST_F(ItemListTest, GeneratingElementsActivateHiddenAttributes)
{
    Hero().m_Series = series_metal;
    const int nPoison = Hero().m_CurrentPoisonResist;
    ITEM_SYNC helm = MakeSync(kHelm);
    helm.m_Series = series_water;
    // The hidden attributes sit at positions 1, 3 and 5. Their values 1, 20 and 300 differ so much
    // that the sum tells which are active: +21 means the first two.
    helm.m_MagicLevel = {{0, magic_poisonres_p, 0, magic_poisonres_p, 0, magic_poisonres_p, 0, 1, 0, 20, 0, 300}};
    const int nHelm = Give(helm, {pos_equip, itempart_head});
    EXPECT_EQ(Hero().m_CurrentPoisonResist, nPoison + 1);

    // Metal generates water, the helm's element. The metal hero already woke the first attribute,
    // and the metal armour wakes the second.
    ITEM_SYNC armour = MakeSync(kArmour);
    armour.m_Series = series_metal;
    const int nArmour = Give(armour, {pos_equip, itempart_body});
    EXPECT_EQ(Items().GetActiveAttribNum(nHelm), 2);
    EXPECT_EQ(Hero().m_CurrentPoisonResist, nPoison + 21);

    Items().Remove(nArmour);
    EXPECT_EQ(Hero().m_CurrentPoisonResist, nPoison + 1);
    Items().Remove(nHelm);
    EXPECT_EQ(Hero().m_CurrentPoisonResist, nPoison);
}

TEST_F(ItemListTest, ASetCompletesAndBreaks)
{
    Hero().m_Series = series_metal;
    const auto member = [this](const SampleItem& type) {
        ITEM_SYNC sync = MakeSync(type);
        // The types stay 0 because the item tables supply them for a set piece; just the values 5
        // and 3 come from here.
        sync.m_MagicLevel = {{0, 0, 0, 0, 0, 0, 5, 3}};
        sync.m_MagicExpand = {{10}};
        return sync;
    };
    Give(member(kSetHelm), {pos_equip, itempart_head});
    // Taken with the helm on, so its own cold resistance is already included. Completing the set
    // adds the armour's 5, while poison 3 + 3 and fire 10 + 10 come from both pieces at once.
    const auto [nCold, nPoison, nDefence, nFire, nWeapon] = Figures();
    EXPECT_FALSE(Items().m_bAllInfect);

    const int nArmour = Give(member(kSetArmour), {pos_equip, itempart_body});
    EXPECT_TRUE(Items().m_bAllInfect);
    EXPECT_EQ(Figures(), std::tuple(nCold + 5, nPoison + 6, nDefence + 60, nFire + 20, nWeapon));

    Items().Remove(nArmour);
    EXPECT_FALSE(Items().m_bAllInfect);
    EXPECT_EQ(Figures(), std::tuple(nCold, nPoison, nDefence, nFire, nWeapon));
}

TEST_F(ItemListTest, TwinRingsAreOneMemberOfASet)
{
    // The fields are changed in the pool before the ring is put on, because wearing it is what
    // makes the list judge the set.
    const auto wear = [this](ITEM_PART ePart, int nRow, const char* pszName) {
        const int nIdx = ItemSet.Add(MakeSync(kRing));
        Item[nIdx].m_CommonAttrib.nGroup = 4;
        Item[nIdx].m_CommonAttrib.nGroupActive = 2;
        Item[nIdx].m_CommonAttrib.szItemName = pszName;
        Item[nIdx].m_GeneratorParam.nRowNum = static_cast<int16_t>(nRow);
        Items().Add(nIdx, pos_equip, ePart, 0);
        return nIdx;
    };
    wear(itempart_ring1, 1, "[old] Moon Ring");
    // The bracketed prefix and the case of letters don't count, so this is the same ring although
    // its row differs.
    const int nTwin = wear(itempart_ring2, 2, "[new] moon ring");
    EXPECT_FALSE(Items().m_bAllInfect);
    Items().Remove(nTwin);
    const int nSun = wear(itempart_ring2, 2, "Sun Ring");
    EXPECT_TRUE(Items().m_bAllInfect);

    // Names are compared on their first 79 characters only.
    Items().Remove(nSun);
    // The space and 78 letters make 79 characters after the prefix, so the two names differ from
    // the 80th on and pass as twins.
    const std::string stem = " " + std::string(78, 'm');
    Item[Items().GetEquipment(itempart_ring1)].m_CommonAttrib.szItemName = "[a]" + stem + "oon";
    wear(itempart_ring2, 2, ("[b]" + stem + "ist").c_str());
    EXPECT_FALSE(Items().m_bAllInfect);
}

TEST_F(ItemListTest, MedicineWorksUnlessTooMuchIsCarried)
{
    ITEM_SYNC stack = MakeSync(kLifePotion);
    stack.m_Count = 50;
    const int nIdx = Give(stack, {pos_equiproom, 0, 0});
    Give(stack, {pos_equipex, 0, 0});
    // The two stacks of 50 are allowed by themselves, as the second use shows; this potion is what
    // makes it too much.
    const int nExtra = Give(kManaPotion, {pos_equiproom, 1, 0});

    EXPECT_EQ(Items().UseItem(nIdx), ITEM_USE_REFUSED);
    EXPECT_EQ(TakeNotices().size(), 1u);
    Items().Remove(nExtra);
    EXPECT_EQ(Items().UseItem(nIdx), ITEM_USE_CONSUMED);
    EXPECT_EQ(Items().GetItemCount(medicine_blood, item_medicine, 0, 0, pos_equiproom), 49);
    EXPECT_EQ(Items().GetItemCount(medicine_blood, item_medicine, 0, 0, pos_equiproom, ITEM_COUNT_LOCKED), 0);
}
