// The smith's windows tell each kind's recipe as the sample's smith crafts it: the help of a kind names every thing
// that it takes, with its count, and the product, and each product is drawn as what it is.
#include "base/file/IFile.h"
#include "base/settings/KIniFile.h"
#include "base/settings/KTabFile.h"
#include "base/text/Literals.h"
#include "core/npc/NpcDefs.h"
#include "testbed/server/SampleCrafting.h"
#include "tests/support/SampleContent.h"
#include "tests/support/ScratchStore.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>

namespace {

using namespace testbed;

/// The help text of a kind as the page shows it, its line breaks read as spaces.
std::string HelpOf(const KIniFile& scheme, std::string_view section, std::string_view key)
{
    // The section and key are passed in because the two scheme files name them differently. A
    // missing key gives an empty text, which then fails the searches made in it.
    std::string text = scheme.GetString(section, key, "", 620);
    // The 7 is the length of the tag. Its replacement contains no tag, so every turn leaves one
    // fewer and the loop ends.
    for (size_t at; (at = text.find("<enter>")) != std::string::npos;)
        text.replace(at, 7, " ");
    return text;
}

// Goes from the status number to the recipe and from the same row to the help text, then looks for
// each "count name" in it. A recipe changed without its help fails here.
TEST(SampleCraftTexts, EachKindsHelpNamesWhatItsRecipeTakesAndMakes)
{
    ScratchStore store;
    // The content has to be mounted before the loads below, which read their files by game path.
    MountSampleContent(store);
    const KIniFile crafting = LoadSampleIni(R"(\Ui\Ui3\Enchase.ini)");
    const KIniFile alchemy = LoadSampleIni(R"(\Ui\Ui3\Anchemy.ini)");
    struct Help {
        int status;
        // Held by reference, so both files must outlive the rows of the loop.
        const KIniFile& scheme;
        const char* section;
        const char* key;
    };
    for (const Help& help :
         {Help{STATUS_COMPOUND_JBSTAR_ORE, crafting, "RuleInfo", "Compound"},
          Help{STATUS_UPGRADE_JBSTAR_ORE, crafting, "RuleInfo", "UpCryolite"},
          Help{STATUS_UPGRADE_ATTRIB_ORE, crafting, "RuleInfo", "UpPropMine"},
          Help{STATUS_DISTILL, crafting, "RuleInfo", "Distill"}, Help{STATUS_FORGE, crafting, "RuleInfo", "Forge"},
          Help{STATUS_ENCHASE, crafting, "RuleInfo", "Enchase"}, Help{STATUS_ATLAS, crafting, "RuleInfo", "Atlas"},
          Help{STATUS_ANCHDISTILL, alchemy, "InfoMsg", "Distill"},
          Help{STATUS_ANCHSMELT, alchemy, "InfoMsg", "Smelt"}}) {
        SCOPED_TRACE(help.key);
        const CraftRecipe* recipe = RecipeFor(help.status);
        // The recipe is dereferenced below, so a status without one has to end the test here.
        ASSERT_NE(recipe, nullptr);
        const std::string text = HelpOf(help.scheme, help.section, help.key);
        for (const CraftRecipe::Material& material : recipe->materials)
            EXPECT_NE(text.find(fmt::format("{} {}", material.count, material.name)), std::string::npos) << text;
        // The product is always looked for with a count of 1.
        EXPECT_NE(text.find(fmt::format("1 {}", recipe->productName)), std::string::npos) << text;
    }
}

// Stricter than the test above: besides the count and the name, the help has to say which box each
// material goes into, by that box's caption.
TEST(SampleCraftTexts, EachCompoundHelpNamesTheBoxOfEachThingByTheCaptionUnderIt)
{
    ScratchStore store;
    MountSampleContent(store);
    const KIniFile crafting = LoadSampleIni(R"(\Ui\Ui3\Enchase.ini)");
    // The captions that the compound page sets under its three boxes on each line of its menu.
    struct Line {
        int status;
        const char* key;
        // The order matters, since a material's position is turned into an index into this array.
        std::array<const char*, 3> captions;
    };
    for (const Line& line :
         {Line{STATUS_COMPOUND_JBSTAR_ORE, "Compound", {"Nhẫn"_tcvn, "Dây chuyền"_tcvn, "Ngọc bội"_tcvn}},
          Line{
              STATUS_UPGRADE_JBSTAR_ORE, "UpCryolite", {"Huyền tinh 1"_tcvn, "Huyền tinh 2"_tcvn, "Huyền tinh 3"_tcvn}},
          Line{STATUS_UPGRADE_ATTRIB_ORE,
               "UpPropMine",
               {"Khoáng thạch 1"_tcvn, "Khoáng thạch 2"_tcvn, "Khoáng thạch 3"_tcvn}}}) {
        SCOPED_TRACE(line.key);
        const CraftRecipe* recipe = RecipeFor(line.status);
        ASSERT_NE(recipe, nullptr);
        const std::string text = HelpOf(crafting, "RuleInfo", line.key);
        for (const CraftRecipe::Material& material : recipe->materials) {
            // The page's boxes lie two cells of its room apart.
            const auto box = static_cast<size_t>(material.x / 2);
            // Positions 0, 2 and 4 give boxes 0, 1 and 2. Anything further would read past the
            // captions, and a position of -2 or less becomes a huge index that is stopped here
            // too.
            ASSERT_LT(box, 3u);
            // The whole phrase is searched as one piece: count, name, the words for "into box" and
            // the caption. A text that names the right things but swaps their boxes fails.
            const std::string put =
                fmt::format("{} {}", material.count, material.name) + " vào ô "_tcvn + line.captions[box];
            EXPECT_NE(text.find(put), std::string::npos) << text;
        }
    }
}

// First collects the pictures of all gear tables, then judges only the kinds that some recipe
// makes. Kinds that are never crafted may share pictures among themselves, but not with a product.
TEST(SampleCraftTexts, EachProductOfGearHasAPictureNoOtherKindShares)
{
    ScratchStore store;
    MountSampleContent(store);
    // The gear tables by detail type.
    constexpr const char* kTables[] = {"meleeweapon", "rangeweapon", "armor", "ring",   "amulet",
                                       "boot",        "belt",        "helm",  "cuff",   "pendant",
                                       "horse",       "mask",        "gown",  "signet", "jewelry"};
    constexpr int kIconColumn = 5;
    // The same pairs are kept in both directions: this map tells which kinds use a picture, the
    // next which pictures a kind has.
    std::map<std::string, std::set<int>> kindsOfIcon;
    std::map<int, std::set<std::string>> iconsOfKind;
    // The index in the table list is the detail number that recipes use, so reordering the list
    // would check the wrong kinds.
    for (int detail = 0; detail < static_cast<int>(std::size(kTables)); ++detail) {
        const int kind = detail;
        KTabFile table;
        ASSERT_TRUE(table.Load(fmt::format(R"(\settings\item\{}.txt)", kTables[detail]))) << kTables[detail];
        // Row 1 holds the column headings, so the items begin at row 2.
        for (int row = 2; row <= table.GetHeight(); ++row) {
            const std::string icon = table.GetString(row, kIconColumn, "");
            EXPECT_TRUE(g_FileExists(icon)) << icon;
            kindsOfIcon[icon].insert(kind);
            iconsOfKind[kind].insert(icon);
        }
    }
    std::set<int> products;
    // Walks every number between the two statuses; those without a recipe are passed over.
    for (int status = STATUS_COMPOUND_JBSTAR_ORE; status <= STATUS_ANCHSMELT; ++status) {
        // Genre 0 is the one whose detail number matches the gear tables above, so products of
        // other genres are left out.
        if (const CraftRecipe* recipe = RecipeFor(status); recipe && recipe->product.genre == 0)
            products.insert(recipe->product.detail);
    }
    // With no products the loop below would check nothing and the test would pass.
    ASSERT_FALSE(products.empty());
    for (const int kind : products) {
        for (const std::string& icon : iconsOfKind[kind])
            EXPECT_EQ(kindsOfIcon[icon].size(), 1u) << "kind " << kind << " is drawn as " << icon;
    }
}

} // namespace
