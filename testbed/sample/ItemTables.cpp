// The tables of items and ground objects. They are too wide and too empty to keep as text files.
#include "core/skill/KMagicAttrib.h"
#include "testbed/sample/Content.h"
#include "testbed/sample/SampleItems.h"
#include "testbed/sample/SampleWorld.h"

#include <fmt/format.h>
#include <map>

namespace testbed {
namespace {

// Builds the tables of gear, supplies and ground objects as tab-separated text under \settings\.
// Three Maker lambdas put together rows of cells, with GearRow turning a Gear record and a level
// into one row, and AddTable pads each row to its table's width and writes it out. A Cell turns
// numbers and words alike into text, which lets rows be written as nested braces. Position carries
// the meaning throughout: a value counts by its column, and in several tables a record by its row,
// so neither cells nor rows can be moved freely. Icons and object pictures are named by the paths
// under which their sprites are added.
struct Cell {
    // The attribute constants come in here too, since a plain enum converts to int. A literal 0
    // also picks this constructor rather than the one for a pointer, because int matches it
    // exactly.
    Cell(int number) : text(std::to_string(number)) {}
    // Needed beside the one for std::string: a literal would otherwise take two user-defined
    // conversions to become a Cell, and the language allows one in an implicit conversion.
    Cell(const char* words) : text(words) {}
    Cell(std::string words) : text(std::move(words)) {}

    std::string text;
};

/// Runs of cells, by the column at which each starts.
using Row = std::map<int, std::vector<Cell>>;

/// The client finds these columns by number, so their numbers serve as their titles.
void AddTable(Content& content, std::string_view name, int width, const std::vector<Row>& rows)
{
    std::string text;
    // The title row is C1, C2 and so on, with a tab after each title but the last, which ends the
    // line.
    for (int column = 1; column <= width; ++column)
        text += fmt::format("C{}{}", column, column < width ? "\t" : "\r\n");
    for (const Row& row : rows) {
        // Columns that no run covers stay as empty strings, so each line has the full number of
        // tabs.
        std::vector<std::string> cells(width);
        // Columns count from one and the vector from zero, hence the - 1. Nothing checks the
        // bounds: first + run.size() - 1 must not exceed width. Ten cells from column 47, for
        // example, end at 56 and fit a width of 57.
        for (const auto& [first, run] : row)
            std::ranges::transform(run, cells.begin() + first - 1, &Cell::text);
        text += fmt::format("{}\r\n", fmt::join(cells, "\t"));
    }
    content.AddText(fmt::format(R"(\settings\{}.txt)", name), text);
}

std::string Icon(std::string_view name)
{
    return fmt::format(R"(\spr\item\{}.spr)", name);
}

/// The words of a thing that lies in stacks: a stall sells a stack whole, at the one price that its owner sets on it.
std::string Stacked(std::string_view intro)
{
    return fmt::format("{} Bày bán ở sạp thì giá là của cả chồng.", intro);
}

constexpr int kNoSeries = 5;
constexpr int kWeaponSpeedPerLevel = 10;

// What one kind of gear is at level 1. GearRow multiplies the price and the value by the level, so
// a sword of value 6 has 18 at level 3.
struct Gear {
    // Names the file under item\, and also tells GearRow whether the piece is body armour.
    const char* table;
    // Goes into column 3, and decides whether the piece has durability and whether robes or seals
    // follow its levels.
    int detail;
    const char* name;
    const char* icon;
    const char* intro;
    int price;
    MAGIC_ATTRIB attrib; ///< A weapon's also brings a maximum of twice the value.
    int value;
};

// The entries run by detail from 0 to 14, and each takes the price at the index equal to its
// detail. A new kind needs its price at the matching place.
constexpr Gear kGear[] = {
    {"meleeweapon", 0, "Kiếm Sắt", "sword", "Thanh kiếm do thợ rèn trong làng làm.", kGearPrices[0],
     magic_weapondamagemin_v, 6},
    {"rangeweapon", 1, "Phi Tiêu Tre", "dart", "Nhẹ và bay rất xa.", kGearPrices[1], magic_weapondamagemin_v, 4},
    {"armor", 2, "Áo Da", "armour", "May bằng da heo rừng.", kGearPrices[2], magic_armordefense_v, 20},
    {"ring", 3, "Nhẫn Đồng", "ring", "Đã mòn hết hoa văn.", kGearPrices[3], magic_manamax_v, 10},
    {"amulet", 4, "Dây Chuyền Đá", "charm", "Viên đá nhặt bên suối.", kGearPrices[4], magic_coldres_p, 3},
    {"boot", 5, "Giày Cỏ", "bundle", "Êm chân khi đi rừng.", kGearPrices[5], magic_armordefense_v, 4},
    {"belt", 6, "Đai Vải", "bundle", "Buộc gọn áo quần.", kGearPrices[6], magic_armordefense_v, 3},
    {"helm", 7, "Mũ Sắt", "helm", "Hơi nặng nhưng chắc chắn.", kGearPrices[7], magic_armordefense_v, 8},
    {"cuff", 8, "Bao Tay Da", "bundle", "Che chở cổ tay.", kGearPrices[8], magic_armordefense_v, 3},
    {"pendant", 9, "Ngọc Xanh", "charm", "Mát lạnh quanh năm.", kGearPrices[9], magic_fireres_p, 3},
    {"horse", 10, "Ngựa Nâu", "horse", "Hiền lành và dai sức.", kGearPrices[10], magic_fastwalkrun_p, 40},
    {"mask", 11, "Mặt Nạ Giấy", "bundle", "Đồ chơi đêm hội.", kGearPrices[11], magic_lucky_v, 1},
    {"gown", 12, "Áo Tơi", "bundle", "Che mưa che nắng.", kGearPrices[12], magic_coldres_p, 2},
    {"signet", 13, "Con Dấu Gỗ", "signet", "Khắc tên làng.", kGearPrices[13], magic_lucky_v, 1},
    {"jewelry", 14, "Trâm Bạc", "charm", "Quà của bà.", kGearPrices[14], magic_manamax_v, 5},
};

Row GearRow(const Gear& gear, int level)
{
    const int value = gear.value * level;
    // The view makes this compare the characters; two plain pointers would be compared by address.
    const bool bBig = std::string_view(gear.table) == "armor" && level == kBigArmour.level;
    const int width = bBig ? kBigArmour.width : 1;
    const int height = bBig ? kBigArmour.height : 1;
    // The first run fills columns 1 to 12. The required level in column 36 is level * 10 - 9,
    // which gives 1, 11, 21 and so on; the big armour asks for 1 whatever its level.
    Row row{{1,
             {gear.name, 0, gear.detail, 0, Icon(gear.icon), kDroppedGear, width, height, gear.intro, 0,
              gear.price * level, level}},
            {14, {gear.attrib, value, value}},
            // A newcomer can wear the big armour.
            {35, {magic_requirelevel, bBig ? 1 : level * 10 - 9}}};
    // Attributes take three columns each, from 14, 17, 20, 23 and 26, so these additions don't
    // overlap. A level 3 sword gets a minimum of 18, a maximum of 36 and 30 for both speeds.
    if (gear.attrib == magic_weapondamagemin_v) {
        row[17] = {magic_weapondamagemax_v, 2 * value, 2 * value};
        // The hand that holds a weapon strikes and casts the quicker for it, the more the better the weapon.
        const int speed = kWeaponSpeedPerLevel * level;
        row[23] = {magic_attackspeed_v, speed, speed};
        row[26] = {magic_castspeed_v, speed, speed};
    }
    // Details from the horse's upwards get no durability, and their columns 20 to 22 stay empty.
    if (gear.detail < kHorse.detail)
        row[20] = {magic_durability_v, kWholeDurability, kWholeDurability};
    return row;
}

const Maker kEquipment([](Content& content) {
    for (const Gear& gear : kGear) {
        std::vector<Row> rows;
        // The levels come first and in order, so level n is the nth row of the table.
        for (int level = 1; level <= TopLevel({kSword.genre, gear.detail, 0, 1}); ++level)
            rows.push_back(GearRow(gear, level));
        // A robe's record is ten times its particular type, which is its element's number plus one; the rows between
        // are never named.
        if (gear.detail == kArmour.detail) {
            constexpr const char* kRobeNames[kElements] = {"Áo Bào Kim", "Áo Bào Mộc", "Áo Bào Thủy", "Áo Bào Hỏa",
                                                           "Áo Bào Thổ"};
            for (int element = 0; element < kElements; ++element) {
                const SampleItem robe = RobeOf(element);
                // Fills up with level 1 rows until the robe's index, counted from zero, is ten
                // times its particular type: type 1 lands at index 10, then nine more fillers
                // bring type 2 to index 20. This holds only while the rows before a robe don't
                // already outnumber its index.
                while (static_cast<int>(rows.size()) < robe.particular * 10)
                    rows.push_back(GearRow(gear, 1));
                // Gear keeps only a pointer to these characters, so the string has to live until
                // GearRow has copied them into cells.
                const std::string icon = fmt::format("robe_{}", kElementWords[element]);
                rows.push_back(GearRow(Gear{gear.table, gear.detail, kRobeNames[element], icon.c_str(),
                                            "Áo của người mới vào nghề.", gear.price, magic_armordefense_v, 12},
                                       1));
                // Index 3 of the run that starts at column 1 is column 4, where GearRow has
                // written 0.
                rows.back()[1][3] = Cell(robe.particular);
            }
        }
        // A signet's record is its particular type; the jade one can be engraved, into the last.
        if (gear.detail == kSignet.detail) {
            for (const char* name : {"Ấn Đồng", "Ấn Ngọc", "Ấn Ngọc Khắc"}) {
                rows.push_back(GearRow(gear, 1));
                rows.back()[1][0] = Cell(name);
                // The row is already in the vector, so the size less one is its own index from
                // zero. After a single level row, the three seals would get 1, 2 and 3.
                rows.back()[1][3] = Cell(static_cast<int>(rows.size()) - 1);
            }
        }
        AddTable(content, fmt::format(R"(item\{})", gear.table), 46, rows);
    }

    // Each member resists cold; its hidden attribute resists poison, and its expand attribute fire.
    std::vector<Row> set;
    for (const Gear& gear : {Gear{"", kHelm.detail, "Mũ Măng Vàng", "goldhelm", "Vật báu của làng.", kSetPrices[0],
                                  magic_armordefense_v, 25},
                             Gear{"", kArmour.detail, "Giáp Măng Vàng", "goldarmour", "Vật báu của làng.",
                                  kSetPrices[1], magic_armordefense_v, 60}}) {
        // Level 1 leaves the price and the value as they are given above.
        set.push_back(GearRow(gear, 1));
        // The 2 and the 3 are rows of magicattrib_ge below, counted from one: poison resistance
        // and fire resistance. Reordering that table would change what the set grants.
        set.back()[47] = {1, 2, 0, 0, 0, 0, 1, 0, 0, 3};
    }
    AddTable(content, R"(item\goldequip)", 57, set);
    AddTable(content, R"(item\magicattrib_ge)", 11,
             {{{5, {magic_coldres_p, 5}}}, {{5, {magic_poisonres_p, 3}}}, {{5, {magic_fireres_p, 10}}}});
    AddTable(content, R"(item\magicattrib)", 23,
             {{{1, {"Cứng cáp", 1, 0, 1, magic_lifemax_v, 10, 30, -1, -1, 0, 0, "Thêm sinh lực", 10, 10, 10}}}});

    // A look is stored plus 2. The first row of a table is the look without such an item.
    const Row plain{{2, {2}}};
    // A stored 3 is look 1, as the stored 2 of the plain row is look 0.
    const Row first{{2, {3}}};
    // The first row is the bare hand; the three after it share look 1.
    AddTable(content, R"(item\meleeres)", 2, {plain, first, first, first});
    AddTable(content, R"(item\rangeres)", 2, {plain});
    AddTable(content, R"(item\armorres)", 2, {plain, plain});
    AddTable(content, R"(item\helmres)", 2, {plain, plain});
    // Without a horse the stored 1 means -1, which is no look at all, while the other tables start
    // from look 0. The second row is the horse with look 0.
    AddTable(content, R"(item\horseres)", 2, {{{2, {1}}}, plain});
    AddTable(content, R"(item\goldequipres)", 2, {plain, plain});
});

const Maker kSupplies([](Content& content) {
    std::vector<Row> potions;
    // Red comes before blue, in step with their details 0 and 1. With five levels each, blue level
    // 3 is the eighth row.
    for (const bool bLife : {true, false}) {
        for (int level = 1; level <= 5; ++level) {
            // Price and strength grow with the level: level 3 costs three times kPotionPrice and
            // has a strength of 30.
            potions.push_back(
                {{1,
                  {fmt::format("{} {}", bLife ? "Thuốc Đỏ" : "Thuốc Xanh", level), 1, bLife ? 0 : 1, 0,
                   Icon(bLife ? "life" : "mana"), kDroppedPotion, 1, 1,
                   Stacked(bLife ? "Hồi phục sinh lực." : "Hồi phục nội lực."), kNoSeries, kPotionPrice * level, level,
                   50, bLife ? magic_lifepotion_v : magic_manapotion_v, 10 * level, 100}}});
        }
    }
    AddTable(content, R"(item\potion)", 19, potions);
    // Each run goes unbroken from column 1 to 21, with the script's path in column 14. The zeros
    // hold places: leaving one out would shift every cell behind it.
    AddTable(content, R"(item\magicscript)", 43,
             {{{1,
                {"Bùa Về Làng",
                 6,
                 0,
                 0,
                 Icon("scroll"),
                 kDroppedGear,
                 1,
                 1,
                 Stacked("Đốt lên là về tới cổng làng."),
                 kNoSeries,
                 kTownScrollPrice,
                 0,
                 0,
                 R"(\script\item\home.lua)",
                 0,
                 0,
                 0,
                 0,
                 1,
                 0,
                 20}}},
              {{1,
                {"Phù Du Hành",
                 6,
                 1,
                 1266,
                 Icon("scroll"),
                 kDroppedGear,
                 1,
                 1,
                 "Giữ trong hành trang, muốn về thành nào cũng được.",
                 kNoSeries,
                 kTravelCharmPrice,
                 0,
                 0,
                 R"(\script\item\travel.lua)",
                 0,
                 0,
                 0,
                 0,
                 1,
                 0,
                 1}}},
              {{1,
                {"Xu",
                 6,
                 5,
                 4984,
                 Icon("coin"),
                 kDroppedGear,
                 1,
                 1,
                 "Tiền của Kỳ Trân Các.",
                 kNoSeries,
                 0,
                 0,
                 0,
                 R"(\script\item\coin.lua)",
                 0,
                 0,
                 0,
                 0,
                 1,
                 0,
                 9999}}},
              {{1,
                {"Tiên Thảo Lộ",
                 6,
                 8,
                 4970,
                 Icon("life"),
                 kDroppedPotion,
                 1,
                 1,
                 Stacked("Một ngụm là lành vết thương."),
                 kNoSeries,
                 kHerbDraughtPrice,
                 0,
                 0,
                 R"(\script\item\herb.lua)",
                 0,
                 0,
                 0,
                 0,
                 1,
                 0,
                 50}}},
              {{1,
                {"Vé Quay",
                 6,
                 9,
                 4990,
                 Icon("scroll"),
                 kDroppedGear,
                 1,
                 1,
                 Stacked("Mỗi vé một lần quay vòng quay may mắn của trưởng làng."),
                 kNoSeries,
                 0,
                 0,
                 0,
                 R"(\script\item\ticket.lua)",
                 0,
                 0,
                 0,
                 0,
                 1,
                 0,
                 50}}},
              {{1,
                {"Vé Lật Bài",
                 6,
                 11,
                 4992,
                 Icon("scroll"),
                 kDroppedGear,
                 1,
                 1,
                 "Mỗi vé một lượt lật bài tìm báu vật của trưởng làng.",
                 kNoSeries,
                 0,
                 0,
                 0,
                 R"(\script\item\ticket.lua)",
                 0,
                 0,
                 0,
                 0,
                 1,
                 0,
                 50}}},
              {{1,
                {"Lệnh Bài Ủy Thác",
                 6,
                 10,
                 4991,
                 Icon("token"),
                 kDroppedGear,
                 1,
                 1,
                 "Dùng khi đã ủy thác trong ngày: nhân vật được ủy thác thêm một lần.",
                 kNoSeries,
                 kEntrustTokenPrice,
                 0,
                 0,
                 R"(\script\item\entrust.lua)",
                 0,
                 0,
                 0,
                 0,
                 1,
                 0,
                 1}}}});
    // These rows have no particular type, so the icon stands in column 4 and everything after it
    // one column earlier than in the tables above. The run fills all ten columns.
    AddTable(content, R"(item\questkey)", 10,
             {{{1,
                {"Nanh Heo Rừng", 4, 0, Icon("tusk"), kDroppedGear, 1, 1, Stacked("Trưởng làng đang cần nó."), 0,
                 kBoarTuskStack}}},
              {{1,
                {"Đá Luyện", kSmeltStone.genre, kSmeltStone.detail, Icon("charm"), kDroppedGear, 1, 1,
                 Stacked("Thợ Kim Hoàn dùng nó để luyện trang bị lên một cấp."), 0, kBoarTuskStack}}}});
    AddTable(content, R"(item\exdescript)", 1, {{{1, {"<color=Green>Quà của trưởng làng"}}}});
});

const Maker kObjects([](Content& content) {
    // Must give the path under which AddObject stores the sprite of the same name.
    const auto picture = [](const char* name) { return fmt::format(R"(\spr\obj\{}.spr)", name); };
    // The frame count goes into column 22 and has to agree with the sprite: six for the drops and
    // the money, four for the chest, one for the remains and the boulder.
    const auto object = [&](int id, const char* kind, const char* name, int lifeTime, int frames, int interval) {
        return Row{{1, {name, id, kind, "", picture(name), "", lifeTime, 1, 40}}, {22, {frames, 0, 1, 0, interval}}};
    };
    const auto drop = [&](int id, const char* name) {
        Row row = object(id, "Item", name, 1080, 6, 12);
        row[44] = {picture(name).insert(9, "fall_"), 6, 0, 1, 0, 8};
        return row;
    };
    // The ids in column 2 are those that the item tables name in their object column. Money is
    // built without a falling picture, because only its sparkling sprite is drawn.
    AddTable(content, R"(obj\objdata)", 54,
             {drop(kDroppedGear, "gear"), drop(kDroppedPotion, "potion"),
              object(kDroppedMoney, "Money", "money", 1080, 6, 18), object(kRemains, "Body", "remains", 90, 1, 1),
              object(kChest, "Box", "chest", 0, 4, 4), object(kBoulder, "Obstacle", "boulder", 0, 1, 0)});
    // Refers to the money row of objdata by its id, so both have to use the same constant.
    AddTable(content, R"(obj\moneyobj)", 2, {{{1, {0, kDroppedMoney}}}});
});

} // namespace
} // namespace testbed
