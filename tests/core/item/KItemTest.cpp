/*
 * Checks single items and the tables behind them: text breaking, decoding of the server's packed
 * numbers, building items in the pool, repair prices, looks and descriptions. Most cases fill an
 * ITEM_SYNC or pass numbers to ItemSet.Add, then read the finished item from the global array Item
 * at the returned index, where 0 means refused. Cases that need other table contents put a text
 * into m_store under the game's path and load it again with Init.
 */
#include "base/text/Literals.h"
#include "core/item/ItemText.h"
#include "core/item/KItemChangeRes.h"
#include "core/item/KItemGenerator.h"
#include "core/shell/KCore.h"
#include "tests/support/core/ItemFixture.h"

using namespace testbed;
using ItemTest = ItemFixture;

namespace {

/// A table whose rows hold a name, the first numbers of equipment, and further cells by column.
std::string EquipmentTable(const std::vector<std::map<int, std::string>>& rows)
{
    std::string text = "Name" + std::string(56, '\t') + "Last\n";
    for (auto row : rows) {
        // insert leaves a cell the caller has given as it is, so a test can blank a default, as
        // with {9, ""}. The row is a copy because this, and the reading by column below, add
        // entries to it.
        row.insert({{1, "Thing"}, {5, "a.spr"}, {7, "1"}, {8, "1"}, {9, "Intro"}});
        for (int column = 1; column <= 57; ++column)
            text += row[column] + (column < 57 ? "\t" : "\n");
    }
    return text;
}

} // namespace

TEST(ItemText, LinesBreakByVisibleCharacters)
{
    EXPECT_EQ(BreakItemText("abcdefg", 3), "abc<enter>def<enter>g");
    // Tags take no width, and the break comes just before the next visible character, after the
    // closing tag.
    EXPECT_EQ(BreakItemText("a<color=Red>b<bclr>c<color>d", 3), "a<color=Red>b<bclr>c<color><enter>d");
    // A break already in the text starts the count anew, so no second one is added after "abc".
    EXPECT_EQ(BreakItemText("abc<enter>de<enter>fgh", 3), "abc<enter>de<enter>fgh");
    // A tag that is never closed counts as plain text and is broken like it.
    EXPECT_EQ(BreakItemText("<color=", 4), "<col<enter>or=");
    EXPECT_EQ(MoneyText(9999), "9999 lượng"_tcvn);
    EXPECT_EQ(MoneyText(25000), "2 vạn 5000 lượng"_tcvn);
    EXPECT_EQ(MoneyText(30000), "3 vạn lượng"_tcvn);
}

TEST_F(ItemTest, TheServersPackedNumbersAreDecoded)
{
    ITEM_SYNC sync = MakeSync(kSword);
    // Read by its digits as 1, 20, 30 and 99999: mask level 20, 30 days left and a value of 99999.
    // The leading 1 appears in none of them.
    sync.m_RichValue = 1'203'099'999;
    sync.m_TradeNo.bits = 0xA0;
    // Type times 150 plus value, so 149 is the largest value that fits before the type would
    // change.
    sync.m_MagicExpand = {{126 * 150 + 25, 85 * 150 + 149}};
    // Types first, then values: 139 goes with 70, which is read as 6, and 126 goes with 9.
    sync.m_MagicSmelt = {{139, 126, 70, 9}};
    // The 45 minutes of m_GapTime are added to this time; 23:30 becomes 0:15 on the 29th, as 2024
    // is a leap year.
    sync.m_ExpireDate = {{2024, 2, 28, 23, 30}};
    sync.m_GapTime = 45;
    // The first word has a 3 before its last seven digits, which is the time expected below.
    // Packing returns that word and zeros, so the others were not kept.
    sync.m_EquipSkill = {{30'010'002, -5, 2'500'001, 10'000, 2'010'010'001, 0}};
    const KItem& item = Item[ItemSet.Add(sync)];

    EXPECT_EQ(std::tuple(item.m_nMaskLevel, item.m_nMaskRemainDay, item.m_RichValue), std::tuple(20, 30, 99999));
    EXPECT_EQ(item.m_bLightType, 2);
    EXPECT_EQ(item.m_aryExpandAttrib[0], (KMagicAttrib{126, {25, -1, 6}}));
    EXPECT_EQ(item.m_aryExpandAttrib[1], (KMagicAttrib{85, {149, -1, 0}}));
    EXPECT_EQ(item.m_arySmeltAttrib[0], (KMagicAttrib{139, {6, -1, 2}}));
    EXPECT_EQ(item.m_arySmeltAttrib[1], (KMagicAttrib{126, {9, -1, 6}}));
    EXPECT_EQ(item.m_shExpDate, (std::array<int16_t, 5>{2024, 2, 29, 0, 15}));
    EXPECT_EQ(item.m_nEquipSkillTime[0], 3);
    EXPECT_EQ(item.PackEquipSkill(), (ItemSkillWords{30'010'002}));
}

TEST_F(ItemTest, ThePoolBuildsByGenreAndReusesSlots)
{
    // Refused in turn for the genre, a level beyond the three rows of the weapon table, the kind
    // of equipment and the quality.
    EXPECT_EQ(ItemSet.Add(item_mine, 0, 1, 0, 0, 0), 0);
    EXPECT_EQ(ItemSet.Add(item_equip, 0, 4, 0, equip_meleeweapon, 0), 0);
    EXPECT_EQ(ItemSet.Add(item_equip, 0, 1, 0, equip_detailnum, 0), 0);
    EXPECT_EQ(ItemSet.Add(item_equip, 0, 1, 0, 0, 0, nullptr, 4), 0);

    // Series 7 and luck 9 are out of range and come out as 5 and 6; the level is kept.
    ASSERT_EQ(ItemSet.Add(item_equip, 7, 3, 9, equip_meleeweapon, 0), 1);
    EXPECT_EQ(std::tuple(Item[1].GetLevel(), Item[1].GetSeries(), Item[1].m_GeneratorParam.nLuck), std::tuple(3, 5, 6));
    ASSERT_EQ(ItemSet.Add(item_medicine, 0, 2, 0, medicine_mana, 0), 2);
    EXPECT_EQ(Item[2].m_aryBaseAttrib[0], (KMagicAttrib{magic_manapotion_v, {20, 100, 0}}));
    Item[2].SetCount(500);
    EXPECT_EQ(Item[2].GetCount(), 50);
    // An unknown task item still takes a slot, but its genre is item_number.
    EXPECT_EQ(Item[ItemSet.Add(item_task, 0, 0, 0, 99, 0)].GetGenre(), item_number);
    EXPECT_EQ(Item[ItemSet.Add(item_equip, 2, 9, 0, equip_mask, 0)].GetSeries(), series_num);

    // Just the first removal counts. The repeated one, slot 0 and the indices outside the pool
    // change nothing, so four items become three.
    for (const int nIdx : {1, 1, 0, -1, MAX_ITEM})
        ItemSet.Remove(nIdx);
    EXPECT_EQ(ItemSet.GetCount(), 3);
    EXPECT_EQ(ItemSet.Add(Item[2]), 1);
    // Filling ends at MAX_ITEM - 1 because index 0 is never handed out; it stands for failure.
    while (ItemSet.Add(Item[2]) != 0) {
    }
    EXPECT_EQ(ItemSet.GetCount(), MAX_ITEM - 1);
}

TEST_F(ItemTest, AnEmptyTextEndsItsTableAndThoseAfterIt)
{
    // The second armour row has an empty text in column 9. One record remains, the weapons loaded
    // earlier keep their three, and the helms, which come later, get none.
    m_store.Put(R"(\settings\item\armor.txt)", EquipmentTable({{}, {{9, ""}}, {}}));
    EXPECT_FALSE(ItemGen.Init());
    EXPECT_EQ(ItemGen.m_BPTLib.GetEquipmentRecordNumber(equip_meleeweapon), 3);
    EXPECT_EQ(ItemGen.m_BPTLib.GetEquipmentRecordNumber(equip_armor), 1);
    EXPECT_EQ(ItemGen.m_BPTLib.GetEquipmentRecordNumber(equip_helm), 0);
}

TEST_F(ItemTest, GoldItemsTakeTheirSetAndFixedValuesFromTheTables)
{
    // Six rows outside the set come first, so the set's rows don't start at the top of the table.
    std::vector<std::map<int, std::string>> rows(6, {{53, "1"}});
    // The four rows carry three different values in column 55, and the set is expected to need 3.
    // Columns 47 and 48 name the rows of the magic table for the magic attributes, 56 and 57 those
    // for the expand attributes.
    for (const char* seri : {"1", "2", "2", "3"})
        rows.push_back({{53, "2"}, {55, seri}, {47, "1"}, {48, "2"}, {56, "1"}, {57, "3"}});
    m_store.Put(R"(\settings\item\goldequip.txt)", EquipmentTable(rows));
    ASSERT_TRUE(g_GoldEquipFile.Load(R"(\settings\item\goldequip.txt)") && ItemGen.Init());
    g_GoldMagicFile = KTabFile::FromText("a\tb\tc\td\te\tf\tg\th\ti\tj\n"
                                         "\t\t\t\t85\t40000\n\t\t\t\t89\t5\n\t\t\t\t90\t7\t\t\t\t32000\n");

    // The values sent are 11, 22 and 33. The first gives way to the fixed 40000, the second is
    // used because 5 doesn't count as fixed, and the third is dropped as the item names no third
    // attribute.
    const ItemMagicNumbers magic{0, 0, 0, 0, 0, 0, 11, 22, 33};
    const ItemExpandNumbers expand{55, 66};
    const KItem& item = Item[ItemSet.Add(item_equip, 0, 7, 0, 8, 0, &magic, ITEM_PLATINUM, &expand)];
    EXPECT_EQ(item.GetLevel(), 7);
    EXPECT_EQ(item.m_CommonAttrib.nGroupActive, 3);
    EXPECT_EQ(item.m_aryMagicAttrib[0], (KMagicAttrib{85, {40000, -1, 0}}));
    EXPECT_EQ(item.m_aryMagicAttrib[1], (KMagicAttrib{89, {22, -1, 0}}));
    EXPECT_EQ(item.m_aryMagicAttrib[2], KMagicAttrib{});
    // For an expand attribute it is the third value that marks it as fixed.
    EXPECT_EQ(item.m_aryExpandAttrib[0], (KMagicAttrib{85, {55, -1, 0}}));
    EXPECT_EQ(item.m_aryExpandAttrib[1], (KMagicAttrib{90, {0, -1, 32000}}));

    // Without magic numbers the item gets no attributes, and the expand numbers passed along are
    // ignored too.
    const KItem& bare = Item[ItemSet.Add(item_equip, 0, 7, 0, 8, 0, nullptr, ITEM_GOLD, &expand)];
    EXPECT_EQ(bare.m_aryMagicAttrib[0], KMagicAttrib{});
    EXPECT_EQ(bare.m_aryExpandAttrib[0], KMagicAttrib{});
}

TEST_F(ItemTest, AScriptItemTakesItsLevelItsSeriesAndTheServersAttributes)
{
    // Unlike for gold items, the types are taken from the server here: 30 belongs to the first
    // type and 40 to the second.
    const ItemMagicNumbers magic{magic_addphysicsdamage_p, magic_lifemax_v, 0, 0, 0, 0, 30, 40};
    const KItem& scroll =
        Item[ItemSet.Add(item_magicscript, 7, 4, 0, kTownScroll.detail, kTownScroll.particular, &magic)];
    EXPECT_EQ(scroll.GetGenre(), item_magicscript);
    EXPECT_EQ(std::tuple(scroll.GetLevel(), scroll.GetSeries()), std::tuple(4, series_num));
    EXPECT_EQ(scroll.m_aryMagicAttrib[0], (KMagicAttrib{magic_addphysicsdamage_p, {30, -1, 6}}));
    EXPECT_EQ(scroll.m_aryMagicAttrib[1], (KMagicAttrib{magic_lifemax_v, {40, -1, 0}}));
    EXPECT_EQ(Item[ItemSet.Add(item_magicscript, series_water, 1, 0, 0, 0)].GetSeries(), series_water);

    const int nUnknown = ItemSet.Add(item_magicscript, 0, 1, 0, 99, 99);
    ASSERT_NE(nUnknown, 0);
    EXPECT_EQ(Item[nUnknown].GetGenre(), item_number);
}

TEST_F(ItemTest, RepairPrices)
{
    const ItemMagicNumbers magic{magic_lifemax_v, magic_manamax_v};
    KItem& sword = Item[ItemSet.Add(item_equip, 0, 2, 0, equip_meleeweapon, 0, &magic, ITEM_VIOLET)];
    EXPECT_EQ(sword.GetRepairPrice(), 0);
    sword.m_nCurrentDur = 10;
    EXPECT_EQ(sword.GetRepairPrice(), 1008); // 800 * 3/4 * 14/10 * 6/5
    // The rate is a percentage: half of 1008 is 504. It stays at 50 for the check that follows.
    ItemSet.m_sRepairParam.nRepairRate = 50;
    EXPECT_EQ(sword.GetRepairPrice(), 504);
    sword.m_CommonAttrib.nPrice = 42'949'673; // Times 100 this wraps to 4.
    EXPECT_EQ(sword.GetRepairPrice(), 1);

    const ItemMagicNumbers unbreakable{magic_indestructible_b};
    EXPECT_EQ(Item[ItemSet.Add(item_equip, 0, 1, 0, equip_helm, 0, &unbreakable)].m_nCurrentDur, NO_DURABILITY);
}

TEST_F(ItemTest, LooksAreFoundByTypeAndLevel)
{
    std::string table = "Row\tLook\n";
    // Each row holds a number of its own, so a result tells which row was read. Both files get the
    // same text, so 37 against 36 comes from the lookup and not from the data.
    for (int row = 2; row <= 40; ++row)
        table += fmt::format("x\t{}\n", row + 2);
    m_store.Put(R"(\settings\item\meleeres.txt)", table);
    m_store.Put(R"(\settings\item\rangeres.txt)", table);
    ASSERT_TRUE(g_ItemChangeRes.Init());

    EXPECT_EQ(g_ItemChangeRes.GetWeaponRes(equip_meleeweapon, 3, 5), 37);
    EXPECT_EQ(g_ItemChangeRes.GetWeaponRes(equip_rangeweapon, 3, 5), 36);
    EXPECT_EQ(g_ItemChangeRes.GetWeaponRes(equip_rangeweapon, 3, 0), 2);
    EXPECT_EQ(g_ItemChangeRes.GetWeaponRes(equip_meleeweapon, 9, 1), 0);
    EXPECT_EQ(g_ItemChangeRes.GetArmorRes(9, 1), 17);
    EXPECT_EQ(g_ItemChangeRes.GetHorseRes(0, 0), -1);
}

class ItemDescTest : public ItemFixture {
protected:
    // The constructor runs before SetUp, so the descriptions are in the store before the fixture
    // sets itself up. A pattern ending in + shows the sign, as in "life +5", and one ending in -
    // does not, as in "def 8".
    ItemDescTest()
    {
        m_store.Put(R"(\settings\magicdesc.ini)", "[Descript]\narmordefense_v=def #d1-\nrequirelevel=level #d1-\n"
                                                  "lifemax_v=life #d1+\nmanamax_v=mana #d1+\nfireres_p=fire #d1+\n"
                                                  "coldres_p=cold #d1+\npoisonres_p=poison #d1+\n");
    }
};

TEST_F(ItemDescTest, AWornVioletItemShowsEverySection)
{
    ITEM_SYNC sync = MakeSync(kHelm);
    sync.m_btKind = ITEM_VIOLET;
    sync.m_Series = series_wood;
    sync.m_Luck = 3;
    // Position 3 names a type again after the empty position 2, and the text has no line for it.
    sync.m_MagicLevel = {{magic_lifemax_v, magic_manamax_v, 0, magic_lifemax_v, 0, 0, 5, 6}};
    sync.m_Durability = 7;
    sync.m_RemainLock = 125;
    // Level 1, 3 days and a value of 42, packed by digits as in the decoding case.
    sync.m_RichValue = 10'300'042;
    sync.m_nTransLife = 1;
    sync.m_Priced = 25000;
    sync.m_ExpireDate = {{2030, 1, 2, 3, 4}};
    KItem& helm = Item[Give(sync, {pos_equip, itempart_head})];
    helm.m_szItemChatName = "Lan";

    // The price of 300 is shown as 75. The market time is in minutes: 1501 is 1440 + 60 + 1, so
    // one day, one hour and one minute.
    EXPECT_EQ(
        helm.GetDesc({.bPriced = true, .bShowPrice = true, .nPrice = 300, .szPriceName = "Xu", .nMarketDate = 1501}),
        "<color=Violet>Mũ Sắt [Cấp 1]\n"
        "<color=orange>Ngoại ảnh <Cấp 1> Thời hạn: 3 ngày\n"
        "<color=Green>Thời gian chờ mở khóa: 2 giờ 5 phút\n"
        "<color=White><color=Fire>Giá: 75 Xu<color>\n"
        "<color=White>Thuộc tính ngũ hành: <color=Wood>Mộc\n"
        "<color=White>Hơi nặng nhưng chắc chắn.\n"
        "def 8\nĐộ bền:   7 /  40\n<color=White>level 1\n"
        "<color=Red>Yêu cầu trùng sinh: 1 trở lên\n"
        "<color=Violet>life +5\n<color=DViolet>mana +6\n<color=Yellow>Chưa khảm nạm\n"
        "\n<color=yellow>Trị số tài phú binh giáp:<color> <color=Green>42<color><color=Yellow>"
        "\nCần hệ <color=Water>Thủy<color=Yellow> của dây chuyền và y phục để kích thuộc tính âm."
        "\n<color=Fire>Hạn sử dụng:  02-01-2030  03:04:00"
        "\n<color=White>Giá niêm yết: <color=Yellow>2 vạn 5000 lượng"
        "\n<color=Fire>Thời gian bán vật phẩm: 1 ngày 01 giờ \n01 phút 00 giây"
        "\n<color=Metal>Vật phẩm của:<color><color=Orange> Lan "_tcvn);

    // An added text replaces the whole description and is broken after 50 visible characters.
    helm.AddDesc(std::string(51, 'x'));
    EXPECT_EQ(helm.GetDesc(), std::string(50, 'x') + "<enter>x");
}

TEST_F(ItemDescTest, AGoldItemListsItsSetAndAStoneItsUses)
{
    // The helm is worn and the armour is not, which is why the list of the set shows the one in
    // Green and the other in DGreen.
    Give(kSetHelm, {pos_equip, itempart_head});
    const std::string armour = Item[ItemSet.Add(MakeSync(kSetArmour))].GetDesc();
    EXPECT_TRUE(armour.ends_with("<color=Yellow>cold +0\n<color=DYellow>poison +0\n\n<color=DYellow>fire +0\n\n"
                                 "<color=Green>Mũ Măng Vàng\n<color=DGreen>Giáp Măng Vàng\n<color=Yellow>"_tcvn))
        << armour;

    ITEM_SYNC sync = MakeSync(kTownScroll);
    // For this stone the second entry is no attribute type but the quality level 4, while the
    // value 9 at position 6 still belongs to the first type.
    sync.m_MagicLevel = {{magic_lifemax_v, 4, 3, 0, 5, 0, 9}};
    KItem& stone = Item[ItemSet.Add(sync)];
    stone.m_CommonAttrib.nDetailType = 2;
    stone.m_CommonAttrib.nParticularType = 3560;
    EXPECT_TRUE(stone.GetDesc().ends_with("\n<color=HBlue>Phẩm chất: cấp 4\n<color=White>life +9<color>\n<color=Yellow>"
                                          "Loại trang bị có thể dung luyện: Nhẫn<color>\n<color=Yellow>"_tcvn));
}
