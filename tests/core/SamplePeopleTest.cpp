// The sample's people as the client finds their pictures: from the NPC table's row of each one's setting, through the
// table of types, to the figure's folder; and where automatic play looks for them. The actions on another player each
// show a button of their own.
#include "base/file/IFile.h"
#include "base/settings/KIniFile.h"
#include "base/settings/KTabFile.h"
#include "base/text/Literals.h"
#include "testbed/server/SampleGame.h"
#include "tests/support/SampleContent.h"
#include "tests/support/ScratchStore.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <set>

namespace {

using namespace testbed;

TEST(SamplePeople, EachActionOnAPlayerHasAButtonOfItsOwn)
{
    // The buttons carry their captions: two actions with one picture read the same, and the player cannot tell which
    // does what. The last of the actions is the closing one.
    constexpr int kLastAction = 24;
    ScratchStore store;
    MountSampleContent(store);
    const KIniFile scheme = LoadSampleIni(R"(\Ui\Ui3\InterRact.ini)");
    std::map<std::string, int> actionOf;
    for (int i = 0; i <= kLastAction; ++i) {
        const std::string section = fmt::format("Select_{}", i);
        const std::string image = scheme.GetString(section, "Image", "", 256);
        ASSERT_FALSE(image.empty()) << section;
        EXPECT_TRUE(g_FileExists(image)) << section << ": " << image;
        const auto [at, bNew] = actionOf.emplace(image, i);
        EXPECT_TRUE(bNew) << section << " shows the button of Select_" << at->second << ", " << image;
    }
}

TEST(SamplePeople, EachTownsmanWearsAPictureOfHisOwn)
{
    ScratchStore store;
    MountSampleContent(store);
    KTabFile npcs;
    KTabFile types;
    ASSERT_TRUE(npcs.Load(R"(\settings\npcs.txt)"));
    ASSERT_TRUE(types.Load(R"(\settings\npcres\人物类型.txt)"_gbk));

    // The table's first row names its columns; a setting is the number of its row below that.
    constexpr int kFirstRow = 2;
    const SampleGame game;
    std::map<std::string, std::string> folderOf;
    for (const Creature& npc : game.Creatures()) {
        // The stone guardian is a model of meshes, found by tables of its own.
        if (npc.kind != kTalkerKind || npc.setting == kGuardian)
            continue;
        const std::string type = npcs.GetString(npc.setting + kFirstRow, "NpcResType");
        const int nRow = types.FindRow(type);
        ASSERT_GT(nRow, 0) << type;
        const std::string folder = types.GetString(nRow, "ResFilePath");
        EXPECT_TRUE(store.Read(folder + R"(\stand.spr)")) << folder;
        const auto [known, bNew] = folderOf.emplace(npc.name, folder);
        EXPECT_EQ(known->second, folder) << "one name, one look";
    }
    std::set<std::string> folders;
    for (const auto& [name, folder] : folderOf)
        EXPECT_TRUE(folders.insert(folder).second) << name << " wears the picture of another: " << folder;
    EXPECT_GE(folders.size(), 9u) << "the elder and the eight people of the village";
}

TEST(SamplePeople, EveryPointOfAutomaticPlayInTownLiesBesideThePersonItNames)
{
    ScratchStore store;
    MountSampleContent(store);
    const KIniFile scheme = LoadSampleIni(R"(\ui\ui3\autoplay.ini)");
    const SampleGame game;

    // Automatic play walks to a town's point, then talks to whoever of the name beside it stands within 200 pixels of
    // where it stopped; the walk ends a step or so short of the point.
    constexpr int kBeside = 150;
    constexpr int kTowns = 7;
    int nPoints = 0;
    for (int n = 0; n < kTowns; ++n) {
        const std::string section = fmt::format("map{}", n);
        const int mapId = scheme.GetInteger(section, "idx");
        std::vector<std::pair<std::string, std::string>> points = {{"Potion", "PName"}, {"Shop", "SName"}};
        for (int i = 0; i < scheme.GetInteger(section, "MoveCount"); ++i)
            points.emplace_back(fmt::format("Move{}", i), "MName");
        for (const auto& [pointKey, nameKey] : points) {
            Spot point{};
            if (!scheme.GetInteger2(section, pointKey, point.x, point.y))
                continue;
            ++nPoints;
            const std::string name = scheme.GetString(section, nameKey);
            const std::string where = fmt::format("{} {} ({}, {})", section, pointKey, point.x, point.y);
            ASSERT_FALSE(name.empty()) << where << " names nobody in " << nameKey;
            int nearest = INT_MAX;
            for (const Creature& npc : game.Creatures()) {
                if (npc.mapId == mapId && npc.name == name)
                    nearest = std::min(nearest, Distance(npc.at, point));
            }
            ASSERT_NE(nearest, INT_MAX) << where << ": nobody of that name on map " << mapId;
            EXPECT_LE(nearest, kBeside) << where << " lies " << nearest << " pixels from the one it names";
        }
    }
    EXPECT_EQ(nPoints, 4) << "the village's seller, grocer and carter, and the city's carter";
}

} // namespace
